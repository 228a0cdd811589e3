#pragma once
// The text of a one-line edit box with its caret and selection, edited the way typing does.
// Texts are GBK: a lead byte 0x81..0xFE and the byte after it form one character and are never split.
#include <string>

class CEditText {
public:
    const std::string& GetText() const { return m_strText; }
    // Replaces the text; the caret goes to the end.
    void SetText(const std::string& str);
    int GetSelStart() const { return m_nSelStart; }
    int GetSelEnd() const { return m_nSelEnd; }
    // nEnd -1 means the end of the text; both ends are moved onto character boundaries.
    void SetSel(int nStart, int nEnd);
    void ReplaceSel(const std::string& str);
    // One typed byte or, with a code above 0xFF, a double-byte character (lead byte in the high byte).
    void TypeChar(unsigned nCode);
    void Backspace();
    void Delete();
    void CaretLeft();
    void CaretRight();
    void CaretHome() { SetSel(0, 0); }
    void CaretEnd() { SetSel(-1, -1); }

private:
    int PreviousBoundary(int nPos) const;
    int NextBoundary(int nPos) const;
    int Boundary(int nPos) const;

    std::string m_strText;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
};
