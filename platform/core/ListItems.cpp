/*
 * Keeps texts in order and finds them without regard to ASCII case. Insertions and deletions move
 * m_nCurSel along, so it stays on the same item or becomes -1.
 */
#include "platform/core/ListItems.h"

#include <algorithm>

namespace {
int CompareNoCase(const std::string& a, const std::string& b, size_t n = std::string::npos)
{
    size_t len = std::min({a.size(), b.size(), n});
    for (size_t i = 0; i < len; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z')
            y = y - 'A' + 'a';
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Equal over the full n characters counts as a match; otherwise the shorter string sorts
    // first.
    if (n != std::string::npos && len == n)
        return 0;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}
}  // namespace

int CListItems::Add(const std::string& text, BOOL bSorted)
{
    size_t pos = m_items.size();
    if (bSorted) {
        pos = 0;
        // Equal texts are passed too, so a new one lands after them: "b" added to "a", "B", "c"
        // gets index 2.
        while (pos < m_items.size() && CompareNoCase(m_items[pos].text, text) <= 0)
            ++pos;
    }
    return Insert(int(pos), text);
}

int CListItems::Insert(int nIndex, const std::string& text)
{
    // With three items, -1 and 3 both append, while 4 is refused.
    if (nIndex < 0 || nIndex > Count())
        nIndex = nIndex < 0 ? Count() : -1;
    if (nIndex < 0)
        return -1;
    m_items.insert(m_items.begin() + nIndex, Item{text, 0});
    if (m_nCurSel >= nIndex)
        ++m_nCurSel;
    return nIndex;
}

int CListItems::Delete(int nIndex)
{
    if (!IsValid(nIndex))
        return -1;
    m_items.erase(m_items.begin() + nIndex);
    if (m_nCurSel == nIndex)
        m_nCurSel = -1;
    else if (m_nCurSel > nIndex)
        --m_nCurSel;
    return Count();
}

void CListItems::Reset()
{
    m_items.clear();
    m_nCurSel = -1;
}

int CListItems::FindExact(int nStartAfter, const std::string& text) const
{
    int n = Count();
    for (int k = 1; k <= n; ++k) {
        // The search wraps and tries the starting item last: with three items and nStartAfter 1
        // the order is 2, 0, 1. An empty list never reaches the modulo.
        int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
        if (CompareNoCase(m_items[size_t(i)].text, text) == 0)
            return i;
    }
    return -1;
}

int CListItems::FindPrefix(int nStartAfter, const std::string& text) const
{
    int n = Count();
    for (int k = 1; k <= n; ++k) {
        int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
        const std::string& item = m_items[size_t(i)].text;
        // An empty text matches the first item tried.
        if (item.size() >= text.size() && CompareNoCase(item, text, text.size()) == 0)
            return i;
    }
    return -1;
}
