/*
 * Draws one list page on a device context, from the header down to the column lines.
 * PrintPageHeader measures the title font and fixes the metrics; LayOutColumns then sets the
 * columns that rows, closing lines and headings share. m_yRow is the running position: PrintRow
 * moves it down and CloseTable ends the table there. The selected font is shared state too, so
 * rows need the cell font selected before them, and the headings, which leave their own font
 * selected, come last.
 */
#include "print/ListPage.h"

#include <cstdio>

#include "state/DocumentState.h"
#include "platform/core/Resources.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"
#include "print/PrintedLists.h"
#include "res/Resource.h"

// The title height is not known yet, so these metrics use 0; PrintPageHeader replaces them once it
// has measured the font.
CListPage::CListPage(CPrintedLists& lists, CDC* pDC, CPrintInfo* pInfo) : m_lists(lists), m_pDC(pDC), m_pInfo(pInfo)
{
    m_pDC->SetMapMode(MM_LOMETRIC);
    m_metrics = ComputePageMetrics(m_lists.m_nPageWidth, m_lists.m_nPageHeight, 0);
    m_yRow = m_metrics.y1;
}

CListPage::~CListPage()
{
    // Only PrintPageHeader keeps a font, so a page that never drew its header has nothing to
    // select back.
    if (m_bFontKept)
        m_pDC->SelectObject(m_pOldFont);
}

// Without print info the page is 0, for which SelectCompareListPage gives no rows.
int CListPage::GetCurrentPage() const
{
    return m_pInfo ? int(m_pInfo->m_nCurPage) : 0;
}

void CListPage::PrintPageHeader(const std::string& strLeft)
{
    CFont* pOld = m_pDC->SelectObject(&m_lists.m_fontTitle);
    // Kept on the first call only; a second header would otherwise replace the caller's font with
    // one of the list's own.
    if (!m_bFontKept) {
        m_pOldFont = pOld;
        m_bFontKept = TRUE;
    }
    // GetTextMetrics measures the selected font, so the title font has to be selected before this.
    // Its height pushes the frame's top, and with it the first row, below the header text.
    TEXTMETRIC tm;
    m_pDC->GetTextMetrics(&tm);
    m_metrics = ComputePageMetrics(m_lists.m_nPageWidth, m_lists.m_nPageHeight, int(tm.tmHeight));
    m_yRow = m_metrics.y1;
    const PageMetrics& m = m_metrics;
    m_pDC->SetTextAlign(TA_LEFT | TA_TOP);
    m_pDC->TextOut(m.L, m.y0, strLeft);
    m_pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    m_pDC->TextOut(m.R, m.y0, m_lists.m_strDocTitle);
    // Right alignment was for the document title alone; the alignment stays set on the device
    // context until changed.
    m_pDC->SetTextAlign(TA_LEFT | TA_TOP);
    m_pDC->MoveTo(m.L, m.yTop);
    m_pDC->LineTo(m.R, m.yTop);
    m_pDC->MoveTo(m.L, m.yTop);
    m_pDC->LineTo(m.L, m.yB);
    m_pDC->MoveTo(m.L, m.yB);
    m_pDC->LineTo(m.R, m.yB);
    m_pDC->MoveTo(m.R, m.yTop);
    m_pDC->LineTo(m.R, m.yB);
}

void CListPage::PrintTitleBlock(int nPage)
{
    const PageMetrics& m = m_metrics;
    const TitleBlockMetrics t = ComputeTitleBlock(m);
    m_pDC->SelectObject(&m_lists.m_fontTitle);
    for (int y : t.yRow) {
        m_pDC->MoveTo(m.L, y);
        m_pDC->LineTo(m.R, y);
    }
    m_pDC->MoveTo(t.xValue, t.yTop);
    m_pDC->LineTo(t.xValue, m.yB);
    // The two right-hand lines stop at the top of the fourth row, so the remarks have the full
    // width after their label.
    m_pDC->MoveTo(t.xRightLabel, t.yTop);
    m_pDC->LineTo(t.xRightLabel, t.yRow[3]);
    m_pDC->MoveTo(t.xRightValue, t.yTop);
    m_pDC->LineTo(t.xRightValue, t.yRow[3]);

    char szPage[16];
    std::snprintf(szPage, sizeof szPage, "%d", nPage);
    struct TitleRow {
        UINT nLabel;
        int nText;  // element of g_strPrintTitle
        UINT nRightLabel;
        int nRightText;  // element, or -1 for the page number
    };
    const TitleRow rows[3] = {
        {IDS_PRINT_LABEL_TITLE, 0, IDS_PRINT_LABEL_VERSION, 1},
        {IDS_PRINT_LABEL_COMPANY, 2, IDS_PRINT_LABEL_DATE, 3},
        {IDS_PRINT_LABEL_PROGRAMMER, 4, IDS_PRINT_LABEL_PAGE, -1},
    };
    m_pDC->SetTextAlign(TA_LEFT | TA_TOP);
    for (int r = 0; r < 3; ++r) {
        // y grows upwards, so subtracting the indent puts the text below its rule.
        const int y = t.yRow[r] - m.ind;
        m_pDC->TextOut(m.L + m.ind, y, LoadStringResource(rows[r].nLabel));
        m_pDC->TextOut(t.xValue + m.ind, y, g_strPrintTitle[rows[r].nText]);
        m_pDC->TextOut(t.xRightLabel + m.ind, y, LoadStringResource(rows[r].nRightLabel));
        m_pDC->TextOut(t.xRightValue + m.ind, y, rows[r].nRightText < 0 ? std::string(szPage) : g_strPrintTitle[rows[r].nRightText]);
    }
    const int y = t.yRow[3] - m.ind;
    m_pDC->TextOut(m.L + m.ind, y, LoadStringResource(IDS_PRINT_LABEL_REMARKS));
    m_pDC->TextOut(t.xRemarks, y, g_strPrintTitle[5]);
}

