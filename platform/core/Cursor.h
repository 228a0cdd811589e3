#pragma once
// Mouse pointers by resource id. Over a window, the screen asks it which pointer to show
// (WM_SETCURSOR); the window answers with SetCursor, and the screen shows its own shape for it.
#include "platform/core/Messages.h"

inline HCURSOR CursorFromResource(UINT nResourceId)
{
    return reinterpret_cast<HCURSOR>(std::uintptr_t(nResourceId));
}

// The pointer shown now; returns the one before (nullptr: the screen's own arrow).
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
