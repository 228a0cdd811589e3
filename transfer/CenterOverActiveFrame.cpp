/*
 * Centres one window over another from their two screen rectangles, moving it without changing its
 * size or its place in the stacking order.
 */
#include "transfer/CenterOverActiveFrame.h"

#include "platform/core/FrameWnd.h"

void CenterOverActiveFrame(CWnd* pWnd)
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!pWnd || !pMain)
        return;
    CRect frame;
    CRect wnd;
    pMain->GetActiveFrame()->GetWindowRect(&frame);
    pWnd->GetWindowRect(&wnd);
    // Each half on its own, truncated as the integer division does.
    const int left = frame.left + frame.Width() / 2 - wnd.Width() / 2;
    // A frame at top 100 and 601 high with a window 200 high gives 100 + 300 - 100 = 300.
    const int top = frame.top + frame.Height() / 2 - wnd.Height() / 2;
    pWnd->SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
