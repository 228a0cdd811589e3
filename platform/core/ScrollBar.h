#pragma once
// Scroll bar controls. The bar never moves its own thumb: the user's gestures only reach the
// parent as WM_VSCROLL / WM_HSCROLL, and the parent's handler sets the position.
#include "platform/core/Wnd.h"

class CScrollBar : public CWnd {
public:
    const char* GetClassName() const override { return "ScrollBar"; }
    BOOL Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* pMinPos, int* pMaxPos) const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);  // the previous position; kept in the range
    int GetScrollPos() const { return m_nPos; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void TakeStateFrom(CWnd& other) override;

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
};
