#include "platform/core/Menu.h"

#include "platform/core/Resources.h"
#include "platform/sys/Gbk.h"

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    std::span<const MenuTemplateItem> items = FindMenuTemplate(nIDResource);
    if (items.empty())
        return FALSE;
    m_items.clear();
    m_nIDResource = nIDResource;
    // The menus being filled, one a level.
    std::vector<CMenu*> levels{this};
    for (const MenuTemplateItem& t : items) {
        if (t.nLevel < 0 || size_t(t.nLevel) >= levels.size())
            continue;
        levels.resize(size_t(t.nLevel) + 1);
        CMenu* pMenu = levels.back();
        Item item;
        item.strText = t.pText ? t.pText : "";
        item.nID = t.nID;
        if (t.nKind == MENU_POPUP) {
            item.nFlags = MF_POPUP;
            item.pPopup = std::make_unique<CMenu>();
            CMenu* pPopup = item.pPopup.get();
            pMenu->m_items.push_back(std::move(item));
            levels.push_back(pPopup);
        } else {
            item.nFlags = t.nKind == MENU_SEPARATOR ? MF_SEPARATOR : MF_STRING;
            pMenu->m_items.push_back(std::move(item));
        }
    }
    return TRUE;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    const Item* p = GetItem(nPos);
    if (!p || (p->nFlags & MF_POPUP))
        return UINT(-1);
    return (p->nFlags & MF_SEPARATOR) ? 0 : p->nID;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    const Item* p = GetItem(nPos);
    return p ? p->pPopup.get() : nullptr;
}

CMenu::Item* CMenu::Find(UINT nIDItem, UINT nFlags, CMenu** ppOwner)
{
    if (nFlags & MF_BYPOSITION) {
        if (ppOwner)
            *ppOwner = this;
        return nIDItem < m_items.size() ? &m_items[nIDItem] : nullptr;
    }
    int pos = 0;
    CMenu* pMenu = FindCommand(nIDItem, &pos);
    if (!pMenu)
        return nullptr;
    if (ppOwner)
        *ppOwner = pMenu;
    return &pMenu->m_items[size_t(pos)];
}

const CMenu::Item* CMenu::Find(UINT nIDItem, UINT nFlags) const
{
    return const_cast<CMenu*>(this)->Find(nIDItem, nFlags, nullptr);
}

CMenu* CMenu::FindCommand(UINT nID, int* pPos)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.pPopup) {
            if (CMenu* p = item.pPopup->FindCommand(nID, pPos))
                return p;
        } else if (!(item.nFlags & MF_SEPARATOR) && item.nID == nID) {
            if (pPos)
                *pPos = int(i);
            return this;
        }
    }
    return nullptr;
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    const Item* p = Find(nIDItem, nFlags);
    return p ? p->strText : std::string();
}

UINT CMenu::GetMenuState(UINT nIDItem, UINT nFlags) const
{
    const Item* p = Find(nIDItem, nFlags);
    return p ? p->nFlags : UINT(-1);
}

UINT CMenu::EnableMenuItem(UINT nIDItem, UINT nEnable)
{
    Item* p = Find(nIDItem, nEnable, nullptr);
    if (!p)
        return UINT(-1);
    UINT previous = p->nFlags & (MF_GRAYED | MF_DISABLED);
    p->nFlags = (p->nFlags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDItem, UINT nCheck)
{
    Item* p = Find(nIDItem, nCheck, nullptr);
    if (!p)
        return UINT(-1);
    UINT previous = p->nFlags & MF_CHECKED;
    p->nFlags = (p->nFlags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return previous;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const std::string& text)
{
    CMenu* pOwner = this;
    size_t at = m_items.size();
    if (nFlags & MF_BYPOSITION) {
        at = nPosition < m_items.size() ? nPosition : m_items.size();
    } else {
        int pos = 0;
        pOwner = FindCommand(nPosition, &pos);
        if (!pOwner)
            return FALSE;
        at = size_t(pos);
    }
    Item item;
    item.nFlags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    item.nID = nIDNewItem;
    item.strText = text;
    pOwner->m_items.insert(pOwner->m_items.begin() + long(at), std::move(item));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const std::string& text)
{
    Item* p = Find(nPosition, nFlags, nullptr);
    if (!p)
        return FALSE;
    p->nFlags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    p->nID = nIDNewItem;
    p->strText = text;
    p->pPopup.reset();
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    CMenu* pOwner = nullptr;
    Item* p = Find(nPosition, nFlags, &pOwner);
    if (!p || !pOwner)
        return FALSE;
    pOwner->m_items.erase(pOwner->m_items.begin() + (p - pOwner->m_items.data()));
    return TRUE;
}

std::string CMenu::Dump(int depth) const
{
    std::string out;
    for (const Item& item : m_items) {
        out.append(size_t(depth) * 2, ' ');
        if (item.nFlags & MF_SEPARATOR) {
            out += "----\n";
            continue;
        }
        out += GbkToUtf8(item.strText);
        if (!item.pPopup)
            out += " [" + std::to_string(item.nID) + "]";
        if (item.nFlags & MF_GRAYED)
            out += " grayed";
        if (item.nFlags & MF_CHECKED)
            out += " checked";
        out += "\n";
        if (item.pPopup)
            out += item.pPopup->Dump(depth + 1);
    }
    return out;
}

void CMenuCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CMenuCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetText(const std::string& text)
{
    if (!m_pMenu)
        return;
    const CMenu::Item* p = m_pMenu->GetItem(int(m_nIndex));
    if (p)
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | (p->nFlags & (MF_GRAYED | MF_CHECKED)), p->nID, text);
}
