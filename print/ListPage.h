#pragma once
// Drawing one printed page in the layout every list shares: the header line, the frame, the title
// block, the table's rows with their rules, the closing lines and the centred column headings.
// A renderer makes one CListPage for the page it draws and calls, in this order:
//
//   CListPage page(*this, pDC, pInfo);          // mapping mode, metrics; the font is kept
//   page.PrintFrame(strLeft, bTitle);           // = PrintPageHeader(strLeft) (header line and
//                                               //   frame), PrintTitleBlock(nPage) with the title
//                                               //   block, SelectCellFont()
//   page.PrintGroupLabel("Pn");                 // parameter lists, over the header's blanks
//   page.LayOutColumns(widths, n, factors);     // the renderer's saved widths and factors
//   page.PrintRows(first, slots, rows, fill);   // or PrintRow(texts, n) for each row of the page
//   page.CloseTable();                          // rule under the last row, column lines
//   page.PrintHeadings(texts, n);               // the destructor selects the font kept
//
// Every text of a row or a heading is drawn whole between its column's lines, clear of them by
// the indent: a text too long for its font there is drawn in the same face narrowed to fit
// (FittingCharWidth). The header and the title block texts are drawn as they are.
#include <functional>
#include <string>

#include "platform/core/Types.h"
#include "print/PageLayout.h"

class CDC;
class CFont;
class CPrintInfo;
class CPrintedLists;

class CListPage {
public:
    CListPage(CPrintedLists& lists, CDC* pDC, CPrintInfo* pInfo);
    ~CListPage();
    CListPage(const CListPage&) = delete;
    CListPage& operator=(const CListPage&) = delete;

    // The header line (strLeft at the left, the document title at the right) and the frame; the
    // title font stays selected.
    void PrintPageHeader(const std::string& strLeft);
    // The title block in the bottom of the frame, with nPage as its page number.
    void PrintTitleBlock(int nPage);
    // A parameter list's group code ("Pn", "Sn" ...) over the header's leading blanks, in the
    // title font; the cell font is selected again after it.
    void PrintGroupLabel(const std::string& strLabel);
    void SelectCellFont();
    // The three together, as every renderer begins: the header line and frame, the title block
    // (with the number of the page drawn) when bTitle, then the cell font.
    void PrintFrame(const std::string& strLeft, int bTitle);

    // The table's columns from saved grid widths (see LayOutColumns in PageLayout.h).
    void LayOutColumns(const int* pSaved, int nColumns, const float* pFactors);
    // One row at the next slot: its top rule, then each text in its column. The slot moves down by
    // one row.
    void PrintRow(const std::string* pTexts, int nTexts);
    // The row loop of a page: rows nFirst to nFirst + nSlots - 1 of a list of nRows, each filled
    // by fnTexts(row, texts) (texts: one per column, empty at first). Rows at or beyond nRows
    // draw nothing and take no room. Returns the rows drawn.
    using RowTexts = std::function<void(int nRow, std::string* pTexts)>;
    int PrintRows(int nFirst, int nSlots, int nRows, const RowTexts& fnTexts);
    // The rule under the last row drawn (at the first row's top when none was) and the line of
    // every column boundary from the frame's top down to it.
    void CloseTable();
    // The column headings in the heading font, each centred on its column.
    void PrintHeadings(const std::string* pTexts, int nTexts);

    const PageMetrics& Metrics() const { return m_metrics; }
    const ColumnLayout& Columns() const { return m_columns; }
    int GetCurrentPage() const;
    int GetRowsDrawn() const { return m_nRowsDrawn; }
    // The top of the next row.
    int GetRowTop() const { return m_yRow; }

private:
    // The text at (x, y) in the font selected, or in its face narrowed to nCharWidth a byte;
    // nothing for 0. The font selected stays.
    void DrawText(int x, int y, const std::string& strText, int nCharWidth);

    CPrintedLists& m_lists;
    CDC* m_pDC;
    CPrintInfo* m_pInfo;
    CFont* m_pOldFont = nullptr;
    BOOL m_bFontKept = FALSE;
    PageMetrics m_metrics;
    ColumnLayout m_columns;
    int m_yRow = 0;
    int m_nRowsDrawn = 0;
};
