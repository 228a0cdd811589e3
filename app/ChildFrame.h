#pragma once
// The window of the one open document, always maximised in the main window.
#include "platform/core/MDIFrameWnd.h"

class CChildFrame : public CMDIChildWnd {
public:
    void ActivateFrame(int nCmdShow = -1) override;
};
