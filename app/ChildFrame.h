#pragma once
// The window of the one open document, always maximised in the main window. It passes every size
// change to the pages and the view's layout, and decides what closing it does: nothing while a
// cell is edited, a save prompt for a modified document, and a forced close that cannot be
// refused (g_bForcedClose), asking only for documents a user would have typed or read.
#include "platform/core/MDIFrameWnd.h"

class CChildFrame : public CMDIChildWnd {
public:
    void ActivateFrame(int nCmdShow = -1) override;
    // The main window's commands close the document window through it before an activity.
    void OnClose() override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
};
