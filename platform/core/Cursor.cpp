/*
 * Keeps the pointer in one variable shared by the whole program, so setting it can hand back the
 * previous one.
 */
#include "platform/core/Cursor.h"

namespace {
HCURSOR g_hCursor = nullptr;
}  // namespace

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR previous = g_hCursor;
    g_hCursor = hCursor;
    return previous;
}

HCURSOR GetCursor()
{
    return g_hCursor;
}
