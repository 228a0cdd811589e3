#pragma once
// Alt+F4 where it reaches the program: no window manager took it (weston binds none, natively or
// on its XWayland). It closes the window it was typed to, as the window system's close does.
class QEvent;
class QObject;

class CQtCloseKey {
public:
    // TRUE when pEvent is Alt+F4 pressed on pWatched, a top-level window: that window has been
    // given the window system's close (the close box's way: a box takes it as its Esc, a window
    // without a close box stays, the main window asks as its Exit does), and the key goes no
    // further.
    static bool Takes(QObject* pWatched, const QEvent* pEvent);
};
