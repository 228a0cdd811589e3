/*
 * Dispatches Enter and Escape key presses itself, so CDialog's own message handling never sees
 * them.
 */
#include "monitor/MonitorDialog.h"

#include "platform/core/MessageLoop.h"

BOOL CMonitorDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        // TRUE reports the message as handled; a further dispatch by the caller would deliver the
        // key twice.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMonitorDialog::OnClose()
{
    CDialog::OnClose();
}
