/*
 * Brings one user-interface item up to date through the command route, falling back on a handler
 * probe when no update handler has decided its enabling.
 */
#include "platform/core/CmdUI.h"

void CCmdUI::Enable(BOOL)
{
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int) {}

void CCmdUI::SetText(const std::string&) {}

BOOL HasCommandHandler(CCmdTarget* pTarget, UINT nID)
{
    if (!pTarget)
        return FALSE;
    // Restoring the saved value, not FALSE, keeps an enclosing probe on.
    BOOL saved = g_bCommandProbe;
    g_bCommandProbe = TRUE;
    BOOL found = pTarget->OnCmdMsg(nID, CN_COMMAND, nullptr);
    g_bCommandProbe = saved;
    return found;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (!pTarget)
        return FALSE;
    // Cleared first so that only an Enable call from this pass suppresses the fallback.
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (bDisableIfNoHandler && !m_bEnableChanged)
        Enable(HasCommandHandler(pTarget, m_nID));
    return handled;
}

BOOL IsCommandEnabled(CCmdTarget* pTarget, UINT nID)
{
    CTestCmdUI state;
    state.m_nID = nID;
    state.DoUpdate(pTarget, TRUE);
    return state.m_bEnabled;
}
