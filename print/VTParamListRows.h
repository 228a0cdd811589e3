#pragma once
// What the printed parameter list of a 4600VT document holds: its 79 rows Pn-00 to Pn-78 (name,
// code, setting range, factory default for the document's model, and the document's value), the
// column headings and the width factors of the columns. The page layout and its row loop are the
// shared ones of the printed lists.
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
