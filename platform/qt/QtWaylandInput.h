#pragma once
// Input as a Wayland compositor brings it, where Qt would lose it: what QtX11Input.h keeps on an X
// display, taken here from Qt's window system events before Qt hands them out. Keys the compositor
// gives a window that a box or modal dialog blocks before the box had the keyboard go to the box.
// Buttons and closes (the window's close box) given to a window that a box blocks before the box
// has been on the screen go to the layer as input to that window.
#include <memory>

class CQtScreen;

class CQtWaylandInput {
public:
    // Takes Qt's window system events where Qt runs on its wayland platform.
    explicit CQtWaylandInput(CQtScreen& screen);
    ~CQtWaylandInput();
    CQtWaylandInput(const CQtWaylandInput&) = delete;
    CQtWaylandInput& operator=(const CQtWaylandInput&) = delete;

private:
    class CHandler;
    std::unique_ptr<CHandler> m_pHandler;
};
