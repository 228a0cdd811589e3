#pragma once
// Which window system the program runs on, asked here by the screen and the mirrors, and what
// follows from it for every top-level window: whether it draws a title bar of the program's own.
// What speaks to one window system stands in its folder, reached through its face: x11/QtX11.h,
// wayland/QtWayland.h.

// The program's top-level windows, as the window system frames them.
enum class ETopLevel {
    MainWindow,
    Box,         // a message box
    FileDialog,
    Dialog,      // a modal dialog
    JobWindow,   // a window the program works in without a modal loop (connect-all, write to all, progress)
};

class QWindow;

class CQtWindowSystem {
public:
    // A native Wayland display (Qt's wayland platform); else an X display (Xwayland's among them)
    // or none.
    static bool OnWayland();
    // Whether a top-level window of that kind draws a title bar of the program's own
    // (wayland/QtWaylandTitleBar.h): on a native Wayland display every window but the main window,
    // since Qt's decoration there draws minimise, maximise and close whatever the window asks; the
    // main window too where the compositor leaves decorations to the client (GNOME's, weston's),
    // since Qt draws none without an OpenGL buffer integration, which the program does not load.
    // Where the compositor offers to decorate windows (kwin, sway; cage, a kiosk's, which shows
    // none), Qt asks it to decorate the main window. The one place that decides.
    static bool DrawsOwnTitleBar(ETopLevel kind);
    // Whether the user can have seen the window: the window system showed a frame of it. On X a
    // window mapped and exposed is on the screen; on Wayland a window is exposed once configured,
    // and shown once the compositor says it showed a frame of it. The one place that decides.
    static bool Presented(const QWindow* pWindow);
};
