#pragma once
// The one clock of the program: timers and the link's fixed waits run on it.
// The program uses the real clock; tests install a virtual one and move it by hand.
#include "platform/core/Types.h"

class CClock {
public:
    virtual ~CClock() = default;
    virtual std::uint64_t NowMicros() const = 0;
    // Blocks for ms milliseconds and dispatches nothing.
    virtual void Sleep(DWORD ms) = 0;
    std::uint64_t NowMs() const { return NowMicros() / 1000; }
};

class CRealClock : public CClock {
public:
    std::uint64_t NowMicros() const override;
    void Sleep(DWORD ms) override;
};

class CVirtualClock : public CClock {
public:
    std::uint64_t NowMicros() const override { return m_now; }
    void Sleep(DWORD ms) override { m_now += std::uint64_t(ms) * 1000; }
    void AdvanceMicros(std::uint64_t us) { m_now += us; }
    void AdvanceMs(DWORD ms) { m_now += std::uint64_t(ms) * 1000; }
    void SetMicros(std::uint64_t us) { m_now = us; }

private:
    std::uint64_t m_now = 0;
};

// The clock in force; the real one unless a test installed another.
CClock& GetClock();
// Installs clock (nullptr restores the real one); returns the previous one.
CClock* SetClock(CClock* clock);

// Win32-style Sleep on the clock in force.
void Sleep(DWORD ms);

// What the UI thread may do while it waits on the real clock: the screen keeps its windows drawn.
// It serves its window system only (windows mapped, exposed, moved, resized and painted) and holds
// the user's input for after the wait; it dispatches no message and runs no timer of the layer,
// so a wait still dispatches nothing. It returns by endMicros (the real clock's time) at the
// latest, and the wait sleeps whatever is left of it.
class CWaitServer {
public:
    virtual ~CWaitServer() = default;
    virtual void ServeUntil(std::uint64_t endMicros) = 0;
};
// Installs server (nullptr: none); returns the previous one.
CWaitServer* SetWaitServer(CWaitServer* server);

// While alive, the clock in force is a fresh virtual clock.
class CVirtualClockScope {
public:
    CVirtualClockScope() : m_previous(SetClock(&m_clock)) {}
    ~CVirtualClockScope() { SetClock(m_previous); }
    CVirtualClockScope(const CVirtualClockScope&) = delete;
    CVirtualClockScope& operator=(const CVirtualClockScope&) = delete;
    CVirtualClock& Clock() { return m_clock; }

private:
    CVirtualClock m_clock;
    CClock* m_previous;
};
