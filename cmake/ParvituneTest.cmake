# parvitune_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One test program per call, run by CTest as one test.
function(parvitune_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "LANG=C.UTF-8")
endfunction()
