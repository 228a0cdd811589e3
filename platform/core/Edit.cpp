/*
 * Joins the window side of an edit box to its CEditText, which does the editing. Keys, characters
 * and edit messages first call ApplyRules, then run an operation on m_edit, and Edited turns the
 * returned flags into a stored text, parent notices and a beep. The text lives both in m_strText
 * and in m_edit, and the two must agree after each change. KeepInputText and TakeInputText hold
 * texts that a message can name only by id.
 */
#include "platform/core/Edit.h"

#include <map>

#include "platform/core/MessageBox.h"

namespace {
std::map<WPARAM, std::string>& InputTexts()
{
    static std::map<WPARAM, std::string> texts;
    return texts;
}
}  // namespace

WPARAM KeepInputText(const std::string& text)
{
    static WPARAM nNext = 0;
    WPARAM id = ++nNext;
    InputTexts()[id] = text;
    return id;
}

std::string TakeInputText(WPARAM id)
{
    std::map<WPARAM, std::string>& texts = InputTexts();
    std::string text;
    if (auto it = texts.find(id); it != texts.end())
        text = std::move(it->second);
    // Texts posted for windows that went away before taking them go too.
    texts.erase(texts.begin(), texts.upper_bound(id));
    return text;
}

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, "", style | WS_CHILD, rect);
}

// Brings m_edit in line with the window before an edit. The limit and the read-only style are kept
// outside m_edit, so a change to them takes effect here. The text is loaded only when it differs,
// because SetText moves the caret and forgets the undo step.
void CEdit::ApplyRules()
{
    // A text given at creation reaches the window alone.
    if (m_edit.GetText() != m_strText) {
        m_edit.SetText(m_strText);
        m_edit.SetSel(0, 0);
    }
    m_edit.SetRules(CEditText::Rules{m_nLimit, (m_dwStyle & ES_NUMBER) != 0, IsReadOnly()});
}

int CEdit::OnCreate()
{
    ApplyRules();
    return CWnd::OnCreate();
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
    ApplyRules();
    m_edit.SetSel(nStart, nEnd);
    Notify(WndChange::Selection);
}

void CEdit::GetSel(int& nStart, int& nEnd) const
{
    nStart = m_edit.GetSelStart();
    nEnd = m_edit.GetSelEnd();
}

void CEdit::ReplaceSel(const std::string& text)
{
    ApplyRules();
    m_edit.ReplaceSel(text);
    // The base version just stores the text. The override in this class would load it into m_edit
    // again and lose the caret.
    CWnd::DoSetText(m_edit.GetText());
    Notify(WndChange::Selection);
    NotifyParent(EN_CHANGE);
}

void CEdit::DoSetText(const std::string& text)
{
    // The same text again changes nothing: the caret, the selection and undo stay as the user left
    // them (a poll rewrites its values every step), and no change is reported.
    if (text == m_strText && text == m_edit.GetText())
        return;
    m_edit.SetText(text);
    m_edit.SetSel(0, 0);
    CWnd::DoSetText(text);
    Notify(WndChange::Selection);
    // As with Win32, a single-line edit reports a change of its text however it was made.
    if (!(m_dwStyle & ES_MULTILINE))
        NotifyParent(EN_CHANGE);
}

// The new text is stored before the parent is told, so a handler of EN_CHANGE reads the new one.
// Flags can come together: a paste cut to the limit sends EN_UPDATE, EN_CHANGE and EN_MAXTEXT,
// then beeps. kHandled alone causes nothing.
void CEdit::Edited(UINT result)
{
    if (result & CEditText::kChanged) {
        CWnd::DoSetText(m_edit.GetText());
        Notify(WndChange::Selection);
        NotifyParent(EN_UPDATE);
        NotifyParent(EN_CHANGE);
    } else if (result & CEditText::kMoved) {
        Notify(WndChange::Selection);
    }
    if (result & CEditText::kFull)
        NotifyParent(EN_MAXTEXT);
    if (result & (CEditText::kRefused | CEditText::kFull))
        MessageBeep(MB_OK);
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_SETSEL:
        SetSel(int(wParam), int(lParam));
        return 0;
    case EM_GETSEL:
        return LRESULT(MAKELPARAM(unsigned(m_edit.GetSelStart()), unsigned(m_edit.GetSelEnd())));
    case EM_REPLACESEL:
        ReplaceSel(lParam ? std::string(reinterpret_cast<const char*>(lParam)) : std::string());
        return 0;
    case EM_LIMITTEXT:
        SetLimitText(UINT(wParam));
        return 0;
    case EM_SETREADONLY:
        return SetReadOnly(BOOL(wParam));
    case EM_CANUNDO:
        return CanUndo();
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        ApplyRules();
        Edited(m_edit.Command(message));
        return message == WM_UNDO || message == EM_UNDO;
    case WM_INPUT_TEXT: {
        // Taken out of the store even if the rules then refuse it, so no entry stays behind.
        std::string text = TakeInputText(wParam);
        ApplyRules();
        Edited(m_edit.Insert(text));
        return 0;
    }
    case WM_RBUTTONDOWN:
        // The edit menu works on the box it came up for.
        if (GetFocus() != this)
            SetFocus();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    ApplyRules();
    Edited(m_edit.KeyDown(nChar, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0));
}

void CEdit::OnChar(UINT nChar, UINT, UINT)
{
    ApplyRules();
    // Handled before TypeChar, which ignores control characters.
    if (nChar == VK_BACK) {
        Edited(m_edit.Backspace());
        return;
    }
    // A double-byte character is typed as two messages of one byte each, which TypeChar joins.
    if (nChar > 0xFF)
        return;
    Edited(m_edit.TypeChar(nChar));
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
        // The copy brings the caret, the selection and the undo step along with the text.
        m_edit = p->m_edit;
    }
}
