/*
 * Finds which parameter group, and which of its rows, a page of the print job shows. Chosen groups
 * with rows and pages take consecutive page numbers from 1, in enum order.
 */
#include "print/ParamListPages.h"

#include <algorithm>

#include "print/PrintTables.h"

// If Sn has 2 pages and Cn 3, page 4 is Cn's second: with 40 rows a page and 100 rows it starts at
// row 40 and holds 40.
ParamListPage FindParamListPage(DriveSeries nSeries, const ParamListChoice& choice, int nRowsPerPage,
                                int nCurPage)
{
    ParamListPage page;
    long long nNumber = 1;  // page counts come from the view; no sum of them may overflow
    for (int g = GROUP_SN; g <= GROUP_ON; ++g) {
        const ParameterGroup nGroup = ParameterGroup(g);
        const int nRows = GetPrintRowCount(nSeries, nGroup);
        if (nRows <= 0 || !choice.bPrint[std::size_t(g)])
            continue;
        const int nPages = choice.nPages[std::size_t(g)];
        if (nPages > 0 && nCurPage >= nNumber && nCurPage < nNumber + nPages) {
            page.nGroup = nGroup;
            page.nGroupPage = int(nCurPage - nNumber);
            const long long nFirst = (long long)page.nGroupPage * std::max(nRowsPerPage, 0);
            page.nFirstRow = int(std::min<long long>(nFirst, nRows));
            page.nRows = std::clamp(nRows - page.nFirstRow, 0, std::max(nRowsPerPage, 0));
            return page;
        }
        if (nPages > 0)
            nNumber += nPages;
    }
    return page;
}
