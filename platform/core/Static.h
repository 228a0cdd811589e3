#pragma once
// Static text, etched lines and pictures.
#include "platform/core/Bitmap.h"
#include "platform/core/CtlColor.h"
#include "platform/core/Wnd.h"

class CStatic : public CWnd {
public:
    const char* GetClassName() const override { return "Static"; }
    BOOL Create(const std::string& text, DWORD style, const CRect& rect, CWnd* pParent, UINT nID = IDC_STATIC);
    HBITMAP SetBitmap(HBITMAP hBitmap);  // returns the previous image
    HBITMAP GetBitmap() const { return m_hBitmap; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The control-colour request reflected to the static: sets its text colours in pDC and
    // returns the brush its area is filled with; nullptr leaves the screen's own look.
    virtual HBRUSH CtlColor(CCtlColorDC* pDC, UINT nCtlColor);

protected:
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void TakeStateFrom(CWnd& other) override;

    HBITMAP m_hBitmap = nullptr;
};
