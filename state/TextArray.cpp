/*
 * Gives checked access to runs of texts owned elsewhere. Text indexes pass through
 * CTextArray::Check; a table first cuts out one row as an array and leaves the text index to it. A
 * miss goes to the installed report, if there is one, and is answered with a shared text instead
 * of memory outside the run.
 */
#include "state/TextArray.h"

namespace {
// GetAt returns a reference, so the empty text has to outlive the call.
const std::string s_strEmpty;
// Where out-of-range accesses land. One user-interface thread only.
std::string s_strDiscard;
constinit TextArrayReport s_report = nullptr;
}  // namespace

void ReportTextArrayAccess(const char* pszName, const char* pszPart, int nIndex, int nSize, const char* pszWhat)
{
    if (!s_report)
        return;
    std::string strArray = pszName ? pszName : "";
    if (pszPart && *pszPart)
        strArray = std::string(pszPart) + " " + strArray;
    if (pszWhat && *pszWhat)
        strArray += std::string(" ") + pszWhat;
    s_report(strArray, nIndex, nSize);
}

TextArrayReport SetTextArrayReport(TextArrayReport report)
{
    const TextArrayReport previous = s_report;
    s_report = report;
    return previous;
}

bool CTextArray::Check(int nIndex) const
{
    if (IsIndex(nIndex))
        return true;
    if (m_pTexts)
        ReportTextArrayAccess(m_pszName, m_pszPart, nIndex, m_nSize);
    return false;
}

const std::string& CTextArray::GetAt(int nIndex) const
{
    return Check(nIndex) ? m_pTexts[nIndex] : s_strEmpty;
}

void CTextArray::SetAt(int nIndex, const std::string& strText) const
{
    if (Check(nIndex))
        m_pTexts[nIndex] = strText;
}

std::string& CTextArray::operator[](int nIndex) const
{
    if (Check(nIndex))
        return m_pTexts[nIndex];
    // Drops what an earlier miss may have written, so this one reads as empty.
    s_strDiscard.clear();
    return s_strDiscard;
}

void CTextArray::EmptyAll() const
{
    for (int i = 0; i < m_nSize; ++i)
        m_pTexts[i].clear();
}

CTextArray CTextTable::operator[](int nRow) const
{
    if (nRow < 0 || nRow >= m_nRows) {
        if (m_pTexts)
            ReportTextArrayAccess(m_pszName, m_pszPart, nRow, m_nRows, "rows");
        // A run without texts: the text index that follows misses too, but is not reported a
        // second time.
        return CTextArray();
    }
    // Row 2 of a table with 4 texts per row starts at text 8.
    return CTextArray(m_pTexts + nRow * m_nStrings, m_nStrings, m_pszName, m_pszPart);
}

void CTextTable::EmptyAll() const
{
    for (int i = 0; i < m_nRows * m_nStrings; ++i)
        m_pTexts[i].clear();
}
