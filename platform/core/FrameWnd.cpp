/*
 * Builds a window from one resource id, places its bars and client, routes commands and keeps
 * menus, bars and prompts current. LoadFrame hands the creation context to OnCreate through
 * m_pCreateContext, which is set only around the CreateEx call. Menu picks and accelerators arrive
 * as WM_COMMAND, must pass the enable check in OnCommand, then take the route in OnCmdMsg.
 * m_pViewActive steers that route as well as focus, title and the way the frame closes. Code that
 * may destroy the frame midway keeps the handle in a local and tests it before going on.
 */
#include "platform/core/FrameWnd.h"

#include <algorithm>

#include "platform/core/Document.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Resources.h"
#include "platform/core/View.h"
#include "platform/core/WinApp.h"

namespace {
// The static flag installs the handler once, however many top-level frames are loaded. The
// application is looked up on every idle call, so the handler does nothing while there is none.
void InstallIdle()
{
    static BOOL installed = FALSE;
    if (installed)
        return;
    installed = TRUE;
    SetIdleHandler([]() {
        if (CWinApp* pApp = AfxGetApp())
            pApp->OnIdle(0);
    });
}
}  // namespace

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // A frame that already has a window refuses a second load before any member changes.
    if (m_hWnd)
        return FALSE;
    m_nIDResource = nIDResource;
    std::string full = LoadStringResource(nIDResource);
    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    // Without a newline find gives npos and the whole string becomes the title; "Editor\nDoc"
    // gives "Editor".
    cs.lpszName = full.substr(0, full.find('\n'));
    cs.cx = 800;
    cs.cy = 600;
    cs.pParent = pParentWnd;
    // An override may change cs or cancel the load. Title, style and rectangle are therefore read
    // back from cs below, not from the arguments.
    if (!PreCreateWindow(cs))
        return FALSE;
    m_strTitle = cs.lpszName;
    if (m_menu.LoadMenu(nIDResource))
        m_pMenuShown = &m_menu;
    m_accel = FindAcceleratorTemplate(nIDResource);
    // OnCreate takes no arguments, so the context travels in this member. It is cleared right
    // after creation because the caller owns the object.
    m_pCreateContext = pContext;
    BOOL created = CreateEx(pParentWnd, (cs.style & WS_CHILD) ? AFX_IDW_PANE_FIRST : 0, m_strTitle, cs.style,
                            CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy));
    m_pCreateContext = nullptr;
    if (!created)
        return FALSE;
    if (!(cs.style & WS_CHILD))
        InstallIdle();
    // With a context nothing is sent here; InitialUpdateFrame sends the initial update when it
    // shows the frame.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE);
    return TRUE;
}

int CFrameWnd::OnCreate()
{
    if (!OnCreateClient(m_pCreateContext))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* pContext)
{
    // A missing context or view class is no failure: the frame is simply created without a view.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext) != nullptr;
    return TRUE;
}

// The context must be non-null and its m_pNewViewClass callable; OnCreateClient checks both first.
// A view whose window can't be created is deleted here. The new view is not made active:
// InitialUpdateFrame or SetActiveView does that.
CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CView* pView = pContext->m_pNewViewClass();
    if (!pView)
        return nullptr;
    if (!pView->Create(this, nID, pContext)) {
        delete pView;
        return nullptr;
    }
    return pView;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
}

BOOL CFrameWnd::ShowWindow(int nCmdShow)
{
    // The state is noted before the base call changes it, and only when not yet minimised, so a
    // second minimise can't overwrite it. Maximise, minimise, then SW_RESTORE thus ends as
    // SW_SHOWMAXIMIZED.
    if ((nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE) && !IsIconic())
        m_bRestoreMaximized = IsZoomed();
    else if (nCmdShow == SW_RESTORE && IsIconic() && m_bRestoreMaximized)
        nCmdShow = SW_SHOWMAXIMIZED;
    return CWnd::ShowWindow(nCmdShow);
}

