#pragma once
// Push buttons, check boxes, radio buttons and group boxes: one class, the kind is in the style.
#include "platform/core/Bitmap.h"
#include "platform/core/Wnd.h"

class CButton : public CWnd {
public:
    const char* GetClassName() const override;
    BOOL Create(const std::string& text, DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    UINT GetButtonStyle() const { return m_dwStyle & BS_TYPEMASK; }
    BOOL IsCheckBox() const;
    BOOL IsRadioButton() const;
    int GetCheck() const { return m_nCheck; }
    void SetCheck(int nCheck);
    HBITMAP SetBitmap(HBITMAP hBitmap);  // returns the previous image
    HBITMAP GetBitmap() const { return m_hBitmap; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL TakesFocusOnClick() const override { return GetButtonStyle() != BS_GROUPBOX; }
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // The second press of a double click presses the button again: two quick clicks are two.
    void OnLButtonDblClk(UINT nFlags, CPoint point) override { OnLButtonDown(nFlags, point); }
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void TakeStateFrom(CWnd& other) override;
    // What a click does: auto check boxes toggle, auto radio buttons check and clear their group,
    // then the parent hears BN_CLICKED.
    void Click();

    int m_nCheck = BST_UNCHECKED;
    HBITMAP m_hBitmap = nullptr;
    BOOL m_bPressed = FALSE;
};
