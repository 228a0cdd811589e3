#pragma once
// GNOME's compositor inside a test's X desktop: mutter nested, its one output a window of the X
// server (placed and framed by the desktop's window manager), so that the X input the tests give
// reaches the compositor, which passes it on to its own Wayland clients (no XWayland). It runs on
// a session bus of its own, with its home, settings and caches in its own folder, and ends with
// the object.
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

struct MutterOptions {
    // The output's size: the compositor's window on the X screen, less the window manager's frame.
    int nWidth = 1240;
    int nHeight = 960;
};

class CMutterCompositor {
public:
    CMutterCompositor() = default;
    CMutterCompositor(const CMutterCompositor&) = delete;
    CMutterCompositor& operator=(const CMutterCompositor&) = delete;
    ~CMutterCompositor()
    {
        // The compositor first: it leaves the bus it is on.
        m_mutter.Stop(SIGTERM);
        m_bus.Stop(SIGTERM);
        if (!m_runtime.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_runtime, ignored);
        }
    }

    // Starts mutter on the X display (a window manager must run there). runtimeParent: a folder of
    // the test's own, in which the compositor's runtime folder (its socket, its bus, its home) is
    // made. False with the reason in Why() when it cannot start.
    bool Start(const std::string& xDisplay, const std::string& runtimeParent, const MutterOptions& options = {})
    {
        const std::string mutter = FindInPath("mutter");
        if (mutter.empty()) {
            m_why = "mutter is not installed (scripts/deps.sh installs it)";
            return false;
        }
        const std::string bus = FindInPath("dbus-daemon");
        if (bus.empty()) {
            m_why = "dbus-daemon is not installed (scripts/deps.sh installs it: Debian package dbus-daemon)";
            return false;
        }
        m_runtime = runtimeParent + "/mutterXXXXXX";
        if (!mkdtemp(m_runtime.data())) {
            m_runtime.clear();
            m_why = "no runtime folder for mutter in " + runtimeParent;
            return false;
        }
        m_socket = "wayland-test";
        const std::string home = m_runtime + "/home";
        mkdir(home.c_str(), 0700);
        const std::string busAddress = "unix:path=" + m_runtime + "/bus";
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string entry = *p;
            const std::string var = entry.substr(0, entry.find('='));
            const bool bOwn = var == "DISPLAY" || var.rfind("WAYLAND_", 0) == 0 || var.rfind("XDG_", 0) == 0 ||
                              var == "HOME" || var == "DBUS_SESSION_BUS_ADDRESS" || var == "GSETTINGS_BACKEND";
            if (!bOwn)
                env.push_back(entry);
        }
        // Nothing of the compositor's reaches the user's home: its settings stay in memory, its
        // shader cache is not kept.
        env.insert(env.end(), {"DISPLAY=" + xDisplay, "XDG_RUNTIME_DIR=" + m_runtime, "HOME=" + home,
                               "XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache",
                               "XDG_DATA_HOME=" + home + "/.local/share", "DBUS_SESSION_BUS_ADDRESS=" + busAddress,
                               "GSETTINGS_BACKEND=memory", "MESA_SHADER_CACHE_DISABLE=true",
                               "MUTTER_DEBUG_DUMMY_MODE_SPECS=" + std::to_string(options.nWidth) + "x" +
                                   std::to_string(options.nHeight)});
        // A bus of its own: the compositor names itself there, and a session's bus may be missing.
        if (!m_bus.Start({bus, "--session", "--nofork", "--print-address", "--address=" + busAddress}, true, &env) ||
            !m_bus.WaitFor("unix:", 20000)) {
            m_why = "no session bus for mutter: " + m_bus.Output();
            return false;
        }
        if (!m_mutter.Start({mutter, "--nested", "--wayland", "--no-x11", "--sm-disable", "--wayland-display=" + m_socket},
                            true, &env)) {
            m_why = "mutter did not start";
            return false;
        }
        // The socket is made before the output is up; the output's window is up once it says
        // which display it serves.
        if (!m_mutter.WaitFor("Using Wayland display name", 30000) ||
            !m_mutter.WaitForPath(m_runtime + "/" + m_socket, 30000)) {
            m_why = "mutter did not come up on " + xDisplay + ": " + m_mutter.Output();
            return false;
        }
        return true;
    }

    const std::string& Why() const { return m_why; }
    // What a client of the compositor sets: its runtime folder and socket.
    const std::string& RuntimeDir() const { return m_runtime; }
    const std::string& WaylandDisplay() const { return m_socket; }
    // What mutter said so far, for a failure's message.
    const std::string& Log() const { return m_mutter.Output(); }

private:
    CChildProcess m_bus{SIGTERM};
    CChildProcess m_mutter{SIGTERM};
    std::string m_runtime;
    std::string m_socket;
    std::string m_why;
};
