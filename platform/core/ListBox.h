#pragma once
// List boxes with one selection, sorted or not. Setting the selection from code sends no
// notification; a choice by the user sends LBN_SELCHANGE.
#include "platform/core/ListItems.h"
#include "platform/core/Wnd.h"

class CListBox : public CWnd {
public:
    const char* GetClassName() const override { return "ListBox"; }
    BOOL Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    int AddString(const std::string& text);  // the index it got (its sorted place with LBS_SORT)
    int InsertString(int nIndex, const std::string& text);
    int DeleteString(int nIndex);
    void ResetContent();
    int GetCount() const { return m_items.Count(); }
    int GetCurSel() const { return m_items.m_nCurSel; }
    int SetCurSel(int nSelect);  // LB_ERR (and no selection) when out of range
    int GetText(int nIndex, std::string& text) const;  // its length, or LB_ERR
    std::string GetText(int nIndex) const;
    int GetTextLen(int nIndex) const;
    int FindStringExact(int nStartAfter, const std::string& text) const { return m_items.FindExact(nStartAfter, text); }
    int FindString(int nStartAfter, const std::string& text) const { return m_items.FindPrefix(nStartAfter, text); }
    int SelectString(int nStartAfter, const std::string& text);
    std::uintptr_t GetItemData(int nIndex) const;
    int SetItemData(int nIndex, std::uintptr_t data);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL TakesFocusOnClick() const override { return TRUE; }
    void TakeStateFrom(CWnd& other) override;

    CListItems m_items;
};
