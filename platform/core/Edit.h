#pragma once
// Single-line edit boxes. Texts, limits and cuts count GBK bytes; a double-byte character is
// never split.
#include "platform/core/Wnd.h"

class CEdit : public CWnd {
public:
    const char* GetClassName() const override { return "Edit"; }
    BOOL Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID);
    // Typing stops at nMax bytes (0: no limit of its own); setting the text is not limited.
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(UINT(nChars)); }
    UINT GetLimitText() const { return m_nLimit; }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL IsReadOnly() const { return (m_dwStyle & ES_READONLY) != 0; }
    // Selection in bytes; nEnd -1 is the end of the text. Typing replaces the selection.
    void SetSel(int nStart, int nEnd);
    void GetSel(int& nStart, int& nEnd) const;
    void ReplaceSel(const std::string& text);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL TakesFocusOnClick() const override { return TRUE; }
    void DoSetText(const std::string& text) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void TakeStateFrom(CWnd& other) override;

    UINT m_nLimit = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_nLeadByte = 0;  // first byte of a double-byte character being typed
};
