#pragma once
// The data of the one open document: the value text of every parameter of the six groups and
// the rows of the three kinds of compare document. Every subsystem reads and writes it in place.
//
// Value texts: element i of a group is the parameter of store index i (ParameterId::FromIndex:
// g_strSnValues[0] is Sn-01, g_strPnValues[0] is Pn-00); a group holds GroupSize texts.
//
// Compare rows: each compare table of a group of N parameters has N+1 rows of texts. Rows 0 to
// N-1 are packed from row 0 with the parameters that take part; row N holds the header texts.
//   drive compare (kind 1), 4 texts:    name, code, factory default, drive value; key: text 0;
//                                       row N: the four column titles
//   documents compare (kind 2), 5 texts: name, code, value A, value B, index;
//                                       row N: texts 2 and 3 are the names of documents A and B
//   defaults compare (kind 3), 7 texts:  name, code, factory default, values 1 to 3, index;
//                                       row N: texts 3 to 5 are the names of documents 1 to 3
// The index text ("%d") is the parameter's position in its group, from 0.
//
// Every access is bounds-checked (see CTextArray): outside a group, a read is "" and a write
// goes nowhere.
#include <string>

#include "state/DriveIdentity.h"
#include "state/TextArray.h"

class CParameterStore {
public:
    static constexpr int MAX_COMPARE_STRINGS = 7;

    // Texts per compare row: 4, 5 and 7 for kinds 1, 2 and 3; 0 for any other kind.
    static constexpr int GetCompareStringCount(int nKind)
    {
        return nKind == 1 ? 4 : nKind == 2 ? 5 : nKind == 3 ? 7 : 0;
    }
    // The text whose emptiness ends a compare list: the name for kind 1, the index text for
    // kinds 2 and 3 (their value texts may be empty in a row that takes part); -1 otherwise.
    static constexpr int GetCompareCountString(int nKind)
    {
        return nKind == 1 ? 0 : nKind == 2 ? 4 : nKind == 3 ? 6 : -1;
    }

    // The value texts of a group; an empty run for no group.
    constexpr CTextArray Values(int nGroup)
    {
        if (!IsGroup(nGroup)) {
            ReportTextArrayAccess("parameter store groups", nullptr, nGroup, GROUP_COUNT);
            return CTextArray();
        }
        return CTextArray(m_strValues[nGroup], GroupSize(nGroup), "values", GroupKey(nGroup));
    }
    // The compare rows of kind 1, 2 or 3 of a group (N+1 rows); an empty table otherwise.
    constexpr CTextTable Compare(int nKind, int nGroup)
    {
        if (!IsGroup(nGroup)) {
            ReportTextArrayAccess("parameter store groups", nullptr, nGroup, GROUP_COUNT);
            return CTextTable();
        }
        const int nRows = GroupSize(nGroup) + 1;
        switch (nKind) {
        case 1:
            return CTextTable(&m_strDriveCompare[nGroup][0][0], nRows, 4, "drive compare", GroupKey(nGroup));
        case 2:
            return CTextTable(&m_strDocsCompare[nGroup][0][0], nRows, 5, "documents compare", GroupKey(nGroup));
        case 3:
            return CTextTable(&m_strDefaultsCompare[nGroup][0][0], nRows, 7, "defaults compare", GroupKey(nGroup));
        default:
            ReportTextArrayAccess("compare kinds", nullptr, nKind, 3);
            return CTextTable();
        }
    }
    constexpr CTextTable DriveCompare(int nGroup) { return Compare(1, nGroup); }
    constexpr CTextTable DocsCompare(int nGroup) { return Compare(2, nGroup); }
    constexpr CTextTable DefaultsCompare(int nGroup) { return Compare(3, nGroup); }

    // Rows of a compare list: from row 0, while the row's counting text (see
    // GetCompareCountString) is not empty, at most nMax and never more than N rows.
    int CountCompareRows(int nKind, int nGroup, int nMax);
    int CountCompareRows(int nKind, int nGroup) { return CountCompareRows(nKind, nGroup, GroupSize(nGroup)); }

    // Empties every value text of the six groups.
    void EmptyValues();
    // Empties every value text and every text of every compare row of the six groups.
    void EmptyAll();

private:
    std::string m_strValues[GROUP_COUNT][MAX_GROUP_SIZE];
    std::string m_strDriveCompare[GROUP_COUNT][MAX_GROUP_SIZE + 1][4];
    std::string m_strDocsCompare[GROUP_COUNT][MAX_GROUP_SIZE + 1][5];
    std::string m_strDefaultsCompare[GROUP_COUNT][MAX_GROUP_SIZE + 1][7];
};

// The one store of the process.
extern CParameterStore g_paramStore;

// Its arrays by name, g_str<G>Values[i] and g_str<G>...Compare[row][text].
extern CTextArray g_strSnValues, g_strCnValues, g_strAnValues, g_strBnValues, g_strOnValues, g_strPnValues;
extern CTextTable g_strSnDriveCompare, g_strCnDriveCompare, g_strAnDriveCompare, g_strBnDriveCompare,
    g_strOnDriveCompare, g_strPnDriveCompare;
extern CTextTable g_strSnDocsCompare, g_strCnDocsCompare, g_strAnDocsCompare, g_strBnDocsCompare,
    g_strOnDocsCompare, g_strPnDocsCompare;
extern CTextTable g_strSnDefaultsCompare, g_strCnDefaultsCompare, g_strAnDefaultsCompare,
    g_strBnDefaultsCompare, g_strOnDefaultsCompare, g_strPnDefaultsCompare;

// The store back to its start: every text empty (ResetProcessState calls it).
void ResetParameterStoreStartState();