BOOL CFrameWnd::FocusActiveView()
{
    if (!m_pViewActive || !m_pViewActive->GetSafeHwnd() || IsIconic() || !CanTakeInput(m_pViewActive))
        return FALSE;
    m_pViewActive->SetFocus();
    return TRUE;
}

void RestoreFocusAfterModal(HWND hFocusBefore, CWnd* pOwner)
{
    // Nothing to give back when nothing had it (a box raised while the focus moves waits for
    // the move to end), nor when something has it now.
    if (CWnd::GetFocus() || !hFocusBefore)
        return;
    if (IsWindow(hFocusBefore)) {
        CWnd::FromHandle(hFocusBefore)->SetFocus();
        return;
    }
    // The old focus window is gone, so a frame is looked for instead. The dynamic_cast below also
    // covers a null pTop and a top window that is no frame.
    CWnd* pTop = pOwner && pOwner->GetSafeHwnd() ? pOwner->GetTopLevelParent() : AfxGetMainWnd();
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pTop))
        pFrame->FocusActiveView();
}

void CFrameWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handles are gathered before the first send, since a handler may create or destroy children
    // and upset a walk in progress. Each window comes before its own descendants.
    std::vector<HWND> handles;
    std::function<void(CWnd*)> collect = [&](CWnd* p) {
        for (CWnd* c : p->GetChildren()) {
            handles.push_back(c->GetSafeHwnd());
            collect(c);
        }
    };
    collect(this);
    for (HWND h : handles)
        ::SendMessage(h, message, wParam, lParam);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // A view that is already active stays so; otherwise the first view among the direct children
    // is taken.
    if (!m_pViewActive) {
        for (CWnd* c : GetChildren()) {
            if (auto* pView = dynamic_cast<CView*>(c)) {
                m_pViewActive = pView;
                break;
            }
        }
    }
    // The initial update and the activation can run code that closes the frame. The copy can be
    // tested afterwards without reading a member.
    HWND hSelf = m_hWnd;
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE);
        if (!IsWindow(hSelf))
            return;
        ActivateFrame(-1);
        if (!IsWindow(hSelf))
            return;
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    std::string title = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    // Document "a.txt" in a frame titled "Editor" shows as "a.txt - Editor". m_strTitle itself
    // stays unchanged, so repeated calls don't pile up prefixes.
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc)
        title = pDoc->GetTitle() + " - " + m_strTitle;
    SetWindowText(title);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CWnd* c : GetChildren()) {
        if (c->GetDlgCtrlID() == nID) {
            // A child with the right id that is no control bar is passed over and the search goes
            // on.
            if (auto* pBar = dynamic_cast<CControlBar*>(c))
                return pBar;
        }
    }
    return nullptr;
}

CWnd* CFrameWnd::GetClientWindow() const
{
    for (CWnd* c : GetChildren()) {
        if (c->GetDlgCtrlID() == AFX_IDW_PANE_FIRST)
            return c;
    }
    return nullptr;
}

// Bars are stacked in child order, bottom-aligned ones upwards from the lower edge, the others
// downwards from the top. With a client height of 600, a 28 high toolbar and a 20 high status bar,
// the toolbar goes to 0, the status bar to 580 and the client window to 28 with height 552. Hidden
// bars take no room.
void CFrameWnd::RecalcLayout()
{
    CRect client;
    GetClientRect(&client);
    int top = 0;
    int bottom = client.Height();
    for (CWnd* c : GetChildren()) {
        auto* pBar = dynamic_cast<CControlBar*>(c);
        if (!pBar || !pBar->IsWindowVisible())
            continue;
        int h = pBar->GetBarHeight();
        if (pBar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
            bottom -= h;
            pBar->SetWindowPos(nullptr, 0, bottom, client.Width(), h, SWP_NOZORDER);
        } else {
            pBar->SetWindowPos(nullptr, 0, top, client.Width(), h, SWP_NOZORDER);
            top += h;
        }
    }
    // The client comes last because it gets what the bars leave; its height is held at 0 when they
    // need more than there is.
    if (CWnd* pClient = GetClientWindow())
        pClient->SetWindowPos(nullptr, 0, top, client.Width(), std::max(0, bottom - top), SWP_NOZORDER);
}

