#pragma once
// What the printed parameter list of a 4600VT document holds: its 79 rows Pn-00 to Pn-78 (name,
// code, setting range, factory default for the document's model, and the document's value), the
// column headings, the width factors of the columns and which rows a page shows. The page layout
// itself is the shared one of the printed lists.
#include <string>
#include <vector>

// Rows Pn-00 to Pn-78 from the one parameter source for the document's model (g_strModel), each
// with the texts name, code, range, default and value (g_strPnValues, printed as it is).
std::vector<std::vector<std::string>> BuildVTParamListRows();

// "名称描述", "参数No.", "设定范围", "出厂设定", "当前设定".
std::vector<std::string> GetVTParamListHeadings();

// The factor of each saved width of the columns after the name column (code, range, default,
// value), which takes what they leave.
std::vector<float> GetVTParamListWidthFactors();

// The rows of page nPage (from 1) of a list of nRows rows, nRowsPerPage a page and nPages pages:
// [*pFirst, *pEnd). A page outside 1 to nPages has none (0 and 0); so has a list of no pages.
void GetParamListPageRows(int nRows, int nRowsPerPage, int nPages, int nPage, int* pFirst, int* pEnd);
