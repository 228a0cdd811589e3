#include "platform/qt/QtWaylandScreenOrder.h"

#include <QWidget>
#include <QWindow>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtScreen.h"

namespace {
// An input's stamp is at most this old when the program receives it (a loaded machine's delays
// included); a clock in which it would be older, or ahead of the moment it came, is not its clock.
constexpr std::int64_t kMaxAgeMs = 3000;
// Clocks read a moment apart, and slewed against each other, stand this far from where they stood
// at the input.
constexpr std::int64_t kAheadMs = 20;
// Where an input's stamp cannot be read against the presentation's time, or the compositor tells
// no time, it counts as given after the drawing was shown once the program has received it this
// long after it heard the drawing was shown. That is a margin, not the order: the compositor sends
// input given before that ahead of its word, and Qt hands over what it read in one go; the margin
// covers a look of the program's that was slow.
constexpr std::uint64_t kUntimedMarginMicros = 100000;
// Where nothing can be learned at all (the window has no surface to ask about), a margin this
// long after the drawing was sent.
constexpr std::uint64_t kBlindMarginMicros = 500000;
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
}  // namespace

StampOrder JudgeInputStamp(std::uint32_t nStampMs, std::uint64_t nReceivedMicros, std::uint64_t nPresentedNs,
                           const InputClockReadings& now)
{
    // How long ago the input was received, by the program's clock: each clock has run as long.
    const std::int64_t nSinceNs =
        (std::int64_t(now.nProgramMicros) - std::int64_t(nReceivedMicros)) * 1000;
    bool bAfter = true, bBefore = true, bPlaced = false;
    auto read = [&](std::int64_t nClockNs) {
        const std::int64_t nReceivedMs = FloorDiv(nClockNs - nSinceNs, kNsPerMs);
        const std::int64_t nAgeMs = std::int32_t(std::uint32_t(nReceivedMs) - nStampMs);
        if (nAgeMs < -kAheadMs || nAgeMs > kMaxAgeMs)
            return;
        bPlaced = true;
        // The millisecond the stamp names, in the presentation's clock.
        const std::int64_t nFromNs = (nReceivedMs - nAgeMs) * kNsPerMs + (now.nPresentationNs - nClockNs);
        bAfter = bAfter && nFromNs > std::int64_t(nPresentedNs);
        bBefore = bBefore && nFromNs + kNsPerMs <= std::int64_t(nPresentedNs);
    };
    read(now.nPresentationNs);
    for (std::int64_t nClockNs : now.otherNs)
        read(nClockNs);
    if (!bPlaced)
        return StampOrder::Unplaced;
    return bAfter ? StampOrder::After : bBefore ? StampOrder::Before : StampOrder::Unknown;
}

InputClockReadings ReadInputClocks(int nPresentationClock)
{
    InputClockReadings now;
    now.nProgramMicros = GetClock().NowMicros();
    now.nPresentationNs = ReadNs(clockid_t(nPresentationClock));
    for (clockid_t clock : {CLOCK_MONOTONIC, CLOCK_MONOTONIC_RAW, CLOCK_BOOTTIME, CLOCK_REALTIME, CLOCK_TAI}) {
        if (clock == clockid_t(nPresentationClock))
            continue;
        const std::int64_t nNs = ReadNs(clock);
        if (nNs >= 0)
            now.otherNs.push_back(nNs);
    }
    return now;
}

std::unique_ptr<CQtScreenOrder> CQtWaylandScreenOrder::Make()
{
    if (!CQtWaylandShown::OnWayland())
        return nullptr;
    return std::unique_ptr<CQtScreenOrder>(new CQtWaylandScreenOrder());
}

CQtWaylandScreenOrder::CQtWaylandScreenOrder() : CQtScreenOrder(TRUE) {}

ShownMark CQtWaylandScreenOrder::MarkShown(HWND hWnd)
{
    // The window is drawn and sent first; the compositor is asked about what its surface holds
    // once it is. Only the window that holds what the mark is for: the compositor need not present
    // another (minimised or covered) ever.
    SendDrawing();
    CQtScreen* pScreen = CQtScreen::Get();
    CQtMirror* pMirror = pScreen ? pScreen->MirrorOf(hWnd) : nullptr;
    QWidget* pWidget = pMirror ? pMirror->Widget() : nullptr;
    const ShownMark nId = m_nNextMark++;
    m_shown.MarkShown(nId, pWidget ? pWidget->window()->windowHandle() : nullptr);
    return nId;
}

BOOL CQtWaylandScreenOrder::GivenAfter(const MSG& msg, ShownMark mark)
{
    const CQtWaylandShown::Mark* pMark = m_shown.Find(mark);
    if (!pMark)
        return TRUE;  // long past
    // Not shown yet: the compositor sent the input first.
    if (!pMark->bShown)
        return FALSE;
    if (pMark->bTimed && msg.order && m_shown.Clock() >= 0) {
        switch (JudgeInputStamp(std::uint32_t(msg.order), msg.time, pMark->nPresentedNs,
                                ReadInputClocks(m_shown.Clock()))) {
        case StampOrder::After:
            return TRUE;
        case StampOrder::Before:
        case StampOrder::Unknown:
            return FALSE;
        case StampOrder::Unplaced:
            break;
        }
    }
    return msg.time >= pMark->nLearned + (pMark->bAsked ? kUntimedMarginMicros : kBlindMarginMicros);
}
