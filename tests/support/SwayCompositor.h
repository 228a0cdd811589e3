#pragma once
// sway inside a test's X desktop: its wlroots X11 back end makes its one output a window of the X
// server (placed and framed by the desktop's window manager), so that the X input the tests give
// reaches the compositor, which passes it on to its own Wayland clients (no XWayland). sway refuses
// to run as root: there it runs as the unprivileged user nobody, with its runtime folder, home and
// configuration in a folder of the test's own that this user owns. It ends with the object.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

class CSwayCompositor {
public:
    CSwayCompositor() = default;
    CSwayCompositor(const CSwayCompositor&) = delete;
    CSwayCompositor& operator=(const CSwayCompositor&) = delete;
    ~CSwayCompositor()
    {
        m_sway.Stop(SIGTERM);
        if (!m_runtime.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_runtime, ignored);
        }
    }

    // Starts sway on the X display (a window manager must run there). runtimeParent: a folder of
    // the test's own, in which the compositor's runtime folder (its socket, home and configuration)
    // is made. False with the reason in Why() when it cannot start.
    bool Start(const std::string& xDisplay, const std::string& runtimeParent)
    {
        const std::string sway = FindInPath("sway");
        if (sway.empty()) {
            m_why = "sway is not installed (scripts/deps.sh installs it)";
            return false;
        }
        std::vector<std::string> command;
        if (geteuid() == 0) {
            const std::string setpriv = FindInPath("setpriv");
            if (setpriv.empty()) {
                m_why = "sway refuses to run as root and setpriv is missing (Debian package util-linux)";
                return false;
            }
            command = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
            // The user passes through the test's folders to its own: the one given and those up
            // to the test run's own temporary root (named so), which may be private too.
            std::vector<std::filesystem::path> own;
            size_t nOwn = 1;
            for (std::filesystem::path at = runtimeParent; at.has_relative_path(); at = at.parent_path()) {
                own.push_back(at);
                if (at.filename().string().rfind("parvitune", 0) == 0)
                    nOwn = own.size();
            }
            for (size_t i = 0; i < nOwn && i < own.size(); ++i) {
                struct stat st {};
                if (stat(own[i].c_str(), &st) == 0 && !(st.st_mode & S_IXOTH))
                    chmod(own[i].c_str(), (st.st_mode & 07777) | S_IXOTH);
            }
        }
        m_runtime = runtimeParent + "/swayXXXXXX";
        if (!mkdtemp(m_runtime.data())) {
            m_runtime.clear();
            m_why = "no runtime folder for sway in " + runtimeParent;
            return false;
        }
        const std::string home = m_runtime + "/home";
        mkdir(home.c_str(), 0700);
        // Its output a window of the X screen within the window manager's frame; no bar, nothing
        // idle, every other setting sway's own (a window's activation marks it urgent).
        const std::string config = m_runtime + "/config";
        std::ofstream(config) << "output * resolution 1240x960 position 0 0 bg #3a6ea5 solid_color\n"
                                 "xwayland disable\n"
                                 "focus_follows_mouse no\n";
        if (geteuid() == 0) {
            for (const std::string& path : {m_runtime, home, config})
                if (chown(path.c_str(), 65534, 65534) != 0) {
                    m_why = "the folder of sway cannot be given to its user: " + path;
                    return false;
                }
        }
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string entry = *p;
            const std::string var = entry.substr(0, entry.find('='));
            const bool bOwn = var == "DISPLAY" || var.rfind("WAYLAND_", 0) == 0 || var.rfind("XDG_", 0) == 0 ||
                              var.rfind("WLR_", 0) == 0 || var == "HOME" || var == "SWAYSOCK" ||
                              var == "DBUS_SESSION_BUS_ADDRESS" || var.rfind("ASAN_", 0) == 0 ||
                              var.rfind("LSAN_", 0) == 0 || var.rfind("UBSAN_", 0) == 0 || var == "LD_PRELOAD";
            if (!bOwn)
                env.push_back(entry);
        }
        // Pixman draws on the processor alone: no GL driver is needed.
        env.insert(env.end(), {"DISPLAY=" + xDisplay, "XDG_RUNTIME_DIR=" + m_runtime, "HOME=" + home,
                               "XDG_CONFIG_HOME=" + home + "/.config", "WLR_BACKENDS=x11", "WLR_RENDERER=pixman",
                               "WLR_X11_OUTPUTS=1", "WLR_LIBINPUT_NO_DEVICES=1"});
        command.insert(command.end(), {sway, "--config", config});
        if (!m_sway.Start(command, true, &env)) {
            m_why = "sway did not start";
            return false;
        }
        // The first free name in a folder of its own; the output's window is up once its IPC
        // socket is made.
        m_socket = "wayland-1";
        if (!m_sway.WaitForPath(m_runtime + "/" + m_socket, 30000) || !WaitForIpc(30000)) {
            m_why = "sway did not come up on " + xDisplay + ": " + m_sway.Output();
            return false;
        }
        return true;
    }

    const std::string& Why() const { return m_why; }
    // What a client of the compositor sets: its runtime folder and socket.
    const std::string& RuntimeDir() const { return m_runtime; }
    const std::string& WaylandDisplay() const { return m_socket; }
    // What sway said so far, for a failure's message.
    const std::string& Log() const { return m_sway.Output(); }

private:
    bool WaitForIpc(int timeoutMs)
    {
        const long long deadline = MonotonicMs() + timeoutMs;
        for (;;) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(m_runtime, error))
                if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0)
                    return true;
            if (MonotonicMs() >= deadline)
                return false;
            // The output read meanwhile is the bounded pause.
            m_sway.WaitFor("\x01never\x01", 20, m_sway.Output().size());
        }
    }

    CChildProcess m_sway{SIGTERM};
    std::string m_runtime;
    std::string m_socket;
    std::string m_why;
};
