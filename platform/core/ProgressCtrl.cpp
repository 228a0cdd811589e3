/*
 * Keeps a progress bar's position inside its range: changes to range and step position all pass
 * through SetPos, which clamps and notifies only on a real move.
 */
#include "platform/core/ProgressCtrl.h"

#include <algorithm>

BOOL CProgressCtrl::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    Notify(WndChange::Range);
    // Pulls the old position into the new range; this must follow the assignment of both limits.
    SetPos(m_nPos);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

int CProgressCtrl::SetPos(int nPos)
{
    int previous = m_nPos;
    // std::clamp needs ordered limits, so an inverted range pins the position to m_nLower.
    int pos = m_nUpper >= m_nLower ? std::clamp(nPos, m_nLower, m_nUpper) : m_nLower;
    if (pos != m_nPos) {
        m_nPos = pos;
        Notify(WndChange::Position);
    }
    return previous;
}

int CProgressCtrl::SetStep(int nStep)
{
    int previous = m_nStep;
    m_nStep = nStep;
    return previous;
}

int CProgressCtrl::StepIt()
{
    int previous = m_nPos;
    // With range 0 to 100, 95 plus 10 wraps to 5, but exactly 100 stays; 5 minus 10 gives 95.
    int pos = m_nPos + m_nStep;
    int span = m_nUpper - m_nLower;
    // Past the end the bar starts over from the beginning.
    if (span > 0 && pos > m_nUpper)
        pos = (pos - m_nLower) % span + m_nLower;
    else if (span > 0 && pos < m_nLower)
        pos = (pos - m_nLower) % span + m_nUpper;
    SetPos(pos);
    return previous;
}

void CProgressCtrl::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CProgressCtrl*>(&other)) {
        m_nLower = p->m_nLower;
        m_nUpper = p->m_nUpper;
        m_nPos = p->m_nPos;
        m_nStep = p->m_nStep;
    }
}
