/*
 * Turns a page number into compare records, and those records into printed strings.
 * SelectCompareListPage walks the groups from GetCompareListGroups and gives pairs of group and
 * record; GetCompareListRowTexts reads the strings of one such pair from g_paramStore. The
 * functions that take nKind give an empty result for a kind they do not know. Their column orders
 * must agree: name, code, then the values, with one width factor for each column after the name.
 */
#include "print/CompareListRows.h"

#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "platform/core/Resources.h"
#include "print/PrintedLists.h"
#include "res/Resource.h"

namespace {

// The counts later bound record indexes, so they are forced into 0 to nBound: with a bound of 50,
// -1 gives 0 and 80 gives 50.
int ClampCount(int nCount, int nBound)
{
    return nCount < 0 ? 0 : nCount > nBound ? nBound : nCount;
}

} // namespace

std::vector<ParameterGroup> GetCompareListGroups(bool bPnOnly)
{
    if (bPnOnly)
        return {GROUP_PN};
    return {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON};
}

// With 35 rows a page, 20 Sn and 30 Cn records, page 1 takes Sn 0 to 19 and Cn 0 to 14. On page 2
// only Cn reaches the page, and its first row is 35 - 20 = 15, so Cn 15 to 29 follow.
std::vector<CompareListRow> SelectCompareListPage(const std::vector<ParameterGroup>& groups,
                                                  const int (&anCounts)[GROUP_COUNT], int nRowsPerPage,
                                                  int nPage, int (&anFirstRow)[GROUP_COUNT])
{
    std::vector<CompareListRow> rows;
    if (nRowsPerPage <= 0 || nPage < 1)
        return rows;
    const long long R = nRowsPerPage;
    const long long p = nPage;

    // The groups whose rows reach the page, each starting where the page meets it. The list's
    // rows before a group (S) place it; what an element held before is never used.
    struct Reaching {
        ParameterGroup nGroup;
        int nCount;
    };
    std::vector<Reaching> reaching;
    long long S = 0;
    for (ParameterGroup nGroup : groups) {
        // Must come before the counts are read, because nGroup indexes both arrays.
        if (!IsGroup(nGroup))
            continue;
        const int nCount = ClampCount(anCounts[nGroup], ComparePrintBound(nGroup));
        // A group that ends exactly at a page's end also passes for the next page. Its first row
        // there equals its count, so the slot loop takes nothing from it.
        if (S / R + 1 <= p && p <= (S + nCount) / R + 1) {
            const long long nFirst = (p - 1) * R - S;
            // A negative nFirst means the group starts further down this page, so it begins at its
            // row 0. The test above keeps nFirst at or below nCount, so it fits an int.
            anFirstRow[nGroup] = nFirst > 0 ? int(nFirst) : 0;
            reaching.push_back({nGroup, nCount});
        }
        S += nCount;
    }

    // Each slot takes the next record of the first group that has one left, which keeps list
    // order; the page ends early when all are used up.
    for (long long nSlot = 0; nSlot < R; ++nSlot) {
        const Reaching* pNext = nullptr;
        for (const Reaching& group : reaching) {
            if (anFirstRow[group.nGroup] < group.nCount) {
                pNext = &group;
                break;
            }
        }
        if (!pNext)
            break;
        rows.push_back({pNext->nGroup, anFirstRow[pNext->nGroup]});
        ++anFirstRow[pNext->nGroup];
    }
    return rows;
}

std::vector<std::string> GetCompareListRowTexts(int nKind, int nGroup, int nRow,
                                                const std::vector<ParameterDescriptor>& params)
{
    if (CParameterStore::GetCompareStringCount(nKind) == 0)
        return {};
    const CTextTable table = g_paramStore.Compare(nKind, nGroup);
    switch (nKind) {
    case DOC_DRIVE_VS_DEFAULTS:
        return {table.GetAt(nRow, 0), table.GetAt(nRow, 1), table.GetAt(nRow, 2), table.GetAt(nRow, 3)};
    case DOC_DOC_VS_DOC:
    // The last string of a record is its index and is looked up, not printed. With a count of 5,
    // string 4 is the index and strings 2 and 3 are the values.
    case DOC_DOC_VS_DEFAULTS: {
        // The files keep no names: a record is named by its index, also past what the grid shows.
        const int nIndexString = CParameterStore::GetCompareStringCount(nKind) - 1;
        const ParameterDescriptor* pParam = FindIndexedParameter(params, table.GetAt(nRow, nIndexString));
        std::vector<std::string> texts = {pParam ? pParam->strName : std::string(),
                                          pParam ? pParam->strCode : std::string()};
        for (int nString = 2; nString < nIndexString; ++nString)
            texts.push_back(table.GetAt(nRow, nString));
        return texts;
    }
    default:
        return {};
    }
}

std::vector<std::string> GetCompareListHeadings(int nKind, int nTitleGroup)
{
    if (CParameterStore::GetCompareStringCount(nKind) == 0)
        return {};
    const CTextTable table = g_paramStore.Compare(nKind, nTitleGroup);
    // The titles lie in the row after the group's records, which take indexes 0 to GroupSize - 1.
    const int nTitleRow = GroupSize(nTitleGroup);
    std::vector<std::string> headings = {LoadStringResource(IDS_TITLE_NAME), LoadStringResource(IDS_TITLE_CODE)};
    switch (nKind) {
    case DOC_DRIVE_VS_DEFAULTS:
    case DOC_DOC_VS_DOC:
        headings.push_back(table.GetAt(nTitleRow, 2));
        headings.push_back(table.GetAt(nTitleRow, 3));
        break;
    case DOC_DOC_VS_DEFAULTS:
        // Column 2 gets its heading from the resources here, so the table's titles are read from
        // string 3 on.
        headings.push_back(LoadStringResource(IDS_TITLE_DEFAULT));
        for (int nString = 3; nString <= 5; ++nString)
            headings.push_back(table.GetAt(nTitleRow, nString));
        break;
    default:
        return {};
    }
    return headings;
}

std::string GetCompareListTitle(int nKind)
{
    switch (nKind) {
    case DOC_DRIVE_VS_DEFAULTS: return LoadStringResource(ID_COMPARE_DRIVE);
    case DOC_DOC_VS_DOC: return LoadStringResource(ID_COMPARE_DOCS);
    case DOC_DOC_VS_DEFAULTS: return LoadStringResource(ID_COMPARE_DEFAULTS);
    default: return std::string();
    }
}

// Element k - 1 belongs to column k. PrintCompareList takes its column count from this size plus
// one, so the sizes must match the number of texts in a row.
std::vector<float> GetCompareListWidthFactors(int nKind)
{
    switch (nKind) {
    case DOC_DRIVE_VS_DEFAULTS:
    case DOC_DOC_VS_DOC:
        return {1.0f, 0.8f, 0.8f};
    case DOC_DOC_VS_DEFAULTS:
        return {0.75f, 1.0f, 0.7f, 0.7f, 0.7f};
    default:
        return {};
    }
}
