/*
 * Edits a GBK byte string with an anchor and a caret, both kept as byte offsets. A user's edit is
 * checked against m_rules and then goes through Edit, which saves the undo state before ReplaceSel
 * changes the text. The returned flags tell the caller what happened, since nothing here draws or
 * notifies. KeyDown and Command lead keys and messages to the same operations. A second byte can
 * look like a lead byte, so boundaries are found by walking from the start of the text.
 */
#include "platform/core/EditText.h"

#include <algorithm>

#include "platform/core/Clipboard.h"
#include "platform/core/Messages.h"

namespace {

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

// Words for Ctrl with the arrows: runs of letters, digits and double-byte characters, runs of
// other signs, and the spaces after them.
int ClassOf(unsigned char c)
{
    if (c == ' ' || c == '\t')
        return 0;
    if (c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return 1;
    return 2;
}

bool IsDigits(const std::string& str)
{
    return std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void CEditText::SetText(const std::string& str)
{
    m_strText = str;
    m_nAnchor = m_nCaret = int(m_strText.size());
    m_nLeadByte = 0;
    m_bCanUndo = FALSE;
    m_bTyping = FALSE;
}

std::string CEditText::GetSelText() const
{
    return m_strText.substr(std::size_t(GetSelStart()), std::size_t(GetSelEnd() - GetSelStart()));
}

// The character boundary at or before nPos.
int CEditText::Boundary(int nPos) const
{
    int n = int(m_strText.size());
    nPos = std::clamp(nPos, 0, n);
    int i = 0;
    while (i < nPos) {
        // A lead byte with nothing after it counts as one byte. In the bytes B0 A1 41, position 1
        // gives 0, 2 gives 2 and 3 gives 3.
        int step = (IsLeadByte(static_cast<unsigned char>(m_strText[std::size_t(i)])) && i + 1 < n) ? 2 : 1;
        if (i + step > nPos)
            break;
        i += step;
    }
    return i;
}

int CEditText::PreviousBoundary(int nPos) const
{
    // One byte back from a boundary lies in the character before it, and Boundary rounds that down
    // to its start. After B0 A1, position 2 asks for Boundary(1) and gets 0.
    return nPos <= 0 ? 0 : Boundary(nPos - 1);
}

int CEditText::NextBoundary(int nPos) const
{
    int n = int(m_strText.size());
    if (nPos >= n)
        return n;
    // nPos must already be a boundary, as the byte there is read as the first of a character.
    int step = (IsLeadByte(static_cast<unsigned char>(m_strText[std::size_t(nPos)])) && nPos + 1 < n) ? 2 : 1;
    return nPos + step;
}

int CEditText::WordRight(int nPos) const
{
    int n = int(m_strText.size());
    auto classAt = [&](int i) { return ClassOf(static_cast<unsigned char>(m_strText[std::size_t(i)])); };
    // Skips the run at nPos, then the spaces after it. In "ab, cd", 0 leads to 2 (the comma) and 2
    // leads to 4 (the c). Stepping by whole characters keeps a second byte in the letter range
    // from being classed on its own.
    if (nPos < n) {
        int c = classAt(nPos);
        while (c != 0 && nPos < n && classAt(nPos) == c)
            nPos = NextBoundary(nPos);
    }
    while (nPos < n && classAt(nPos) == 0)
        nPos = NextBoundary(nPos);
    return nPos;
}

int CEditText::WordLeft(int nPos) const
{
    auto classBefore = [&](int i) { return ClassOf(static_cast<unsigned char>(m_strText[std::size_t(PreviousBoundary(i))])); };
    // The mirror of WordRight: spaces first, then the run before them. In "ab, cd", 6 leads to 4
    // and 4 leads to 2.
    while (nPos > 0 && classBefore(nPos) == 0)
        nPos = PreviousBoundary(nPos);
    if (nPos > 0) {
        int c = classBefore(nPos);
        while (nPos > 0 && classBefore(nPos) == c)
            nPos = PreviousBoundary(nPos);
    }
    return nPos;
}

void CEditText::SetSel(int nStart, int nEnd)
{
    int n = int(m_strText.size());
    // A negative start wins over whatever nEnd holds.
    if (nStart < 0)
        nStart = nEnd = n;
    if (nEnd < 0)
        nEnd = n;
    m_nAnchor = Boundary(nStart);
    m_nCaret = Boundary(nEnd);
    m_nLeadByte = 0;
    m_bTyping = FALSE;
}

void CEditText::ReplaceSel(const std::string& str)
{
    int nStart = GetSelStart();
    m_strText.replace(std::size_t(nStart), std::size_t(GetSelEnd() - nStart), str);
    m_nAnchor = m_nCaret = nStart + int(str.size());
}

void CEditText::Edit(const std::string& str, BOOL bTyping)
{
    // Only the first character of a typing run saves the state, so typing "abc" is undone in one
    // step. Moving the caret clears m_bTyping, and typing at the new place then begins a step of
    // its own.
    if (!(bTyping && m_bTyping)) {
        m_strUndoText = m_strText;
        m_nUndoAnchor = m_nAnchor;
        m_nUndoCaret = m_nCaret;
        m_bCanUndo = TRUE;
    }
    ReplaceSel(str);
    m_bTyping = bTyping;
}

UINT CEditText::TypeChar(unsigned nCode)
{
    std::string str;
    if (nCode > 0xFF) {
        m_nLeadByte = 0;
        str += char((nCode >> 8) & 0xFF);
        str += char(nCode & 0xFF);
    } else if (m_nLeadByte) {
        str += char(m_nLeadByte);
        str += char(nCode);
        m_nLeadByte = 0;
    } else if (IsLeadByte(static_cast<unsigned char>(nCode))) {
        // Refused at the first byte, so no half character is left waiting in a box that cannot
        // take it.
        if (m_rules.bReadOnly || m_rules.bNumber)
            return kRefused;
        // Nothing changes yet. After 0xB0 the text is the same; a following 0xA1 puts in both
        // bytes as one edit.
        m_nLeadByte = int(nCode);
        return 0;
    } else if (nCode >= 0x20 && nCode != 0x7F) {
        str += char(nCode);
    } else {
        return 0;  // control characters type nothing
    }
    if (m_rules.bReadOnly || (m_rules.bNumber && !IsDigits(str)))
        return kRefused;
    // The selected bytes will go, so they do not count. With 10 bytes, 3 of them selected, and a
    // limit of 8, one more byte makes 8 and fits, while a double-byte character makes 9 and is
    // kept out whole.
    std::size_t after = m_strText.size() - std::size_t(GetSelEnd() - GetSelStart()) + str.size();
    if (m_rules.nLimit && after > m_rules.nLimit)
        return kFull;
    Edit(str, TRUE);
    return kChanged | kMoved;
}

UINT CEditText::Insert(const std::string& strIn)
{
    if (m_rules.bReadOnly)
        return kRefused;
    std::string str = strIn.substr(0, strIn.find_first_of("\r\n"));
    // Checked before the cut to the limit: "12a" is refused even where only "12" would have
    // fitted.
    if (m_rules.bNumber && !IsDigits(str))
        return kRefused;
    UINT result = 0;
    if (m_rules.nLimit) {
        std::size_t kept = m_strText.size() - std::size_t(GetSelEnd() - GetSelStart());
        // SetText ignores the limit, so the text may already be longer than it. Without the test
        // the unsigned subtraction would wrap to a huge room.
        std::size_t room = kept >= m_rules.nLimit ? 0 : m_rules.nLimit - kept;
        if (str.size() > room) {
            // Cut on a character boundary.
            std::size_t cut = 0;
            // Counts whole characters only. With room for 3 bytes, B0 A1 B0 A1 is cut to 2.
            for (std::size_t i = 0; i < room;) {
                std::size_t step = (IsLeadByte(static_cast<unsigned char>(str[i])) && i + 1 < str.size()) ? 2 : 1;
                if (i + step > room)
                    break;
                i += step;
                cut = i;
            }
            str.resize(cut);
            result |= kFull;
            if (str.empty())
                return result;
        }
    }
    // A lone lead byte at the end is no character.
    for (std::size_t i = 0; i < str.size();) {
        bool lead = IsLeadByte(static_cast<unsigned char>(str[i]));
        if (lead && i + 1 == str.size()) {
            str.resize(i);
            break;
        }
        i += lead ? 2 : 1;
    }
    // With nothing to put in and nothing to replace, returning here keeps the earlier undo step.
    // An empty text still replaces a selection.
    if (str.empty() && GetSelStart() == GetSelEnd())
        return result;
    Edit(str, FALSE);
    return result | kChanged | kMoved;
}

UINT CEditText::Backspace()
{
    if (m_rules.bReadOnly)
        return kRefused;
    if (GetSelStart() == GetSelEnd()) {
        if (m_nCaret == 0)
            return 0;
        // Selects the character before the caret so that Edit removes it. The undo state is saved
        // after this, so undoing brings the character back selected.
        m_nAnchor = PreviousBoundary(m_nCaret);
    }
    Edit("", FALSE);
    return kChanged | kMoved;
}

UINT CEditText::Delete()
{
    if (m_rules.bReadOnly)
        return kRefused;
    if (GetSelStart() == GetSelEnd()) {
        if (m_nCaret >= int(m_strText.size()))
            return 0;
        m_nAnchor = NextBoundary(m_nCaret);
    }
    Edit("", FALSE);
    return kChanged | kMoved;
}

UINT CEditText::Clear()
{
    if (GetSelStart() == GetSelEnd())
        return 0;
    if (m_rules.bReadOnly)
        return kRefused;
    Edit("", FALSE);
    return kChanged | kMoved;
}

UINT CEditText::Undo()
{
    if (!m_bCanUndo || m_rules.bReadOnly)
        return 0;
    // Swapping keeps the undone state as the next undo step, which is why m_bCanUndo stays set.
    std::swap(m_strText, m_strUndoText);
    std::swap(m_nAnchor, m_nUndoAnchor);
    std::swap(m_nCaret, m_nUndoCaret);
    m_bTyping = FALSE;
    return kChanged | kMoved;
}

UINT CEditText::Copy() const
{
    if (GetSelStart() == GetSelEnd())
        return 0;
    SetClipboardText(GetSelText());
    // Neither text nor selection changed, so there are no flags to report.
    return 0;
}

UINT CEditText::Cut()
{
    if (GetSelStart() == GetSelEnd())
        return 0;
    // Tested before Copy, so a refused cut leaves the clipboard as it was.
    if (m_rules.bReadOnly)
        return kRefused;
    Copy();
    return Clear();
}

UINT CEditText::Paste()
{
    std::string str;
    // An empty clipboard pastes nothing; a text the box's code page cannot hold is refused.
    if (!GetClipboardText(str))
        return ClipboardHasText() ? UINT(kRefused) : 0u;
    return Insert(str);
}

UINT CEditText::SelectAll()
{
    int n = int(m_strText.size());
    // A selection of the whole text made backwards does not match: it is turned round and reported
    // as a move.
    if (m_nAnchor == 0 && m_nCaret == n)
        return 0;
    SetSel(0, -1);
    return kMoved;
}

UINT CEditText::MoveTo(int nPos, BOOL bExtend)
{
    int nAnchor = bExtend ? m_nAnchor : nPos;
    // A move to the same place also leaves the typing run open, so pressing End at the end of the
    // text does not split the undo step. nPos is not checked here; callers pass a boundary.
    if (nAnchor == m_nAnchor && nPos == m_nCaret)
        return 0;
    m_nAnchor = nAnchor;
    m_nCaret = nPos;
    m_nLeadByte = 0;
    m_bTyping = FALSE;
    return kMoved;
}

UINT CEditText::Move(int nStep, BOOL bWord, BOOL bExtend)
{
    // Without Shift, an arrow on a selection goes to its end on that side.
    if (!bExtend && !bWord && GetSelStart() != GetSelEnd())
        return MoveTo(nStep < 0 ? GetSelStart() : GetSelEnd(), FALSE);
    int nPos = nStep < 0 ? (bWord ? WordLeft(m_nCaret) : PreviousBoundary(m_nCaret))
                         : (bWord ? WordRight(m_nCaret) : NextBoundary(m_nCaret));
    return MoveTo(nPos, bExtend);
}

UINT CEditText::KeyDown(UINT nKey, BOOL bShift, BOOL bCtrl)
{
    UINT result = KeyAction(nKey, bShift, bCtrl);
    // kNotMine has all bits set, so it must be sorted out before flags are added. A key that is
    // the box's but did nothing gives kHandled alone.
    return result == kNotMine ? 0 : result | kHandled;
}

UINT CEditText::KeyAction(UINT nKey, BOOL bShift, BOOL bCtrl)
{
    switch (nKey) {
    case VK_LEFT:
        return Move(-1, bCtrl, bShift);
    case VK_RIGHT:
        return Move(1, bCtrl, bShift);
    case VK_HOME:
        return MoveTo(0, bShift);
    case VK_END:
        return MoveTo(int(m_strText.size()), bShift);
    case VK_DELETE:
        return bShift ? Cut() : Delete();
    case VK_INSERT:
        if (bCtrl && !bShift)
            return Copy();
        if (bShift && !bCtrl)
            return Paste();
        return kNotMine;
    default:
        break;
    }
    // The letters below count only with Ctrl and without Shift.
    if (!bCtrl || bShift)
        return kNotMine;
    switch (nKey) {
    case 'A':
        return SelectAll();
    case 'C':
        return Copy();
    case 'X':
        return Cut();
    case 'V':
        return Paste();
    case 'Z':
        return Undo();
    default:
        return kNotMine;
    }
}

UINT CEditText::Command(UINT message)
{
    switch (message) {
    case WM_CUT:
        return Cut();
    case WM_COPY:
        return Copy();
    case WM_PASTE:
        return Paste();
    case WM_CLEAR:
        return Clear();
    case WM_UNDO:
    case EM_UNDO:
        return Undo();
    default:
        return 0;
    }
}
