#pragma once
// Progress bars: a range, a position kept inside it, and a step that wraps past the end.
#include "platform/core/Wnd.h"

class CProgressCtrl : public CWnd {
public:
    const char* GetClassName() const override { return "Progress"; }
    BOOL Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);  // the previous position
    int GetPos() const { return m_nPos; }
    int OffsetPos(int nPos) { return SetPos(m_nPos + nPos); }
    int SetStep(int nStep);
    int StepIt();

protected:
    void TakeStateFrom(CWnd& other) override;

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    int m_nStep = 10;
};
