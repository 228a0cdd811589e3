#pragma once
// What the X server shows on the screen, read through a connection of the grabber's own (not the
// program's): the picture a screenshot tool takes, whatever the program holds or believes it drew.
#include <QImage>
#include <QRect>
#include <memory>

class CScreenGrab {
public:
    CScreenGrab();  // on the display of DISPLAY
    ~CScreenGrab();
    CScreenGrab(const CScreenGrab&) = delete;
    CScreenGrab& operator=(const CScreenGrab&) = delete;
    bool Ready() const;
    // The part of the screen at place (global coordinates); a null image when the place is not
    // wholly on the screen or the server cannot be read.
    QImage Grab(const QRect& place) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// The same through a connection made for the one picture (callable from any thread).
QImage GrabScreen(const QRect& place);
