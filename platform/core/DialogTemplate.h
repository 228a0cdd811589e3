#pragma once
// Dialog templates: the dialogs' layout as C++ data (the program registers its own, Resources.h).
// Sizes and places are in dialog units of the template's font; controls are listed in tab order.
#include <span>

#include "platform/core/Messages.h"

enum class CtlKind { Static, Edit, Button, ComboBox, ListBox, Progress, ScrollBar, Tab, Custom };

struct DialogControl {
    UINT id;           // IDC_STATIC for controls nobody addresses
    CtlKind kind;      // the button's kind (push, check, radio, group box) is in its style
    const char* text;  // GBK
    short x, y, cx, cy;
    DWORD style = 0;  // WS_GROUP starts a radio group; WS_DISABLED disables (tab stops follow the kind)
    BOOL bHidden = FALSE;      // created without WS_VISIBLE
    const char* className = nullptr;  // CtlKind::Custom: the registered class (the grid, ...)
};

struct DialogTemplate {
    UINT id;
    const char* caption;  // GBK
    short x, y, cx, cy;
    const char* fontName;
    int fontSize;  // points
    DWORD style;   // WS_CHILD for pages inside other windows; WS_VISIBLE shows a modeless one at once
    std::span<const DialogControl> controls;
};
