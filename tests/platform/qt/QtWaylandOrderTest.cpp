// How an input given on a native Wayland display is judged against the moment the compositor
// presented a window: by the input's own stamp, read in the clock the compositor stamps input in
// as learned from the input it delivered, as of when the program received it. The clocks here are
// set by hand, but in one test that reads this machine's. A click counts as after only once the
// presentation had been seen for a moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/wayland/QtWaylandScreenOrder.h"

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

// The presentation's clock is the monotonic one itself: it is read once.
constexpr std::int64_t kSameClock = INT64_MIN;
// No input was delivered before the one judged.
constexpr std::int64_t kNoneBefore = -1;

// The clock the compositor stamps input in.
enum class Stamps {
    Monotonic,
    Presentation,  // the presentation's clock
    BootTime,      // the monotonic clock with 5 hours the machine was suspended
    RealTime,      // its milliseconds wrap (modulo 2^32) 0.1 s after the presentation
    Own,           // one of the compositor's own, nOwnMs ahead of the monotonic clock
};

// A machine whose clocks stand where the case sets them. The presentation was at 1000 s on the
// presentation's clock; the user moved the pointer onto the window and then gave the input at a
// moment of that clock; the compositor stamped each, the program received them later and judges
// the input later still.
struct ClockCase {
    std::string what;
    std::int64_t nMonotonicAheadMs;  // the monotonic clock against the presentation's (kSameClock)
    std::int64_t nMovesAgeMs;  // how late the pointer's moves before it were delivered (kNoneBefore)
    std::int64_t nGivenMs;     // when the user gave it, against the presentation
    std::int64_t nReceivedMs;  // when the program received it, after it was given
    std::int64_t nJudgedMs;    // when it is judged, after it was received
    StampOrder expected;
    Stamps stamps = Stamps::Monotonic;
    std::int64_t nOwnMs = 0;
    // Before all that, the program was busy: moves given 5 s before the input reached it 4.2 s
    // late.
    bool bStalledBefore = false;
};

const std::int64_t kPresentedNs = 1000000 * kMs + 123456;  // not on a millisecond
const std::uint64_t kProgramAtPresentation = 77000000;     // the program's clock has its own origin
const std::int64_t kBootAheadMs = 5 * 3600 * 1000;
// The real time against the presentation's clock: 418 * 2^32 ms (in 2026) less 0.1 s at the
// presentation.
const std::int64_t kRealAheadNs = (std::int64_t(418) << 32) * kMs - kPresentedNs - 100 * kMs;

std::int64_t MonotonicAheadMs(const ClockCase& c)
{
    return c.nMonotonicAheadMs == kSameClock ? 0 : c.nMonotonicAheadMs;
}

// The clocks at nAtNs of the presentation's clock, as the program reads them.
InputClockReadings ReadingsAt(const ClockCase& c, std::int64_t nAtNs)
{
    InputClockReadings now;
    now.nProgramMicros = std::uint64_t(std::int64_t(kProgramAtPresentation) + (nAtNs - kPresentedNs) / 1000);
    if (c.nMonotonicAheadMs != kSameClock)
        now.clocksNs.push_back(nAtNs + c.nMonotonicAheadMs * kMs);
    now.nPresentation = now.clocksNs.size();
    now.clocksNs.push_back(nAtNs);
    now.clocksNs.push_back(nAtNs + (MonotonicAheadMs(c) + kBootAheadMs) * kMs);
    now.clocksNs.push_back(nAtNs + kRealAheadNs);
    return now;
}

// The compositor's stamp of an input given at nGivenNs of the presentation's clock: whole
// milliseconds of its clock, the low 32 bits.
std::uint32_t StampOf(const ClockCase& c, std::int64_t nGivenNs)
{
    std::int64_t nAheadNs = 0;
    switch (c.stamps) {
    case Stamps::Monotonic:
        nAheadNs = MonotonicAheadMs(c) * kMs;
        break;
    case Stamps::Presentation:
        break;
    case Stamps::BootTime:
        nAheadNs = (MonotonicAheadMs(c) + kBootAheadMs) * kMs;
        break;
    case Stamps::RealTime:
        nAheadNs = kRealAheadNs;
        break;
    case Stamps::Own:
        nAheadNs = (MonotonicAheadMs(c) + c.nOwnMs) * kMs;
        break;
    }
    return std::uint32_t((nGivenNs + nAheadNs) / kMs);
}

