#include "platform/core/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/core/WinApp.h"

namespace {
// Lock-free, so both a signal handler and another thread may set it.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
int g_wake[2] = {-1, -1};
SessionEndNote g_pfnNote = nullptr;

void Wake()
{
    if (g_wake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] ssize_t n = write(g_wake[1], &byte, 1);
    }
}

// Only what is safe in a signal handler: a mark and a byte on the pipe.
void OnSessionEnd(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    g_signal.compare_exchange_strong(none, signal);
    Wake();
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

void EndSessionForLostDisplay()
{
    const int savedErrno = errno;
    int none = 0;
    g_signal.compare_exchange_strong(none, DISPLAY_LOST);
    Wake();
    errno = savedErrno;
}

void SetSessionEndNote(SessionEndNote pfnNote)
{
    g_pfnNote = pfnNote;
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
    const int signal = g_signal.exchange(0);  // the end runs once, even should ExitInstance turn a loop
    if (!signal)
        return;
    if (g_pfnNote) {
        const std::string note = g_pfnNote();
        if (!note.empty())
            std::fprintf(stderr, "%s\n", note.c_str());
    }
    if (CWinApp* pApp = AfxGetApp())
        pApp->ExitInstance();
    std::fflush(nullptr);
    // Nothing of the display is left to take down: the process ends here, as the program's own.
    if (signal == DISPLAY_LOST)
        _exit(1);
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}
