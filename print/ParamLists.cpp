// Parameter lists of series 4600KR, 4600DN and 4700HL: the chosen groups one after the other in
// the order Sn, Cn, An, Bn, On, each with names, codes, ranges, factory defaults and values. A page
// shows the frame and at most one group page; a page number that no chosen group takes shows the
// frame alone.
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "print/ListPage.h"
#include "print/ParamListPages.h"
#include "print/PrintTables.h"
#include "print/PrintedLists.h"
#include "res/Resource.h"
#include "state/ParameterStore.h"

namespace {

constexpr int kColumns = 5;  // name, code, range, default, value

// Factors of the code, range, default and value columns per group. Every group lays its columns
// out on the Sn grid's saved widths; these widen the range column where its texts are longer.
struct ColumnFactors {
    float f[kColumns - 1];
};
ColumnFactors FactorsOf(DriveSeries nSeries, ParameterGroup nGroup)
{
    switch (nGroup) {
    case GROUP_CN: return nSeries == SERIES_4600KR ? ColumnFactors{{0.8f, 1.1f, 0.8f, 0.8f}}
                                                   : ColumnFactors{{0.8f, 1.0f, 0.8f, 0.8f}};
    case GROUP_AN: return {{1.0f, 1.1f, 1.0f, 1.0f}};
    case GROUP_BN: return {{0.8f, 1.1f, 0.8f, 0.8f}};
    case GROUP_ON: return {{0.8f, 1.2f, 0.8f, 0.8f}};
    default: return {{0.8f, 0.8f, 0.8f, 0.8f}};
    }
}

// The rows of one group page: the label over the header's blanks, the rows with their value texts
// as the store holds them now, the closing lines and the column headings.
void PrintGroupPage(CPrintedLists& lists, CListPage& page, DriveSeries nSeries, const ParamListPage& where,
                    int nRowsPerPage)
{
    page.PrintGroupLabel(GroupKey(where.nGroup));
    const ColumnFactors factors = FactorsOf(nSeries, where.nGroup);
    page.LayOutColumns(lists.m_nSavedColWidths[GROUP_SN], kColumns, factors.f);

    // Built for this page: the model and the value texts it follows are those of this moment.
    DriveContext ctx = CurrentDriveContext();
    ctx.nSeries = nSeries;
    const std::vector<ParameterDescriptor> table = BuildPrintTable(ctx, where.nGroup);
    const CTextArray values = g_paramStore.Values(where.nGroup);
    page.PrintRows(where.nFirstRow, nRowsPerPage, int(table.size()), [&](int i, std::string* pTexts) {
        const ParameterDescriptor& row = table[std::size_t(i)];
        pTexts[0] = row.strName;
        pTexts[1] = row.strCode;
        pTexts[2] = row.strRange;
        pTexts[3] = row.strDefault;
        pTexts[4] = values.GetAt(i);
    });
    page.CloseTable();

    const std::string headings[kColumns] = {
        LoadStringResource(IDS_TITLE_NAME), LoadStringResource(IDS_TITLE_CODE), LoadStringResource(IDS_TITLE_RANGE),
        LoadStringResource(IDS_TITLE_DEFAULT), LoadStringResource(IDS_TITLE_VALUE)};
    page.PrintHeadings(headings, kColumns);
}

void PrintParamList(CPrintedLists& lists, CDC* pDC, CPrintInfo* pInfo, DriveSeries nSeries, int bTitle)
{
    CListPage page(lists, pDC, pInfo);
    page.PrintFrame(LoadStringResource(IDS_PRINT_PARAMS), bTitle);

    ParamListChoice choice;
    for (int g = GROUP_SN; g <= GROUP_ON; ++g) {
        choice.bPrint[std::size_t(g)] = lists.IsGroupPrinted(g);
        choice.nPages[std::size_t(g)] = lists.m_nGroupPages[g];
    }
    const int nRowsPerPage = RowsPerPage(bTitle);
    const ParamListPage where = FindParamListPage(nSeries, choice, nRowsPerPage, page.GetCurrentPage());
    if (where.nGroup != GROUP_NONE)
        PrintGroupPage(lists, page, nSeries, where, nRowsPerPage);
}

}  // namespace

void CPrintedLists::PrintParamsKRWithTitle(CDC* pDC, CPrintInfo* pInfo) { PrintParamList(*this, pDC, pInfo, SERIES_4600KR, 1); }
void CPrintedLists::PrintParamsKR(CDC* pDC, CPrintInfo* pInfo) { PrintParamList(*this, pDC, pInfo, SERIES_4600KR, 0); }
void CPrintedLists::PrintParamsDNWithTitle(CDC* pDC, CPrintInfo* pInfo) { PrintParamList(*this, pDC, pInfo, SERIES_4600DN, 1); }
void CPrintedLists::PrintParamsDN(CDC* pDC, CPrintInfo* pInfo) { PrintParamList(*this, pDC, pInfo, SERIES_4600DN, 0); }
void CPrintedLists::PrintParamsHLWithTitle(CDC* pDC, CPrintInfo* pInfo) { PrintParamList(*this, pDC, pInfo, SERIES_4700HL, 1); }
void CPrintedLists::PrintParamsHL(CDC* pDC, CPrintInfo* pInfo) { PrintParamList(*this, pDC, pInfo, SERIES_4700HL, 0); }
