#pragma once
// Update handlers: before a menu pops up and at idle for the toolbar and status bar, every item
// asks the command route whether its command is enabled, checked, or what its text is.
//
//   const CUpdateEntry<CMainFrame> kUpdates[] = {
//       {ID_CONNECT, &CMainFrame::OnUpdateNoCellEdit},
//       {ID_SERIES_4600VT, ID_SERIES_4700HL, &CMainFrame::OnUpdateSeries},  // range
//   };
//   BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra)
//   {
//       return RouteUpdate(this, kUpdates, nID, nCode, pExtra) || RouteCommand(this, kCommands, nID, nCode) ||
//              CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra);
//   }
//
// An item whose command has no update handler is enabled exactly when some command handler on
// the route would take it: the route is then asked with the probe on, which finds a handler
// without running it.
#include <span>
#include <string>
#include <type_traits>

#include "platform/core/CmdTarget.h"

class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    UINT m_nID = 0;
    UINT m_nIndex = 0;  // the item's position in its menu, toolbar or status bar
    BOOL m_bEnableChanged = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 off, 1 on, 2 indeterminate
    virtual void SetText(const std::string& text);
    void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }

    // Asks pTarget's route; with no update handler, disables the item when bDisableIfNoHandler
    // and no command handler exists. TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// Records what an update handler says, for callers that only want to know.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    std::string m_strText;
    BOOL m_bTextChanged = FALSE;
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    void SetText(const std::string& text) override
    {
        m_strText = text;
        m_bTextChanged = TRUE;
    }
};

// Whether command nID is enabled on pTarget's route now, by the rules above.
BOOL IsCommandEnabled(CCmdTarget* pTarget, UINT nID);
// Whether some command handler on pTarget's route takes nID (nothing runs).
BOOL HasCommandHandler(CCmdTarget* pTarget, UINT nID);

template <class T>
struct CUpdateEntry {
    UINT nFirstId;
    UINT nLastId;
    void (T::*pfn)(CCmdUI*);
    constexpr CUpdateEntry(UINT id, void (T::*f)(CCmdUI*)) : nFirstId(id), nLastId(id), pfn(f) {}
    constexpr CUpdateEntry(UINT first, UINT last, void (T::*f)(CCmdUI*)) : nFirstId(first), nLastId(last), pfn(f) {}
};

// Runs the update handler of nID when nCode is CN_UPDATE_COMMAND_UI; pExtra is the CCmdUI.
template <class T>
BOOL RouteUpdate(T* self, std::type_identity_t<std::span<const CUpdateEntry<T>>> table, UINT nID, int nCode, void* pExtra)
{
    if (nCode != CN_UPDATE_COMMAND_UI || !pExtra)
        return FALSE;
    for (const auto& e : table) {
        if (nID >= e.nFirstId && nID <= e.nLastId) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->m_nID = nID;
            (self->*e.pfn)(pCmdUI);
            return TRUE;
        }
    }
    return FALSE;
}
