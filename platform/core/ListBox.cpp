/*
 * Reports user choices as LBN_SELCHANGE and takes over another list box's items.
 */
#include "platform/core/ListBox.h"

void CListBox::OnUserSelect()
{
    NotifyParent(LBN_SELCHANGE);
}

void CListBox::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CListBox*>(&other))
        TakeItemsFrom(*p);
}
