#pragma once
// The arithmetic of the printed page that every list shares: the page metrics in 0.1 mm (y grows
// upwards, every point of the page has y <= 0), the column widths from a page grid's saved
// widths, the character width at which a text fits its column and the centring of a heading.
// Integer division truncates toward zero throughout; only the column scale is floating point.
#include <string>

// Rows of a printed table per page, with and without the title block.
inline constexpr int ROWS_WITH_TITLE = 35;
inline constexpr int ROWS_WITHOUT_TITLE = 40;
inline constexpr int RowsPerPage(int bTitle) { return bTitle ? ROWS_WITH_TITLE : ROWS_WITHOUT_TITLE; }

// Character widths and heights of the printed fonts (both of one width for every byte) that the
// fitting of texts and the headings rely on.
inline constexpr int CELL_CHAR_WIDTH = 21;
inline constexpr int HEAD_CHAR_WIDTH = 27;
inline constexpr int HEAD_CHAR_HEIGHT = 49;

struct PageMetrics {
    int W = 0, H = 0;  // page width and height
    int L = 0;         // left edge of the frame and left margin of every text
    int R = 0;         // right edge of the frame
    int Wi = 0;        // inner width
    int y0 = 0;        // top of the header line's texts
    int yB = 0;        // bottom edge of the frame
    int D = 0;         // body height
    int yTop = 0;      // top edge of the frame
    int hb = 0;        // height of the heading band under yTop
    int y1 = 0;        // top of the first row
    int tb = 0;        // height of the title block
    int ind = 0;       // indent of a text from the lines left of and above it
    int rh = 0;        // row height
    int yHead = 0;     // top of the column headings
};

// The metrics of a page of nWidth x nHeight (0.1 mm) whose title font is nTitleHeight high
// (tmHeight of the printer).
PageMetrics ComputePageMetrics(int nWidth, int nHeight, int nTitleHeight);

// The title block's lines and text positions (bottom tb of the frame).
struct TitleBlockMetrics {
    int yTop = 0;                  // yB + tb, the block's top rule
    int yRow[4] = {};              // top rule of rows 1 to 4: yTop, yB + 3(tb/4), yB + tb/2, yB + tb/4
    int xValue = 0;                // L + 2(Wi/11): the labels' column ends here
    int xRightLabel = 0;           // R - Wi/3
    int xRightValue = 0;           // R - Wi/5
    int xRemarks = 0;              // L + 2(Wi/11) + tb/4 - ind
};
TitleBlockMetrics ComputeTitleBlock(const PageMetrics& m);

inline constexpr int MAX_PRINT_COLUMNS = 6;

// A table's columns, from left to right: column 0 is the name column, which takes whatever the
// others leave.
struct ColumnLayout {
    int nColumns = 0;
    int x[MAX_PRINT_COLUMNS] = {};  // left edges
    int w[MAX_PRINT_COLUMNS] = {};  // widths (the name column's may be negative)
};

// Columns of nColumns (2 to 6) from the saved grid widths pSaved[0 .. nColumns-1] and the factors
// of columns 1 .. nColumns-1 (pFactors[k-1]; nullptr or 1.0f: none). The scale is Wi / S with S the
// sum of the saved widths; each width is saved x scale x factor in double precision, truncated.
// Saved widths that sum to 0 or less (nothing saved, a window too small, -1 for missing columns)
// give every scaled width 0: the name column spans the table.
ColumnLayout LayOutColumns(const PageMetrics& m, const int* pSaved, int nColumns, const float* pFactors);

// The character width at which a text of nBytes bytes goes into a column of nWidth, keeping nClear
// clear of the lines at each side: the font's own nCharWidth where the text fits so, else the
// widest narrower one at which it fits whole (a condensed face; a printed text is never cut). 0
// when nothing fits between the lines, not even at one unit a byte; nCharWidth for no bytes.
int FittingCharWidth(int nBytes, int nWidth, int nClear, int nCharWidth);

// The left edge of a heading of nLength bytes of nCharWidth each centred on a column.
inline constexpr int CenteredHeadingX(int nLeft, int nWidth, int nLength, int nCharWidth = HEAD_CHAR_WIDTH)
{
    return nLeft + (nWidth - nCharWidth * nLength) / 2;
}
