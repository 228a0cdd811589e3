// The screen tests that need a real desktop: a virtual X server with a window manager of their own
// (tests/support/VirtualDesktop.h), on which windows are mapped, exposed and focused as a user's
// are. Without one they are skipped, saying why.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "DesktopTest.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/Screen.h"

std::string g_strNoDesktop;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CVirtualDesktop desktop;
    if (!desktop.Start()) {
        g_strNoDesktop = desktop.Why();
        return RUN_ALL_TESTS();
    }
    setenv("DISPLAY", desktop.Display().c_str(), 1);
    // The toolkit's runtime folder is the tests' own, not one it would make in /tmp.
    std::string runtime = ::testing::TempDir() + "deskruntimeXXXXXX";
    if (!mkdtemp(runtime.data()))
        return 1;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    int result = 1;
    {
        QApplication app(argc, argv);
        if (!OpenScreen(argc, argv))
            return 1;
        // A loop that would wait for a user who never comes gives up instead of hanging the test.
        CQtScreen::Get()->SetMaxWaitMs(5000);
        result = RUN_ALL_TESTS();
        CloseScreen();
    }
    std::error_code ignored;
    std::filesystem::remove_all(runtime, ignored);
    return result;
}
