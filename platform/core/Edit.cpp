#include "platform/core/Edit.h"

#include <algorithm>

namespace {
BOOL IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

// The start of the character before byte pos.
int PreviousCharStart(const std::string& s, int pos)
{
    int i = 0;
    int last = 0;
    while (i < pos) {
        last = i;
        i += (IsLeadByte(static_cast<unsigned char>(s[size_t(i)])) && i + 1 < int(s.size())) ? 2 : 1;
    }
    return last;
}
}  // namespace

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

void CEdit::SetLimitText(UINT nMax)
{
    m_nLimit = nMax;
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    ModifyStyle(bReadOnly ? 0u : DWORD(ES_READONLY), bReadOnly ? DWORD(ES_READONLY) : 0u);
    return TRUE;
}

void CEdit::SetSel(int nStart, int nEnd)
{
    int len = int(m_strText.size());
    if (nStart < 0) {
        m_nSelStart = m_nSelEnd = len;  // no selection, caret at the end
        return;
    }
    m_nSelStart = std::min(nStart, len);
    m_nSelEnd = nEnd < 0 ? len : std::min(nEnd, len);
    if (m_nSelEnd < m_nSelStart)
        std::swap(m_nSelStart, m_nSelEnd);
}

void CEdit::GetSel(int& nStart, int& nEnd) const
{
    nStart = m_nSelStart;
    nEnd = m_nSelEnd;
}

void CEdit::ReplaceSel(const std::string& text)
{
    std::string s = m_strText.substr(0, size_t(m_nSelStart)) + text + m_strText.substr(size_t(m_nSelEnd));
    m_nSelStart = m_nSelEnd = m_nSelStart + int(text.size());
    CWnd::DoSetText(s);
    NotifyParent(EN_CHANGE);
}

void CEdit::DoSetText(const std::string& text)
{
    CWnd::DoSetText(text);
    m_nSelStart = m_nSelEnd = 0;
    // As with Win32, a single-line edit reports a change of its text however it was made.
    if (!(m_dwStyle & ES_MULTILINE))
        NotifyParent(EN_CHANGE);
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_SETSEL:
        SetSel(int(wParam), int(lParam));
        return 0;
    case EM_LIMITTEXT:
        SetLimitText(UINT(wParam));
        return 0;
    case EM_SETREADONLY:
        return SetReadOnly(BOOL(wParam));
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (IsReadOnly())
        return;
    if (nChar == VK_BACK) {
        if (m_nSelStart == m_nSelEnd && m_nSelStart > 0)
            m_nSelStart = PreviousCharStart(m_strText, m_nSelStart);
        if (m_nSelStart != m_nSelEnd)
            ReplaceSel("");
        return;
    }
    if (nChar < 0x20 || nChar > 0xFF)
        return;
    std::string typed;
    if (m_nLeadByte) {
        typed = {char(m_nLeadByte), char(nChar)};
        m_nLeadByte = 0;
    } else if (IsLeadByte(static_cast<unsigned char>(nChar))) {
        m_nLeadByte = int(nChar);
        return;
    } else {
        typed = std::string(1, char(nChar));
    }
    if ((m_dwStyle & ES_NUMBER) && !(typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9'))
        return;
    size_t after = m_strText.size() - size_t(m_nSelEnd - m_nSelStart) + typed.size();
    if (m_nLimit && after > m_nLimit) {
        NotifyParent(EN_MAXTEXT);
        return;
    }
    ReplaceSel(typed);
}

void CEdit::OnSetFocus(CWnd*)
{
    NotifyParent(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd*)
{
    NotifyParent(EN_KILLFOCUS);
}

void CEdit::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    if (auto* p = dynamic_cast<CEdit*>(&other)) {
        m_nLimit = p->m_nLimit;
        m_nSelStart = p->m_nSelStart;
        m_nSelEnd = p->m_nSelEnd;
    }
}
