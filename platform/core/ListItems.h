#pragma once
// The item list shared by combo boxes and list boxes: texts with their data, a selection, and
// insertion in sorted order for the sorted styles (ASCII letters compared without case).
#include <string>
#include <vector>

#include "platform/core/Types.h"

class CListItems {
public:
    int Add(const std::string& text, BOOL bSorted);
    int Insert(int nIndex, const std::string& text);  // -1: at the end
    int Delete(int nIndex);                          // the count left, or -1
    void Reset();
    int Count() const { return int(m_items.size()); }
    BOOL IsValid(int nIndex) const { return nIndex >= 0 && nIndex < Count(); }
    const std::string& Text(int nIndex) const { return m_items[size_t(nIndex)].text; }
    std::uintptr_t& Data(int nIndex) { return m_items[size_t(nIndex)].data; }
    int FindExact(int nStartAfter, const std::string& text) const;
    int FindPrefix(int nStartAfter, const std::string& text) const;

    int m_nCurSel = -1;

private:
    struct Item {
        std::string text;
        std::uintptr_t data = 0;
    };
    std::vector<Item> m_items;
};
