// How an input given on a native Wayland display is judged against the moment the compositor
// presented a window: by the input's own stamp, read in the clock the compositor stamps input in
// as learned from the input it delivered, as of when the program received it. The clocks here are
// set by hand. A click counts as after only once the presentation had been seen for a moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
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

// The presentation's clock is the monotonic one itself: no other clock is read.
constexpr std::int64_t kSameClock = INT64_MIN;
// No input was delivered before the one judged.
constexpr std::int64_t kNoneBefore = -1;

// A machine whose clocks stand where the case sets them. The presentation was at 1000 s on the
// presentation's clock; the user moved the pointer onto the window and then gave the input at a
// moment of that clock; the compositor stamped each in the monotonic clock, the program received
// them later and judges the input later still.
struct ClockCase {
    std::string what;
    std::int64_t nMonotonicAheadMs;  // the monotonic clock against the presentation's (kSameClock)
    std::int64_t nMovesAgeMs;  // how late the pointer's moves before it were delivered (kNoneBefore)
    std::int64_t nGivenMs;     // when the user gave it, against the presentation
    std::int64_t nReceivedMs;  // when the program received it, after it was given
    std::int64_t nJudgedMs;    // when it is judged, after it was received
    StampOrder expected;
    std::int64_t nStampOffMs = 0;  // the stamps' clock against the monotonic one
};

const std::int64_t kPresentedNs = 1000000 * kMs + 123456;  // not on a millisecond
const std::uint64_t kProgramAtPresentation = 77000000;     // the program's clock has its own origin

// The clocks at nAtNs of the presentation's clock.
InputClockReadings ReadingsAt(const ClockCase& c, std::int64_t nAtNs)
{
    InputClockReadings now;
    now.nProgramMicros = std::uint64_t(std::int64_t(kProgramAtPresentation) + (nAtNs - kPresentedNs) / 1000);
    now.nPresentationNs = nAtNs;
    if (c.nMonotonicAheadMs != kSameClock)
        now.otherNs.push_back(nAtNs + c.nMonotonicAheadMs * kMs);
    return now;
}

// The compositor's stamp of an input given at nGivenNs of the presentation's clock: whole
// milliseconds of its clock, the low 32 bits.
std::uint32_t StampOf(const ClockCase& c, std::int64_t nGivenNs)
{
    const std::int64_t nAheadMs = (c.nMonotonicAheadMs == kSameClock ? 0 : c.nMonotonicAheadMs) + c.nStampOffMs;
    return std::uint32_t((nGivenNs + nAheadMs * kMs) / kMs);
}

StampOrder Judge(const ClockCase& c)
{
    CInputClock clock;
    const std::int64_t nGivenNs = kPresentedNs + c.nGivenMs * kMs;
    // The moves onto the window, each seen as Qt delivers it.
    if (c.nMovesAgeMs != kNoneBefore) {
        for (std::int64_t nBeforeMs : {700, 400, 150}) {
            const std::int64_t nMoveNs = nGivenNs - nBeforeMs * kMs;
            clock.Observe(StampOf(c, nMoveNs), ReadingsAt(c, nMoveNs + c.nMovesAgeMs * kMs));
        }
    }
    const std::int64_t nReceivedNs = nGivenNs + c.nReceivedMs * kMs;
    clock.Observe(StampOf(c, nGivenNs), ReadingsAt(c, nReceivedNs));
    const std::uint64_t nReceived = kProgramAtPresentation + std::uint64_t((nReceivedNs - kPresentedNs) / 1000);
    return clock.Judge(StampOf(c, nGivenNs), nReceived, std::uint64_t(kPresentedNs),
                       ReadingsAt(c, nReceivedNs + c.nJudgedMs * kMs));
}

void ExpectJudged(const std::vector<ClockCase>& cases)
{
    for (const ClockCase& c : cases)
        EXPECT_STREQ(NameOf(Judge(c)), NameOf(c.expected)) << c.what;
}
}  // namespace

// A nested compositor times its presentations in the raw monotonic clock and stamps input in the
// monotonic one, which NTP's slew sets apart from the raw one by more as the machine runs: a click
// is judged in the clock it was stamped in, whichever way and however far the two stand apart.
TEST(QtWaylandOrderTest, AClickIsJudgedInTheClockItWasStampedInThoughTheRawClockDrifted)
{
    std::vector<ClockCase> cases;
    for (std::int64_t nRawAheadMs : {300, -300, 2000, -2000}) {
        const std::string strDrift = " (raw clock " + std::to_string(nRawAheadMs) + " ms from the monotonic)";
        const std::int64_t nAhead = -nRawAheadMs;
        cases.push_back({"a click 0.2 s after" + strDrift, nAhead, 3, 200, 5, 30, StampOrder::After});
        cases.push_back({"a click 1 s after" + strDrift, nAhead, 3, 1000, 5, 30, StampOrder::After});
        cases.push_back({"a click 50 ms after, too soon to have been seen" + strDrift, nAhead, 3, 50, 5, 30,
                         StampOrder::Unknown});
        cases.push_back({"a click 1 ms before" + strDrift, nAhead, 3, -1, 5, 30, StampOrder::Before});
        cases.push_back({"a click 0.2 s before" + strDrift, nAhead, 3, -200, 5, 30, StampOrder::Before});
        // On a loaded machine: nothing delivered at once, the click itself 350 ms late.
        cases.push_back({"a click 0.2 s after, everything late" + strDrift, nAhead, kNoneBefore, 200, 350, 30,
                         StampOrder::After});
        cases.push_back({"a click 0.1 s before, everything late" + strDrift, nAhead, kNoneBefore, -100, 350, 30,
                         StampOrder::Before});
        // Held input: judged as of its receipt, however long the program held it.
        cases.push_back({"a held click 0.2 s after, taken 10 s after it came" + strDrift, nAhead, 3, 200, 5, 10000,
                         StampOrder::After});
        cases.push_back({"a held click 30 ms before, taken 10 s after it came" + strDrift, nAhead, 3, -30, 5, 10000,
                         StampOrder::Before});
    }
    ExpectJudged(cases);
}

