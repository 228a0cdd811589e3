#pragma once
// The program on the test's own desktop (DesktopTestMain.cpp), skipped where there is none.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "platform/core/Dialog.h"
#include "tests/platform/qt/QtProgramTest.h"
#include "tests/support/DeskUser.h"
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
    // Runs the dialog until it ends, the user acting meanwhile; a user who is done before it ends
    // gives up, and the test's look then ends it.
    static void RunDialogWithUser(CDialog& dlg, CDeskUser& user, std::atomic<bool>& bEnded,
                            const std::function<void(CDeskUser&)>& script)
    {
        user.Act([&](CDeskUser& u) {
            script(u);
            if (!bEnded)
                u.GiveUp();
        });
        dlg.DoModal();
        bEnded = true;
        user.Join();
    }
};
