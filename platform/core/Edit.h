#pragma once
// Single-line edit boxes. Texts, limits and cuts count GBK bytes; a double-byte character is
// never split. The user's edits (typing, the editing keys, the clipboard, undo, dropped text) go
// through the box's rules and tell the parent EN_UPDATE and EN_CHANGE, as a native edit box does.
#include "platform/core/EditText.h"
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
    BOOL CanUndo() const { return m_edit.CanUndo(); }
    // The text with its anchor and caret, as the screen shows them.
    const CEditText& GetEditText() const { return m_edit; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL TakesFocusOnClick() const override { return TRUE; }
    int OnCreate() override;
    void DoSetText(const std::string& text) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void TakeStateFrom(CWnd& other) override;

private:
    // Tells the screen and the parent what a user's edit did.
    void Edited(UINT result);
    void ApplyRules();

    UINT m_nLimit = 0;
    CEditText m_edit;
};

// Keeps text the user gave an edit box at once (a drop) for the WM_INPUT_TEXT message that
// carries the returned id: the box puts it in place of its selection under its rules.
WPARAM KeepInputText(const std::string& text);
// The text of a WM_INPUT_TEXT message, once.
std::string TakeInputText(WPARAM id);
