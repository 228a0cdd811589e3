/*
 * Holds the process's single block of parameter texts together with ready-made views into it, for
 * the values and for each compare kind of each group. The views own no text: they point into the
 * store, so a write through one is seen by every other user of the store. Counting and emptying go
 * through the same Values and Compare views, which keeps them within a group's own size and row
 * count.
 */
#include "state/ParameterStore.h"

// Constant-initialised, so the store and its named arrays exist before any code runs.
constinit CParameterStore g_paramStore;

// A group number that fails IsGroup would reach ReportTextArrayAccess, which is not constexpr, so
// constinit turns such a slip into a compile error.
constinit CTextArray g_strSnValues = g_paramStore.Values(GROUP_SN);
constinit CTextArray g_strCnValues = g_paramStore.Values(GROUP_CN);
constinit CTextArray g_strAnValues = g_paramStore.Values(GROUP_AN);
constinit CTextArray g_strBnValues = g_paramStore.Values(GROUP_BN);
constinit CTextArray g_strOnValues = g_paramStore.Values(GROUP_ON);
constinit CTextArray g_strPnValues = g_paramStore.Values(GROUP_PN);

constinit CTextTable g_strSnDriveCompare = g_paramStore.DriveCompare(GROUP_SN);
constinit CTextTable g_strCnDriveCompare = g_paramStore.DriveCompare(GROUP_CN);
constinit CTextTable g_strAnDriveCompare = g_paramStore.DriveCompare(GROUP_AN);
constinit CTextTable g_strBnDriveCompare = g_paramStore.DriveCompare(GROUP_BN);
constinit CTextTable g_strOnDriveCompare = g_paramStore.DriveCompare(GROUP_ON);
constinit CTextTable g_strPnDriveCompare = g_paramStore.DriveCompare(GROUP_PN);

constinit CTextTable g_strSnDocsCompare = g_paramStore.DocsCompare(GROUP_SN);
constinit CTextTable g_strCnDocsCompare = g_paramStore.DocsCompare(GROUP_CN);
constinit CTextTable g_strAnDocsCompare = g_paramStore.DocsCompare(GROUP_AN);
constinit CTextTable g_strBnDocsCompare = g_paramStore.DocsCompare(GROUP_BN);
constinit CTextTable g_strOnDocsCompare = g_paramStore.DocsCompare(GROUP_ON);
constinit CTextTable g_strPnDocsCompare = g_paramStore.DocsCompare(GROUP_PN);

constinit CTextTable g_strSnDefaultsCompare = g_paramStore.DefaultsCompare(GROUP_SN);
constinit CTextTable g_strCnDefaultsCompare = g_paramStore.DefaultsCompare(GROUP_CN);
constinit CTextTable g_strAnDefaultsCompare = g_paramStore.DefaultsCompare(GROUP_AN);
constinit CTextTable g_strBnDefaultsCompare = g_paramStore.DefaultsCompare(GROUP_BN);
constinit CTextTable g_strOnDefaultsCompare = g_paramStore.DefaultsCompare(GROUP_ON);
constinit CTextTable g_strPnDefaultsCompare = g_paramStore.DefaultsCompare(GROUP_PN);

// Filled rows behind a gap are not counted. In a group of 10 with rows 0 to 3 filled, nMax 10
// gives 4 and nMax 2 gives 2. An unknown kind gives 0, since its empty table reads as empty text.
int CParameterStore::CountCompareRows(int nKind, int nGroup, int nMax)
{
    const CTextTable rows = Compare(nKind, nGroup);
    const int nCountString = GetCompareCountString(nKind);
    // Keeps out row N, whose header texts may be filled: kind 1 has a column title in text 0, the
    // very text counted.
    const int nLimit = nMax < GroupSize(nGroup) ? nMax : GroupSize(nGroup);
    int nRows = 0;
    while (nRows < nLimit && !rows.GetAt(nRows, nCountString).empty())
        ++nRows;
    return nRows;
}

void CParameterStore::EmptyValues()
{
    for (int g = 0; g < GROUP_COUNT; ++g)
        Values(g).EmptyAll();
}

void CParameterStore::EmptyAll()
{
    for (int g = 0; g < GROUP_COUNT; ++g) {
        Values(g).EmptyAll();
        // Compare spans N+1 rows, so the header row is emptied with the list.
        for (int nKind = 1; nKind <= 3; ++nKind)
            Compare(nKind, g).EmptyAll();
    }
}

void ResetParameterStoreStartState()
{
    g_paramStore.EmptyAll();
}
