#pragma once
// What the single-station and the multi-station monitor windows share as windows: Enter and
// Escape go straight to the control that has the focus (neither presses a button nor ends the
// window), and the close box ends the window as a cancel, touching nothing else.
#include "platform/core/Dialog.h"

class CMonitorDialog : public CDialog {
public:
    using CDialog::CDialog;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnClose() override;
};
