/*
 * Paints a static in its own colours, with a brush that keeps the ground colour held at
 * construction.
 */
#include "app/ColorStatic.h"

CColorStatic::CColorStatic()
{
    m_brBackground.CreateSolidBrush(m_crBackground);
}

CColorStatic::~CColorStatic()
{
    m_brBackground.DeleteObject();
}

HBRUSH CColorStatic::CtlColor(CCtlColorDC* pDC, UINT)
{
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBackground);
    return &m_brBackground;
}
