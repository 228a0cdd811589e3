#pragma once
// Combo boxes; the program uses drop-down lists, sorted or not. Setting the selection from code
// sends no notification; a choice by the user sends CBN_SELCHANGE.
#include "platform/core/ListItems.h"
#include "platform/core/Wnd.h"

class CComboBox : public CWnd {
public:
    const char* GetClassName() const override { return "ComboBox"; }
    BOOL Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    int AddString(const std::string& text);  // the index it got (its sorted place with CBS_SORT)
    int InsertString(int nIndex, const std::string& text);
    int DeleteString(int nIndex);
    void ResetContent();
    int GetCount() const { return m_items.Count(); }
    int GetCurSel() const { return m_items.m_nCurSel; }
    int SetCurSel(int nSelect);  // CB_ERR (and no selection) when out of range
    int GetLBText(int nIndex, std::string& text) const;  // its length, or CB_ERR
    std::string GetLBText(int nIndex) const;
    int GetLBTextLen(int nIndex) const;
    int FindStringExact(int nStartAfter, const std::string& text) const { return m_items.FindExact(nStartAfter, text); }
    int FindString(int nStartAfter, const std::string& text) const { return m_items.FindPrefix(nStartAfter, text); }
    int SelectString(int nStartAfter, const std::string& text);
    std::uintptr_t GetItemData(int nIndex) const;
    int SetItemData(int nIndex, std::uintptr_t data);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL TakesFocusOnClick() const override { return TRUE; }
    std::string DoGetText() const override;
    void TakeStateFrom(CWnd& other) override;

    CListItems m_items;
};
