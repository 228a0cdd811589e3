#pragma once
// Keys the compositor gives a surface the program has just taken down (a box answered and gone, a
// window mapped anew): sent before the compositor heard of it, they come for a surface Qt no longer
// has, and Qt drops them. They are the user's all the same, typed at the program: read from a
// keyboard of the program's own on the seat, on Qt's queue in order with Qt's own, they are given
// to the window that has the keyboard now as Qt would have given them (QtHeldInput.h takes them
// on from there).
#include <memory>

class CQtWaylandLostKeys {
public:
    // Binds the seat where Qt runs on its wayland platform.
    CQtWaylandLostKeys();
    ~CQtWaylandLostKeys();
    CQtWaylandLostKeys(const CQtWaylandLostKeys&) = delete;
    CQtWaylandLostKeys& operator=(const CQtWaylandLostKeys&) = delete;

    class CImpl;

private:
    std::unique_ptr<CImpl> m_pImpl;
};
