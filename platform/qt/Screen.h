#pragma once
// The screen: puts the window layer's windows on the user's display (Qt) and turns the user's
// mouse and keyboard into the layer's input messages. This header is free of Qt, so that start-up
// code can open the screen without seeing it.
#include "platform/core/Types.h"

// Creates the display connection and hooks the window layer to it: every window created from now
// on is shown, message boxes and file dialogs appear on the screen, and the loops wait in the
// display's event processing. FALSE when there is no display (none named, or it does not answer):
// the loops then end at their first wait, which says so in one line on standard error (a run
// that needs no loop, such as a registration switch, says nothing).
BOOL OpenScreen(int& argc, char** argv);
// Unhooks the layer and closes the display connection (windows still alive disappear).
void CloseScreen();
