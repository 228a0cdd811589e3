/*
 * Wraps a CListItems in a window and tells observers about each change. Edits go to m_items first;
 * ItemsChanged then records what happened and sends the Items notice, while selection changes are
 * announced separately. Bad indexes come back as the error value that both control kinds share.
 */
#include "platform/core/ListItemsWnd.h"

namespace {
// Combo and list boxes report a bad index the same way.
static_assert(CB_ERR == LB_ERR);
constexpr int kErr = CB_ERR;
}  // namespace

BOOL CListItemsWnd::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

void CListItemsWnd::ItemsChanged(ItemsChange::Kind nKind, int nIndex, int nCount)
{
    m_lastChange.nKind = nKind;
    m_lastChange.nIndex = nIndex;
    m_lastChange.nCount = nCount;
    // The record is complete before Notify, so whoever reads LastItemsChange on the notice sees
    // this change.
    ++m_lastChange.nSerial;
    Notify(WndChange::Items);
}

int CListItemsWnd::AddString(const std::string& text)
{
    int i = m_items.Add(text, (m_dwStyle & m_dwSortStyle) != 0);
    ItemsChanged(ItemsChange::Inserted, i);
    return i;
}

int CListItemsWnd::AddStrings(const std::vector<std::string>& texts)
{
    if (texts.empty())
        return kErr;
    const bool bSorted = (m_dwStyle & m_dwSortStyle) != 0;
    const int nFirst = GetCount();
    // Ends as the index of the last text added. Two texts added unsorted to three items are told
    // as Inserted from 3, count 2, and 4 is returned.
    int i = kErr;
    for (const std::string& text : texts)
        i = m_items.Add(text, bSorted);
    // Sorted, they may have gone anywhere among the others: the screen takes the items anew.
    if (bSorted && texts.size() > 1)
        ItemsChanged(ItemsChange::All, -1);
    else
        ItemsChanged(ItemsChange::Inserted, bSorted ? i : nFirst, int(texts.size()));
    return i;
}

int CListItemsWnd::InsertString(int nIndex, const std::string& text)
{
    int i = m_items.Insert(nIndex, text);
    if (i >= 0)
        ItemsChanged(ItemsChange::Inserted, i);
    return i;
}

int CListItemsWnd::DeleteString(int nIndex)
{
    // Deleting an item above the selected one moves the selection's index, say from 3 to 2, and
    // that is announced as well. A bad index changes nothing and sends nothing.
    int selected = m_items.m_nCurSel;
    int left = m_items.Delete(nIndex);
    if (left >= 0)
        ItemsChanged(ItemsChange::Deleted, nIndex);
    if (selected != m_items.m_nCurSel)
        Notify(WndChange::Selection);
    return left;
}

void CListItemsWnd::ResetContent()
{
    BOOL hadSelection = m_items.m_nCurSel >= 0;
    m_items.Reset();
    ItemsChanged(ItemsChange::All, -1);
    if (hadSelection)
        Notify(WndChange::Selection);
}

void CListItemsWnd::TakeItemsFrom(const CListItemsWnd& other)
{
    // The selection is part of CListItems and is copied along. No notice is sent here; only the
    // change record moves on.
    m_items = other.m_items;
    // Whatever a screen showed of this window's items before, it takes these anew.
    m_lastChange.nKind = ItemsChange::All;
    m_lastChange.nIndex = -1;
    ++m_lastChange.nSerial;
}

int CListItemsWnd::SetCurSel(int nSelect)
{
    // An index out of range, -1 included, clears the selection and returns kErr, so that result is
    // expected when clearing on purpose.
    int sel = m_items.IsValid(nSelect) ? nSelect : -1;
    if (sel != m_items.m_nCurSel) {
        m_items.m_nCurSel = sel;
        Notify(WndChange::Selection);
    }
    return sel >= 0 ? sel : kErr;
}

int CListItemsWnd::GetItemText(int nIndex, std::string& text) const
{
    if (!m_items.IsValid(nIndex))
        return kErr;
    text = m_items.Text(nIndex);
    return int(text.size());
}

std::string CListItemsWnd::GetItemText(int nIndex) const
{
    return m_items.IsValid(nIndex) ? m_items.Text(nIndex) : std::string();
}

int CListItemsWnd::GetItemTextLen(int nIndex) const
{
    return m_items.IsValid(nIndex) ? int(m_items.Text(nIndex).size()) : kErr;
}

int CListItemsWnd::SelectString(int nStartAfter, const std::string& text)
{
    int i = m_items.FindPrefix(nStartAfter, text);
    return i >= 0 ? SetCurSel(i) : kErr;
}

std::uintptr_t CListItemsWnd::GetItemData(int nIndex) const
{
    // The cast is needed because Data has no const form; the value is only read. Stored data equal
    // to the converted kErr can't be told from a bad index.
    return m_items.IsValid(nIndex) ? const_cast<CListItems&>(m_items).Data(nIndex) : std::uintptr_t(kErr);
}

int CListItemsWnd::SetItemData(int nIndex, std::uintptr_t data)
{
    if (!m_items.IsValid(nIndex))
        return kErr;
    m_items.Data(nIndex) = data;
    return 0;
}

LRESULT CListItemsWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The selection is set before OnUserSelect, so a parent that asks for it in its handler gets
    // the new one. Choosing the selected item again still calls OnUserSelect.
    if (message == WM_INPUT_SELECT) {
        SetCurSel(int(wParam));
        OnUserSelect();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
