/*
 * Keeps a row of tab texts with the index of the selected and of the focused tab (-1 for none),
 * and works out the tabs' places from the text lengths. Clicks, arrow keys and WM_INPUT_SELECT all
 * end in SelectByUser, which asks the parent before the change and tells it afterwards. The Ctrl
 * keys are turned into mouse messages and so take the same path.
 */
#include "platform/core/TabCtrl.h"

namespace {
constexpr int kTabHeight = 20;
constexpr int kMargin = 2;
}  // namespace

BOOL CTabCtrl::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

int CTabCtrl::InsertItem(int nItem, const std::string& text)
{
    if (nItem < 0)
        return -1;
    if (nItem > GetItemCount())
        nItem = GetItemCount();
    m_items.insert(m_items.begin() + nItem, text);
    // Also applies after the selected tab was deleted: the next insertion selects tab 0, whichever
    // tab was inserted. Otherwise the index follows its tab: with tab 2 selected, an insertion at
    // 1 makes it 3.
    if (m_nCurSel < 0)
        m_nCurSel = 0;  // the first tab is selected, as on Win32
    else if (m_nCurSel >= nItem && GetItemCount() > 1)
        ++m_nCurSel;
    if (m_nCurFocus < 0)
        m_nCurFocus = 0;
    else if (m_nCurFocus >= nItem && GetItemCount() > 1)
        ++m_nCurFocus;
    Notify(WndChange::Items);
    Notify(WndChange::Selection);
    return nItem;
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    m_items.erase(m_items.begin() + nItem);
    // Deleting the selected tab leaves none selected; no neighbour takes over. With tab 3
    // selected, deleting tab 1 makes it 2.
    if (m_nCurSel == nItem)
        m_nCurSel = -1;
    else if (m_nCurSel > nItem)
        --m_nCurSel;
    if (m_nCurFocus >= GetItemCount())
        m_nCurFocus = GetItemCount() - 1;
    Notify(WndChange::Items);
    Notify(WndChange::Selection);
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    m_items.clear();
    m_nCurSel = -1;
    m_nCurFocus = -1;
    Notify(WndChange::Items);
    Notify(WndChange::Selection);
    return TRUE;
}

std::string CTabCtrl::GetItemText(int nItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[size_t(nItem)] : std::string();
}

int CTabCtrl::SetCurSel(int nItem)
{
    int previous = m_nCurSel;
    // -1 comes back for a refused index, but also when nothing was selected before.
    if (nItem < 0 || nItem >= GetItemCount())
        return -1;
    m_nCurSel = nItem;
    m_nCurFocus = nItem;
    if (previous != nItem)
        Notify(WndChange::Selection);
    return previous;
}

void CTabCtrl::SetCurFocus(int nItem)
{
    if (nItem >= 0 && nItem < GetItemCount())
        m_nCurFocus = nItem;
}

BOOL CTabCtrl::GetItemRect(int nItem, CRect* pRect) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    // Each tab starts where the one before it ends: "Ab" spans x 2 to 26 (12 + 6 * 2 wide), and
    // "Log" after it 26 to 56.
    int x = kMargin;
    for (int i = 0; i < nItem; ++i)
        x += 12 + 6 * int(m_items[size_t(i)].size());
    *pRect = CRect(x, kMargin, x + 12 + 6 * int(m_items[size_t(nItem)].size()), kMargin + kTabHeight);
    return TRUE;
}

// A miss gives -1, which SelectByUser ignores, so a click beside the tabs selects nothing.
int CTabCtrl::HitTest(CPoint point) const
{
    CRect r;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemRect(i, &r) && r.PtInRect(point))
            return i;
    }
    return -1;
}

void CTabCtrl::AdjustRect(BOOL bLarger, CRect* pRect) const
{
    // The tab row with its margins takes 24 pixels at the top: a window rect of (0, 0, 200, 100)
    // leaves (2, 24, 198, 98) for the page.
    int top = kMargin + kTabHeight + kMargin;
    if (bLarger) {
        pRect->left -= kMargin, pRect->right += kMargin, pRect->bottom += kMargin, pRect->top -= top;
    } else {
        pRect->left += kMargin, pRect->right -= kMargin, pRect->bottom -= kMargin, pRect->top += top;
    }
}

LRESULT CTabCtrl::NotifyParentOf(UINT nCode)
{
    if (!m_pParent)
        return 0;
    // Lives on the stack, so the parent may use the pointer only while it handles the message.
    NMHDR hdr{m_hWnd, m_nID, nCode};
    return m_pParent->SendMessage(WM_NOTIFY, m_nID, LPARAM(&hdr));
}

void CTabCtrl::SelectByUser(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount() || nItem == m_nCurSel)
        return;
    // Copied first, because the parent's handler may destroy this control, and its members could
    // not be read then.
    HWND hSelf = m_hWnd;
    if (NotifyParentOf(TCN_SELCHANGING) || !IsWindow(hSelf))
        return;  // the parent kept the current tab
    SetCurSel(nItem);
    NotifyParentOf(TCN_SELCHANGE);
}

void CTabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    HWND hSelf = m_hWnd;
    CWnd::OnLButtonDown(nFlags, point);
    if (IsWindow(hSelf))
        SelectByUser(HitTest(point));
}

BOOL CTabCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !(pMsg->keyState & MK_CONTROL) || GetItemCount() < 2 || !IsWindowEnabled())
        return FALSE;
    const BOOL tab = pMsg->wParam == VK_TAB;
    if (!tab && pMsg->wParam != VK_NEXT && pMsg->wParam != VK_PRIOR)
        return FALSE;
    const BOOL back = tab ? (pMsg->keyState & MK_SHIFT) != 0 : pMsg->wParam == VK_PRIOR;
    const int n = GetItemCount();
    const int from = m_nCurSel < 0 ? 0 : m_nCurSel;
    CRect r;
    // The modulo wraps round the row: of 3 tabs, forward from 2 gives 0 and back from 0 gives 2.
    // With none selected the count starts at tab 0, so forward goes to tab 1.
    if (!GetItemRect(back ? (from + n - 1) % n : (from + 1) % n, &r))
        return FALSE;
    // What a click on that tab does, for the control and for those that watch its clicks.
    const LPARAM at = MAKELPARAM(unsigned(r.CenterPoint().x), unsigned(r.CenterPoint().y));
    HWND hSelf = m_hWnd;
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The press may have led a handler to destroy the control; the release goes only to a living
    // one.
    if (IsWindow(hSelf))
        SendMessage(WM_LBUTTONUP, 0, at);
    return TRUE;
}

void CTabCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Unlike the Ctrl keys, the arrows stop at the ends. With nothing selected, Right picks tab 0.
    if (nChar == VK_LEFT && m_nCurSel > 0)
        SelectByUser(m_nCurSel - 1);
    else if (nChar == VK_RIGHT && m_nCurSel + 1 < GetItemCount())
        SelectByUser(m_nCurSel + 1);
}

LRESULT CTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT_SELECT) {
        SelectByUser(int(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTabCtrl::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CTabCtrl*>(&other)) {
        m_items = p->m_items;
        m_nCurSel = p->m_nCurSel;
        m_nCurFocus = p->m_nCurFocus;
    }
}
