#pragma once
// Which of Qt's reports of a window's state on a native Wayland display tell what the compositor
// configured. Qt reports the state of each configure it applies: the first as the window is
// mapped, each later one in a call it queues to its platform window, once it has acknowledged the
// configure. But it also reports a state at once, untold by the compositor, when the program or
// Qt's own title bar asks to minimise the window (the protocol tells no minimise): the state asked
// for without the minimise, a maximised window's "normal" while the compositor holds it maximised
// until it configures it anew. A window drawn at its own size then is at a size the compositor did
// not configure, which weston ends the program for. So that a window left a state in which the
// compositor sizes it is believed only from the report of a configure: one Qt applies in that
// call, or the first after the window was unmapped.
class QEvent;
class QObject;
class QWindow;

class CQtWaylandConfigure {
public:
    // For the screen's event filter, before anyone else hears of the event: notes a window
    // unmapped, Qt's call that applies a configure to it, and each report of its state.
    static void Note(QObject* pWatched, QEvent* pEvent);
    // Whether the last report of pWindow's state (a spontaneous WindowStateChange, as it is
    // delivered) comes from a configure of the compositor's.
    static bool Configured(const QWindow* pWindow);
};
