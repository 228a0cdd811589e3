/*
 * Turns mouse, space bar and BM_CLICK input into one click path, whose effect depends on the kind
 * held in the style bits. A mouse press arms m_bPressed and the release clicks only if it is still
 * armed; the space bar and BM_CLICK go straight to Click. Clicks and messages change the check
 * state and image through SetCheck and SetBitmap, which call Notify only on a real change.
 */
#include "platform/core/Button.h"

const char* CButton::GetClassName() const
{
    if (IsCheckBox())
        return "CheckBox";
    if (IsRadioButton())
        return "RadioButton";
    return GetButtonStyle() == BS_GROUPBOX ? "GroupBox" : "Button";
}

BOOL CButton::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, text, style | WS_CHILD, rect);
}

BOOL CButton::IsCheckBox() const
{
    UINT kind = GetButtonStyle();
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

BOOL CButton::IsRadioButton() const
{
    UINT kind = GetButtonStyle();
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

void CButton::SetCheck(int nCheck)
{
    if (nCheck != m_nCheck) {
        m_nCheck = nCheck;
        Notify(WndChange::Check);
    }
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    HBITMAP previous = m_hBitmap;
    if (hBitmap != m_hBitmap) {
        m_hBitmap = hBitmap;
        Notify(WndChange::Image);
    }
    return previous;
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        return m_nCheck;
    case BM_SETCHECK:
        SetCheck(int(wParam));
        return 0;
    case BM_SETIMAGE:
        return LRESULT(SetBitmap(reinterpret_cast<HBITMAP>(lParam)));
    case BM_GETIMAGE:
        return LRESULT(m_hBitmap);
    case BM_CLICK:
        Click();
        return 0;
    case WM_CANCELMODE:
        m_bPressed = FALSE;  // the press ends without a click
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    HWND hSelf = m_hWnd;
    // Set before the base call, so that a WM_CANCELMODE arriving during it can clear the flag; the
    // && below never sets it again.
    m_bPressed = GetButtonStyle() != BS_GROUPBOX;
    CWnd::OnLButtonDown(nFlags, point);
    // The loss of focus elsewhere may have closed or disabled this button meanwhile, or raised a
    // box, which ended the press.
    if (IsWindow(hSelf))
        m_bPressed = m_bPressed && IsWindowEnabled();
}

void CButton::OnLButtonUp(UINT, CPoint)
{
    if (!m_bPressed)
        return;
    // Cleared first, since the click's handler may open a box or destroy the button.
    m_bPressed = FALSE;
    Click();
}

void CButton::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE && GetButtonStyle() != BS_GROUPBOX)
        Click();
}

void CButton::Click()
{
    // A three-state box steps 0, 1, 2 and back: (2 + 1) % 3 is 0.
    UINT kind = GetButtonStyle();
    if (kind == BS_AUTOCHECKBOX)
        SetCheck(m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    else if (kind == BS_AUTO3STATE)
        SetCheck((m_nCheck + 1) % 3);
    else if (kind == BS_AUTORADIOBUTTON) {
        if (CWnd* pParent = m_pParent) {
            // Walks the group until it returns to this button or runs out, clearing the other
            // radio buttons before this one is set.
            for (CWnd* p = pParent->GetNextDlgGroupItem(this); p && p != this; p = pParent->GetNextDlgGroupItem(p)) {
                auto* pRadio = dynamic_cast<CButton*>(p);
                if (pRadio && pRadio->IsRadioButton())
                    pRadio->SetCheck(BST_UNCHECKED);
            }
        }
        SetCheck(BST_CHECKED);
    }
    // Comes last, so the parent's handler reads the new state and no member is used afterwards.
    NotifyParent(BN_CLICKED);
}

void CButton::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    // Copies the fields directly, without Notify; m_bPressed is not taken over here.
    if (auto* p = dynamic_cast<CButton*>(&other)) {
        m_nCheck = p->m_nCheck;
        m_hBitmap = p->m_hBitmap;
    }
}
