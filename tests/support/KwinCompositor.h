#pragma once
// KDE's compositor inside a test's X desktop, started as a wlroots one is (WlrootsCompositor.h):
// kwin_wayland's X11 back end makes its output a window of the X server, placed and framed by the
// desktop's window manager. It runs on a session bus of its own, without which its global keys
// (Meta+PgDown) do nothing; its own Wayland clients only, or with XWayland, whose window manager it
// is then (it weighs the user times of the X windows it activates).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/WlrootsCompositor.h"

class CKwinCompositor : public CWlrootsCompositor {
public:
    CKwinCompositor() : CWlrootsCompositor("kwin_wayland") {}

    // Starts kwin on the X display (a window manager must run there). runtimeParent: a folder of
    // the test's own, in which the compositor's runtime folder (its socket, bus, home and a copy
    // of its program) is made; with bXWayland XWayland too (XWaylandDisplay()). False with the
    // reason in Why() when it cannot start.
    bool Start(const std::string& xDisplay, const std::string& runtimeParent, bool bXWayland = false)
    {
        std::string copyFailed;
        const auto own = [&](const std::string& runtime, const std::string& home) {
            // Debian installs the program with a file capability, which a process that may gain no
            // privileges cannot run; a copy carries none and needs none.
            const std::string program = runtime + "/kwin_wayland";
            std::error_code error;
            if (!std::filesystem::copy_file(FindInPath("kwin_wayland"), program, error))
                copyFailed = "kwin_wayland cannot be copied to " + program + ": " + error.message();
            std::vector<std::string> args = {"--x11-display", xDisplay, "--socket", "wayland-0", "--width", "1240",
                                              "--height", "960"};
            // What it starts once XWayland is up lets the test's user (root, where it runs as
            // nobody) connect to XWayland, and says its display.
            if (bXWayland)
                args.insert(args.end(),
                            {"--xwayland", "sh -c \"xhost +si:localuser:$(id -un " + std::to_string(getuid()) +
                                               ") >/dev/null && printenv DISPLAY\""});
            // Its settings, caches and data in its home.
            return Own(args,
                       {"XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache",
                        "XDG_DATA_HOME=" + home + "/.local/share", "MESA_SHADER_CACHE_DISABLE=true"},
                       program, true);
        };
        // Its clients are served once its output is up: a test waits for its windows on the screen.
        if (!Launch(xDisplay, runtimeParent, own, "wayland-0", 30000))
            return copyFailed.empty() ? false : Fail(copyFailed);
        if (!bXWayland)
            return true;
        size_t from = 0;
        while (Process().WaitFor("\n:", 30000, from)) {
            const size_t at = Process().Output().find("\n:", from) + 1;
            if (!Process().WaitFor("\n", 30000, at))
                break;
            const std::string& out = Process().Output();
            const std::string line = out.substr(at, out.find('\n', at) - at);
            if (line.size() > 1 && line.find_first_not_of("0123456789", 1) == std::string::npos) {
                m_xwayland = line;
                return true;
            }
            from = at;
        }
        return Fail("kwin_wayland started no XWayland: " + Log());
    }
    // XWayland's display (":n"), where it was started.
    const std::string& XWaylandDisplay() const { return m_xwayland; }

private:
    std::string m_xwayland;
};
