#include "app/state/TextArray.h"

namespace {
const std::string s_strEmpty;
// Where out-of-range accesses land. One user-interface thread only.
std::string s_strDiscard;
}  // namespace

const std::string& CTextArray::GetAt(int nIndex) const
{
    return IsIndex(nIndex) ? m_pTexts[nIndex] : s_strEmpty;
}

void CTextArray::SetAt(int nIndex, const std::string& strText) const
{
    if (IsIndex(nIndex))
        m_pTexts[nIndex] = strText;
}

std::string& CTextArray::operator[](int nIndex) const
{
    if (IsIndex(nIndex))
        return m_pTexts[nIndex];
    s_strDiscard.clear();
    return s_strDiscard;
}

void CTextArray::EmptyAll() const
{
    for (int i = 0; i < m_nSize; ++i)
        m_pTexts[i].clear();
}

void CTextTable::EmptyAll() const
{
    for (int i = 0; i < m_nRows * m_nStrings; ++i)
        m_pTexts[i].clear();
}
