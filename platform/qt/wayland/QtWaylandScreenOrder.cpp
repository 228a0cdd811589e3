#include "platform/qt/wayland/QtWaylandScreenOrder.h"

#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/qt/QtWindowSystem.h"

namespace {
// An input's stamp is at most this old when the program receives it (a loaded machine's delays
// included); a clock in which even the youngest input delivered would be older is not its clock.
constexpr std::int64_t kMaxAgeMs = 3000;
// A clock in which an input would have come more than this long before it was given is not its
// clock. Clocks standing closer than this are ones the stamps cannot tell apart.
constexpr std::int64_t kAheadMs = 20;
constexpr std::int64_t kNsPerMs = 1000000;

std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    return n / d - (n % d < 0);
}

std::int64_t ReadNs(clockid_t clock)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0)
        return -1;
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How old a stamp of 32 bits of milliseconds is at nAtNs of a clock, if it is that clock's: the
// stamps wrap every 49.7 days (the real time's at any moment of the day).
std::int64_t AgeMs(std::uint32_t nStampMs, std::int64_t nAtNs)
{
    return std::int32_t(std::uint32_t(FloorDiv(nAtNs, kNsPerMs)) - nStampMs);
}

bool InReason(std::int64_t nAgeMs)
{
    return nAgeMs >= -kAheadMs && nAgeMs <= kMaxAgeMs;
}
}  // namespace

void CInputClock::Observe(std::uint32_t nStampMs, const InputClockReadings& now)
{
    const std::vector<std::int64_t>& clocks = now.clocksNs;
    // A stamp out of reason in each clock (one Qt made up, or of a clock the program cannot read)
    // tells nothing.
    bool bPlaced = false;
    for (std::int64_t nClockNs : clocks)
        bPlaced = bPlaced || InReason(AgeMs(nStampMs, nClockNs));
    if (!bPlaced)
        return;
    m_youngestMs.resize(clocks.size(), INT64_MAX);
    for (size_t i = 0; i < clocks.size(); ++i)
        m_youngestMs[i] = std::min(m_youngestMs[i], AgeMs(nStampMs, clocks[i]));
}

bool CInputClock::RuledOut(size_t nClock) const
{
    // In its own clock no input comes before it was given; and some input comes promptly. The
    // youngest input only: any one may come late on a loaded machine.
    return nClock < m_youngestMs.size() && m_youngestMs[nClock] != INT64_MAX && !InReason(m_youngestMs[nClock]);
}

StampOrder CInputClock::Judge(std::uint32_t nStampMs, std::uint64_t nReceivedMicros, std::uint64_t nPresentedNs,
                              const InputClockReadings& now)
{
    // The clocks as they stood when the input was received: each has run as long as the program's.
    const std::int64_t nSinceNs = (std::int64_t(now.nProgramMicros) - std::int64_t(nReceivedMicros)) * 1000;
    std::vector<std::int64_t> clocks = now.clocksNs;
    for (std::int64_t& nClockNs : clocks)
        nClockNs -= nSinceNs;
    // The input's clock is the likeliest one not ruled out. Input received late on a loaded machine
    // reads old in several, and cannot tell a clock that stands behind from one that stands ahead.
    size_t nInput = 0;
    while (nInput < clocks.size() && RuledOut(nInput))
        ++nInput;
    const bool bPlaced = now.nPresentation < clocks.size() && nInput < clocks.size() &&
                         InReason(AgeMs(nStampMs, clocks[nInput]));
    if (!bPlaced) {
        if (!m_bSaidUnplaced) {
            m_bSaidUnplaced = true;
            std::fprintf(stderr,
                         "parvitune: the compositor stamps input in no clock the program reads: on this Wayland "
                         "display, a click on a window whose contents just changed is refused once with a box\n");
        }
        return StampOrder::Unplaced;
    }
    // The presentation's time read in the input's clock. Clocks standing so close that the stamps
    // cannot tell them apart must place the input on the same side. The compositor's time can run
    // ahead of what reaches the user's eyes (a nested compositor tells the moment it handed its
    // frame to the display it runs in): the time a click needs to be aimed at a change covers that.
    const std::int64_t nPresentationNs = now.clocksNs[now.nPresentation];
    bool bAfter = true, bBefore = true;
    for (size_t i = 0; i < clocks.size(); ++i) {
        const std::int64_t nOffsetNs = clocks[i] - clocks[nInput];
        if (i != nInput && (RuledOut(i) || nOffsetNs > kAheadMs * kNsPerMs || nOffsetNs < -kAheadMs * kNsPerMs))
            continue;
        // The whole millisecond the stamp names, read in clock i.
        const std::int64_t nGivenMs = FloorDiv(clocks[i], kNsPerMs) - AgeMs(nStampMs, clocks[i]);
        const std::int64_t nPresentedHereNs = std::int64_t(nPresentedNs) + (clocks[i] + nSinceNs - nPresentationNs);
        const ClickPlace place = PlaceClick(MomentInMillisecond(nGivenMs), MomentAt(FloorDiv(nPresentedHereNs, 1000)));
        bAfter = bAfter && place == ClickPlace::Seen;
        bBefore = bBefore && place == ClickPlace::Before;
    }
    return bAfter ? StampOrder::After : bBefore ? StampOrder::Before : StampOrder::Unknown;
}

