// The screen tests that need a real desktop: a virtual X server with a window manager of their own
// (tests/support/VirtualDesktop.h), on which windows are mapped, exposed and focused as a user's
// are. Without one they are skipped, saying why. With PARVITUNE_TEST_X_LAG_MS set (a group of
// its own), the program's traffic with that X server is held that long each way, while the user
// and the tests' own looks at the screen reach it directly. Started by a Wayland test
// (PARVITUNE_TEST_WAYLAND_CHILD set), it runs that test with the program a client of the compositor
// the test started on its desktop (WAYLAND_DISPLAY, XDG_RUNTIME_DIR), whose X display (DISPLAY)
// the user's tools and the looks at the screen use. Started by an XWayland test
// (PARVITUNE_TEST_XWAYLAND_CHILD set to XWayland's display), the program is an X client of the
// XWayland of such a compositor, and the user acts on the test's desktop (DISPLAY) likewise. With
// PARVITUNE_TEST_WAYLAND_LAG_MS set too, the Wayland child's traffic with its compositor is held
// that long each way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "DesktopTest.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/Screen.h"
#include "tests/support/LaggingWaylandProxy.h"
#include "tests/support/LaggingXProxy.h"

std::string g_strNoDesktop;
int g_nXLagMs = 0;
namespace {
const CLaggingXProxy* s_pLagging = nullptr;
const CLaggingWaylandProxy* s_pLaggingWayland = nullptr;
}

long long XRepliesToProgram()
{
    return s_pLagging ? s_pLagging->Replies() : 0;
}

const CLaggingWaylandProxy* LaggingWaylandDisplay()
{
    return s_pLaggingWayland;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CVirtualDesktop desktop;
    std::string runtime;
    std::vector<char*> args(argv, argv + argc);
    std::string displayOption = "-display";
    std::string xwayland;
    CLaggingWaylandProxy laggingWayland;
    if (std::getenv("PARVITUNE_TEST_WAYLAND_CHILD")) {
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        // The program alone reaches the compositor through the lagging display; the user's tools
        // and the tests' looks at the screen go to the X server directly.
        const char* pszLag = std::getenv("PARVITUNE_TEST_WAYLAND_LAG_MS");
        const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
        const char* pszDisplay = std::getenv("WAYLAND_DISPLAY");
        if (pszLag && std::atoi(pszLag) > 0 && pszRuntime && pszDisplay) {
            if (!laggingWayland.Start(pszRuntime, pszDisplay, std::atoi(pszLag))) {
                g_strNoDesktop = laggingWayland.Why();
                return RUN_ALL_TESTS();
            }
            s_pLaggingWayland = &laggingWayland;
            setenv("WAYLAND_DISPLAY", laggingWayland.Display().c_str(), 1);
        }
    } else if (const char* pszXWayland = std::getenv("PARVITUNE_TEST_XWAYLAND_CHILD")) {
        xwayland = pszXWayland;
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        args.insert(args.begin() + 1, {displayOption.data(), xwayland.data()});
    } else {
        if (!desktop.Start()) {
            g_strNoDesktop = desktop.Why();
            return RUN_ALL_TESTS();
        }
        setenv("DISPLAY", desktop.Display().c_str(), 1);
        // The toolkit's runtime folder is the tests' own, not one it would make in /tmp.
        runtime = ::testing::TempDir() + "deskruntimeXXXXXX";
        if (!mkdtemp(runtime.data()))
            return 1;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
    }
    // The program alone talks to the X server through the lagging display (DISPLAY, which the
    // user's tools and the tests' looks use, stays the server's own). It passes no file
    // descriptors: Qt shares no memory with the server then.
    CLaggingXProxy lagging;
    if (const char* pszLag = std::getenv("PARVITUNE_TEST_X_LAG_MS"); pszLag && std::atoi(pszLag) > 0) {
        if (!lagging.Start(desktop.Display(), std::atoi(pszLag))) {
            g_strNoDesktop = lagging.Why();
            return RUN_ALL_TESTS();
        }
        g_nXLagMs = std::atoi(pszLag);
        s_pLagging = &lagging;
        setenv("QT_XCB_NO_MITSHM", "1", 1);
        args.insert(args.begin() + 1, {displayOption.data(), const_cast<char*>(lagging.Display().c_str())});
    }
    int nArgs = int(args.size());
    args.push_back(nullptr);
    int result = 1;
    {
        // The screen comes up as the program's does (its own choice of Qt's Wayland buffers and
        // decorations included): what the tests see is what the user sees.
        if (!OpenScreen(nArgs, args.data()))
            return 1;
        // A loop that would wait for a user who never comes gives up instead of hanging the test.
        CQtScreen::Get()->SetMaxWaitMs(5000);
        result = RUN_ALL_TESTS();
        CloseScreen();
    }
    s_pLagging = nullptr;
    s_pLaggingWayland = nullptr;
    std::error_code ignored;
    if (!runtime.empty())
        std::filesystem::remove_all(runtime, ignored);
    return result;
}