StampOrder Judge(const ClockCase& c)
{
    CInputClock clock;
    const std::int64_t nGivenNs = kPresentedNs + c.nGivenMs * kMs;
    if (c.bStalledBefore) {
        for (std::int64_t nBeforeMs : {5000, 4900})
            clock.Observe(StampOf(c, nGivenNs - nBeforeMs * kMs), ReadingsAt(c, nGivenNs - (nBeforeMs - 4200) * kMs));
    }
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
        cases.push_back({"a click 0.3 s after" + strDrift, nAhead, 3, 300, 5, 30, StampOrder::After});
        cases.push_back({"a click 1 s after" + strDrift, nAhead, 3, 1000, 5, 30, StampOrder::After});
        cases.push_back({"a click 0.2 s after, too soon to have been seen" + strDrift, nAhead, 3, 200, 5, 30,
                         StampOrder::Unknown});
        cases.push_back({"a click 1 ms before" + strDrift, nAhead, 3, -1, 5, 30, StampOrder::Before});
        cases.push_back({"a click 0.2 s before" + strDrift, nAhead, 3, -200, 5, 30, StampOrder::Before});
        // On a loaded machine: nothing delivered at once, the click itself 350 ms late.
        cases.push_back({"a click 0.3 s after, everything late" + strDrift, nAhead, kNoneBefore, 300, 350, 30,
                         StampOrder::After});
        cases.push_back({"a click 0.1 s before, everything late" + strDrift, nAhead, kNoneBefore, -100, 350, 30,
                         StampOrder::Before});
        // Held input: judged as of its receipt, however long the program held it.
        cases.push_back({"a held click 0.3 s after, taken 10 s after it came" + strDrift, nAhead, 3, 300, 5, 10000,
                         StampOrder::After});
        cases.push_back({"a held click 30 ms before, taken 10 s after it came" + strDrift, nAhead, 3, -30, 5, 10000,
                         StampOrder::Before});
    }
    ExpectJudged(cases);
}

TEST(QtWaylandOrderTest, AClickIsJudgedByItsOwnStampWhereTheClocksAgreeOrCannotBeToldApart)
{
    ExpectJudged({
        {"a click 0.26 s after, one clock", kSameClock, 3, 260, 5, 30, StampOrder::After},
        // The compositor's time may run ahead of what the user sees, and no one reacts so soon.
        {"a click 249 ms after, one clock", kSameClock, 3, 249, 5, 30, StampOrder::Unknown},
        {"a click 1 ms after, one clock", kSameClock, 3, 1, 5, 30, StampOrder::Unknown},
        {"a click 1 ms before, one clock", kSameClock, 3, -1, 5, 30, StampOrder::Before},
        {"a click in the presentation's millisecond", kSameClock, 3, 0, 5, 30, StampOrder::Unknown},
        {"a click 50 ms before, received 2 s later on a loaded machine", kSameClock, kNoneBefore, -50, 2000, 30,
         StampOrder::Before},
        // Clocks 10 ms apart that no stamp tells apart: the click must be after in each.
        {"a click 255 ms after, the raw clock 10 ms ahead", -10, 3, 255, 5, 30, StampOrder::Unknown},
        {"a click 280 ms after, the raw clock 10 ms ahead", -10, 3, 280, 5, 30, StampOrder::After},
        // A compositor that stamps in the raw clock, ahead of the monotonic one: the stamps read in
        // the monotonic clock come before they were given, so they are the raw clock's.
        {"a click 0.3 s after, stamped in the raw clock 300 ms ahead", -300, 3, 300, 5, 30, StampOrder::After,
         Stamps::Presentation},
        {"a click 0.2 s before, stamped in the raw clock 300 ms ahead", -300, 3, -200, 5, 30, StampOrder::Before,
         Stamps::Presentation},
        // Stamps of a clock the program cannot read: their age is out of reason.
        {"a stamp of the compositor's own clock", -300, 3, 1000, 5, 30, StampOrder::Unplaced, Stamps::Own, 40000000},
        {"a stamp ahead of every clock", -300, kNoneBefore, 1000, 5, 30, StampOrder::Unplaced, Stamps::Own, 500},
    });
}

