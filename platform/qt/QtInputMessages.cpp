// The layer's input messages made of what Qt delivers: clicks and pointer moves (by the mirrors),
// keys as virtual keys and typed characters as GBK bytes, each stamped with when the user gave it.
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "platform/core/MessageBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/grid/InPlaceEdit.h"
#include "platform/qt/QtGrid.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"

DWORD CQtScreen::KeyStateOf(Qt::KeyboardModifiers modifiers)
{
    DWORD keys = 0;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

void CQtScreen::PostInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD keyState)
{
    ++m_nInputs;
    ++m_nInputMessages;
    if (keyState == ~0u)
        keyState = KeyStateOf(QGuiApplication::keyboardModifiers());
    // Input held during a wait was given when it came, not when the wait ended.
    PostInputMessage(MSG{hWnd, message, wParam, lParam, keyState, m_pOrder->InputTime(), m_pOrder->InputOrder()});
}

namespace {
constexpr UINT VK_PROCESSKEY = 0xE5;

UINT VirtualKeyOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return UINT('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return UINT(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        return VK_PROCESSKEY;  // a key whose text arrives as characters
    }
}

// Typed characters, byte by byte; the grid and its cell editor take a double-byte character
// whole, as one input-method character.
void PostChars(CQtScreen& screen, CWnd* pTarget, const std::string& gbk, DWORD keys)
{
    BOOL whole = TakesWholeCharacters(pTarget);
    for (size_t i = 0; i < gbk.size(); ++i) {
        auto lead = static_cast<unsigned char>(gbk[i]);
        if (whole && lead >= 0x81 && lead <= 0xFE && i + 1 < gbk.size()) {
            auto trail = static_cast<unsigned char>(gbk[++i]);
            screen.PostInput(pTarget->GetSafeHwnd(), WM_IME_CHAR, WPARAM((lead << 8) | trail), 0, keys);
        } else {
            screen.PostInput(pTarget->GetSafeHwnd(), WM_CHAR, WPARAM(lead), 0, keys);
        }
    }
}

// The character the layer's TranslateMessage makes of a key, or 0.
UINT TranslatedChar(UINT vk, DWORD keyState)
{
    if (keyState & MK_CONTROL)
        return 0;
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= 'A' && vk <= 'Z')
        return (keyState & MK_SHIFT) ? vk : vk - 'A' + 'a';
    return 0;
}
}  // namespace

void CQtScreen::PostKey(CWnd* pWnd, const QKeyEvent* pEvent, BOOL bDown)
{
    CWnd* pTarget = CWnd::GetFocus() ? CWnd::GetFocus() : pWnd;
    if (!pTarget || (pEvent->modifiers() & Qt::AltModifier))
        return;
    DWORD keys = KeyStateOf(pEvent->modifiers());
    UINT vk = VirtualKeyOf(pEvent->key());
    if (!bDown) {
        if (!pEvent->isAutoRepeat())
            PostInput(pTarget->GetSafeHwnd(), WM_KEYUP, vk, 0, keys);
        return;
    }
    QString text = pEvent->text();
    bool printable = !text.isEmpty() && !(keys & MK_CONTROL) &&
                     std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
    if (printable && vk >= 'A' && vk <= 'Z' && text.size() == 1 && text[0].isLetter()) {
        // Caps Lock: the case of the letter decides, as the character the user sees.
        keys = text[0].isUpper() ? (keys | MK_SHIFT) : (keys & ~DWORD(MK_SHIFT));
    }
    std::string typed = printable ? FromQt(text) : std::string();
    if (printable && !GbkHolds(text)) {
        // A character the program's texts cannot hold is refused, as an ANSI edit box would, with
        // the box's beep.
        printable = false;
        typed.clear();
        if (EditTextOf(pTarget))
            MessageBeep(MB_OK);
    }
    UINT made = TranslatedChar(vk, keys);
    BOOL madeByLayer = made && typed.size() == 1 && UINT(static_cast<unsigned char>(typed[0])) == made;
    if (printable && !madeByLayer && made)
        vk = VK_PROCESSKEY;  // the layer would make another character of it
    PostInput(pTarget->GetSafeHwnd(), WM_KEYDOWN, vk, 0, keys);
    m_bKeyPosted = TRUE;
    if (printable && !madeByLayer)
        PostChars(*this, pTarget, typed, keys);
}

void CQtScreen::PostText(CWnd* pWnd, const QString& text)
{
    CWnd* pTarget = CWnd::GetFocus() ? CWnd::GetFocus() : pWnd;
    if (!pTarget)
        return;
    if (GbkHolds(text)) {
        PostChars(*this, pTarget, FromQt(text), 0);
        m_bKeyPosted = TRUE;
    } else if (EditTextOf(pTarget)) {
        MessageBeep(MB_OK);
    }
}
