#pragma once
// Fixed runs of texts that every subsystem indexes directly. An index outside a run reads as an
// empty text and a write there goes nowhere, so a stale page or row number can never reach
// memory that is not the run's. Such an access is also reported (SetTextArrayReport): the program
// lets it pass, every test program turns it into a test failure.
#include <string>

// Reports an access at nIndex of a run of nSize, named pszName after pszPart when there is one
// and before pszWhat when there is one ("Sn values", "Cn drive compare rows").
void ReportTextArrayAccess(const char* pszName, const char* pszPart, int nIndex, int nSize,
                           const char* pszWhat = nullptr);

// Where reports go: the run's name, the index and the run's size. None at start.
using TextArrayReport = void (*)(const std::string& strArray, int nIndex, int nSize);
// Installs report (null for none); returns the one installed before.
TextArrayReport SetTextArrayReport(TextArrayReport report);

class CTextArray {
public:
    // No texts: a run that is nothing (no group, no kind); accesses to it read "" without a report.
    constexpr CTextArray() = default;
    constexpr CTextArray(std::string* pTexts, int nSize, const char* pszName, const char* pszPart = nullptr)
        : m_pTexts(pTexts), m_nSize(pTexts ? nSize : 0), m_pszName(pszName), m_pszPart(pszPart)
    {
    }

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
    // IsIndex, or a report of the access when the run has texts.
    bool Check(int nIndex) const;

    std::string* m_pTexts = nullptr;
    int m_nSize = 0;
    const char* m_pszName = "";
    const char* m_pszPart = nullptr;
};

// Rows of a fixed number of texts each, stored row after row.
class CTextTable {
public:
    constexpr CTextTable() = default;
    constexpr CTextTable(std::string* pTexts, int nRows, int nStrings, const char* pszName, const char* pszPart = nullptr)
        : m_pTexts(pTexts), m_nRows(pTexts ? nRows : 0), m_nStrings(pTexts ? nStrings : 0), m_pszName(pszName),
          m_pszPart(pszPart)
    {
    }

    int GetRowCount() const { return m_nRows; }
    int GetStringCount() const { return m_nStrings; }

    // Row nRow; a row outside the table has no texts (every index of it is outside).
    CTextArray operator[](int nRow) const;
    const std::string& GetAt(int nRow, int nString) const { return (*this)[nRow].GetAt(nString); }
    void SetAt(int nRow, int nString, const std::string& strText) const { (*this)[nRow].SetAt(nString, strText); }

    void EmptyAll() const;

private:
    std::string* m_pTexts = nullptr;
    int m_nRows = 0;
    int m_nStrings = 0;
    const char* m_pszName = "";
    const char* m_pszPart = nullptr;
};
