/*
 * Keeps a range and a position within it, and turns scroll input into messages to the parent.
 */
#include "platform/core/ScrollBar.h"

#include <algorithm>

BOOL CScrollBar::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL)
{
    m_nMin = nMinPos;
    m_nMax = nMaxPos;
    Notify(WndChange::Range);
    // Fits the old position to the new range: 80 becomes 50 when the maximum drops to 50.
    SetScrollPos(m_nPos);
}

void CScrollBar::GetScrollRange(int* pMinPos, int* pMaxPos) const
{
    *pMinPos = m_nMin;
    *pMaxPos = m_nMax;
}

int CScrollBar::SetScrollPos(int nPos, BOOL)
{
    int previous = m_nPos;
    // std::clamp needs min <= max, so a reversed range pins the position to m_nMin.
    int pos = m_nMax >= m_nMin ? std::clamp(nPos, m_nMin, m_nMax) : m_nMin;
    if (pos != m_nPos) {
        m_nPos = pos;
        Notify(WndChange::Position);
    }
    return previous;
}

LRESULT CScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT_SCROLL) {
        // wParam goes on unchanged, and the handle in lParam tells the parent which bar was used.
        if (m_pParent)
            m_pParent->SendMessage((m_dwStyle & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL, wParam, LPARAM(m_hWnd));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CScrollBar::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CScrollBar*>(&other)) {
        m_nMin = p->m_nMin;
        m_nMax = p->m_nMax;
        m_nPos = p->m_nPos;
    }
}
