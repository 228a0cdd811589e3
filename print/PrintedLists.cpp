/*
 * Chooses the renderer of a print job, counts its pages and keeps the state that the renderers
 * read. Options taken from the dialog decide which groups count and which title variant applies,
 * and CountJobPages turns them into page and row counts. The parameter renderers later locate a
 * page by those counts, so options come first, then counting, then drawing.
 */
#include "print/PrintedLists.h"

#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "pages/ParameterPage.h"
#include "print/PageLayout.h"
#include "print/PrintOptionsDlg.h"

namespace {
// A printer font: character height and width, weight, face; ANSI, Swiss, default pitch.
void CreatePrintFont(CFont& font, int nHeight, int nWidth, int nWeight, const char* pszFace)
{
    // The negated height asks for the character height itself, without the internal leading that a
    // positive cell height would include.
    font.CreateFont(-nHeight, nWidth, 0, 0, nWeight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, pszFace);
}

// Pages of each group of a parameter list, with and without the title block; 0 where the series
// has no such group.
struct ParamPages {
    DriveSeries nSeries;
    int nWithTitle[GROUP_COUNT];
    int nWithout[GROUP_COUNT];
};
// These counts are typed in, so they must follow the row counts of PrintTables.cpp and the rows
// per page. 4700HL Sn has 38 rows: 2 pages at 35 rows with the title block, 1 page at 40 without.
const ParamPages kParamPages[] = {
    // Sn Cn An Bn On Pn
    {SERIES_4600KR, {2, 2, 1, 2, 0, 0}, {2, 2, 1, 1, 0, 0}},
    {SERIES_4600DN, {1, 2, 1, 1, 0, 0}, {1, 2, 1, 1, 0, 0}},
    {SERIES_4700HL, {2, 2, 1, 1, 1, 0}, {1, 2, 1, 1, 1, 0}},
    {SERIES_4600VT, {0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 2}},
};

using R = CPrintedLists::Renderer;
// The renderers by document kind, for 4600KR, 4600DN, 4700HL and 4600VT, with the title block
// and without.
struct RendererPair {
    R pfnWithTitle;
    R pfnWithout;
};
// Indexed directly by the DriveSeries value, so the entries must keep the order of that enum;
// kParamPages is searched instead and may stand in any order.
const RendererPair kParamRenderers[SERIES_COUNT] = {
    {&CPrintedLists::PrintParamsKRWithTitle, &CPrintedLists::PrintParamsKR},  // SERIES_4600KR
    {&CPrintedLists::PrintParamsVTWithTitle, &CPrintedLists::PrintParamsVT},  // SERIES_4600VT
    {&CPrintedLists::PrintParamsDNWithTitle, &CPrintedLists::PrintParamsDN},  // SERIES_4600DN
    {&CPrintedLists::PrintParamsHLWithTitle, &CPrintedLists::PrintParamsHL},  // SERIES_4700HL
};
// Kinds 1 to 3: every series but 4600VT, and 4600VT.
const RendererPair kCompareRenderers[3][2] = {
    {{&CPrintedLists::PrintDriveCompareWithTitle, &CPrintedLists::PrintDriveCompare},
     {&CPrintedLists::PrintDriveCompareVTWithTitle, &CPrintedLists::PrintDriveCompareVT}},
    {{&CPrintedLists::PrintDocCompareWithTitle, &CPrintedLists::PrintDocCompare},
     {&CPrintedLists::PrintDocCompareVTWithTitle, &CPrintedLists::PrintDocCompareVT}},
    {{&CPrintedLists::PrintDefaultCompareWithTitle, &CPrintedLists::PrintDefaultCompare},
     {&CPrintedLists::PrintDefaultCompareVTWithTitle, &CPrintedLists::PrintDefaultCompareVT}},
};
}  // namespace

int ComparePrintBound(int nGroup)
{
    return nGroup == GROUP_PN ? 77 : GroupSize(nGroup);
}

int PagesForRows(int nRows, int bTitle)
{
    const int nPerPage = RowsPerPage(bTitle);
    // Adding nPerPage - 1 rounds the integer division up: at 35 rows a page, 35 rows give 69 / 35
    // = 1 and 36 rows give 70 / 35 = 2.
    return nRows <= 0 ? 0 : (nRows + nPerPage - 1) / nPerPage;
}

CPrintedLists::CPrintedLists()
{
    CreatePrintFont(m_fontSmall, 12, 8, FW_NORMAL, "Courier New");
    CreatePrintFont(m_fontTitle, 33, 17, FW_BOLD, "Arial");
    CreatePrintFont(m_fontCell, 36, 21, FW_NORMAL, "Courier New");
    CreatePrintFont(m_fontCell2, 36, 21, FW_NORMAL, "Courier New");
    CreatePrintFont(m_fontHead, 49, 27, FW_BOLD, "Courier New");
    CreatePrintFont(m_fontHead2, 49, 27, FW_BOLD, "Courier New");
}

