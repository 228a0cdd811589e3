#pragma once
// Where the program's top-level windows are on the X screen, as Qt is to know it. A window manager
// that puts a window in a frame of its own tells the window its place on the screen by an event
// it sends (ICCCM), which Qt takes at its word. Some (weston's, for XWayland) tell the window's
// place in the frame instead, and nothing when they move the frame: Qt then places menus and lists
// away from their controls. Such a window's place is asked of the server, when the manager tells
// it and whenever its frame moves.
#include <cstdint>
#include <map>

#include <QPoint>

class CQtX11Server;
class QWindow;

class CQtX11Places {
public:
    explicit CQtX11Places(CQtX11Server& x11) : m_x11(x11) {}
    CQtX11Places(const CQtX11Places&) = delete;
    CQtX11Places& operator=(const CQtX11Places&) = delete;

    // An event as the server sent it, before Qt takes it; it may be changed here. Takes none.
    void Filter(void* pXcbEvent);

private:
    struct Framed {
        std::uint32_t nFrame = 0;  // the window it is in (0: the screen's root)
        QPoint inFrame;            // its place there, as the server last told
        QPoint framePlace;         // where the frame was last (in its parent)
        bool bFramePlaced = false;
    };
    // The program's top-level window of that X id, or nullptr.
    static QWindow* ProgramWindow(std::uint32_t nWindow);

    CQtX11Server& m_x11;
    std::map<std::uint32_t, Framed> m_windows;
};
