#pragma once
// The program's own title bar on a native Wayland display, and the frame around it, for the windows
// that CQtWindowSystem::DrawsOwnTitleBar names: a box, file dialog, modal dialog or job window
// (connect-all, write to all, a progress window), and the main window where the compositor leaves
// its decoration to the program. Qt's decoration there draws minimise, maximise and close whatever
// the window's flags ask, and draws none at all without an OpenGL buffer integration (the program
// takes none: Screen.cpp): such a window shows no decoration of Qt's and draws a title bar of its
// own instead, its caption whole and, where its flags ask, a close box; dragged by it, the
// compositor moves the window. The main window's has minimise, maximise (restore while the
// compositor holds it maximised) and close too, and a border the user sizes the window by; its
// buttons ask the compositor, and what they show follows what the compositor configured. The compositor decides the window's state and the window lives with it: maximised or
// full screen (a key of the compositor's, a kiosk's rule) a window of fixed size is drawn at the
// size configured, its frame and client area where they were (in the middle, for a window without
// an owner) and the rest plain, and it is back at its own size once the compositor gives it back.
// In any other state a size configured is only offered: such a window keeps its own, and so does a
// sizable window with an owner offered its whole screen (a kiosk's compositor offers a window with
// an owner its whole output and leaves it where it placed it at its own size), wholly where the
// compositor places it; a sizable window takes any other size (the user sizes it by a compositor's
// key or button).
// A minimise Qt hears of (the program's own request) is undone once, since a compositor gives a
// window minimised no way back that the program could ask for.
// A box, modal dialog or job window minimised untold comes back as QtWaylandBringBack.h says.
#include <QSize>

class QEvent;
class QObject;
class QWidget;

class CQtWaylandTitleBar {
public:
    // Whether the compositor draws the title bar of a window that lets it (it offers server-side
    // decorations, which Qt asks for the main window): where it does not, a client draws its own.
    // Asked of the compositor once.
    static bool CompositorDecorates();
    // Gives the main window (a top-level widget, not yet shown) its title bar and sizing border,
    // in its contents' margins.
    static void GiveSizable(QWidget* pWindow);
    // Gives pWindow (a top-level widget with a layout, not yet shown, its flags final) its frame.
    static void Give(QWidget* pWindow);
    // Gives pWindow (a top-level widget without a layout, not yet shown) its frame, and returns the
    // widget inside it that is its client area.
    static QWidget* GiveAroundClient(QWidget* pWindow);
    // Fixes the size of pWindow (framed or not): at once, or where the compositor holds it
    // maximised or full screen, once it gives the window back.
    static void FixSize(QWidget* pWindow, const QSize& size);
    // Whether a window at its own size keeps it where the compositor configured states and offered
    // a size: bFixed, it is of fixed size; bOwned, it has an owner; screen, the size of its screen.
    // Sizes in device-independent pixels.
    static bool KeepsOwnSize(Qt::WindowStates states, QSize offered, QSize own, bool bFixed, bool bOwned, QSize screen);
    // For the screen's event filter: true for an event of a framed window that no one else is to
    // hear of (a change of its state the compositor made).
    static bool Takes(QObject* pWatched, QEvent* pEvent);

private:
    static void Follow(QWidget* pWindow);
};
