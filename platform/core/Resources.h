#pragma once
// The program's resources as the window layer finds them, by resource id: string texts, menus,
// toolbars, accelerator tables, images and dialog templates. The layer holds none of its own: the
// program's resource library registers where they are (RegisterResourceSource) before any window
// is made, and a test of the layer may register its own.
#include <span>
#include <string>

#include "platform/core/DialogTemplate.h"
#include "platform/core/Types.h"

// A menu as a flat list: a popup's entries follow it one level deeper.
enum : UINT { MENU_ITEM = 0, MENU_POPUP = 1, MENU_SEPARATOR = 2 };
struct MenuTemplateItem {
    int nLevel;         // 0 for the menu bar
    UINT nKind;         // MENU_ITEM, MENU_POPUP or MENU_SEPARATOR
    UINT nID;           // command id of an item
    const char* pText;  // GBK, with '&' before the mnemonic and "\t" before the key
};

// A toolbar: command ids in order, 0 for a separator; button i shows image i of the strip.
struct ToolBarTemplate {
    UINT nID;
    int cxButton, cyButton;
    std::span<const UINT> buttons;
    std::span<const UINT> images;  // image resource ids, one per button (separators have none)
};

// Accelerators: a virtual key with modifiers to a command.
enum : BYTE { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
struct AccelTemplateItem {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// Pictures: rows of palette letters, '.' transparent.
struct ImageTemplate {
    UINT nID;
    int cx, cy;
    const char* const* rows;  // cy rows of cx letters
};

// Where the resources are: one lookup each; a null lookup finds nothing.
struct CResourceSource {
    std::string (*pLoadString)(UINT nID) = nullptr;
    std::span<const MenuTemplateItem> (*pFindMenu)(UINT nID) = nullptr;
    const ToolBarTemplate* (*pFindToolBar)(UINT nID) = nullptr;
    std::span<const AccelTemplateItem> (*pFindAccelerators)(UINT nID) = nullptr;
    const ImageTemplate* (*pFindImage)(UINT nID) = nullptr;
    long (*pImagePaletteColour)(char letter) = nullptr;
    std::span<const DialogTemplate* const> (*pDialogTemplates)() = nullptr;
};
// Makes source the one the lookups below ask; returns the one registered before.
CResourceSource RegisterResourceSource(const CResourceSource& source);

// The text of id, or an empty text when there is none.
std::string LoadStringResource(UINT id);
std::span<const MenuTemplateItem> FindMenuTemplate(UINT nID);
const ToolBarTemplate* FindToolBarTemplate(UINT nID);
std::span<const AccelTemplateItem> FindAcceleratorTemplate(UINT nID);
const ImageTemplate* FindImageTemplate(UINT nID);
// Colour of a palette letter (0x00BBGGRR), or -1 for transparent.
long ImagePaletteColour(char letter);
// The registered source's dialog templates (Dialog.h finds templates among them and the
// ones registered one by one).
std::span<const DialogTemplate* const> GetSourceDialogTemplates();
