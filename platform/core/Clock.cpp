#include "platform/core/Clock.h"

// <chrono> cannot be used here: its "µs" does not exist in GBK, the execution character set.
#include <ctime>

std::uint64_t CRealClock::NowMicros() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000000u + std::uint64_t(ts.tv_nsec) / 1000u;
}

namespace {
CRealClock g_realClock;
CClock* g_clock = &g_realClock;
CWaitServer* g_pWaitServer = nullptr;
// A wait inside the server's own work (it never should) only sleeps.
thread_local bool t_bServing = false;
}  // namespace

void CRealClock::Sleep(DWORD ms)
{
    // The wait ends where it would have without the server: serving takes none of its length.
    const std::uint64_t end = NowMicros() + std::uint64_t(ms) * 1000u;
    if (ms > 0 && g_pWaitServer && !t_bServing) {
        t_bServing = true;
        g_pWaitServer->ServeUntil(end);
        t_bServing = false;
    }
    const timespec ts{time_t(end / 1000000u), long(end % 1000000u) * 1000L};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

CWaitServer* SetWaitServer(CWaitServer* server)
{
    CWaitServer* previous = g_pWaitServer;
    g_pWaitServer = server;
    return previous;
}

CClock& GetClock()
{
    return *g_clock;
}

CClock* SetClock(CClock* clock)
{
    CClock* previous = g_clock;
    g_clock = clock ? clock : &g_realClock;
    return previous;
}

void Sleep(DWORD ms)
{
    g_clock->Sleep(ms);
}
