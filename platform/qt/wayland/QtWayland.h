#pragma once
// The Wayland window system's face: what the rest of the screen uses of this folder. The files here
// speak to a Wayland compositor (its presentation clock and frame callbacks, input Qt would lose)
// and draw the program's own title bar there; where Qt runs on no Wayland display they answer
// empty and take nothing.
#include "platform/qt/wayland/QtWaylandConfigure.h"
#include "platform/qt/wayland/QtWaylandInput.h"
#include "platform/qt/wayland/QtWaylandScreenOrder.h"
#include "platform/qt/wayland/QtWaylandTitleBar.h"
