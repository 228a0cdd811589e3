#include "platform/core/ComboBox.h"

void CComboBox::OnUserSelect()
{
    NotifyParent(CBN_SELENDOK);
    NotifyParent(CBN_SELCHANGE);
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
        m_items = p->m_items;
}