TEST(QtWaylandOrderTest, AClickIsJudgedByItsOwnStampWhereTheClocksAgreeOrCannotBeToldApart)
{
    ExpectJudged({
        {"a click 0.11 s after, one clock", kSameClock, 3, 110, 5, 30, StampOrder::After},
        // The compositor's time may run ahead of what the user sees, and no one reacts so soon.
        {"a click 99 ms after, one clock", kSameClock, 3, 99, 5, 30, StampOrder::Unknown},
        {"a click 1 ms after, one clock", kSameClock, 3, 1, 5, 30, StampOrder::Unknown},
        {"a click 1 ms before, one clock", kSameClock, 3, -1, 5, 30, StampOrder::Before},
        {"a click in the presentation's millisecond", kSameClock, 3, 0, 5, 30, StampOrder::Unknown},
        {"a click 50 ms before, received 2 s later on a loaded machine", kSameClock, kNoneBefore, -50, 2000, 30,
         StampOrder::Before},
        // Clocks 10 ms apart that no stamp tells apart: the click must be after in each.
        {"a click 105 ms after, the raw clock 10 ms ahead", -10, 3, 105, 5, 30, StampOrder::Unknown},
        {"a click 130 ms after, the raw clock 10 ms ahead", -10, 3, 130, 5, 30, StampOrder::After},
        // A compositor that stamps in the raw clock, ahead of the monotonic one: the stamps read in
        // the monotonic clock come before they were given, so they are the raw clock's.
        {"a click 0.2 s after, stamped in the raw clock 300 ms ahead", -300, 3, 200, 5, 30, StampOrder::After, 300},
        {"a click 0.2 s before, stamped in the raw clock 300 ms ahead", -300, 3, -200, 5, 30, StampOrder::Before, 300},
        // Stamps of a clock the program cannot read: their age is out of reason.
        {"a stamp of the compositor's own clock", -300, 3, 1000, 5, 30, StampOrder::Unplaced, 40000000},
        {"a stamp ahead of every clock", -300, kNoneBefore, 1000, 5, 30, StampOrder::Unplaced, 500},
    });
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

// Where Qt gives no Wayland display (or no surface of the window), nothing tells when a drawing
// reached the screen: the program says so at start, and a click on the window, however late, is
// refused once (the user is told what it shows now); what comes after that refusal counts.
TEST(QtWaylandOrderTest, WithoutTheCompositorsWordAClickIsRefusedOnceAndTheProgramSaysSoAtStart)
{
    CVirtualClockScope clock;
    clock.Clock().SetMicros(50000000);
    testing::internal::CaptureStderr();
    std::unique_ptr<CQtWaylandScreenOrder> pOrder = CQtWaylandScreenOrder::MakeForTest();
    const std::string strSaid = testing::internal::GetCapturedStderr();
    EXPECT_NE(strSaid.find("parvitune: Qt gives no Wayland display"), std::string::npos) << strSaid;

    const ShownMark mark = pOrder->MarkShown(nullptr);
    MSG early{};
    early.time = clock.Clock().NowMicros() + 20000;
    MSG late{};
    late.time = clock.Clock().NowMicros() + 5000000;
    late.order = (std::uint64_t(1) << 32) + 1234;
    clock.Clock().AdvanceMicros(5100000);
    EXPECT_FALSE(pOrder->GivenAfter(late, mark)) << "a click 5 s after the drawing, never refused before";
    EXPECT_FALSE(pOrder->GivenAfter(early, mark)) << "a click received before the refusal";
    clock.Clock().AdvanceMicros(1000000);
    MSG told{};
    told.time = clock.Clock().NowMicros();
    EXPECT_TRUE(pOrder->GivenAfter(told, mark)) << "a click received after the refusal";
    // A new drawing: refused once again.
    const ShownMark next = pOrder->MarkShown(nullptr);
    clock.Clock().AdvanceMicros(1000000);
    told.time = clock.Clock().NowMicros();
    EXPECT_FALSE(pOrder->GivenAfter(told, next));
}
