#pragma once
// Combo boxes; the program uses drop-down lists, sorted or not. Setting the selection from code
// sends no notification; a choice by the user sends CBN_SELCHANGE. Closed, the box takes the keys
// of its kind: Up and Left the item before, Down and Right the one after, Home and End the first
// and last, a typed character the next item that starts with it.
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
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The user's choice of item nIndex: selects it and tells the parent, when it is another.
    void ChooseByUser(int nIndex);
    std::string DoGetText() const override;
    void TakeStateFrom(CWnd& other) override;
};
