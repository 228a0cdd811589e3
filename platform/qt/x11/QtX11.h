#pragma once
// The X window system's face: what the rest of the screen uses of this folder. Only the files here
// speak to the X server, each through CQtX11Server (Qt's connection, the atoms, the root, where the
// keyboard is); where Qt runs on no X display they answer empty and take nothing.
#include "platform/qt/x11/QtX11Activation.h"
#include "platform/qt/x11/QtX11Input.h"
#include "platform/qt/x11/QtX11Places.h"
#include "platform/qt/x11/QtX11ScreenOrder.h"
#include "platform/qt/x11/QtX11Server.h"
