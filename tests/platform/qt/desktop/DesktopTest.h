#pragma once
// The program on the test's own desktop (DesktopTestMain.cpp), skipped where there is none.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/qt/QtProgramTest.h"
#include "tests/support/VirtualDesktop.h"

// Why there is no desktop; empty when there is one.
extern std::string g_strNoDesktop;

class DesktopProgramTest : public QtProgramTest {
protected:
    void SetUp() override
    {
        if (!g_strNoDesktop.empty())
            GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
        QtProgramTest::SetUp();
    }
    void TearDown() override
    {
        if (g_strNoDesktop.empty())
            QtProgramTest::TearDown();
    }
};
