#pragma once
// Combo boxes; the program uses drop-down lists, sorted or not. Setting the selection from code
// sends no notification; a choice by the user sends CBN_SELCHANGE.
#include "platform/core/ListItemsWnd.h"

class CComboBox : public CListItemsWnd {
public:
    CComboBox() : CListItemsWnd(CBS_SORT) {}
    const char* GetClassName() const override { return "ComboBox"; }
    // AddString, SetCurSel, FindString, GetItemData ... come from CListItemsWnd.
    int GetLBText(int nIndex, std::string& text) const { return GetItemText(nIndex, text); }  // its length, or CB_ERR
    std::string GetLBText(int nIndex) const { return GetItemText(nIndex); }
    int GetLBTextLen(int nIndex) const { return GetItemTextLen(nIndex); }

protected:
    void OnUserSelect() override;
    std::string DoGetText() const override;
    void TakeStateFrom(CWnd& other) override;
};