// A compositor stamps input in the real time (weston on X, whose presentations are timed in the raw
// clock), or in the boot time: each is learned from the stamps, none of which is in reason in the
// monotonic clock, as well as the 32-bit wrap of the milliseconds.
TEST(QtWaylandOrderTest, AClickIsJudgedInTheRealTimeOrTheBootTimeWhereTheCompositorStampsInputInIt)
{
    std::vector<ClockCase> cases;
    for (Stamps stamps : {Stamps::RealTime, Stamps::BootTime}) {
        for (std::int64_t nRawAheadMs : {std::int64_t(0), std::int64_t(300), std::int64_t(-2000)}) {
            const std::string strClocks = std::string(stamps == Stamps::RealTime ? " (the real time" : " (the boot time") +
                                          ", the raw clock " + std::to_string(nRawAheadMs) + " ms from the monotonic)";
            const std::int64_t nAhead = nRawAheadMs ? -nRawAheadMs : kSameClock;
            cases.push_back({"a click 0.3 s after" + strClocks, nAhead, 3, 300, 5, 30, StampOrder::After, stamps});
            cases.push_back({"a click 1 s after" + strClocks, nAhead, 3, 1000, 5, 30, StampOrder::After, stamps});
            cases.push_back({"a click 50 ms after" + strClocks, nAhead, 3, 50, 5, 30, StampOrder::Unknown, stamps});
            cases.push_back({"a click 1 ms before" + strClocks, nAhead, 3, -1, 5, 30, StampOrder::Before, stamps});
            cases.push_back({"a click 0.2 s before" + strClocks, nAhead, 3, -200, 5, 30, StampOrder::Before, stamps});
            cases.push_back({"a click 0.3 s after, everything late" + strClocks, nAhead, kNoneBefore, 300, 350, 30,
                             StampOrder::After, stamps});
            cases.push_back({"a click 0.1 s before, received 2 s later, nothing before" + strClocks, nAhead,
                             kNoneBefore, -100, 2000, 30, StampOrder::Before, stamps});
            cases.push_back({"a held click 0.3 s after, taken 10 s after it came" + strClocks, nAhead, 3, 300, 5,
                             10000, StampOrder::After, stamps});
        }
    }
    ExpectJudged(cases);
}

// Input delivered seconds late while the program was busy tells nothing against the input that
// came at once: a clock is ruled out by the youngest input alone.
TEST(QtWaylandOrderTest, InputDeliveredLateWhileTheProgramWasBusyLeavesTheClockLearned)
{
    std::vector<ClockCase> cases;
    for (Stamps stamps : {Stamps::Monotonic, Stamps::RealTime}) {
        for (std::int64_t nRawAheadMs : {300, -300, 2000, -2000}) {
            const std::string strClocks = std::string(stamps == Stamps::RealTime ? " (the real time" : " (the monotonic") +
                                          ", the raw clock " + std::to_string(nRawAheadMs) + " ms from the monotonic)";
            ClockCase after{"a click 0.3 s after" + strClocks, -nRawAheadMs, 3, 300, 5, 30, StampOrder::After, stamps};
            after.bStalledBefore = true;
            ClockCase before{"a click 0.2 s before" + strClocks, -nRawAheadMs, 3, -200, 5, 30, StampOrder::Before, stamps};
            before.bStalledBefore = true;
            cases.insert(cases.end(), {after, before});
        }
    }
    ExpectJudged(cases);
}

// The clocks the program reads on this machine: a click stamped in whichever a compositor may stamp
// input in is placed against a presentation timed in the monotonic or the raw clock. Where no
// clock places the stamps, the program says so once.
TEST(QtWaylandOrderTest, AClickIsPlacedInEachClockACompositorMayStampInputIn)
{
    auto nowMs = [](clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
    for (clockid_t presentation : {CLOCK_MONOTONIC, CLOCK_MONOTONIC_RAW}) {
        for (clockid_t stamps : {CLOCK_MONOTONIC, CLOCK_BOOTTIME, CLOCK_REALTIME}) {
            SCOPED_TRACE("presented in clock " + std::to_string(presentation) + ", stamped in clock " +
                         std::to_string(stamps));
            for (bool bAfter : {true, false}) {
                CInputClock clock;
                const InputClockReadings now = ReadInputClocks(presentation);
                const std::uint64_t nPresentationNs = std::uint64_t(nowMs(presentation)) * 1000000;
                // Given now, 1 s after the presentation; or 0.3 s ago, 0.1 s before it.
                const std::uint32_t nStamp = std::uint32_t(nowMs(stamps) - (bAfter ? 0 : 300));
                const std::uint64_t nPresentedNs = nPresentationNs - (bAfter ? 1000 : 200) * std::uint64_t(kMs);
                clock.Observe(nStamp, now);
                EXPECT_STREQ(NameOf(clock.Judge(nStamp, now.nProgramMicros, nPresentedNs, now)),
                             NameOf(bAfter ? StampOrder::After : StampOrder::Before));
            }
        }
    }
    CInputClock clock;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        const InputClockReadings now = ReadInputClocks(CLOCK_MONOTONIC_RAW);
        const std::uint32_t nStamp = std::uint32_t(nowMs(CLOCK_MONOTONIC) + 11 * 3600 * 1000);
        clock.Observe(nStamp, now);
        EXPECT_STREQ(NameOf(clock.Judge(nStamp, now.nProgramMicros, std::uint64_t(nowMs(CLOCK_MONOTONIC_RAW)) * 1000000,
                                        now)),
                     NameOf(StampOrder::Unplaced));
    }
    const std::string strSaid = testing::internal::GetCapturedStderr();
    const std::string strWord = "parvitune: the compositor stamps input in no clock the program reads";
    EXPECT_EQ(strSaid.find(strWord), strSaid.rfind(strWord)) << strSaid;
    EXPECT_NE(strSaid.find(strWord), std::string::npos) << strSaid;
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
