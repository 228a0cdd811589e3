#include "platform/core/ListBox.h"

BOOL CListBox::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

int CListBox::AddString(const std::string& text)
{
    int i = m_items.Add(text, (m_dwStyle & LBS_SORT) != 0);
    Notify(WndChange::Items);
    return i;
}

int CListBox::InsertString(int nIndex, const std::string& text)
{
    int i = m_items.Insert(nIndex, text);
    if (i >= 0)
        Notify(WndChange::Items);
    return i;
}

int CListBox::DeleteString(int nIndex)
{
    int selected = m_items.m_nCurSel;
    int left = m_items.Delete(nIndex);
    if (left >= 0)
        Notify(WndChange::Items);
    if (selected != m_items.m_nCurSel)
        Notify(WndChange::Selection);
    return left;
}

void CListBox::ResetContent()
{
    BOOL hadSelection = m_items.m_nCurSel >= 0;
    m_items.Reset();
    Notify(WndChange::Items);
    if (hadSelection)
        Notify(WndChange::Selection);
}

int CListBox::SetCurSel(int nSelect)
{
    int sel = m_items.IsValid(nSelect) ? nSelect : -1;
    if (sel != m_items.m_nCurSel) {
        m_items.m_nCurSel = sel;
        Notify(WndChange::Selection);
    }
    return sel >= 0 ? sel : LB_ERR;
}

int CListBox::GetText(int nIndex, std::string& text) const
{
    if (!m_items.IsValid(nIndex))
        return LB_ERR;
    text = m_items.Text(nIndex);
    return int(text.size());
}

std::string CListBox::GetText(int nIndex) const
{
    return m_items.IsValid(nIndex) ? m_items.Text(nIndex) : std::string();
}

int CListBox::GetTextLen(int nIndex) const
{
    return m_items.IsValid(nIndex) ? int(m_items.Text(nIndex).size()) : LB_ERR;
}

int CListBox::SelectString(int nStartAfter, const std::string& text)
{
    int i = m_items.FindPrefix(nStartAfter, text);
    return i >= 0 ? SetCurSel(i) : LB_ERR;
}

std::uintptr_t CListBox::GetItemData(int nIndex) const
{
    return m_items.IsValid(nIndex) ? const_cast<CListItems&>(m_items).Data(nIndex) : std::uintptr_t(LB_ERR);
}

int CListBox::SetItemData(int nIndex, std::uintptr_t data)
{
    if (!m_items.IsValid(nIndex))
        return LB_ERR;
    m_items.Data(nIndex) = data;
    return 0;
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT_SELECT) {
        SetCurSel(int(wParam));
        NotifyParent(LBN_SELCHANGE);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CListBox::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CListBox*>(&other))
        m_items = p->m_items;
}
