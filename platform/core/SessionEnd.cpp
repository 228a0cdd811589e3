#include "platform/core/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/core/WinApp.h"

namespace {
volatile sig_atomic_t g_signal = 0;
int g_wake[2] = {-1, -1};

// Only what is safe in a signal handler: a mark and a byte on the pipe.
void OnSessionEnd(int signal)
{
    const int savedErrno = errno;
    if (!g_signal)
        g_signal = signal;
    if (g_wake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] ssize_t n = write(g_wake[1], &byte, 1);
    }
    errno = savedErrno;
}
}  // namespace

void CatchSessionEnd()
{
    if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        g_wake[0] = g_wake[1] = -1;
    for (int signal : {SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnSessionEnd;
        sigemptyset(&action.sa_mask);
        // The program's own calls go on as if nothing came: a write finishes its frame.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int SessionEndSignal()
{
    return g_signal;
}

int SessionEndDescriptor()
{
    return g_wake[0];
}

void DrainSessionEnd()
{
    char bytes[64];
    while (g_wake[0] >= 0 && read(g_wake[0], bytes, sizeof bytes) > 0) {
    }
}

void EndProgramIfSessionEnded()
{
    const int signal = g_signal;
    if (!signal)
        return;
    g_signal = 0;  // the end runs once, even should ExitInstance turn a loop
    if (CWinApp* pApp = AfxGetApp())
        pApp->ExitInstance();
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}
