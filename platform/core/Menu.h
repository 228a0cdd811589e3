#pragma once
// Menus as objects: items with text, command id, enabled and checked state, and popups. The
// frame brings a popup's items up to date (update handlers) when it is about to show.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CmdUI.h"

enum : UINT {
    MF_BYCOMMAND = 0x0,
    MF_ENABLED = 0x0,
    MF_STRING = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_UNCHECKED = 0x0,
    MF_CHECKED = 0x8,
    MF_POPUP = 0x10,
    MF_BYPOSITION = 0x400,
    MF_SEPARATOR = 0x800,
};

class CMenu {
public:
    struct Item {
        UINT nFlags = MF_STRING;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
        UINT nID = 0;
        std::string strText;  // GBK
        std::unique_ptr<CMenu> pPopup;
    };

    // Builds the menu of resource nIDResource; FALSE when there is none.
    BOOL LoadMenu(UINT nIDResource);
    UINT GetResourceId() const { return m_nIDResource; }

    int GetMenuItemCount() const { return int(m_items.size()); }
    // The command of the item at nPos: 0 for a separator, -1 (as UINT) for a popup or no item.
    UINT GetMenuItemID(int nPos) const;
    std::string GetMenuString(UINT nIDItem, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    // MF_GRAYED / MF_CHECKED / MF_POPUP / MF_SEPARATOR of an item; (UINT)-1 when there is none.
    UINT GetMenuState(UINT nIDItem, UINT nFlags) const;
    // The previous state, or (UINT)-1 when there is no such item.
    UINT EnableMenuItem(UINT nIDItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDItem, UINT nCheck);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const std::string& text);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const std::string& text);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    void DestroyMenu() { m_items.clear(); }

    // The menu (this or a popup below) holding command nID, and its position there.
    CMenu* FindCommand(UINT nID, int* pPos);
    const Item* GetItem(int nPos) const { return nPos >= 0 && nPos < int(m_items.size()) ? &m_items[size_t(nPos)] : nullptr; }

    // The menu as indented lines "text [id] (grayed, checked)", for tests and failures (UTF-8).
    std::string Dump(int depth = 0) const;

private:
    Item* Find(UINT nIDItem, UINT nFlags, CMenu** ppOwner = nullptr);
    const Item* Find(UINT nIDItem, UINT nFlags) const;

    UINT m_nIDResource = 0;
    std::vector<Item> m_items;
};

// The update element of a menu item.
class CMenuCmdUI : public CCmdUI {
public:
    CMenu* m_pMenu = nullptr;
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const std::string& text) override;
};
