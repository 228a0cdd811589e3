#pragma once
// A window the user cannot see brought back once he acts on the program, on a native Wayland
// display: the box or modal dialog the program waits in, once the compositor gives the keyboard
// to, or the user clicks, a window it blocks; a job window (a window of the program's without a
// modal loop that has an owner), once the compositor gives its owner the keyboard with no click
// (a minimise the program is not told of: kwin's Meta+PgDown, mutter's Super+H, and the keyboard
// goes to the window below). Never on a timer, never a window that a box of the program blocks.
//
// The window is brought forward by the compositor's activation protocol, asked with the serial of
// the input that found it away; once the compositor has answered, a window it gave no keyboard
// (one it left minimised or under: sway raises a floating window clicked over the box and answers
// the request by marking the box urgent) is mapped anew, which puts it on top. Where the
// compositor lets no program ask (weston 10, cage), it keeps a box above the window it blocks and
// nothing is done. Keys given meanwhile to a window the box blocks are not the box's: the user
// typed them without seeing it.
//
// What the compositor does with the keyboard and the buttons is read from a keyboard and a pointer
// of the program's own on the seat, on Qt's queue: in the order the compositor sent it. The
// keyboard also tells which window shows as the one that takes keys: only the window the
// compositor gives it (Qt names a window active that asked for the keyboard where the compositor
// lets no program ask). Where a box or dialog of the program's goes from the screen with the
// keyboard and the compositor gives it to no window of the program's (weston's kiosk shell), the
// window it belonged to asks for it back, where the compositor lets a program ask.
#include <memory>

class QWindow;

class CQtWaylandBringBack {
public:
    // Binds the seat and the activation protocol where Qt runs on its wayland platform.
    CQtWaylandBringBack();
    ~CQtWaylandBringBack();
    CQtWaylandBringBack(const CQtWaylandBringBack&) = delete;
    CQtWaylandBringBack& operator=(const CQtWaylandBringBack&) = delete;

    // Whether the window the program waits in is being brought back: a key given to a window it
    // blocks is then dropped.
    static bool Away();
    // The window of the program's that the compositor gives the keyboard now (nullptr: none).
    static QWindow* KeyboardWindow();
    // Whether the compositor gives pWindow the keyboard now, itself or a menu or list of its;
    // bOtherwise where the program has no keyboard of its own on the seat (not on Wayland, or a
    // seat without one).
    static bool HasKeyboard(const QWindow* pWindow, bool bOtherwise);
    // For the screen's event filter: a top-level window of the program's was hidden.
    static void Hidden(QWindow* pWindow);
    // Whether the compositor lets the program ask for a window's activation.
    static bool CanActivate();
    // How many button presses the compositor gave the program's windows so far.
    static int Presses();
    // How many times a window was mapped anew to bring it back.
    static int Remaps();
    // How many times the program began to bring a window back.
    static int BringBacks();

    // What the compositor did since the program last decided, as it bears on the window the
    // program waits in (the box or modal dialog).
    struct Seen {
        bool bKeysOnBlocked;     // the keyboard is with a window the box blocked as it came there
        bool bKeysMoved;         // the keyboard came there since
        bool bKeysCameFromWait;  // ... from the box
        bool bPressed;           // the user pressed a button since
        bool bPressedOnKeys;     // ... on the window that has the keyboard
        bool bPressedOnBlocked;  // ... which the box blocked then
    };
    // Whether that brings the box back.
    static bool BringsBack(const Seen& seen);
    // Once the compositor answered the request to bring a window forward: whether it is mapped
    // anew (bKeys: the compositor gave it the keyboard).
    static bool MapsAnew(bool bVisible, bool bKeys);

    class CImpl;

private:
    std::unique_ptr<CImpl> m_pImpl;
};
