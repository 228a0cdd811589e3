#pragma once
// A desktop of its own for screen tests and benchmarks: a virtual X server (Xvfb) on a display
// number it picks itself, with a window manager (openbox) that maps, frames and focuses windows as
// a user's desktop does. Both end with the object.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

class CVirtualDesktop {
public:
    CVirtualDesktop() = default;
    CVirtualDesktop(const CVirtualDesktop&) = delete;
    CVirtualDesktop& operator=(const CVirtualDesktop&) = delete;
    ~CVirtualDesktop()
    {
        End(m_wm);
        End(m_server);
        if (m_serverOut >= 0)
            close(m_serverOut);
    }

    // Starts both; false with the reason in Why() when this machine has no way to.
    bool Start(int width = 1280, int height = 1024)
    {
        const std::string server = FindInPath("Xvfb");
        const std::string wm = FindInPath("openbox");
        if (server.empty() || wm.empty()) {
            m_why = std::string(server.empty() ? "Xvfb" : "openbox") +
                    " is not installed (scripts/deps.sh installs it: Debian packages xvfb and openbox)";
            return false;
        }
        // The server writes the display number it took to the descriptor -displayfd names.
        std::string number;
        if (!Spawn({server, "-displayfd", "1", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                    "-nolisten", "tcp", "-noreset"},
                   nullptr, m_server, &m_serverOut) ||
            !ReadLine(m_serverOut, number, 20000) || number.empty()) {
            m_why = "Xvfb did not start";
            return false;
        }
        m_display = ":" + number;
        // The window manager runs its start-up command once it manages the screen.
        std::vector<std::string> env = Environment();
        int wmOut = -1;
        std::string ready;
        const bool started = Spawn({wm, "--startup", "echo openbox-ready"}, &env, m_wm, &wmOut);
        while (started && ReadLine(wmOut, ready, 20000) && ready != "openbox-ready") {
        }
        if (wmOut >= 0)
            close(wmOut);
        if (ready != "openbox-ready") {
            m_why = "openbox did not start on " + m_display;
            return false;
        }
        return true;
    }

    const std::string& Display() const { return m_display; }
    const std::string& Why() const { return m_why; }
    // This program's environment with DISPLAY set to the desktop's.
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            if (std::string(*p).rfind("DISPLAY=", 0) != 0)
                env.push_back(*p);
        }
        env.push_back("DISPLAY=" + m_display);
        return env;
    }

private:
    // Spawns args with standard output into a pipe (*pOut) and standard error to nowhere, ending
    // with this thread (SpawnTied).
    static bool Spawn(const std::vector<std::string>& args, const std::vector<std::string>* pEnv, pid_t& pid, int* pOut)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return false;
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const int error = SpawnTied(pid, args, pEnv, {-1, out[1], nowhere});
        if (nowhere >= 0)
            close(nowhere);
        close(out[1]);
        if (error != 0) {
            close(out[0]);
            pid = -1;
            return false;
        }
        *pOut = out[0];
        return true;
    }
    // One line from fd, waiting at most timeoutMs in all.
    static bool ReadLine(int fd, std::string& line, int timeoutMs)
    {
        line.clear();
        const long long deadline = MonotonicMs() + timeoutMs;
        for (;;) {
            const long long left = deadline - MonotonicMs();
            pollfd pfd{fd, POLLIN, 0};
            if (left <= 0 || poll(&pfd, 1, int(left)) <= 0)
                return false;
            char c;
            if (read(fd, &c, 1) != 1)
                return false;
            if (c == '\n')
                return true;
            line += c;
        }
    }
    static void End(pid_t& pid)
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    pid_t m_server = -1;
    pid_t m_wm = -1;
    int m_serverOut = -1;
    std::string m_display;
    std::string m_why;
};
