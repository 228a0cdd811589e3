#pragma once
// List boxes with one selection, sorted or not. Setting the selection from code sends no
// notification; a choice by the user sends LBN_SELCHANGE.
#include "platform/core/ListItemsWnd.h"

class CListBox : public CListItemsWnd {
public:
    CListBox() : CListItemsWnd(LBS_SORT) {}
    const char* GetClassName() const override { return "ListBox"; }
    // AddString, SetCurSel, FindString, GetItemData ... come from CListItemsWnd.
    int GetText(int nIndex, std::string& text) const { return GetItemText(nIndex, text); }  // its length, or LB_ERR
    std::string GetText(int nIndex) const { return GetItemText(nIndex); }
    int GetTextLen(int nIndex) const { return GetItemTextLen(nIndex); }

protected:
    void OnUserSelect() override;
    void TakeStateFrom(CWnd& other) override;
};
