#pragma once
// A Wayland desktop inside a test's X desktop: weston with its X11 back end, its one output a
// fullscreen window of the X server, so that the compositor's output is what the X server shows
// and the X input the tests give reaches the compositor, which passes it on to its own clients.
// With XWayland it also serves X clients of its own on a display of their own. It ends with the
// object.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

struct WestonOptions {
    std::string shell = "desktop-shell.so";  // kiosk-shell.so: each top-level window fills the output
    bool bXWayland = false;
    // Where the desktop shell puts its panel: "" its own place (the top), "none" for no panel (a
    // panel PC's kiosk-like session).
    std::string panelPosition;
};

class CWestonCompositor {
public:

    CWestonCompositor() = default;
    CWestonCompositor(const CWestonCompositor&) = delete;
    CWestonCompositor& operator=(const CWestonCompositor&) = delete;
    ~CWestonCompositor()
    {
        m_weston.Stop(SIGTERM);
        if (!m_runtime.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_runtime, ignored);
        }
    }

    // Starts weston on the X display (the compositor's window fills that screen; a window manager
    // must run there). runtimeParent: a folder of the test's own, in which the compositor's
    // runtime folder (its socket) is made. False with the reason in Why() when it cannot start.
    bool Start(const std::string& xDisplay, const std::string& runtimeParent, const WestonOptions& options = {})
    {
        const std::string weston = FindInPath("weston");
        if (weston.empty()) {
            m_why = "weston is not installed (scripts/deps.sh installs it)";
            return false;
        }
        if (options.bXWayland && FindInPath("Xwayland").empty()) {
            m_why = "Xwayland is not installed (scripts/deps.sh installs it: Debian package xwayland)";
            return false;
        }
        m_runtime = runtimeParent + "/westonXXXXXX";
        if (!mkdtemp(m_runtime.data())) {
            m_runtime.clear();
            m_why = "no runtime folder for weston in " + runtimeParent;
            return false;
        }
        m_socket = "wayland-test";
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string entry = *p;
            const bool bDisplays = entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_", 0) == 0 ||
                                   entry.rfind("XDG_RUNTIME_DIR=", 0) == 0;
            if (!bDisplays)
                env.push_back(entry);
        }
        env.push_back("DISPLAY=" + xDisplay);
        env.push_back("XDG_RUNTIME_DIR=" + m_runtime);
        // Pixman draws on the processor alone: no GL driver is needed, and a loaded machine slows
        // it least.
        std::vector<std::string> args = {weston,        "--backend=x11-backend.so", "--fullscreen",
                                         "--use-pixman", "--idle-time=0",           "--socket=" + m_socket,
                                         "--shell=" + options.shell};
        if (options.bXWayland)
            args.push_back("--xwayland");
        if (!options.panelPosition.empty()) {
            // A configuration of the test's own, in the runtime folder.
            const std::string config = m_runtime + "/weston.ini";
            std::ofstream(config) << "[shell]\npanel-position=" << options.panelPosition << "\n";
            args.push_back("--config=" + config);
        }
        if (!m_weston.Start(args, true, &env)) {
            m_why = "weston did not start";
            return false;
        }
        // The socket is made once the output is up; clients that connect are served once every
        // module is loaded.
        if (!m_weston.WaitForPath(m_runtime + "/" + m_socket, 20000)) {
            m_why = "weston did not come up on " + xDisplay + ": " + m_weston.Output();
            return false;
        }
        if (options.bXWayland) {
            const std::string line = "xserver listening on display ";
            if (!m_weston.WaitFor(line, 20000)) {
                m_why = "weston's XWayland did not come up: " + m_weston.Output();
                return false;
            }
            const size_t at = m_weston.Output().find(line) + line.size();
            m_xwaylandDisplay = m_weston.Output().substr(at, m_weston.Output().find_first_of("\r\n", at) - at);
        }
        return true;
    }

    // The compositor ended now, as by a logout (its clients lose their display).
    void Stop() { m_weston.Stop(SIGTERM); }

    const std::string& Why() const { return m_why; }
    // What a client of the compositor sets: its runtime folder and socket.
    const std::string& RuntimeDir() const { return m_runtime; }
    const std::string& WaylandDisplay() const { return m_socket; }
    // XWayland's display (":1"), with WestonOptions::bXWayland.
    const std::string& XWaylandDisplay() const { return m_xwaylandDisplay; }
    // What weston said so far, for a failure's message.
    const std::string& Log() const { return m_weston.Output(); }

private:
    CChildProcess m_weston{SIGTERM};
    std::string m_runtime;
    std::string m_socket;
    std::string m_xwaylandDisplay;
    std::string m_why;
};
