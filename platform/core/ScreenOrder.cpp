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
    if (!mark)
        return TRUE;
    return g_pOrder ? g_pOrder->GivenAfter(msg, mark) : msg.time >= mark;
}
