#pragma once
// What combo boxes and list boxes share: a window over a CListItems with the item calls both
// offer. Setting the selection from code sends no notification; a choice by the user sets it and
// then tells the parent through OnUserSelect.
#include <string>
#include <vector>

#include "platform/core/ListItems.h"
#include "platform/core/Wnd.h"

class CListItemsWnd : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    int AddString(const std::string& text);  // the index it got (its sorted place with the sort style)
    // The texts added in this order as AddString adds each, told as one change of the items: a
    // screen takes them together. The index the last one got, or CB_ERR / LB_ERR for none.
    int AddStrings(const std::vector<std::string>& texts);
    int InsertString(int nIndex, const std::string& text);
    int DeleteString(int nIndex);
    void ResetContent();
    int GetCount() const { return m_items.Count(); }
    int GetCurSel() const { return m_items.m_nCurSel; }
    int SetCurSel(int nSelect);  // CB_ERR / LB_ERR (and no selection) when out of range
    int FindStringExact(int nStartAfter, const std::string& text) const { return m_items.FindExact(nStartAfter, text); }
    int FindString(int nStartAfter, const std::string& text) const { return m_items.FindPrefix(nStartAfter, text); }
    int SelectString(int nStartAfter, const std::string& text);
    std::uintptr_t GetItemData(int nIndex) const;
    int SetItemData(int nIndex, std::uintptr_t data);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The change the last Items notice told of, for a screen that follows the items change by
    // change: nCount items put from nIndex on, one item taken from nIndex, or any other change
    // (the items all anew). nSerial counts the changes: a follower that missed one takes all the
    // items anew.
    struct ItemsChange {
        enum Kind { All, Inserted, Deleted } nKind = All;
        int nIndex = -1;
        int nCount = 1;
        unsigned nSerial = 0;
    };
    const ItemsChange& LastItemsChange() const { return m_lastChange; }

protected:
    // dwSortStyle: the style bit that keeps the items sorted (CBS_SORT, LBS_SORT).
    explicit CListItemsWnd(DWORD dwSortStyle) : m_dwSortStyle(dwSortStyle) {}
    // The item texts, under the names each control gives them (GetLBText, GetText).
    int GetItemText(int nIndex, std::string& text) const;  // its length, or CB_ERR / LB_ERR
    std::string GetItemText(int nIndex) const;
    int GetItemTextLen(int nIndex) const;
    // The user chose an item (the selection is already set): notify the parent.
    virtual void OnUserSelect() = 0;
    BOOL TakesFocusOnClick() const override { return TRUE; }
    // The items and the selection of another window standing for the same one (DDX_Control).
    void TakeItemsFrom(const CListItemsWnd& other);

    CListItems m_items;

private:
    void ItemsChanged(ItemsChange::Kind nKind, int nIndex, int nCount = 1);

    DWORD m_dwSortStyle;
    ItemsChange m_lastChange;
};
