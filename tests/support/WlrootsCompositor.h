#pragma once
// A wlroots compositor inside a test's X desktop: its X11 back end makes its one output a window of
// the X server, so that the X input the tests give reaches the compositor, which passes it on to
// its own Wayland clients. wlroots compositors refuse to run as root: there it runs as the
// unprivileged user nobody, with its runtime folder and home in a folder of the test's own that
// this user owns. Other compositors that run nested on X are started the same way (kwin). It ends
// with the object. Each compositor adds its own files, arguments and environment, and a session
// bus where it needs one.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"

class CWlrootsCompositor {
public:
    CWlrootsCompositor(const CWlrootsCompositor&) = delete;
    CWlrootsCompositor& operator=(const CWlrootsCompositor&) = delete;
    ~CWlrootsCompositor()
    {
        // The compositor first: it leaves the bus it is on.
        m_process.Stop(SIGTERM);
        m_bus.Stop(SIGTERM);
        if (!m_runtime.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_runtime, ignored);
        }
    }

    const std::string& Why() const { return m_why; }
    // The compositor's runtime folder (its user's).
    const std::string& RuntimeDir() const { return m_runtime; }
    // What a client sets as its WAYLAND_DISPLAY: the socket's whole path, so that the client keeps
    // a runtime folder of its own user's.
    const std::string& WaylandDisplay() const { return m_socket; }
    // What the compositor said so far, for a failure's message.
    const std::string& Log() const { return m_process.Output(); }

protected:
    explicit CWlrootsCompositor(std::string program) : m_program(std::move(program)) {}

    // What a compositor adds to the common start: its arguments after its program, and its
    // environment; the program run in place of the one found in the path (a copy of it), and
    // whether it runs on a session bus of its own (started before it as its user).
    struct Own {
        Own(std::vector<std::string> args_, std::vector<std::string> env_, std::string program_ = {},
            bool bBus_ = false)
            : args(std::move(args_)), env(std::move(env_)), program(std::move(program_)), bBus(bBus_)
        {
        }
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string program;
        bool bBus;
    };

    // Starts the compositor on the X display. runtimeParent: a folder of the test's own, in which
    // the runtime folder (its socket, home and whatever own writes there, given runtime and home)
    // is made. Done once the socket named socketName is there (within timeoutMs). False with the
    // reason in Why() when it cannot start.
    bool Launch(const std::string& xDisplay, const std::string& runtimeParent,
                const std::function<Own(const std::string& runtime, const std::string& home)>& own,
                const std::string& socketName, int timeoutMs)
    {
        const std::string program = FindInPath(m_program);
        if (program.empty()) {
            m_why = m_program + " is not installed (scripts/deps.sh installs it)";
            return false;
        }
        std::vector<std::string> command;
        const passwd* pUser = nullptr;
        if (geteuid() == 0) {
            const std::string setpriv = FindInPath("setpriv");
            pUser = getpwnam("nobody");
            if (setpriv.empty() || !pUser) {
                m_why = m_program +
                        " refuses to run as root, and there is no setpriv (Debian package util-linux) or no user "
                        "nobody to run it as";
                return false;
            }
            // The change of user clears the child's tie to this program: kept.
            command = {setpriv, "--reuid=" + std::to_string(pUser->pw_uid),
                       "--regid=" + std::to_string(pUser->pw_gid), "--clear-groups", "--pdeathsig=keep"};
            LetThrough(runtimeParent);
        }
        m_runtime = runtimeParent + "/" + m_program + "XXXXXX";
        if (!mkdtemp(m_runtime.data())) {
            m_runtime.clear();
            m_why = "no runtime folder for " + m_program + " in " + runtimeParent;
            return false;
        }
        const std::string home = m_runtime + "/home";
        mkdir(home.c_str(), 0700);
        const Own added = own(m_runtime, home);
        if (pUser && !GiveTo(*pUser))
            return false;
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string entry = *p;
            const std::string var = entry.substr(0, entry.find('='));
            const bool bOwn = var == "DISPLAY" || var.rfind("WAYLAND_", 0) == 0 || var.rfind("XDG_", 0) == 0 ||
                              var.rfind("WLR_", 0) == 0 || var.rfind("QT_", 0) == 0 || var == "HOME" ||
                              var == "SWAYSOCK" || var == "DBUS_SESSION_BUS_ADDRESS" || var.rfind("ASAN_", 0) == 0 ||
                              var.rfind("LSAN_", 0) == 0 || var.rfind("UBSAN_", 0) == 0 || var == "LD_PRELOAD";
            if (!bOwn)
                env.push_back(entry);
        }
        // Pixman draws on the processor alone: no GL driver is needed.
        env.insert(env.end(), {"DISPLAY=" + xDisplay, "XDG_RUNTIME_DIR=" + m_runtime, "HOME=" + home,
                               "WLR_BACKENDS=x11", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
        env.insert(env.end(), added.env.begin(), added.env.end());
        if (added.bBus && !StartBus(command, env))
            return false;
        command.push_back(added.program.empty() ? program : added.program);
        command.insert(command.end(), added.args.begin(), added.args.end());
        if (!m_process.Start(command, true, &env)) {
            m_why = m_program + " did not start";
            return false;
        }
        m_socket = m_runtime + "/" + socketName;
        if (!m_process.WaitForPath(m_socket, timeoutMs))
            return NotUp(xDisplay);
        return true;
    }

    // False, with why.
    bool Fail(const std::string& why)
    {
        m_why = why;
        return false;
    }

    // False, with why the compositor did not come up.
    bool NotUp(const std::string& xDisplay)
    {
        m_why = m_program + " did not come up on " + xDisplay + ": " + m_process.Output();
        return false;
    }

    CChildProcess& Process() { return m_process; }

private:
    // A session bus for the compositor, run by command (its user's) with env, which then names it.
    bool StartBus(std::vector<std::string> command, std::vector<std::string>& env)
    {
        const std::string bus = FindInPath("dbus-daemon");
        if (bus.empty()) {
            m_why = "dbus-daemon is not installed (scripts/deps.sh installs it: Debian package dbus-daemon)";
            return false;
        }
        const std::string address = "unix:path=" + m_runtime + "/bus";
        command.insert(command.end(), {bus, "--session", "--nofork", "--print-address", "--address=" + address});
        if (!m_bus.Start(command, true, &env) || !m_bus.WaitFor("unix:", 20000)) {
            m_why = "no session bus for " + m_program + ": " + m_bus.Output();
            return false;
        }
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
        return true;
    }

    // The user passes through the test's folders to its own: the one given and those up to the
    // test run's own temporary root (named so), which may be private too.
    static void LetThrough(const std::string& runtimeParent)
    {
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

    // The runtime folder and all in it to the user the compositor runs as.
    bool GiveTo(const passwd& user)
    {
        std::vector<std::string> paths{m_runtime};
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_runtime, error))
            paths.push_back(entry.path().string());
        for (const std::string& path : paths)
            if (error || chown(path.c_str(), user.pw_uid, user.pw_gid) != 0) {
                m_why = "the folder of " + m_program + " cannot be given to its user: " + path;
                return false;
            }
        return true;
    }

    const std::string m_program;
    CChildProcess m_bus{SIGTERM};
    CChildProcess m_process{SIGTERM};
    std::string m_runtime;
    std::string m_socket;
    std::string m_why;
};
