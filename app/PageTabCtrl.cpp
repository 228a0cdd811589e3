/*
 * Shows one of several dialog pages at a time under a row of tabs. Pages are added first;
 * CreatePages then makes their windows and tabs and lays them out, and from there mouse and arrow
 * keys lead to ShowFocusedPage. m_nVisible and g_nCurrentPage are set together here and must stay
 * equal.
 */
#include "app/PageTabCtrl.h"

#include <algorithm>

#include "app/ParvituneView.h"
#include "state/DocumentState.h"

int CPageTabCtrl::AddPage(const std::string& strTitle, CDialog* pPage, UINT nIDTemplate)
{
    if (m_nPages >= MAX_PAGES)
        return 0;
    m_entries[m_nPages] = Entry{strTitle, pPage, nIDTemplate};
    ++m_nPages;
    return 1;
}

CDialog* CPageTabCtrl::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nPages ? m_entries[nIndex].pPage : nullptr;
}

void CPageTabCtrl::CreatePages()
{
    for (int i = 0; i < m_nPages; ++i) {
        m_entries[i].pPage->Create(m_entries[i].nIDTemplate, this);
        InsertItem(i, m_entries[i].strTitle);
    }
    // Whatever tab was shown before, the first one is now, for the edits as for the eye.
    m_nVisible = 0;
    g_nCurrentPage = 0;
    LayoutPages();
}

void CPageTabCtrl::LayoutPages()
{
    CRect rcTab, rcClient;
    GetItemRect(0, &rcTab);
    GetClientRect(&rcClient);
    const int nLeft = rcTab.left;
    const int nTop = rcTab.bottom + 1;
    // With the first tab's left at 2 and bottom at 22 in a client area of 400 by 300, the page
    // starts at 2, 23 and measures 396 by 275.
    const int nWidth = std::max(0, rcClient.right - nLeft - 2);
    const int nHeight = std::max(0, rcClient.bottom - nTop - 2);
    for (int i = 0; i < m_nPages; ++i) {
        CDialog* pPage = m_entries[i].pPage;
        if (!pPage->GetSafeHwnd())
            continue;
        pPage->SetWindowPos(nullptr, nLeft, nTop, nWidth, nHeight, SWP_NOZORDER);
        pPage->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
}

void CPageTabCtrl::RemoveAllPages()
{
    for (int i = 0; i < m_nPages; ++i) {
        if (m_entries[i].pPage->GetSafeHwnd())
            m_entries[i].pPage->DestroyWindow();
        // Drops the pointer without deleting the page object, which this class does not own.
        m_entries[i] = Entry{};
    }
    DeleteAllItems();
    m_nPages = 0;
    m_nVisible = 0;
    g_nCurrentPage = 0;
}

void CPageTabCtrl::ShowFocusedPage()
{
    const int nFocus = GetCurFocus();
    if (nFocus != m_nVisible && nFocus >= 0 && nFocus < m_nPages) {
        if (CDialog* pOld = GetPage(m_nVisible); pOld && pOld->GetSafeHwnd())
            pOld->ShowWindow(SW_HIDE);
        m_nVisible = nFocus;
        g_nCurrentPage = nFocus;
        if (CDialog* pNew = GetPage(m_nVisible); pNew && pNew->GetSafeHwnd())
            pNew->ShowWindow(SW_SHOW);
    }
    if (auto* pView = dynamic_cast<CParvituneView*>(GetParent()))
        pView->ShowPageNote(m_nVisible);
}

void CPageTabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base call can run handlers that destroy this window, so its handle is kept beforehand
    // and tested before any member is used.
    HWND hSelf = m_hWnd;
    CTabCtrl::OnLButtonDown(nFlags, point);
    if (IsWindow(hSelf))
        ShowFocusedPage();
}

void CPageTabCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The base class moves the focus first; ShowFocusedPage then reads the new one.
    CTabCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
    if (nChar == VK_LEFT || nChar == VK_RIGHT)
        ShowFocusedPage();
}
