/*
 * Computes page, title block, column and character sizes from plain numbers, with no device
 * context. ComputePageMetrics comes first, and its result feeds the title block and the columns.
 */
#include "print/PageLayout.h"

#include <climits>

// A 2100 x 2970 page with a title height of 50 gives rh 67 and y1 -209. 35 rows end at -2554,
// above the title block's top at -2671; 40 rows end at -2889, above yB at -2933.
PageMetrics ComputePageMetrics(int nWidth, int nHeight, int nTitleHeight)
{
    PageMetrics m;
    m.W = nWidth;
    m.H = nHeight;
    m.L = nWidth / 50;
    m.R = nWidth - nWidth / 50;
    m.Wi = nWidth - nWidth / 25;
    m.y0 = -(nHeight / 70);
    m.yB = nHeight / 80 - nHeight;
    m.D = nHeight - nHeight / 70 - nHeight / 80;
    m.yTop = m.y0 - m.D / 1000 - nTitleHeight;
    m.hb = m.D / 25;
    m.y1 = m.yTop - m.hb;
    m.tb = m.D / 11;
    m.ind = m.Wi / 200;
    m.rh = (m.D - 2 * m.tb) / 35;
    m.yHead = m.yTop - (m.hb - HEAD_CHAR_HEIGHT) / 2;
    return m;
}

TitleBlockMetrics ComputeTitleBlock(const PageMetrics& m)
{
    TitleBlockMetrics t;
    const int nQuarter = m.tb / 4;
    const int nHalf = m.tb / 2;
    t.yTop = m.yB + m.tb;
    t.yRow[0] = t.yTop;
    t.yRow[1] = m.yB + 3 * nQuarter;
    t.yRow[2] = m.yB + nHalf;
    t.yRow[3] = m.yB + nQuarter;
    t.xValue = m.L + 2 * (m.Wi / 11);
    t.xRightLabel = m.R - m.Wi / 3;
    t.xRightValue = m.R - m.Wi / 5;
    t.xRemarks = t.xValue + nQuarter - m.ind;
    return t;
}

ColumnLayout LayOutColumns(const PageMetrics& m, const int* pSaved, int nColumns, const float* pFactors)
{
    ColumnLayout c;
    if (nColumns < 1)
        nColumns = 1;
    if (nColumns > MAX_PRINT_COLUMNS)
        nColumns = MAX_PRINT_COLUMNS;
    c.nColumns = nColumns;
    long long nSum = 0;
    for (int k = 0; k < nColumns; ++k)
        nSum += pSaved[k];
    if (nSum > 0) {
        const double x = double(m.Wi) / double(nSum);
        for (int k = 1; k < nColumns; ++k) {
            // With Wi 2016 and saved widths 200, 100, 100, 100, the scale is 4.032; a factor of
            // 0.8 makes 403.2 into 322.
            double w = double(pSaved[k]) * x;
            if (pFactors)
                w = w * double(pFactors[k - 1]);
            // Widths come from screen grids; the clamp only keeps a corrupt value defined.
            if (w > INT_MAX / 8)
                w = INT_MAX / 8;
            // An eighth of the int range lets five such widths be subtracted below without
            // overflow.
            if (w < INT_MIN / 8)
                w = INT_MIN / 8;
            c.w[k] = int(w);
        }
    }
    // Placed from the right edge leftwards, so what truncation and factors leave over goes to the
    // name column.
    int nRight = m.R;
    for (int k = nColumns - 1; k >= 1; --k) {
        c.x[k] = nRight - c.w[k];
        nRight = c.x[k];
    }
    c.x[0] = m.L;
    c.w[0] = nRight - m.L;
    return c;
}

int FittingCharWidth(int nBytes, int nWidth, int nClear, int nCharWidth)
{
    if (nBytes <= 0)
        return nCharWidth;
    const long long nRoom = 1LL * nWidth - 2LL * nClear;
    if (nRoom >= 1LL * nBytes * nCharWidth)
        return nCharWidth;
    // 20 bytes in a width of 403 with 10 clear have room 383, less than 420 at width 21, so they
    // get 19. Negative room also gives 0.
    return nRoom < nBytes ? 0 : int(nRoom / nBytes);
}
