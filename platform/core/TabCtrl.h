#pragma once
// Tab controls. The default handling of a click on a tab and of Left/Right moves the selection
// (TCN_SELCHANGING, then TCN_SELCHANGE to the parent); SetCurSel from code notifies nobody.
// Ctrl+Tab and Ctrl+PageDown (Ctrl+Shift+Tab, Ctrl+PageUp) from the control or anything inside it
// (its pages) click the next (previous) tab, round the row.
// Tabs are laid out in a row, 20 pixels high, each 12 + 6 pixels per text byte wide.
#include <vector>

#include "platform/core/Wnd.h"

class CTabCtrl : public CWnd {
public:
    const char* GetClassName() const override { return "Tab"; }
    BOOL Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    int InsertItem(int nItem, const std::string& text);  // the index, or -1
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const { return int(m_items.size()); }
    std::string GetItemText(int nItem) const;
    int GetCurSel() const { return m_nCurSel; }
    int SetCurSel(int nItem);  // the previous selection, or -1
    int GetCurFocus() const { return m_nCurFocus; }
    void SetCurFocus(int nItem);
    BOOL GetItemRect(int nItem, CRect* pRect) const;
    int HitTest(CPoint point) const;
    // The display area for a window rect (bLarger FALSE), or the reverse.
    void AdjustRect(BOOL bLarger, CRect* pRect) const;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL TakesFocusOnClick() const override { return TRUE; }
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void TakeStateFrom(CWnd& other) override;
    // The user's choice: asks the parent, selects, tells the parent.
    void SelectByUser(int nItem);
    LRESULT NotifyParentOf(UINT nCode);

    std::vector<std::string> m_items;
    int m_nCurSel = -1;
    int m_nCurFocus = -1;
};
