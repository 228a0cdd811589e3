#pragma once
// A Wayland compositor's order of events. The compositor tells when the window that holds what
// is in question was presented, in a clock it names (QtWaylandShown.h); an input event carries a
// millisecond timestamp in a clock of the compositor's that it does not name: the monotonic clock
// in most, which NTP slews against the raw one a presentation may be timed in, the real time in
// others (weston on X stamps input in it and times its presentations in the raw clock). The program
// learns that clock from the stamps of the input it receives, and judges each input by its own
// stamp in it, against the presentation's time read in the same clock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/QtScreenOrder.h"
#include "platform/qt/wayland/QtWaylandShown.h"

// The clocks an input's stamp may be in, read at one moment beside the program's own clock.
struct InputClockReadings {
    std::uint64_t nProgramMicros = 0;  // the clock MSG::time counts in
    // Each clock a compositor may stamp input in, once, the likeliest first: the monotonic clock,
    // the presentation's, the boot time, the real time.
    std::vector<std::int64_t> clocksNs;
    size_t nPresentation = 0;  // which of them is the presentation's
};

enum class StampOrder {
    After,     // given after the presentation had been seen
    Before,    // given before the presentation
    Unknown,   // given about as it was presented, or the clocks it may be in disagree
    Unplaced,  // no clock the stamp may be in: its age would be out of reason in each
};

// Which clock the compositor stamps input in, as learned from the input it delivered: the likeliest
// of the clocks in which no stamp was out of reason, ahead of the time it was received or older than
// a loaded machine's delay can make it.
class CInputClock {
public:
    // An input Qt delivers now, stamped nStampMs (32 bits of milliseconds), the clocks read now.
    void Observe(std::uint32_t nStampMs, const InputClockReadings& now);
    // Where an input stamped nStampMs and received at nReceivedMicros on the program's clock stands
    // against a presentation at nPresentedNs on the presentation's clock. Where no clock places the
    // stamps, says so on stderr, once.
    StampOrder Judge(std::uint32_t nStampMs, std::uint64_t nReceivedMicros, std::uint64_t nPresentedNs,
                     const InputClockReadings& now);

private:
    bool RuledOut(size_t nClock) const;

    // By clock, as the readings hold them: how old the youngest input delivered was in that clock,
    // in milliseconds (negative: it came before it was given, read in that clock).
    std::vector<std::int64_t> m_youngestMs;
    bool m_bSaidUnplaced = false;
};

// The clocks now: the presentation's (a clockid_t) and the others the compositor may stamp input in.
InputClockReadings ReadInputClocks(int nPresentationClock);

class CQtWaylandScreenOrder : public CQtScreenOrder {
public:
    // The window a mark of a window is asked about: the top-level window that shows it (nullptr:
    // none).
    using WindowOf = std::function<QWindow*(HWND)>;
    // Where Qt runs on its wayland platform (nullptr elsewhere).
    static std::unique_ptr<CQtScreenOrder> Make(WindowOf windowOf);
    // The same on any platform, for tests: where Qt gives no Wayland display, nothing can be learned.
    static std::unique_ptr<CQtWaylandScreenOrder> MakeForTest(WindowOf windowOf = {});

    ShownMark MarkShown(HWND hWnd) override;
    BOOL GivenAfter(const MSG& msg, ShownMark mark) override;

protected:
    void Stamped(std::uint32_t nTime) override;

private:
    explicit CQtWaylandScreenOrder(WindowOf windowOf);
    BOOL GivenAfterUnknown(const MSG& msg, ShownMark mark);

    WindowOf m_windowOf;
    CQtWaylandShown m_shown;
    CInputClock m_inputClock;
    ShownMark m_nNextMark = 1;
    // Where the order of an input and a mark cannot be known: the last mark an input was refused
    // for, and when it was refused.
    ShownMark m_nRefusedMark = 0;
    std::uint64_t m_nRefusedAt = 0;
};
