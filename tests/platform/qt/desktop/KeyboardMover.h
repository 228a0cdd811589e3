#pragma once
// Moves the keyboard between windows as a window manager does, through a connection of its own and
// with a time of the server's: the server takes a change of the keyboard only when it is timed no
// earlier than the last one, so a program that later asks with an older time is refused.
#include <memory>

class CKeyboardMover {
public:
    // On the display named (nullptr: that of DISPLAY).
    explicit CKeyboardMover(const char* pszDisplay = nullptr);
    ~CKeyboardMover();
    CKeyboardMover(const CKeyboardMover&) = delete;
    CKeyboardMover& operator=(const CKeyboardMover&) = delete;

    // Gives the keyboard to the X window, timed later than anything the server sent before the
    // call (so later than the last input any program has read); false where it could not.
    bool Give(unsigned long window);
    // The window manager's own window (its _NET_SUPPORTING_WM_CHECK), where openbox parks the
    // keyboard when it gives it to no client; 0 where there is none.
    unsigned long ManagerWindow() const;
    // A window of the mover's own, as another program's, shown at x, y; 0 where it could not be.
    unsigned long OpenWindow(int x, int y);
    // Waits for a key typed in a window of OpenWindow's, at most timeoutMs, and stamps the window
    // with the key's time (_NET_WM_USER_TIME) as a toolkit does: the window manager reads there
    // when the user last worked in a program. False when no key came.
    bool NoteTyping(unsigned long window, int timeoutMs);
    // The window the server gives keys to now.
    unsigned long Keyboard() const;
    // Whether the window manager marked the window as asking for the user (_NET_WM_STATE), as it
    // does for a window it refused the keyboard.
    bool DemandsAttention(unsigned long window) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
