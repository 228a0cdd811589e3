#pragma once
// The screen: puts the window layer's windows on the user's display (Qt) and turns the user's
// mouse and keyboard into the layer's input messages. This header is free of Qt, so that start-up
// code can open the screen without seeing it.
#include "platform/core/Types.h"

// Creates the display connection and hooks the window layer to it: every window created from now
// on is shown, message boxes and file dialogs appear on the screen, and the loops wait in the
// display's event processing. FALSE (with a message on standard error) when there is no display.
BOOL OpenScreen(int& argc, char** argv);
// Unhooks the layer and closes the display connection (windows still alive disappear).
void CloseScreen();
