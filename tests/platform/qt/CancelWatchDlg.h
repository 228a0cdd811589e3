#pragma once
// A walk's window that notes each cancel, and whether a box was up when it came (read from the
// user's thread of a desktop test too).
#include <atomic>

#include "platform/core/Dialog.h"
#include "platform/core/MessageLoop.h"
#include "res/Resource.h"

class CCancelWatchDlg : public CDialog {
public:
    CCancelWatchDlg() : CDialog(IDD_WRITE_ALL) {}
    void OnCancel() override
    {
        ++m_nCancels;
        m_bUnderBox = m_bUnderBox || GetInnermostModalFrame() != nullptr;
        CDialog::OnCancel();
    }
    std::atomic<int> m_nCancels{0};
    std::atomic<bool> m_bUnderBox{false};
};
