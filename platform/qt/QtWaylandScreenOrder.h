#pragma once
// A Wayland compositor's order of events. The compositor tells when the window that holds what
// is in question was presented, in a clock it names (QtWaylandShown.h); an input event carries a
// millisecond timestamp in a clock of the compositor's that it does not name. Each input is judged
// by its own stamp: read in every clock it may be in, it counts as given after the presentation
// only if it was after under each reading, and it is refused where the readings disagree.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/qt/QtScreenOrder.h"
#include "platform/qt/QtWaylandShown.h"

// The clocks an input timestamp may be in, read at one moment beside the program's own clock.
struct InputClockReadings {
    std::uint64_t nProgramMicros = 0;  // the clock MSG::time counts in
    std::int64_t nPresentationNs = 0;  // the presentation's clock
    std::vector<std::int64_t> otherNs;  // each other clock the compositor may stamp input in
};

enum class StampOrder {
    After,     // given after the presentation, in whichever clock the stamp is read
    Before,    // before it, in each
    Unknown,   // the clocks it may be in disagree
    Unplaced,  // no clock the stamp may be in: its age would be out of reason in each
};

// Where an input stamped nStampMs (32 bits of milliseconds) and received at nReceivedMicros on the
// program's clock stands against a presentation at nPresentedNs on the presentation's clock.
StampOrder JudgeInputStamp(std::uint32_t nStampMs, std::uint64_t nReceivedMicros, std::uint64_t nPresentedNs,
                           const InputClockReadings& now);
// The clocks now: the presentation's (a clockid_t) and the system's others.
InputClockReadings ReadInputClocks(int nPresentationClock);

class CQtWaylandScreenOrder : public CQtScreenOrder {
public:
    // Where Qt runs on its wayland platform (nullptr elsewhere).
    static std::unique_ptr<CQtScreenOrder> Make();

    ShownMark MarkShown(HWND hWnd) override;
    BOOL GivenAfter(const MSG& msg, ShownMark mark) override;

private:
    CQtWaylandScreenOrder();

    CQtWaylandShown m_shown;
    ShownMark m_nNextMark = 1;
};
