# Folder-based targets: adding a source file to a folder is all it takes to build it.

# Every test program runs through RunTest.sh, in folders of its own and a fixed locale, with the
# build's own locale with a decimal comma at hand (no locale of the system needs installing).
set(PARVITUNE_TEST_LOCALES ${CMAKE_BINARY_DIR}/locales)
set(PARVITUNE_TEST_RUNNER sh ${CMAKE_CURRENT_LIST_DIR}/RunTest.sh ${PARVITUNE_TEST_LOCALES})
add_custom_command(OUTPUT ${PARVITUNE_TEST_LOCALES}/de_DE.UTF-8/LC_NUMERIC
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PARVITUNE_TEST_LOCALES}
  COMMAND localedef -i de_DE -f UTF-8 ${PARVITUNE_TEST_LOCALES}/de_DE.UTF-8
  COMMENT "Making the de_DE.UTF-8 locale for the tests")
add_custom_target(test_locales DEPENDS ${PARVITUNE_TEST_LOCALES}/de_DE.UTF-8/LC_NUMERIC)

function(_parvitune_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A static library of the sources "srcs" (a list), or an interface library while there are none.
function(_parvitune_library target srcs)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# parvitune_folder_library(target folder deps... [EXCLUDE files...]): a static library of
# folder/*.cpp but the files excluded (an interface library while the folder has no sources).
function(parvitune_folder_library target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  _parvitune_sources(srcs ${dir})
  if(srcs AND arg_EXCLUDE)
    list(REMOVE_ITEM srcs ${arg_EXCLUDE})
  endif()
  _parvitune_library(${target} "${srcs}" ${arg_UNPARSED_ARGUMENTS})
endfunction()

# parvitune_folder_tests(root libs...): test_<path> for every folder below root with *.cpp files.
function(parvitune_folder_tests root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
  set(dirs)
  foreach(f IN LISTS all)
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  # Folders whose tests another CMakeLists defines (they need libraries the others do not link).
  get_property(elsewhere GLOBAL PROPERTY PARVITUNE_TEST_FOLDERS_ELSEWHERE)
  if(elsewhere)
    list(REMOVE_ITEM dirs ${elsewhere})
  endif()
  foreach(d IN LISTS dirs)
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/${root} ${d})
    string(REPLACE "/" "_" name "test_${rel}")
    add_executable(${name} ${srcs})
    target_include_directories(${name} PRIVATE ${d})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
    add_dependencies(${name} test_locales)
    add_test(NAME ${name} COMMAND ${PARVITUNE_TEST_RUNNER} $<TARGET_FILE:${name}> --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
endfunction()