void CListPage::PrintGroupLabel(const std::string& strLabel)
{
    m_pDC->SelectObject(&m_lists.m_fontTitle);
    m_pDC->SetTextAlign(TA_LEFT | TA_TOP);
    m_pDC->TextOut(m_metrics.L, m_metrics.y0, strLabel);
    SelectCellFont();
}

void CListPage::SelectCellFont()
{
    m_pDC->SelectObject(&m_lists.m_fontCell);
}

// The header comes first because the title block is placed from the metrics it computes.
void CListPage::PrintFrame(const std::string& strLeft, int bTitle)
{
    PrintPageHeader(strLeft);
    if (bTitle)
        PrintTitleBlock(GetCurrentPage());
    SelectCellFont();
}

void CListPage::LayOutColumns(const int* pSaved, int nColumns, const float* pFactors)
{
    m_columns = ::LayOutColumns(m_metrics, pSaved, nColumns, pFactors);
}

// Uses the font already selected. Missing texts leave their cells blank and texts beyond the
// columns are ignored. The caller must limit the rows to what the page holds.
void CListPage::PrintRow(const std::string* pTexts, int nTexts)
{
    const PageMetrics& m = m_metrics;
    m_pDC->SetTextAlign(TA_LEFT | TA_TOP);
    m_pDC->MoveTo(m.L, m_yRow);
    m_pDC->LineTo(m.R, m_yRow);
    for (int k = 0; k < m_columns.nColumns && k < nTexts; ++k) {
        const int nCharWidth = FittingCharWidth(int(pTexts[k].size()), m_columns.w[k], m.ind, CELL_CHAR_WIDTH);
        DrawText(m_columns.x[k] + m.ind, m_yRow - m.ind, pTexts[k], nCharWidth);
    }
    m_yRow -= m.rh;
    ++m_nRowsDrawn;
}

int CListPage::PrintRows(int nFirst, int nSlots, int nRows, const RowTexts& fnTexts)
{
    int nDrawn = 0;
    // A negative nFirst uses up slots without drawing: -5 with 40 slots draws rows 0 to 34.
    for (int nRow = nFirst < 0 ? 0 : nFirst; nRow < nFirst + nSlots && nRow < nRows; ++nRow) {
        // A new array for each row, so a cell that fnTexts leaves alone is blank and does not
        // repeat the row before.
        std::string texts[MAX_PRINT_COLUMNS];
        fnTexts(nRow, texts);
        PrintRow(texts, MAX_PRINT_COLUMNS);
        ++nDrawn;
    }
    return nDrawn;
}

void CListPage::CloseTable()
{
    const PageMetrics& m = m_metrics;
    m_pDC->MoveTo(m.L, m_yRow);
    m_pDC->LineTo(m.R, m_yRow);
    // Starts at column 1, since the left edge of column 0 is the frame's own line.
    for (int k = 1; k < m_columns.nColumns; ++k) {
        m_pDC->MoveTo(m_columns.x[k], m.yTop);
        m_pDC->LineTo(m_columns.x[k], m_yRow);
    }
}

void CListPage::PrintHeadings(const std::string* pTexts, int nTexts)
{
    m_pDC->SelectObject(&m_lists.m_fontHead);
    m_pDC->SetTextAlign(TA_LEFT | TA_TOP);
    for (int k = 0; k < m_columns.nColumns && k < nTexts; ++k) {
        const int nLength = int(pTexts[k].size());
        const int nCharWidth = FittingCharWidth(nLength, m_columns.w[k], m_metrics.ind, HEAD_CHAR_WIDTH);
        // Centring uses the fitted width, so a narrowed heading is still centred: 4 bytes of 27 in
        // a column of 400 start 146 from its left edge.
        DrawText(CenteredHeadingX(m_columns.x[k], m_columns.w[k], nLength, nCharWidth), m_metrics.yHead, pTexts[k],
                 nCharWidth);
    }
}

void CListPage::DrawText(int x, int y, const std::string& strText, int nCharWidth)
{
    if (strText.empty() || nCharWidth <= 0)
        return;
    // The common case needs no new font; the width is compared with that of the font selected now.
    if (nCharWidth == m_pDC->GetCurrentLogFont().lfWidth) {
        m_pDC->TextOut(x, y, strText);
        return;
    }
    LOGFONT lf = m_pDC->GetCurrentLogFont();
    lf.lfWidth = nCharWidth;
    CFont narrow;
    narrow.CreateFontIndirect(&lf);
    CFont* pFont = m_pDC->SelectObject(&narrow);
    m_pDC->TextOut(x, y, strText);
    // The narrow font must be deselected before it is destroyed at the end of this scope, as GDI
    // cannot delete a font that is still selected.
    m_pDC->SelectObject(pFont);
}
