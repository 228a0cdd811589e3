#pragma once
// Fixed runs of texts that every subsystem indexes directly. An index outside a run reads as an
// empty text and a write there goes nowhere, so a stale page or row number can never reach
// memory that is not the run's.
#include <string>

class CTextArray {
public:
    constexpr CTextArray() = default;
    constexpr CTextArray(std::string* pTexts, int nSize) : m_pTexts(pTexts), m_nSize(pTexts ? nSize : 0) {}

    int GetSize() const { return m_nSize; }
    bool IsIndex(int nIndex) const { return nIndex >= 0 && nIndex < m_nSize; }

    // The text at nIndex, or an empty text outside the run.
    const std::string& GetAt(int nIndex) const;
    // Does nothing outside the run.
    void SetAt(int nIndex, const std::string& strText) const;
    // The text at nIndex. Outside the run: a scratch text, emptied on every such access, so a
    // read gives "" and a write is dropped.
    std::string& operator[](int nIndex) const;

    void EmptyAll() const;

private:
    std::string* m_pTexts = nullptr;
    int m_nSize = 0;
};

// Rows of a fixed number of texts each, stored row after row.
class CTextTable {
public:
    constexpr CTextTable() = default;
    constexpr CTextTable(std::string* pTexts, int nRows, int nStrings)
        : m_pTexts(pTexts), m_nRows(pTexts ? nRows : 0), m_nStrings(pTexts ? nStrings : 0)
    {
    }

    int GetRowCount() const { return m_nRows; }
    int GetStringCount() const { return m_nStrings; }

    // Row nRow; a row outside the table has no texts (every index of it is outside).
    CTextArray operator[](int nRow) const
    {
        if (nRow < 0 || nRow >= m_nRows)
            return CTextArray();
        return CTextArray(m_pTexts + nRow * m_nStrings, m_nStrings);
    }
    const std::string& GetAt(int nRow, int nString) const { return (*this)[nRow].GetAt(nString); }
    void SetAt(int nRow, int nString, const std::string& strText) const { (*this)[nRow].SetAt(nString, strText); }

    void EmptyAll() const;

private:
    std::string* m_pTexts = nullptr;
    int m_nRows = 0;
    int m_nStrings = 0;
};
