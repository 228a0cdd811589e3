#pragma once
// The frame of a box or modal dialog on a native Wayland display: it can be answered or closed,
// never minimised away, since the program waits in it. Qt draws each window's title bar there
// itself, with a decoration that draws minimise, maximise and close whatever the window's flags ask
// and minimises or maximises the window on a click of its own: a box, file dialog or modal dialog
// shows no decoration of Qt's and draws a title bar of its own instead, its caption and, where its
// flags ask, a close box; dragged by it, the compositor moves the window. Whatever else minimises
// or maximises such a window where Qt learns of it (a compositor's key that maximises it) has it put
// back on the screen as it was at once, without ending it: a compositor gives a window minimised no
// way back that the program could ask for. A minimise the compositor makes by itself is never told
// to the program. Elsewhere nothing changes.
class QEvent;
class QObject;
class QWidget;

class CQtBoxFrame {
public:
    // Gives pWindow (a top-level widget with a layout, not yet shown, its flags final) its frame.
    static void Give(QWidget* pWindow);
    // Gives pWindow (a modal top-level widget without a layout, not yet shown) its frame, and
    // returns the widget inside it that is its client area where the frame draws a title bar of its
    // own (nullptr elsewhere: the window is its client area).
    static QWidget* GiveAroundClient(QWidget* pWindow);
    // For the screen's event filter: true for a kept window's change of state that is being undone
    // (no one else is to hear of it).
    static bool KeepOnScreen(QObject* pWatched, QEvent* pEvent);

private:
    // Only keeps pWindow (a modal top-level widget, not yet shown) on the screen.
    static void Keep(QWidget* pWindow);
};
