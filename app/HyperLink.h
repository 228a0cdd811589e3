#pragma once
// A static that is a link: underlined, in its normal colour, the hover colour while the pointer is
// on it and the visited colour once clicked; a click opens its target with the desktop's opener.
// Over it the pointer is the link's hand.
#include <string>

#include "platform/core/Static.h"

class CHyperLink : public CStatic {
public:
    void SetLink(const std::string& strLink, COLORREF crNormal, COLORREF crVisited, COLORREF crHover, BOOL bUnderline);
    HBRUSH CtlColor(CCtlColorDC* pDC, UINT nCtlColor) override;

    std::string m_strLink;
    COLORREF m_crNormal = RGB(0, 0, 255);
    COLORREF m_crVisited = RGB(255, 0, 0);
    COLORREF m_crHover = RGB(125, 125, 0);
    BOOL m_bHover = FALSE;
    BOOL m_bVisited = FALSE;
    BOOL m_bUnderline = TRUE;

protected:
    // Clicks reach a static only with the notify style.
    void PreSubclassWindow() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnDestroy() override;
};

// Whether a link holds the mouse capture (one for the whole program).
BOOL IsLinkCaptureHeld();
// No link holds it, as at start (ResetProcessState calls it).
void ResetHyperLinkStartState();
