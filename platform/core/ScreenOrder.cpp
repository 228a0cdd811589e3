/*
 * Tells whether an input came after a change was on screen, by the installed order or else by
 * clock times in microseconds.
 */
#include "platform/core/ScreenOrder.h"

#include "platform/core/Clock.h"
#include "platform/core/Wnd.h"

namespace {
CScreenOrder* g_pOrder = nullptr;
}  // namespace

CScreenOrder* SetScreenOrder(CScreenOrder* order)
{
    CScreenOrder* previous = g_pOrder;
    g_pOrder = order;
    return previous;
}

ShownMark MarkShown(const CWnd& wnd)
{
    return g_pOrder ? g_pOrder->MarkShown(wnd.GetSafeHwnd()) : GetClock().NowMicros();
}

BOOL GivenAfterShown(const MSG& msg, ShownMark mark)
{
    // Mark 0 precedes every input.
    if (!mark)
        return TRUE;
    if (g_pOrder)
        return g_pOrder->GivenAfter(msg, mark);
    return PlaceClick(MomentAt(std::int64_t(msg.time)), MomentAt(std::int64_t(mark))) == ClickPlace::Seen;
}

ScreenMoment MomentAt(std::int64_t nMicros)
{
    return {nMicros, nMicros};
}

ScreenMoment MomentInMillisecond(std::int64_t nMs)
{
    return {nMs * 1000, nMs * 1000 + 999};
}

ClickPlace PlaceClick(const ScreenMoment& click, const std::optional<ScreenMoment>& shown)
{
    if (!shown || click.nLast < shown->nFirst)
        return ClickPlace::Before;
    // Measured from the change's latest moment to the click's earliest: a change in millisecond 5
    // (5000 to 5999) makes clicks from 255999 on Seen.
    return click.nFirst >= shown->nLast + kSeenMicros ? ClickPlace::Seen : ClickPlace::TooSoon;
}

std::uint64_t ExtendStamp(std::uint64_t nLast, std::uint32_t nStamp)
{
    if (!nLast)
        return (std::uint64_t(1) << 32) + nStamp;
    // The signed 32-bit difference carries over a wrap: low half 0xFFFFFFFF, then stamp 5, adds 6;
    // an older stamp steps back.
    return nLast + std::uint64_t(std::int64_t(std::int32_t(nStamp - std::uint32_t(nLast))));
}
