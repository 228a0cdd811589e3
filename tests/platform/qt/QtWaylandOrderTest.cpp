// How an input given on a native Wayland display is judged against the moment the compositor
// presented a window: by the input's own stamp, read in every clock the compositor may stamp input
// in, as of when the program received it. The clocks here are set by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWaylandScreenOrder.h"

namespace {
constexpr std::int64_t kMs = 1000000;  // in nanoseconds

const char* NameOf(StampOrder order)
{
    switch (order) {
    case StampOrder::After:
        return "after";
    case StampOrder::Before:
        return "before";
    case StampOrder::Unknown:
        return "unknown";
    case StampOrder::Unplaced:
        return "unplaced";
    }
    return "?";
}

// A machine whose clocks stand where the case sets them. The presentation was at 1000 s on the
// presentation's clock; the user gave the input at a moment of that clock, its stamp was taken in
// the clock the compositor stamps input in, the program received it later and judges it later
// still.
struct ClockCase {
    std::string what;
    std::int64_t nStampClockAheadMs;  // the input's clock against the presentation's
    std::vector<std::int64_t> othersAheadMs;  // each other clock of the machine against the presentation's
    std::int64_t nGivenMs;      // when the user gave it, against the presentation
    std::int64_t nReceivedMs;   // when the program received it, after it was given
    std::int64_t nJudgedMs;     // when it is judged, after it was received
    StampOrder expected;
};

StampOrder Judge(const ClockCase& c)
{
    const std::int64_t nPresentedNs = 1000000 * kMs + 123456;  // not on a millisecond
    const std::int64_t nGivenNs = nPresentedNs + c.nGivenMs * kMs;
    // The compositor stamps in whole milliseconds of its clock, the low 32 bits.
    const auto nStamp = std::uint32_t((nGivenNs + c.nStampClockAheadMs * kMs) / kMs);
    // The program's clock has its own origin.
    const std::uint64_t nProgramAtPresentation = 77000000;
    const std::uint64_t nReceived = nProgramAtPresentation + std::uint64_t((c.nGivenMs + c.nReceivedMs) * 1000);
    const std::int64_t nJudgedAfterPresentationMs = c.nGivenMs + c.nReceivedMs + c.nJudgedMs;
    InputClockReadings now;
    now.nProgramMicros = nProgramAtPresentation + std::uint64_t(nJudgedAfterPresentationMs * 1000);
    now.nPresentationNs = nPresentedNs + nJudgedAfterPresentationMs * kMs;
    for (std::int64_t nAheadMs : c.othersAheadMs)
        now.otherNs.push_back(now.nPresentationNs + nAheadMs * kMs);
    return JudgeInputStamp(nStamp, nReceived, std::uint64_t(nPresentedNs), now);
}

// The real-time clock stands decades away from the others.
constexpr std::int64_t kRealTimeAheadMs = 1765000000000;
}  // namespace

TEST(QtWaylandOrderTest, AnInputIsJudgedByItsOwnStampInEveryClockItMayBeIn)
{
    const std::vector<ClockCase> cases = {
        // Input stamped in the presentation's clock, the other clocks far from it.
        {"a click 1 ms after the presentation", 0, {kRealTimeAheadMs}, 1, 5, 30, StampOrder::After},
        {"a click a second after", 0, {kRealTimeAheadMs}, 1000, 5, 30, StampOrder::After},
        {"a click 1 ms before", 0, {kRealTimeAheadMs}, -1, 5, 30, StampOrder::Before},
        {"a click in the presentation's millisecond", 0, {kRealTimeAheadMs}, 0, 5, 30, StampOrder::Unknown},
        {"a click before, received 2 s later on a loaded machine", 0, {kRealTimeAheadMs}, -50, 2000, 30,
         StampOrder::Before},
        // A nested compositor: the presentation in the raw monotonic clock, buttons in the
        // monotonic clock 282 ms ahead of it (the boot-time clock beside it), received 350 ms
        // after the press on a lagging display: read in the presentation's clock, the stamps of
        // a press before the presentation look as if after it.
        {"a click 100 ms before, stamped in a clock 282 ms ahead", 282, {282, 282, kRealTimeAheadMs}, -100, 350, 30,
         StampOrder::Unknown},
        {"a click 20 ms before, stamped 282 ms ahead", 282, {282, 282, kRealTimeAheadMs}, -20, 350, 30,
         StampOrder::Unknown},
        {"a click 398 ms before, stamped 282 ms ahead", 282, {282, 282, kRealTimeAheadMs}, -398, 350, 30,
         StampOrder::Before},
        {"a click 100 ms before, stamped 282 ms ahead, received at once", 282, {282, 282, kRealTimeAheadMs}, -100, 5,
         30, StampOrder::Before},
        {"a click a second after, stamped 282 ms ahead", 282, {282, 282, kRealTimeAheadMs}, 1000, 350, 30,
         StampOrder::After},
        {"a click a second before, stamped 282 ms ahead", 282, {282, 282, kRealTimeAheadMs}, -1000, 350, 30,
         StampOrder::Before},
        // The same the other way round: buttons in a clock behind the presentation's.
        {"a click 100 ms after, stamped in a clock 282 ms behind", -282, {-282, kRealTimeAheadMs}, 100, 5, 30,
         StampOrder::Unknown},
        {"a click a second after, stamped 282 ms behind", -282, {-282, kRealTimeAheadMs}, 1000, 5, 30,
         StampOrder::After},
        // A stamp of a clock the program cannot read: its age is out of reason in each.
        {"a stamp of the compositor's own clock", 40000000, {282, kRealTimeAheadMs}, 1000, 5, 30,
         StampOrder::Unplaced},
        // Held input: judged as of its receipt, not of the moment it is taken, however long the
        // program held it.
        {"a held click given after, taken 10 s after it came", 0, {kRealTimeAheadMs}, 1000, 5, 10000,
         StampOrder::After},
        {"a held click given before, taken 10 s after it came", 0, {kRealTimeAheadMs}, -30, 5, 10000,
         StampOrder::Before},
        {"a held click 100 ms before, stamped 282 ms ahead, taken 10 s after it came", 282,
         {282, kRealTimeAheadMs}, -100, 350, 10000, StampOrder::Unknown},
    };
    for (const ClockCase& c : cases)
        EXPECT_STREQ(NameOf(Judge(c)), NameOf(c.expected)) << c.what;
}

// Input given on as part of held input (a button that a box came up over meanwhile) carries the
// time the held input was received, not the time it is given on.
TEST(QtWaylandOrderTest, InputGivenOnUnderABoxKeepsTheHeldInputsReceipt)
{
    CQtScreenOrder& order = CQtScreen::Get()->Order();
    order.BeginGiving(123456);
    order.BeginGiving(0, 99);
    EXPECT_EQ(order.InputTime(), 123456u);
    order.EndGiving();
    EXPECT_EQ(order.InputTime(), 123456u);
    order.EndGiving();
    EXPECT_EQ(order.InputTime(), 0u);
}
