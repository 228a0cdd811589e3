#pragma once
// The text of a one-line edit box with its caret and selection, edited the way a desktop's edit
// box is: typing, the editing keys, the clipboard and one step of undo, under the box's rules
// (a limit in bytes, digits only, read-only). Every edit box and the grid's cell editor use it.
// Texts are GBK: a lead byte 0x81..0xFE and the byte after it form one character and are never split.
#include <string>

#include "platform/core/Types.h"

class CEditText {
public:
    struct Rules {
        UINT nLimit = 0;  // bytes; 0: none
        BOOL bNumber = FALSE;
        BOOL bReadOnly = FALSE;
    };
    // What a user's edit did, as flags.
    enum : UINT {
        kMoved = 0x1,    // the caret or the selection moved
        kChanged = 0x2,  // the text changed
        kFull = 0x4,     // the limit kept (part of) it out
        kRefused = 0x8,  // a rule refused it
        kHandled = 0x10, // KeyDown: the key is one of the box's
    };

    void SetRules(const Rules& rules) { m_rules = rules; }
    const Rules& GetRules() const { return m_rules; }

    const std::string& GetText() const { return m_strText; }
    // Replaces the text; the caret goes to the end and the undo step is forgotten.
    void SetText(const std::string& str);
    int GetSelStart() const { return m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret; }
    int GetSelEnd() const { return m_nAnchor < m_nCaret ? m_nCaret : m_nAnchor; }
    int GetAnchor() const { return m_nAnchor; }
    int GetCaret() const { return m_nCaret; }
    std::string GetSelText() const;
    // From nStart (the anchor) to nEnd (the caret); nStart -1 means no selection with the caret
    // at the end, nEnd -1 the end of the text. Both are moved onto character boundaries.
    void SetSel(int nStart, int nEnd);
    // Replaces the selection whatever the rules (the program's own change).
    void ReplaceSel(const std::string& str);

    // The user's edits, under the rules. One typed byte (a lead byte waits for the byte after it)
    // or, with a code above 0xFF, a double-byte character (lead byte in the high byte).
    UINT TypeChar(unsigned nCode);
    // Pasted or dropped text: cut at its first line break and to the limit, as typing would.
    UINT Insert(const std::string& str);
    UINT Backspace();
    UINT Delete();
    UINT Clear();  // the selection goes
    UINT Undo();   // a second undo takes the first back
    BOOL CanUndo() const { return m_bCanUndo; }
    UINT Copy() const;
    UINT Cut();
    UINT Paste();
    UINT SelectAll();
    // The editing keys of a desktop's edit box (arrows by character or, with Ctrl, by word, Home,
    // End, Shift extending the selection; Delete; Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z and the
    // Insert/Delete forms of the clipboard), with kHandled; 0 for a key that is not one of them.
    UINT KeyDown(UINT nKey, BOOL bShift, BOOL bCtrl);
    // WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO / EM_UNDO; 0 for any other message.
    UINT Command(UINT message);

    void CaretLeft() { Move(-1, FALSE, FALSE); }
    void CaretRight() { Move(1, FALSE, FALSE); }
    void CaretHome() { SetSel(0, 0); }
    void CaretEnd() { SetSel(-1, -1); }

private:
    int PreviousBoundary(int nPos) const;
    int NextBoundary(int nPos) const;
    int Boundary(int nPos) const;
    int WordLeft(int nPos) const;
    int WordRight(int nPos) const;
    UINT Move(int nStep, BOOL bWord, BOOL bExtend);
    UINT MoveTo(int nPos, BOOL bExtend);
    static constexpr UINT kNotMine = ~0u;
    UINT KeyAction(UINT nKey, BOOL bShift, BOOL bCtrl);
    // Replaces the selection by a user's edit, keeping the undo step.
    void Edit(const std::string& str, BOOL bTyping);

    Rules m_rules;
    std::string m_strText;
    int m_nAnchor = 0;
    int m_nCaret = 0;
    int m_nLeadByte = 0;  // first byte of a double-byte character being typed
    std::string m_strUndoText;
    int m_nUndoAnchor = 0;
    int m_nUndoCaret = 0;
    BOOL m_bCanUndo = FALSE;
    BOOL m_bTyping = FALSE;  // the last edit was typing: more typing joins its undo step
};
