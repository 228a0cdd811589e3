#include "platform/core/ComboBox.h"

BOOL CComboBox::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

int CComboBox::AddString(const std::string& text)
{
    int i = m_items.Add(text, (m_dwStyle & CBS_SORT) != 0);
    Notify(WndChange::Items);
    return i;
}

int CComboBox::InsertString(int nIndex, const std::string& text)
{
    int i = m_items.Insert(nIndex, text);
    if (i >= 0)
        Notify(WndChange::Items);
    return i;
}

int CComboBox::DeleteString(int nIndex)
{
    int selected = m_items.m_nCurSel;
    int left = m_items.Delete(nIndex);
    if (left >= 0)
        Notify(WndChange::Items);
    if (selected != m_items.m_nCurSel)
        Notify(WndChange::Selection);
    return left;
}

void CComboBox::ResetContent()
{
    BOOL hadSelection = m_items.m_nCurSel >= 0;
    m_items.Reset();
    Notify(WndChange::Items);
    if (hadSelection)
        Notify(WndChange::Selection);
}

int CComboBox::SetCurSel(int nSelect)
{
    int sel = m_items.IsValid(nSelect) ? nSelect : -1;
    if (sel != m_items.m_nCurSel) {
        m_items.m_nCurSel = sel;
        Notify(WndChange::Selection);
    }
    return sel >= 0 ? sel : CB_ERR;
}

int CComboBox::GetLBText(int nIndex, std::string& text) const
{
    if (!m_items.IsValid(nIndex))
        return CB_ERR;
    text = m_items.Text(nIndex);
    return int(text.size());
}

std::string CComboBox::GetLBText(int nIndex) const
{
    return m_items.IsValid(nIndex) ? m_items.Text(nIndex) : std::string();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    return m_items.IsValid(nIndex) ? int(m_items.Text(nIndex).size()) : CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, const std::string& text)
{
    int i = m_items.FindPrefix(nStartAfter, text);
    return i >= 0 ? SetCurSel(i) : CB_ERR;
}

std::uintptr_t CComboBox::GetItemData(int nIndex) const
{
    return m_items.IsValid(nIndex) ? const_cast<CListItems&>(m_items).Data(nIndex) : std::uintptr_t(CB_ERR);
}

int CComboBox::SetItemData(int nIndex, std::uintptr_t data)
{
    if (!m_items.IsValid(nIndex))
        return CB_ERR;
    m_items.Data(nIndex) = data;
    return 0;
}

std::string CComboBox::DoGetText() const
{
    // A drop-down list shows the selected item; an editable combo its own text.
    if ((m_dwStyle & 0x3) == CBS_DROPDOWNLIST)
        return GetLBText(GetCurSel());
    return m_strText;
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT_SELECT) {
        SetCurSel(int(wParam));
        NotifyParent(CBN_SELENDOK);
        NotifyParent(CBN_SELCHANGE);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CComboBox::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CComboBox*>(&other))
        m_items = p->m_items;
}
