/*
 * Holds the text of an edit box as GBK bytes and moves one caret or selection through it. SetSel
 * and the caret steps keep both ends on character boundaries, while typing and erasing settle a
 * range and hand it to ReplaceSel, which splices the text and leaves the caret behind the inserted
 * part.
 */
#include "platform/grid/EditText.h"

#include <algorithm>

namespace {

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

} // namespace

void CEditText::SetText(const std::string& str)
{
    m_strText = str;
    m_nSelStart = m_nSelEnd = int(m_strText.size());
}

// The character boundary at or before nPos.
int CEditText::Boundary(int nPos) const
{
    // Walks from the start because a trail byte can have a lead byte's value, so looking back
    // could not tell them apart. In the bytes B0 A1 41, position 1 gives 0 and position 2 gives 2.
    int n = int(m_strText.size());
    nPos = std::clamp(nPos, 0, n);
    int i = 0;
    while (i < nPos) {
        int step = (IsLeadByte(static_cast<unsigned char>(m_strText[std::size_t(i)])) && i + 1 < n) ? 2 : 1;
        if (i + step > nPos)
            break;
        i += step;
    }
    return i;
}

int CEditText::PreviousBoundary(int nPos) const
{
    return nPos <= 0 ? 0 : Boundary(nPos - 1);
}

// Expects nPos on a character boundary; a lead byte that ends the text counts as one byte.
int CEditText::NextBoundary(int nPos) const
{
    int n = int(m_strText.size());
    if (nPos >= n)
        return n;
    int step = (IsLeadByte(static_cast<unsigned char>(m_strText[std::size_t(nPos)])) && nPos + 1 < n) ? 2 : 1;
    return nPos + step;
}

void CEditText::SetSel(int nStart, int nEnd)
{
    int n = int(m_strText.size());
    if (nStart < 0)
        nStart = n;
    if (nEnd < 0)
        nEnd = n;
    m_nSelStart = Boundary(nStart);
    m_nSelEnd = Boundary(nEnd);
    if (m_nSelEnd < m_nSelStart)
        std::swap(m_nSelStart, m_nSelEnd);
}

void CEditText::ReplaceSel(const std::string& str)
{
    m_strText.replace(std::size_t(m_nSelStart), std::size_t(m_nSelEnd - m_nSelStart), str);
    m_nSelStart = m_nSelEnd = m_nSelStart + int(str.size());
}

void CEditText::TypeChar(unsigned nCode)
{
    std::string str;
    if (nCode > 0xFF) {
        str += char((nCode >> 8) & 0xFF);
        str += char(nCode & 0xFF);
    } else if (nCode >= 0x20 && nCode != 0x7F) {
        str += char(nCode);
    } else {
        return;  // control characters type nothing
    }
    ReplaceSel(str);
}

void CEditText::Backspace()
{
    // With nothing selected the character before the caret is taken as the selection; at position
    // 0 the range stays empty and the text unchanged.
    if (m_nSelStart == m_nSelEnd)
        m_nSelStart = PreviousBoundary(m_nSelStart);
    ReplaceSel("");
}

void CEditText::Delete()
{
    if (m_nSelStart == m_nSelEnd)
        m_nSelEnd = NextBoundary(m_nSelEnd);
    ReplaceSel("");
}

void CEditText::CaretLeft()
{
    int n = m_nSelStart == m_nSelEnd ? PreviousBoundary(m_nSelStart) : m_nSelStart;
    m_nSelStart = m_nSelEnd = n;
}

void CEditText::CaretRight()
{
    int n = m_nSelStart == m_nSelEnd ? NextBoundary(m_nSelEnd) : m_nSelEnd;
    m_nSelStart = m_nSelEnd = n;
}
