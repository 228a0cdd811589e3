#pragma once
// A child program for end-to-end tests, its standard output read back through a pipe, with
// bounded waits on the real clock.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/PseudoTerminal.h"

// The folder of the running test program (the other programs of the build stand beside it).
inline std::string ProgramDir()
{
    char path[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self(path, n > 0 ? size_t(n) : 0);
    return self.substr(0, self.rfind('/'));
}

// The program name found along PATH, or "" when it is not there.
inline std::string FindInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string candidate = dirs.substr(start, colon - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return {};
}

inline // Whether process pid waits in poll for a second or more (or for ever): started and settled.
bool WaitsLong(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string number, fds, count, timeout;
    if (!(in >> number >> fds >> count >> timeout) || number != "7")
        return false;
    const int ms = int(std::stoull(timeout, nullptr, 16));
    return ms < 0 || ms >= 1000;
}

// What a child started by SpawnTied does before it runs its program.
struct TiedChild {
    const char* pszPath;
    char* const* argv;
    char* const* envp;
    int fds[3];         // put in place of standard input, output and error (-1: this program's own)
    pid_t parent;       // taken before the child was made
    sigset_t mask;      // the signals this thread blocked, unblocked again in the child
    int error;          // why the program did not run (0: it runs)
};

// The child of SpawnTied: it shares this program's memory until its program runs, so plain
// system calls only, and nothing a sanitizer would note in memory the parent goes on with.
__attribute__((no_sanitize("address", "undefined"))) inline int RunTiedChild(void* pPlan)
{
    auto* pChild = static_cast<TiedChild*>(pPlan);
    // Ended with the thread that started it, be it a test that crashed or was killed: its
    // parent may have gone before it asked for that.
    if (syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0 || syscall(SYS_getppid) != pChild->parent) {
        pChild->error = ECHILD;
        syscall(SYS_exit, 127);
    }
    for (int fd = 0; fd < 3; ++fd) {
        const int from = pChild->fds[fd];
        // (dup3 leaves a descriptor that is already in place as it is: close-on-exec.)
        if (from >= 0 && (from == fd ? syscall(SYS_fcntl, fd, F_SETFD, 0) : syscall(SYS_dup3, from, fd, 0)) < 0) {
            pChild->error = errno;
            syscall(SYS_exit, 127);
        }
    }
    syscall(SYS_rt_sigprocmask, SIG_SETMASK, &pChild->mask, nullptr, _NSIG / 8);
    syscall(SYS_execve, pChild->pszPath, pChild->argv, pChild->envp);
    pChild->error = errno ? errno : ENOEXEC;
    syscall(SYS_exit, 127);
    return 127;
}

// Starts args[0] with args as the child of this thread, ending with it (PR_SET_PDEATHSIG): a test
// that crashes or is killed leaves no child behind (their children end as their connections to
// these go). fds: put in place of standard input, output and error (-1: this program's own);
// pEnv: the child's whole environment (nullptr: this one's). As posix_spawn, this thread waits
// until the child runs its program: the child never shares this program's open files, not even
// before it runs (a document file's lock would outlive its close here). 0, or why it could not.
inline int SpawnTied(pid_t& pid, const std::vector<std::string>& args, const std::vector<std::string>* pEnv,
                     const int (&fds)[3])
{
    pid = -1;
    if (args.empty())
        return EINVAL;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (pEnv) {
        for (const std::string& e : *pEnv)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    TiedChild child{argv[0], argv.data(), pEnv ? envp.data() : environ, {fds[0], fds[1], fds[2]}, getpid(), {}, 0};
    constexpr size_t kStack = 64 * 1024;
    void* pStack = mmap(nullptr, kStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (pStack == MAP_FAILED)
        return errno;
    // No handler of this program's runs in the child while it shares its memory.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &child.mask);
    const pid_t made = clone(RunTiedChild, static_cast<char*>(pStack) + kStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &child);
    const int cloneError = made < 0 ? errno : 0;
    pthread_sigmask(SIG_SETMASK, &child.mask, nullptr);
    munmap(pStack, kStack);
    if (made < 0)
        return cloneError;
    if (child.error) {
        waitpid(made, nullptr, 0);
        return child.error;
    }
    pid = made;
    return 0;
}

class CChildProcess {
public:
    // endSignal: what ends a child still running when the object goes.
    explicit CChildProcess(int endSignal = SIGKILL) : m_endSignal(endSignal) {}
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;
    ~CChildProcess()
    {
        End();
        if (m_out >= 0)
            close(m_out);
    }

    // args[0] is the program's path; its standard output (and with withErrors its standard
    // error) comes back through Output(). pEnv: the child's whole environment (nullptr: this one's).
    // The child ends with the thread that started it (SpawnTied).
    bool Start(const std::vector<std::string>& args, bool withErrors = false, const std::vector<std::string>* pEnv = nullptr)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return false;
        const int error = SpawnTied(m_pid, args, pEnv, {-1, out[1], withErrors ? out[1] : -1});
        close(out[1]);
        if (error != 0) {
            close(out[0]);
            m_pid = -1;
            return false;
        }
        m_out = out[0];
        return true;
    }

    // Reads output until it holds text from offset from on (or the output ends, or timeoutMs pass).
    bool WaitFor(const std::string& text, int timeoutMs = 10000, size_t from = 0)
    {
        long long deadline = MonotonicMs() + timeoutMs;
        while (m_output.find(text, from) == std::string::npos) {
            long long left = deadline - MonotonicMs();
            if (left <= 0)
                return false;
            pollfd pfd{m_out, POLLIN, 0};
            if (poll(&pfd, 1, int(left)) <= 0)
                return false;
            char buffer[512];
            ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            m_output.append(buffer, size_t(n));
        }
        return true;
    }
    // Waits until path exists (or the output ends, or timeoutMs pass), taking the output meanwhile.
    bool WaitForPath(const std::string& path, int timeoutMs = 10000)
    {
        long long deadline = MonotonicMs() + timeoutMs;
        struct stat st {};
        while (lstat(path.c_str(), &st) != 0) {
            if (MonotonicMs() >= deadline)
                return false;
            // A read wait is the bounded pause.
            pollfd pfd{m_out, POLLIN, 0};
            if (poll(&pfd, 1, 20) > 0) {
                char buffer[512];
                ssize_t n = read(m_out, buffer, sizeof buffer);
                if (n <= 0)
                    return false;
                m_output.append(buffer, size_t(n));
            }
        }
        return true;
    }
    // Signals the child and waits for it to end; its exit status, or -1.
    int Stop(int signal, int timeoutMs = 10000)
    {
        if (m_pid <= 0)
            return -1;
        kill(m_pid, signal);
        return Wait(timeoutMs);
    }
    int Wait(int timeoutMs = 10000)
    {
        if (m_pid <= 0)
            return -1;
        long long deadline = MonotonicMs() + timeoutMs;
        for (;;) {
            int status = 0;
            pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_pid = -1;
                Drain(deadline);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (MonotonicMs() >= deadline)
                return -1;
            // Output keeps flowing while it ends, and a read wait is the bounded pause here.
            pollfd pfd{m_out, POLLIN, 0};
            if (poll(&pfd, 1, 20) > 0) {
                char buffer[512];
                ssize_t n = read(m_out, buffer, sizeof buffer);
                if (n > 0)
                    m_output.append(buffer, size_t(n));
            }
        }
    }
    // Ends a child still running with the end signal and reaps it.
    void End()
    {
        if (m_pid > 0) {
            kill(m_pid, m_endSignal);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    const std::string& Output() const { return m_output; }
    pid_t Pid() const { return m_pid; }

private:
    // Reads the rest of the output of an ended child, up to the end of the pipe.
    void Drain(long long deadline)
    {
        for (;;) {
            pollfd pfd{m_out, POLLIN, 0};
            if (poll(&pfd, 1, int(std::max(0LL, deadline - MonotonicMs()))) <= 0)
                return;
            char buffer[512];
            ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n <= 0)
                return;
            m_output.append(buffer, size_t(n));
        }
    }

    int m_endSignal;
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
};
