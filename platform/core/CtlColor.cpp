/*
 * Holds a brush's colour and the colours and background mode chosen for a control, without drawing
 * anything.
 */
#include "platform/core/CtlColor.h"

BOOL CBrush::CreateSolidBrush(COLORREF crColour)
{
    // A created brush refuses a new colour until DeleteObject.
    if (m_bCreated)
        return FALSE;
    m_crColour = crColour;
    m_bCreated = TRUE;
    return TRUE;
}

BOOL CBrush::DeleteObject()
{
    if (!m_bCreated)
        return FALSE;
    m_bCreated = FALSE;
    return TRUE;
}

COLORREF CCtlColorDC::SetTextColor(COLORREF cr)
{
    COLORREF previous = m_crText;
    m_crText = cr;
    // Marks the colour as set even when it equals the previous one.
    m_bTextColor = TRUE;
    return previous;
}

COLORREF CCtlColorDC::SetBkColor(COLORREF cr)
{
    COLORREF previous = m_crBk;
    m_crBk = cr;
    m_bBkColor = TRUE;
    return previous;
}

int CCtlColorDC::SetBkMode(int nMode)
{
    int previous = m_nBkMode;
    m_nBkMode = nMode;
    return previous;
}
