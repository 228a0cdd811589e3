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
// What the program asks of a window's state reaches the compositor, and a size it asks meanwhile
// waits, as CQtWaylandStateAsks has it: fed here the window's maps and Qt's reports, and by the
// program its asks.
#include <QtCore/qnamespace.h>

class QEvent;
class QObject;
class QWindow;

class CQtWaylandConfigure {
public:
    // For the screen's event filter, before anyone else hears of the event: notes a window
    // unmapped or mapped, Qt's call that applies a configure to it, and each report of its state;
    // a state asked that the compositor did not hear is asked again as the report comes.
    static void Note(QObject* pWatched, QEvent* pEvent);
    // Whether the last report of pWindow's state (a spontaneous WindowStateChange, as it is
    // delivered) comes from a configure of the compositor's.
    static bool Configured(const QWindow* pWindow);
    // The program asks Qt for pWindow's states (after it did).
    static void Asked(QWindow* pWindow, Qt::WindowStates states);
    // The compositor was given a while to answer what was asked of pWindow, and did not.
    static void AnswerLate(QWindow* pWindow);
    // Whether a size the program asks of pWindow now waits.
    static bool SizeWaits(const QWindow* pWindow);
};