CRect CFrameWnd::GetMaximizedRect() const
{
    return CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void CFrameWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
    // Only marks the paint as due, so several size changes before the next UpdateWindow cost one
    // WM_PAINT.
    m_bPaintPending = TRUE;
}

void CFrameWnd::UpdateWindow()
{
    if (m_bPaintPending && m_hWnd) {
        // Cleared before sending, so an Invalidate made during the paint is kept for the next
        // round.
        m_bPaintPending = FALSE;
        SendMessage(WM_PAINT);
    }
}

void CFrameWnd::GetMessageString(UINT nID, std::string& rMessage) const
{
    std::string text = LoadStringResource(nID);
    rMessage = text.substr(0, text.find('\n'));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    std::string text;
    GetMessageString(nID, text);
    m_nIDTracking = nID;
    if (auto* pBar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        // Pane 0 is held back from the idle update while a prompt shows; the idle message releases
        // it with -1.
        pBar->SetUpdateSkip(nID == AFX_IDS_IDLEMESSAGE ? -1 : 0);
        pBar->SetPaneText(0, text);
    }
}

void CFrameWnd::SetMessageText(const std::string& text)
{
    // Free text has no id, so this value sets it apart from a command's prompt and from 0, which
    // EndPrompt leaves.
    m_nIDTracking = UINT(-1);
    if (auto* pBar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        pBar->SetUpdateSkip(0);
        pBar->SetPaneText(0, text);
    }
}

