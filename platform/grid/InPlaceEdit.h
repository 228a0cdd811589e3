#pragma once
// The edit box a grid opens over one cell. It lives from the opening gesture until it loses the
// focus; then it hands its text to the grid once and closes itself.
#include <string>

#include "platform/core/Wnd.h"
#include "platform/core/EditText.h"
#include "platform/core/LogFont.h"

class CGridCtrl;

// The opening gesture of a mouse click, in place of a key.
enum : UINT { VK_LBUTTON = 0x01 };
// A whole character from the input method: a double-byte character has its lead byte in the high byte.
enum : UINT { WM_IME_CHAR = 0x0286 };

class CInPlaceEdit : public CWnd {
public:
    // nFirstChar: VK_LBUTTON when a click opened the editor, else the key (bTyped FALSE) or the
    // typed character (bTyped TRUE) that did.
    CInPlaceEdit(CGridCtrl* pGrid, int nRow, int nCol, const std::string& strInitText, UINT nFirstChar,
                 BOOL bTyped = FALSE);
    ~CInPlaceEdit() override;

    // Creates the box over rect (grid client coordinates), gives it the focus, places the caret
    // and replays the opening character. FALSE when the window could not be created.
    BOOL Create(const CRect& rect, DWORD dwStyle, UINT nID);
    const char* GetClassName() const override { return "InPlaceEdit"; }

    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nCol; }
    const std::string& GetInitText() const { return m_strInitText; }
    UINT GetFirstChar() const { return m_nFirstChar; }
    BOOL IsOpenedByTyping() const { return m_bTyped; }
    // The key that ended the edit (0 for a plain loss of focus).
    UINT GetLastChar() const { return m_nLastChar; }
    void GetSel(int& nStart, int& nEnd) const;
    // The text with its anchor and caret, as the screen shows them.
    const CEditText& GetEditText() const { return m_edit; }
    void SetSel(int nStart, int nEnd);
    const LOGFONT& GetFont() const { return m_lfFont; }
    // Open: created and its end not yet handled.
    BOOL IsOpen() const { return m_bOpen; }
    // The width the text needs, margins included.
    int GetTextWidth() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnDestroy() override;
    BOOL TakesFocusOnClick() const override { return TRUE; }
    void DoSetText(const std::string& text) override;
    std::string DoGetText() const override { return m_edit.GetText(); }

private:
    void EndEdit();
    void Close();
    void Type(UINT nCode);
    void Edited(UINT result);
    void TextChanged();
    void FitToText();
    // Ends the edit with nChar by handing the focus back to the grid.
    void LeaveWith(UINT nChar);

    CGridCtrl* m_pGrid;
    int m_nRow;
    int m_nCol;
    std::string m_strInitText;
    UINT m_nFirstChar;
    BOOL m_bTyped;
    UINT m_nLastChar = 0;
    // Arrows and page keys end the edit when a key opened it.
    BOOL m_bExitOnArrows;
    CEditText m_edit;
    LOGFONT m_lfFont;
    CRect m_rcCell;
    BOOL m_bOpen = FALSE;
    BOOL m_bEnding = FALSE;
    BOOL m_bEnded = FALSE;
    int m_nBusy = 0;

    friend class CGridCtrl;
};