InputClockReadings ReadInputClocks(int nPresentationClock)
{
    // Compositors stamp input in the monotonic clock in most cases; the presentation's clock may be
    // the raw one beside it, which NTP's slew sets apart from it by as much as a second in hours.
    // Some stamp input in the real time, or the presentation's clock; the boot time is the
    // monotonic clock with the time the machine was suspended.
    InputClockReadings now;
    now.nProgramMicros = GetClock().NowMicros();
    now.nPresentation = SIZE_MAX;
    std::vector<int> read;
    for (int nClock : {int(CLOCK_MONOTONIC), nPresentationClock, int(CLOCK_BOOTTIME), int(CLOCK_REALTIME)}) {
        if (std::find(read.begin(), read.end(), nClock) != read.end())
            continue;
        const std::int64_t nNs = ReadNs(clockid_t(nClock));
        if (nNs < 0)
            continue;
        if (nClock == nPresentationClock)
            now.nPresentation = now.clocksNs.size();
        read.push_back(nClock);
        now.clocksNs.push_back(nNs);
    }
    return now;
}

std::unique_ptr<CQtScreenOrder> CQtWaylandScreenOrder::Make(WindowOf windowOf)
{
    if (!CQtWindowSystem::OnWayland())
        return nullptr;
    return std::unique_ptr<CQtScreenOrder>(new CQtWaylandScreenOrder(std::move(windowOf)));
}

std::unique_ptr<CQtWaylandScreenOrder> CQtWaylandScreenOrder::MakeForTest(WindowOf windowOf)
{
    return std::unique_ptr<CQtWaylandScreenOrder>(new CQtWaylandScreenOrder(std::move(windowOf)));
}

CQtWaylandScreenOrder::CQtWaylandScreenOrder(WindowOf windowOf) : CQtScreenOrder(TRUE), m_windowOf(std::move(windowOf))
{
}

void CQtWaylandScreenOrder::Stamped(std::uint32_t nTime)
{
    if (m_shown.Clock() >= 0)
        m_inputClock.Observe(nTime, ReadInputClocks(m_shown.Clock()));
}

ShownMark CQtWaylandScreenOrder::MarkShown(HWND hWnd)
{
    // The compositor is asked about the commit that sends the window's drawing. Only the window
    // that holds what the mark is for: the compositor need not present another (minimised or
    // covered) ever.
    QWindow* pWindow = m_windowOf ? m_windowOf(hWnd) : nullptr;
    const ShownMark nId = m_nNextMark++;
    m_shown.MarkShown(nId, pWindow, [] { SendDrawing(); });
    return nId;
}

BOOL CQtWaylandScreenOrder::GivenAfter(const MSG& msg, ShownMark mark)
{
    const CQtWaylandShown::Mark* pMark = m_shown.Find(mark);
    if (!pMark)
        return TRUE;  // long past
    // Nothing could be asked of the compositor: nothing tells when the drawing reached the screen.
    if (!pMark->bAsked)
        return GivenAfterUnknown(msg, mark);
    // Not shown yet: the compositor sent the input first.
    if (!pMark->bShown)
        return PlaceClick(MomentAt(std::int64_t(msg.time)), std::nullopt) == ClickPlace::Seen;
    // Where the compositor tells no time, the click by when the program received it, the drawing by
    // when the program heard it was shown. The compositor sends input given before that ahead of its
    // word, but Qt hands over what it read in one go: a look of the program's that was slow may
    // receive such input after the word, never as long after it as a click needs to be aimed.
    if (!pMark->bTimed || m_shown.Clock() < 0)
        return PlaceClick(MomentAt(std::int64_t(msg.time)), MomentAt(std::int64_t(pMark->nLearned))) == ClickPlace::Seen;
    if (!msg.order)
        return GivenAfterUnknown(msg, mark);
    switch (m_inputClock.Judge(std::uint32_t(msg.order), msg.time, pMark->nPresentedNs,
                               ReadInputClocks(m_shown.Clock()))) {
    case StampOrder::After:
        return TRUE;
    case StampOrder::Before:
    case StampOrder::Unknown:
        return FALSE;
    case StampOrder::Unplaced:
        break;
    }
    return GivenAfterUnknown(msg, mark);
}

BOOL CQtWaylandScreenOrder::GivenAfterUnknown(const MSG& msg, ShownMark mark)
{
    // The input may have been given before the drawing reached the screen: it is refused, and the
    // user is told what the window shows now. What the program receives after that was given once
    // the user was told, with the drawing on the screen.
    if (m_nRefusedMark == mark && msg.time > m_nRefusedAt)
        return TRUE;
    if (m_nRefusedMark != mark) {
        m_nRefusedMark = mark;
        m_nRefusedAt = GetClock().NowMicros();
    }
    return FALSE;
}