void CFrameWnd::EndPrompt()
{
    // Pane 0 goes back to its update rule (or the idle text when it has none).
    m_nIDTracking = 0;
    if (auto* pBar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        pBar->SetUpdateSkip(-1);
        // A trial update finds out whether a handler supplies text for pane 0. If none does, the
        // idle text is put in by hand before the bar runs its own update.
        CTestCmdUI state;
        state.m_nID = pBar->GetItemID(0);
        state.DoUpdate(this, FALSE);
        if (!state.m_bTextChanged)
            pBar->SetPaneText(0, LoadStringResource(AFX_IDS_IDLEMESSAGE));
        pBar->OnUpdateCmdUI(this, FALSE);
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags)
{
    // This test must come first: 0xFFFF also contains the MF_POPUP and MF_SEPARATOR bits, so the
    // next branch would take it and blank the pane without ending the prompt.
    if (nFlags == 0xFFFF)
        EndPrompt();
    else if (nItemID == 0 || (nFlags & (MF_POPUP | MF_SEPARATOR)))
        SetMessageText(std::string());
    else
        SetMessageText(nItemID);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu)
{
    if (!pPopupMenu)
        return;
    CMenuCmdUI state;
    state.m_pMenu = pPopupMenu;
    // The count is read again each round, so entries inserted by DoUpdate are still reached.
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        UINT id = pPopupMenu->GetMenuItemID(i);
        if (id == 0 || id == UINT(-1))
            continue;  // separators and popups
        state.m_nID = id;
        state.m_nIndex = UINT(i);
        // The recent-file entry may put entries in after itself: they are updated in turn.
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    UpdateWindow();
    for (CWnd* c : GetChildren()) {
        if (auto* pBar = dynamic_cast<CControlBar*>(c)) {
            if (pBar->IsWindowVisible())
                pBar->OnUpdateCmdUI(this, dynamic_cast<CToolBar*>(pBar) != nullptr);
        }
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if ((pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) || m_accel.empty())
        return FALSE;
    // Only input meant for this frame's windows, and none while a dialog is modal.
    CWnd* pTarget = CWnd::FromHandle(pMsg->hwnd);
    if (GetInnermostModalFrame() || !pTarget || (pTarget != this && !IsChild(pTarget)))
        return FALSE;
    // The modifiers are gathered in the bits fVirt uses and compared for equality: Ctrl+Shift+S
    // does not trigger an entry for Ctrl+S. Alt is known from the message being WM_SYSKEYDOWN.
    BYTE mods = 0;
    if (pMsg->keyState & MK_CONTROL)
        mods |= FCONTROL;
    if (pMsg->keyState & MK_SHIFT)
        mods |= FSHIFT;
    if (pMsg->message == WM_SYSKEYDOWN)
        mods |= FALT;
    for (const AccelTemplateItem& a : m_accel) {
        if (a.key != pMsg->wParam || (a.fVirt & (FCONTROL | FSHIFT | FALT)) != mods)
            continue;
        // A key whose command nobody handles goes on to the window that has the focus.
        if (!HasCommandHandler(this, a.cmd))
            return FALSE;
        // Sent as WM_COMMAND so that OnCommand applies the enable check. The key counts as used
        // even when the command is disabled just now.
        SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, CN_ACCELERATOR), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CFrameWnd::OnOwnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // The base is named explicitly: an unqualified OnCmdMsg would come back here through the
    // virtual call and never end.
    return CWnd::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    if (OnOwnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    if (this == AfxGetMainWnd()) {
        if (CWinApp* pApp = AfxGetApp())
            return pApp->OnCmdMsg(nID, nCode, pExtra);
    }
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    // A control's notification carries a non-zero lParam, so it skips the enable check and keeps
    // its own code.
    if (lParam == 0) {
        // A menu entry, a button or an accelerator: only when its rule enables it now.
        if (!::IsCommandEnabled(this, nID))
            return TRUE;
        // Replaces CN_ACCELERATOR, so handlers see the same code for a key as for a menu entry.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr);
}

void CFrameWnd::OnClose()
{
    HWND hSelf = m_hWnd;
    CWinApp* pApp = AfxGetApp();
    if (this == AfxGetMainWnd()) {
        // Asked before anything closes, so a refusal leaves all documents open.
        if (pApp && !pApp->SaveAllModified())
            return;
        if (pApp)
            pApp->CloseAllDocuments(FALSE);
        // Closing the documents may already have destroyed this frame.
        if (IsWindow(hSelf))
            DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->CanCloseFrame(this))
        return;
    if (pDoc) {
        // The document goes with its only window.
        pDoc->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    // The pointer is dropped because child views do not outlive the frame's window.
    m_pViewActive = nullptr;
    if (AfxGetMainWnd() == this) {
        AfxSetMainWnd(nullptr);
        PostQuitMessage(0);
    }
    // The object is handed to DeferDelete because its own methods are still running. With
    // m_bAutoDelete set the frame must come from new; an owner that holds it otherwise has to
    // clear the flag.
    if (m_bAutoDelete) {
        std::vector<std::unique_ptr<CWnd>> self;
        self.emplace_back(this);
        DeferDelete(std::move(self));
    }
}

void CFrameWnd::SetMenuShown(CMenu* pMenu)
{
    if (m_pMenuShown != pMenu) {
        m_pMenuShown = pMenu;
        Notify(WndChange::Items);
    }
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (wParam == SIZE_MAXIMIZED) {
            CRect r = GetMaximizedRect();
            // Saved on the first maximise only; a repeated one would store the maximised rectangle
            // as the one to restore.
            if (!m_bMaximizedRect)
                m_rectRestored = m_rect;
            m_bMaximizedRect = TRUE;
            if (r != m_rect) {
                m_rect = r;
                Notify(WndChange::Rect);
            }
            // The message goes on to the base with the size really taken, not the one it arrived
            // with.
            lParam = MAKELPARAM(unsigned(r.Width()), unsigned(r.Height()));
        } else if (wParam == SIZE_RESTORED && m_bMaximizedRect && !IsZoomed() && !IsIconic()) {
            // Restored from maximised: back to the rectangle it had before.
            m_bMaximizedRect = FALSE;
            if (m_rectRestored != m_rect) {
                m_rect = m_rectRestored;
                Notify(WndChange::Rect);
                lParam = MAKELPARAM(unsigned(m_rect.Width()), unsigned(m_rect.Height()));
            }
        }
        break;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<CMenu*>(wParam));
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_SETMESSAGESTRING:
        if (wParam)
            SetMessageText(UINT(wParam));
        else
            EndPrompt();
        return 0;
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdateCmdUI();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
