#pragma once
// Command targets and message maps as plain C++ tables.
//
// A class lists its handlers in static tables and hands them to the Route helpers from its
// OnCmdMsg / WindowProc / OnNotify override, then defers to its base:
//
//   const CCommandEntry<CConnectDlg> kCommands[] = {
//       {BN_CLICKED, IDC_DISCONNECT, &CConnectDlg::OnDisconnect},
//       {BN_CLICKED, IDC_RADIO_ONE, IDC_RADIO_ALL, &CConnectDlg::OnMode},  // range, gets the id
//   };
//   BOOL CConnectDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
//   {
//       return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
//   }
#include <span>
#include <type_traits>

#include "platform/core/Messages.h"

// Codes of OnCmdMsg besides the controls' notifications: a command (menu, accelerator, button;
// BN_CLICKED is the same 0), and the update request of a command's user-interface element.
enum : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };

// While set, RouteCommand only says whether it has a handler and runs none (CmdUI.h asks so).
inline BOOL g_bCommandProbe = FALSE;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Handles command nID with code nCode; pExtra carries the update element for
    // CN_UPDATE_COMMAND_UI. Returns TRUE when handled. Frames override it to route commands on.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);
};

template <class T>
struct CCommandEntry {
    UINT nCode;
    UINT nFirstId;
    UINT nLastId;
    void (T::*pfn)() = nullptr;
    void (T::*pfnId)(UINT) = nullptr;
    constexpr CCommandEntry(UINT code, UINT id, void (T::*f)()) : nCode(code), nFirstId(id), nLastId(id), pfn(f) {}
    constexpr CCommandEntry(UINT code, UINT first, UINT last, void (T::*f)(UINT))
        : nCode(code), nFirstId(first), nLastId(last), pfnId(f)
    {
    }
};

template <class T>
struct CMessageEntry {
    UINT message;
    LRESULT (T::*pfn)(WPARAM, LPARAM);
};

template <class T>
struct CNotifyEntry {
    UINT nCode;
    UINT nId;
    void (T::*pfn)(NMHDR*, LRESULT*);
};

template <class T>
BOOL RouteCommand(T* self, std::type_identity_t<std::span<const CCommandEntry<T>>> table, UINT nID, int nCode)
{
    for (const auto& e : table) {
        if (int(e.nCode) != nCode || nID < e.nFirstId || nID > e.nLastId)
            continue;
        if (g_bCommandProbe)
            return TRUE;
        if (e.pfn)
            (self->*e.pfn)();
        else
            (self->*e.pfnId)(nID);
        return TRUE;
    }
    return FALSE;
}

template <class T>
BOOL RouteMessage(T* self, std::type_identity_t<std::span<const CMessageEntry<T>>> table, UINT message, WPARAM wParam, LPARAM lParam,
                  LRESULT& result)
{
    for (const auto& e : table) {
        if (e.message == message) {
            result = (self->*e.pfn)(wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

template <class T>
BOOL RouteNotify(T* self, std::type_identity_t<std::span<const CNotifyEntry<T>>> table, NMHDR* pNMHDR, LRESULT* pResult)
{
    for (const auto& e : table) {
        if (e.nCode == pNMHDR->code && e.nId == pNMHDR->idFrom) {
            (self->*e.pfn)(pNMHDR, pResult);
            return TRUE;
        }
    }
    return FALSE;
}
