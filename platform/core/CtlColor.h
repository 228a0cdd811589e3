#pragma once
// The control-colour request: before the screen draws a control it asks how. The control answers
// for itself (the request reflected to it): the text and background colours of its text go into
// the request's drawing context, and the brush it returns fills the control's area.
#include "platform/core/Types.h"

// Which kind of control asks.
enum : UINT { CTLCOLOR_STATIC = 6 };
// Background modes of the text.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// A solid brush.
class CBrush {
public:
    CBrush() = default;
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;

    BOOL CreateSolidBrush(COLORREF crColour);
    BOOL DeleteObject();
    BOOL IsCreated() const { return m_bCreated; }
    COLORREF GetColour() const { return m_crColour; }

private:
    BOOL m_bCreated = FALSE;
    COLORREF m_crColour = 0;
};
using HBRUSH = const CBrush*;

// The drawing context a control-colour request carries; what is not set stays the screen's own.
class CCtlColorDC {
public:
    COLORREF SetTextColor(COLORREF cr);  // the previous colour
    COLORREF SetBkColor(COLORREF cr);
    int SetBkMode(int nMode);
    // The text drawn underlined (the control's font with the underline flag, selected).
    void SetTextUnderline(BOOL bUnderline) { m_bUnderline = bUnderline; }
    BOOL HasTextUnderline() const { return m_bUnderline; }
    BOOL HasTextColor() const { return m_bTextColor; }
    COLORREF GetTextColor() const { return m_crText; }
    BOOL HasBkColor() const { return m_bBkColor; }
    COLORREF GetBkColor() const { return m_crBk; }
    int GetBkMode() const { return m_nBkMode; }

private:
    BOOL m_bTextColor = FALSE;
    BOOL m_bBkColor = FALSE;
    COLORREF m_crText = 0;
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    BOOL m_bUnderline = FALSE;
};
