#include "app/ChildFrame.h"

#include "app/MainFrame.h"
#include "app/ParvituneDoc.h"
#include "app/ParvituneView.h"
#include "state/DocumentState.h"
#include "platform/core/MessageBox.h"

void CChildFrame::ActivateFrame(int)
{
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

void CChildFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    auto* pView = dynamic_cast<CParvituneView*>(GetActiveView());
    if (!pView)
        return;
    for (CParameterPage* pPage : pView->GetPages()) {
        if (pPage->GetSafeHwnd())
            pPage->ResizePage(cx, cy);
    }
    pView->LayoutControls(cx, cy);
}

void CChildFrame::OnClose()
{
    // While a walk writes this document to the stations, or a scan changes the connection, the
    // document stays: its window's close box does nothing, as File > Close is off.
    if (g_bCellEditing || CMainFrame::IsJobWindowOpen())
        return;
    CView* pView = GetActiveView();
    auto* pDoc = pView ? dynamic_cast<CParvituneDoc*>(pView->GetDocument()) : nullptr;
    if (pDoc && !g_bForcedClose) {
        // Only a save that wrote the document lets the window go.
        if (!pDoc->PromptSaveModified())
            return;
    } else if (pDoc && g_bModified &&
               (g_strActivity == ACTIVITY_NEW_DOCUMENT || g_strActivity == ACTIVITY_OPEN_DOCUMENT ||
                g_strActivity == ACTIVITY_READ_FROM_DRIVE)) {
        if (CParvituneDoc::AskSave(MB_YESNO) == IDYES)
            pDoc->OnFileSave();
        // The window goes in every case: what could not be saved is given up.
        g_bModified = 0;
    }
    if (pDoc)
        g_strDocPath.clear();
    g_strActivity.clear();
    CMDIChildWnd::OnClose();
}
