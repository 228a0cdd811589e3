// Parameter lists of series 4600VT: the 79 parameters Pn-00 to Pn-78 with names, codes, ranges and
// factory defaults for the document's model and the document's values, 35 or 40 rows a page on the
// Pn page's widths. With Pn not chosen in the print options a page shows its frame alone.
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "print/ListPage.h"
#include "print/PrintedLists.h"
#include "print/VTParamListRows.h"
#include "res/Resource.h"

namespace {

void PrintVTParamList(CPrintedLists& lists, CDC* pDC, CPrintInfo* pInfo, int bTitle)
{
    CListPage page(lists, pDC, pInfo);
    page.PrintFrame(LoadStringResource(IDS_PRINT_PARAMS), bTitle);
    const int nPage = page.GetCurrentPage();
    if (!lists.m_bPrintPn)
        return;

    const std::vector<std::vector<std::string>> rows = BuildVTParamListRows();
    const std::vector<float> factors = GetVTParamListWidthFactors();
    const int nColumns = int(factors.size()) + 1;
    page.LayOutColumns(lists.m_nSavedColWidths[GROUP_PN], nColumns, factors.data());
    // A page past the Pn pages has no table.
    const int nPages = lists.m_nGroupPages[GROUP_PN];
    if (nPage < 1 || nPage > nPages)
        return;
    page.PrintGroupLabel(GroupKey(GROUP_PN));
    const int R = RowsPerPage(bTitle);
    page.PrintRows((nPage - 1) * R, R, int(rows.size()), [&rows](int j, std::string* pTexts) {
        for (size_t k = 0; k < rows[size_t(j)].size(); ++k)
            pTexts[k] = rows[size_t(j)][k];
    });
    page.CloseTable();
    const std::vector<std::string> headings = GetVTParamListHeadings();
    page.PrintHeadings(headings.data(), int(headings.size()));
}

}  // namespace

void CPrintedLists::PrintParamsVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintVTParamList(*this, pDC, pInfo, 1);
}

void CPrintedLists::PrintParamsVT(CDC* pDC, CPrintInfo* pInfo)
{
    PrintVTParamList(*this, pDC, pInfo, 0);
}
