#include "platform/core/ComboBox.h"

#include <algorithm>

void CComboBox::OnUserSelect()
{
    NotifyParent(CBN_SELENDOK);
    NotifyParent(CBN_SELCHANGE);
}

void CComboBox::ChooseByUser(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount() || nIndex == GetCurSel())
        return;
    SetCurSel(nIndex);
    OnUserSelect();
}

void CComboBox::OnKeyDown(UINT nChar, UINT, UINT)
{
    const int last = GetCount() - 1;
    const int cur = GetCurSel();
    // An editable box's edit keeps the keys that move in a text.
    const BOOL list = (m_dwStyle & 0x3) == CBS_DROPDOWNLIST;
    if (!list && nChar != VK_UP && nChar != VK_DOWN)
        return;
    switch (nChar) {
    case VK_UP:
    case VK_LEFT:
        ChooseByUser(cur < 0 ? 0 : std::max(0, cur - 1));
        break;
    case VK_DOWN:
    case VK_RIGHT:
        ChooseByUser(cur < 0 ? 0 : std::min(last, cur + 1));
        break;
    case VK_HOME:
        ChooseByUser(0);
        break;
    case VK_END:
        ChooseByUser(last);
        break;
    default:
        break;
    }
}

void CComboBox::OnChar(UINT nChar, UINT, UINT)
{
    // A character the items may start with (not Tab, Enter, Escape or Backspace).
    if ((m_dwStyle & 0x3) == CBS_DROPDOWNLIST && nChar > ' ' && nChar < 0x80)
        ChooseByUser(m_items.FindPrefix(GetCurSel(), std::string(1, char(nChar))));
}

std::string CComboBox::DoGetText() const
{
    // A drop-down list shows the selected item; an editable combo its own text.
    if ((m_dwStyle & 0x3) == CBS_DROPDOWNLIST)
        return GetLBText(GetCurSel());
    return m_strText;
}

void CComboBox::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CComboBox*>(&other))
        TakeItemsFrom(*p);
}
