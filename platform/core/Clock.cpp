#include "platform/core/Clock.h"

// <chrono> cannot be used here: its "µs" does not exist in GBK, the execution character set.
#include <cerrno>
#include <ctime>

std::uint64_t CRealClock::NowMicros() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000000u + std::uint64_t(ts.tv_nsec) / 1000u;
}

void CRealClock::Sleep(DWORD ms)
{
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

namespace {
CRealClock g_realClock;
CClock* g_clock = &g_realClock;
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