CPrintedLists::Renderer CPrintedLists::ChooseRenderer(int nDocKind, const std::string& strSeries, int bTitle)
{
    const DriveSeries nSeries = SeriesFromText(strSeries);
    const RendererPair* pPair = nullptr;
    if (nDocKind == DOC_PARAMETERS) {
        // SERIES_NONE must not reach the table, as it is no index into it.
        if (nSeries != SERIES_NONE)
            pPair = &kParamRenderers[nSeries];
    } else if (nDocKind >= DOC_DRIVE_VS_DEFAULTS && nDocKind <= DOC_DOC_VS_DEFAULTS) {
        // Kinds 1 to 3 become rows 0 to 2. A series text that is none of the four takes the shared
        // column 0, so compare lists still get a renderer.
        pPair = &kCompareRenderers[nDocKind - 1][nSeries == SERIES_4600VT ? 1 : 0];
    }
    if (!pPair)
        return nullptr;
    return bTitle ? pPair->pfnWithTitle : pPair->pfnWithout;
}

int CPrintedLists::IsGroupPrinted(int nGroup) const
{
    // The order must be that of ParameterGroup, since the group number is the index; IsGroup is
    // tested before the array is read.
    const int* flags[GROUP_COUNT] = {&m_bPrintSn, &m_bPrintCn, &m_bPrintAn, &m_bPrintBn, &m_bPrintOn, &m_bPrintPn};
    return IsGroup(nGroup) ? *flags[nGroup] : 0;
}

void CPrintedLists::TakePrintOptions(const CPrintOptionsDlg& dlg, const std::string& strSeries)
{
    // Only one of the two flags is taken, because the dialog leaves the other at 0. Copying both
    // would let a 4600VT choice switch off Sn for later lists of the other series.
    if (SeriesFromText(strSeries) == SERIES_4600VT)
        m_bPrintPn = dlg.m_bPrintPn;
    else
        m_bPrintSn = dlg.m_bPrintSn;
    m_bPrintCn = dlg.m_bPrintCn;
    m_bPrintAn = dlg.m_bPrintAn;
    m_bPrintBn = dlg.m_bPrintBn;
    m_bPrintOn = dlg.m_bPrintOn;
    m_bPrintTitle = dlg.m_bPrintTitle;
}

void CPrintedLists::SaveColumnWidths(const std::array<CParameterPage*, GROUP_COUNT>& pages, int nDocKind)
{
    const int nColumns = nDocKind == DOC_DOC_VS_DEFAULTS                                   ? 6
                         : nDocKind == DOC_DRIVE_VS_DEFAULTS || nDocKind == DOC_DOC_VS_DOC ? 4
                                                                                           : 5;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        CParameterPage* pPage = pages[g];
        // A page without a window keeps the widths of an earlier save, or the initial zeros.
        if (!pPage || !pPage->GetSafeHwnd())
            continue;
        const CGridCtrl& grid = pPage->m_grid;
        // Entries from nColumns on are left alone: a save of 4 columns after one of 6 keeps the
        // last two old widths.
        for (int c = 0; c < nColumns; ++c)
            m_nSavedColWidths[g][c] = c < grid.GetColumnCount() ? grid.GetColumnWidth(c) : -1;
    }
}

// Reads the title and group flags, so TakePrintOptions has to run before it, and a changed choice
// needs a new count. A return of -1 leaves all stored counts untouched.
int CPrintedLists::CountJobPages(int nDocKind, const std::string& strSeries)
{
    const DriveSeries nSeries = SeriesFromText(strSeries);
    if (nDocKind == DOC_PARAMETERS) {
        const ParamPages* pRow = nullptr;
        for (const ParamPages& row : kParamPages) {
            if (row.nSeries == nSeries)
                pRow = &row;
        }
        if (!pRow)
            return -1;
        // For 4600KR with the title block and every group ticked the sum is 2 + 2 + 1 + 2 = 7;
        // without Cn it is 5, and An moves up to page 3.
        int nTotal = 0;
        for (int g = 0; g < GROUP_COUNT; ++g) {
            // An unticked group, Pn included, takes no page.
            const int nPages = m_bPrintTitle ? pRow->nWithTitle[g] : pRow->nWithout[g];
            m_nGroupPages[g] = IsGroupPrinted(g) ? nPages : 0;
            nTotal += m_nGroupPages[g];
        }
        return nTotal;
    }
    if (nDocKind < DOC_DRIVE_VS_DEFAULTS || nDocKind > DOC_DOC_VS_DEFAULTS)
        return -1;
    int nTotal = 0;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        // 4600VT counts Pn alone. Any other series text, an unknown one included, counts Sn to Bn,
        // and On is added for 4700HL.
        const bool bListed = nSeries == SERIES_4600VT ? g == GROUP_PN
                                                      : g <= GROUP_BN || (g == GROUP_ON && nSeries == SERIES_4700HL);
        // Groups that are not listed are set to 0, which clears what an earlier job of another
        // series counted.
        m_nCompareRows[g] = bListed ? g_paramStore.CountCompareRows(nDocKind, g, ComparePrintBound(g)) : 0;
        nTotal += m_nCompareRows[g];
    }
    // Rows are summed over the groups before rounding, so groups share pages: three groups of 10
    // rows with the title block make 30 rows and 1 page, not 3.
    m_nComparePages[nDocKind - 1] = PagesForRows(nTotal, m_bPrintTitle);
    return m_nComparePages[nDocKind - 1];
}
