#pragma once
// The pointer shown while the user waits.
#include <QCursor>

// The busy pointer for the platform the program runs on: the theme's animated one, but for Qt's
// Wayland client before 6.5, which animates a themed pointer by a frame callback that the next
// frame frees while it still runs (a read of freed memory at every frame, and now and then a
// crash); there it is the theme's watch as a still image, which Qt shows with no frame callback.
QCursor BusyPointer();
// Whether the running Qt animates its themed pointers in a way that is safe (see above).
bool AnimatedPointerSafe();
