#include "platform/core/MDIFrameWnd.h"

#include <algorithm>

#include "platform/core/Document.h"
#include "platform/core/View.h"

// ---- Main frame

BOOL CMDIFrameWnd::OnCreateClient(CCreateContext*)
{
    return m_wndMDIClient.CreateEx(this, AFX_IDW_PANE_FIRST, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect());
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized)
        *pbMaximized = m_pActiveChild && m_pActiveChild->IsZoomed();
    return m_pActiveChild;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild)
{
    if (pChild && std::find(m_children.begin(), m_children.end(), pChild) == m_children.end())
        return;
    CMDIChildWnd* pOld = m_pActiveChild;
    if (pOld && pOld != pChild && pOld->GetActiveView())
        pOld->GetActiveView()->SaveFocusControl();
    m_pActiveChild = pChild;
    SetMenuShown(GetMenu());
    if (pChild && FocusMayMoveTo(pChild))
        pChild->FocusActiveView();
}

BOOL CMDIFrameWnd::FocusMayMoveTo(CMDIChildWnd* pChild) const
{
    CWnd* pFocus = CWnd::GetFocus();
    if (!pFocus)
        return TRUE;
    return (pFocus == this || IsChild(pFocus)) && pFocus != pChild && !pChild->IsChild(pFocus);
}

BOOL CMDIFrameWnd::FocusActiveView()
{
    return m_pActiveChild && m_pActiveChild->FocusActiveView();
}

CMenu* CMDIFrameWnd::GetMenu()
{
    if (m_pActiveChild && m_pActiveChild->GetOwnMenu())
        return m_pActiveChild->GetOwnMenu();
    return GetOwnMenu();
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

void CMDIFrameWnd::RecalcLayout()
{
    CFrameWnd::RecalcLayout();
    CRect area;
    m_wndMDIClient.GetClientRect(&area);
    for (CMDIChildWnd* pChild : m_children) {
        if (pChild->IsZoomed())
            pChild->SetWindowPos(nullptr, 0, 0, area.Width(), area.Height(), SWP_NOZORDER);
    }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // The document window first, hidden or not.
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra);
}

// ---- Document window

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    if (!pMDIFrame)
        return FALSE;
    m_pMDIFrame = pMDIFrame;
    pMDIFrame->m_children.push_back(this);
    CRect area;
    pMDIFrame->m_wndMDIClient.GetClientRect(&area);
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, &pMDIFrame->m_wndMDIClient, pContext)) {
        std::erase(pMDIFrame->m_children, this);
        m_pMDIFrame = nullptr;
        return FALSE;
    }
    // A new document window starts at the size of the area.
    SetWindowPos(nullptr, 0, 0, area.Width(), area.Height(), SWP_NOZORDER);
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    HWND hSelf = m_hWnd;
    ShowWindow(nCmdShow);
    if (IsWindow(hSelf) && m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

BOOL CMDIChildWnd::ShowWindow(int nCmdShow)
{
    const BOOL wasZoomed = IsZoomed();
    const BOOL wasIconic = IsIconic();
    if (nCmdShow == SW_HIDE && IsShown() && GetActiveView())
        GetActiveView()->SaveFocusControl();
    BOOL wasVisible = CFrameWnd::ShowWindow(nCmdShow);
    // Maximising a maximised window whose size was changed since puts it back over the whole
    // document area, and it hears of that size.
    if (wasZoomed && nCmdShow == SW_SHOWMAXIMIZED && m_hWnd && m_rect != GetMaximizedRect())
        SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(unsigned(m_rect.Width()), unsigned(m_rect.Height())));
    if (nCmdShow == SW_HIDE && wasVisible && m_hWnd)
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(unsigned(m_rect.Width()), unsigned(m_rect.Height())));
    // Back on the screen, the active window's view takes the focus again (the user sees it).
    if (nCmdShow != SW_HIDE && (!wasVisible || wasIconic) && m_hWnd && IsShown() && !IsIconic() && m_pMDIFrame &&
        m_pMDIFrame->m_pActiveChild == this && m_pMDIFrame->FocusMayMoveTo(this))
        FocusActiveView();
    return wasVisible;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL)
{
    if (CDocument* pDoc = GetActiveDocument())
        SetWindowText(pDoc->GetTitle());
    if (m_pMDIFrame)
        m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

CRect CMDIChildWnd::GetMaximizedRect() const
{
    CRect area;
    if (m_pMDIFrame)
        m_pMDIFrame->m_wndMDIClient.GetClientRect(&area);
    return area;
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // View (and its document), then this window; the main frame goes on to the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    return OnOwnCmdMsg(nID, nCode, pExtra);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && m_pMDIFrame) {
        CMDIFrameWnd* pMDIFrame = m_pMDIFrame;
        std::erase(pMDIFrame->m_children, this);
        if (pMDIFrame->m_pActiveChild == this)
            pMDIFrame->MDIActivate(pMDIFrame->m_children.empty() ? nullptr : pMDIFrame->m_children.back());
        m_pMDIFrame = nullptr;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
