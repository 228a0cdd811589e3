#pragma once
// A kiosk's Wayland desktop inside a test's X desktop: cage with wlroots' X11 back end, its one
// output a window of the X server, so that the X input the tests give reaches the compositor,
// which passes it on to its clients. cage makes every window without a parent fill its output.
// It refuses to run as root: there it runs as an unprivileged user (nobody), in a runtime folder
// of that user's. It ends with the object.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

class CCageCompositor {
public:
    CCageCompositor() = default;
    CCageCompositor(const CCageCompositor&) = delete;
    CCageCompositor& operator=(const CCageCompositor&) = delete;
    ~CCageCompositor()
    {
        m_cage.Stop(SIGTERM);
        if (!m_runtime.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_runtime, ignored);
        }
    }

    // Starts cage on the X display. runtimeParent: a folder of the test's own in which its
    // runtime folder is made (where cage runs as another user, in the system's temporary folder:
    // that user must reach it). False with the reason in Why() when it cannot start.
    bool Start(const std::string& xDisplay, const std::string& runtimeParent)
    {
        const std::string cage = FindInPath("cage");
        if (cage.empty()) {
            m_why = "cage is not installed (scripts/deps.sh installs it)";
            return false;
        }
        std::vector<std::string> args;
        const passwd* pUser = nullptr;
        if (geteuid() == 0) {
            const std::string setpriv = FindInPath("setpriv");
            pUser = getpwnam("nobody");
            if (setpriv.empty() || !pUser) {
                m_why = "cage refuses root, and there is no setpriv or no user nobody to run it as";
                return false;
            }
            args = {setpriv, "--reuid=" + std::to_string(pUser->pw_uid), "--regid=" + std::to_string(pUser->pw_gid),
                    "--clear-groups"};
        }
        m_runtime = (pUser ? std::filesystem::temp_directory_path().string() : runtimeParent) + "/parvitune_cageXXXXXX";
        if (!mkdtemp(m_runtime.data()) || (pUser && chown(m_runtime.c_str(), pUser->pw_uid, pUser->pw_gid) != 0)) {
            m_why = "no runtime folder for cage";
            return false;
        }
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string entry = *p;
            const bool bDisplays = entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_", 0) == 0 ||
                                   entry.rfind("XDG_RUNTIME_DIR=", 0) == 0 || entry.rfind("WLR_", 0) == 0;
            if (!bDisplays)
                env.push_back(entry);
        }
        // Pixman draws on the processor alone: no GL driver is needed.
        env.insert(env.end(), {"DISPLAY=" + xDisplay, "XDG_RUNTIME_DIR=" + m_runtime, "WLR_BACKENDS=x11",
                               "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
        // cage runs one application and ends with it: here one that ends with cage, whose clients
        // the tests start themselves.
        args.insert(args.end(), {cage, "--", "/bin/sh", "-c", "while kill -0 $PPID 2>/dev/null; do sleep 1; done"});
        if (!m_cage.Start(args, true, &env)) {
            m_why = "cage did not start";
            return false;
        }
        m_socket = m_runtime + "/wayland-0";
        if (!m_cage.WaitForPath(m_socket, 20000)) {
            m_why = "cage did not come up on " + xDisplay + ": " + m_cage.Output();
            return false;
        }
        return true;
    }

    const std::string& Why() const { return m_why; }
    // What a client sets as its WAYLAND_DISPLAY: the socket's whole path (the runtime folder may
    // be another user's).
    const std::string& WaylandDisplay() const { return m_socket; }
    // What cage said so far, for a failure's message.
    const std::string& Log() const { return m_cage.Output(); }

private:
    CChildProcess m_cage{SIGTERM};
    std::string m_runtime;
    std::string m_socket;
    std::string m_why;
};
