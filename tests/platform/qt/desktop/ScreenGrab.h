#pragma once
// What the X server shows on the screen, read through a connection of the grabber's own (not the
// program's): what the user sees, whatever the program holds.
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
    // The pixels of the screen in place (global coordinates); a null image when they cannot be read.
    QImage Grab(const QRect& place) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
