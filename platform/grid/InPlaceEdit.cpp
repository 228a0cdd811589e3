#include "platform/grid/InPlaceEdit.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Edit.h"
#include "platform/core/MessageBox.h"
#include "platform/grid/GridCtrl.h"

namespace {

// Space between the box's edge and its text.
constexpr int kTextMargin = 4;

} // namespace

CInPlaceEdit::CInPlaceEdit(CGridCtrl* pGrid, int nRow, int nCol, const std::string& strInitText, UINT nFirstChar,
                           BOOL bTyped)
    : m_pGrid(pGrid), m_nRow(nRow), m_nCol(nCol), m_strInitText(strInitText), m_nFirstChar(nFirstChar), m_bTyped(bTyped),
      m_bExitOnArrows(bTyped || nFirstChar != VK_LBUTTON)
{
}

CInPlaceEdit::~CInPlaceEdit()
{
    DestroyWindow();
}

BOOL CInPlaceEdit::Create(const CRect& rect, DWORD dwStyle, UINT nID)
{
    m_rcCell = rect;
    m_lfFont = m_pGrid->GetGridFont();
    m_edit.SetText(m_strInitText);
    if (!CreateEx(m_pGrid, nID, m_strInitText, dwStyle | WS_CHILD | WS_VISIBLE, rect))
        return FALSE;
    m_bOpen = TRUE;
    HWND hSelf = m_hWnd;
    m_pGrid->OnEditorOpened(this);
    if (!IsWindow(hSelf))
        return TRUE;
    SetFocus();
    if (!IsWindow(hSelf))
        return TRUE;

    if (!m_bTyped) {
        // A click or Enter leaves the caret at the end; a key that moved here selects everything.
        if (m_nFirstChar == VK_LBUTTON || m_nFirstChar == VK_RETURN)
            m_edit.CaretEnd();
        else
            m_edit.SetSel(0, -1);
    } else {
        switch (m_nFirstChar) {
        case VK_RETURN:
            m_edit.CaretEnd();
            break;
        case VK_BACK:
            m_edit.CaretEnd();
            PostMessage(WM_CHAR, VK_BACK);
            break;
        case VK_TAB:
        case VK_SPACE:
            m_edit.SetSel(0, -1);
            break;
        default:
            // Typing replaces the text; a character from 128 up goes as one input-method character
            // so that both bytes of a double-byte character arrive together.
            m_edit.SetSel(0, -1);
            PostMessage(m_nFirstChar >= 0x80 ? UINT(WM_IME_CHAR) : UINT(WM_CHAR), m_nFirstChar);
            break;
        }
    }
    Notify(WndChange::Selection);
    FitToText();
    return TRUE;
}

void CInPlaceEdit::GetSel(int& nStart, int& nEnd) const
{
    nStart = m_edit.GetSelStart();
    nEnd = m_edit.GetSelEnd();
}

void CInPlaceEdit::SetSel(int nStart, int nEnd)
{
    m_edit.SetSel(nStart, nEnd);
    Notify(WndChange::Selection);
}

int CInPlaceEdit::GetTextWidth() const
{
    LONG nCharWidth = m_lfFont.lfWidth > 0 ? m_lfFont.lfWidth : std::max<LONG>(1, std::labs(m_lfFont.lfHeight) / 2);
    return int(m_edit.GetText().size()) * int(nCharWidth) + 2 * kTextMargin;
}

// Widens the box to its text, never narrower than the cell nor wider than the grid allows.
void CInPlaceEdit::FitToText()
{
    if (!m_hWnd)
        return;
    CRect rcGrid;
    m_pGrid->GetClientRect(&rcGrid);
    int nWidth = std::max(m_rcCell.Width(), GetTextWidth());
    int nRoom = rcGrid.right - m_rcCell.left;
    if (nWidth > nRoom)
        nWidth = std::max(m_rcCell.Width(), nRoom);
    CRect rc(m_rcCell.left, m_rcCell.top, m_rcCell.left + nWidth, m_rcCell.bottom);
    if (!(rc == m_rect))
        MoveWindow(rc);
}

void CInPlaceEdit::DoSetText(const std::string& text)
{
    m_edit.SetText(text);
    TextChanged();
}

void CInPlaceEdit::TextChanged()
{
    Notify(WndChange::Text);
    Notify(WndChange::Selection);
    FitToText();
}

void CInPlaceEdit::Type(UINT nCode)
{
    Edited(m_edit.TypeChar(nCode));
}

void CInPlaceEdit::Edited(UINT result)
{
    if (result & CEditText::kChanged)
        TextChanged();
    else if (result & CEditText::kMoved)
        Notify(WndChange::Selection);
    if (result & (CEditText::kRefused | CEditText::kFull))
        MessageBeep(MB_OK);
}

LRESULT CInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keeps the object alive while one of its handlers runs.
    ++m_nBusy;
    LRESULT result = 0;
    if (message == WM_IME_CHAR) {
        if (!m_bEnded)
            Type(UINT(wParam));
    } else if (message == EM_SETSEL) {
        // As an edit box: -1 as the end means the end of the text.
        SetSel(int(wParam), int(lParam));
    } else if (message == WM_CUT || message == WM_COPY || message == WM_PASTE || message == WM_CLEAR ||
               message == WM_UNDO || message == EM_UNDO) {
        if (!m_bEnded)
            Edited(m_edit.Command(message));
    } else if (message == WM_INPUT_TEXT) {
        std::string text = TakeInputText(wParam);
        if (!m_bEnded)
            Edited(m_edit.Insert(text));
    } else if (message == WM_RBUTTONDOWN) {
        // Its edit menu; the editor has the focus while it is open.
    } else {
        result = CWnd::WindowProc(message, wParam, lParam);
    }
    --m_nBusy;
    return result;
}

void CInPlaceEdit::LeaveWith(UINT nChar)
{
    m_nLastChar = nChar;
    m_pGrid->SetFocus();
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_bEnded)
        return;
    const BOOL bCtrl = GetKeyState(VK_CONTROL) < 0;
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
        if (m_bExitOnArrows || bCtrl) {
            LeaveWith(nChar);
            return;
        }
        break;
    default:
        break;
    }
    Edited(m_edit.KeyDown(nChar, GetKeyState(VK_SHIFT) < 0, bCtrl));
}

void CInPlaceEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (m_bEnded)
        return;
    switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
        LeaveWith(nChar);
        return;
    case VK_ESCAPE:
        SetWindowText(m_strInitText);
        LeaveWith(nChar);
        return;
    case VK_BACK:
        Edited(m_edit.Backspace());
        return;
    default:
        Type(nChar);
        return;
    }
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // A box shown while the edit ends may take the focus again: the edit still ends only once.
    if (m_bEnding || m_bEnded)
        return;
    EndEdit();
    Close();
}

void CInPlaceEdit::EndEdit()
{
    m_bEnding = TRUE;
    HWND hSelf = m_hWnd;
    std::string str = m_edit.GetText();
    m_pGrid->OnEndInPlaceEdit(this, m_nRow, m_nCol, str, m_nLastChar);
    m_bEnding = FALSE;
    m_bEnded = TRUE;
    if (IsWindow(hSelf))
        PostMessage(WM_CLOSE);
}

// The editor's part in the grid's editing is over.
void CInPlaceEdit::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    m_pGrid->OnEditorClosed(this);
}

void CInPlaceEdit::OnDestroy()
{
    // Gone with its grid before it lost the focus: the edit is dropped.
    m_bEnded = TRUE;
    Close();
    m_pGrid->OnEditorDestroyed(this);
}
