#pragma once
// The program's menus, toolbars, accelerator tables and images as C++ data; the frame windows
// load them by resource id.
#include <span>

#include "platform/core/Types.h"

// A menu as a flat list: a popup's entries follow it one level deeper.
enum : UINT { MENU_ITEM = 0, MENU_POPUP = 1, MENU_SEPARATOR = 2 };
struct MenuTemplateItem {
    int nLevel;         // 0 for the menu bar
    UINT nKind;         // MENU_ITEM, MENU_POPUP or MENU_SEPARATOR
    UINT nID;           // command id of an item
    const char* pText;  // GBK, with '&' before the mnemonic and "\t" before the key
};
std::span<const MenuTemplateItem> FindMenuTemplate(UINT nID);

// A toolbar: command ids in order, 0 for a separator; button i shows image i of the strip.
struct ToolBarTemplate {
    UINT nID;
    int cxButton, cyButton;
    std::span<const UINT> buttons;
    std::span<const UINT> images;  // image resource ids, one per button (separators have none)
};
const ToolBarTemplate* FindToolBarTemplate(UINT nID);

// Accelerators: a virtual key with modifiers to a command.
enum : BYTE { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
struct AccelTemplateItem {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
std::span<const AccelTemplateItem> FindAcceleratorTemplate(UINT nID);

// Pictures: rows of palette letters, '.' transparent.
struct ImageTemplate {
    UINT nID;
    int cx, cy;
    const char* const* rows;  // cy rows of cx letters
};
// Colour of a palette letter (0x00BBGGRR), or -1 for transparent.
long ImagePaletteColour(char letter);
const ImageTemplate* FindImageTemplate(UINT nID);
