#pragma once
// What the X server shows, read through a connection of the reader's own: the picture a
// screenshot tool takes, whatever the program believes it drew. Callable from any thread.
#include <QImage>
#include <QRect>

// The part of the screen at place (global coordinates); a null image when the place is not wholly
// on the screen or the server cannot be read.
QImage GrabScreen(const QRect& place);
