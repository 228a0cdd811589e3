// Compare lists: the compare rows of a drive with the defaults (kind 1), of two documents
// (kind 2) and of documents with the defaults (kind 3) as one table continued from page to page,
// without group labels; one renderer per kind shared by 4600KR, 4600DN and 4700HL (Sn, Cn, An, Bn,
// On, headed by the Sn title row and sized by the Sn page's widths), and one per kind for 4600VT
// (Pn alone, its own title row and widths). Which groups have rows follows from the job's counts.
#include <array>
#include <vector>

#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "pages/ParameterTable.h"
#include "print/CompareListRows.h"
#include "print/ListPage.h"
#include "print/PrintedLists.h"

namespace {

void PrintCompareList(CPrintedLists& lists, CDC* pDC, CPrintInfo* pInfo, int nKind, bool bPnOnly, int bTitle)
{
    CListPage page(lists, pDC, pInfo);
    page.PrintFrame(GetCompareListTitle(nKind), bTitle);

    const ParameterGroup nLead = bPnOnly ? GROUP_PN : GROUP_SN;
    const std::vector<float> factors = GetCompareListWidthFactors(nKind);
    const int nColumns = int(factors.size()) + 1;
    page.LayOutColumns(lists.m_nSavedColWidths[nLead], nColumns, factors.data());

    const std::vector<CompareListRow> rows = SelectCompareListPage(
        GetCompareListGroups(bPnOnly), lists.m_nCompareRows, RowsPerPage(bTitle), page.GetCurrentPage(), lists.m_nFirstRow);
    // Kinds 2 and 3 name their rows from the parameter lists of the document's series and model.
    const DriveContext ctx = CurrentDriveContext();
    std::array<std::vector<ParameterDescriptor>, GROUP_COUNT> params;
    std::array<bool, GROUP_COUNT> bListed = {};
    for (const CompareListRow& row : rows) {
        if (nKind != DOC_DRIVE_VS_DEFAULTS && !bListed[size_t(row.nGroup)]) {
            params[size_t(row.nGroup)] = GetParameterList(ctx, row.nGroup);
            bListed[size_t(row.nGroup)] = true;
        }
        const std::vector<std::string> texts = GetCompareListRowTexts(nKind, row.nGroup, row.nRow, params[size_t(row.nGroup)]);
        page.PrintRow(texts.data(), int(texts.size()));
    }
    page.CloseTable();

    const std::vector<std::string> headings = GetCompareListHeadings(nKind, nLead);
    page.PrintHeadings(headings.data(), int(headings.size()));
}

}  // namespace

void CPrintedLists::PrintDriveCompareWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DRIVE_VS_DEFAULTS, false, 1);
}
void CPrintedLists::PrintDriveCompare(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DRIVE_VS_DEFAULTS, false, 0);
}
void CPrintedLists::PrintDocCompareWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DOC, false, 1);
}
void CPrintedLists::PrintDocCompare(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DOC, false, 0);
}
void CPrintedLists::PrintDefaultCompareWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DEFAULTS, false, 1);
}
void CPrintedLists::PrintDefaultCompare(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DEFAULTS, false, 0);
}
void CPrintedLists::PrintDriveCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DRIVE_VS_DEFAULTS, true, 1);
}
void CPrintedLists::PrintDriveCompareVT(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DRIVE_VS_DEFAULTS, true, 0);
}
void CPrintedLists::PrintDocCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DOC, true, 1);
}
void CPrintedLists::PrintDocCompareVT(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DOC, true, 0);
}
void CPrintedLists::PrintDefaultCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DEFAULTS, true, 1);
}
void CPrintedLists::PrintDefaultCompareVT(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareList(*this, pDC, pInfo, DOC_DOC_VS_DEFAULTS, true, 0);
}
