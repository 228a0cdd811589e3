#pragma once
// The note line under the page tabs: black text on a pale yellow ground.
#include "platform/core/Static.h"

class CColorStatic : public CStatic {
public:
    CColorStatic();
    ~CColorStatic() override;

    HBRUSH CtlColor(CCtlColorDC* pDC, UINT nCtlColor) override;

    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBackground = RGB(250, 252, 210);
    CBrush m_brBackground;
};
