#include "bench/BenchDesktop.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/Screen.h"
#include "tests/support/VirtualDesktop.h"

bool RunOnDesktop(const char* pszBench, int argc, char** argv, const std::function<bool()>& run)
{
    CVirtualDesktop desktop;
    if (!desktop.Start()) {
        std::fprintf(stderr, "%s: no desktop: %s\n", pszBench, desktop.Why().c_str());
        return false;
    }
    if (FindInPath("xdotool").empty()) {
        std::fprintf(stderr, "%s: xdotool is not installed (scripts/deps.sh installs it)\n", pszBench);
        return false;
    }
    setenv("DISPLAY", desktop.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    if (!OpenScreen(argc, argv))
        return false;
    const bool bOk = run();
    CloseScreen();
    return bOk;
}
