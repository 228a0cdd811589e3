#pragma once
// The tables of the printed parameter lists (4600KR, 4600DN, 4700HL): per group the name, code,
// range and factory default of every printed row. They are the one source of parameter data
// (pages/ParameterTable.h) for the document's texts of the moment a page is drawn, cut to the rows
// a printed list shows, with the few texts a printed list deliberately shows otherwise than the
// pages (PrintTableOverrides). Nothing is kept between calls: every page builds its tables anew, so
// it shows the model and the value texts of its own moment, unsaved edits included.
#include <vector>

#include "pages/ParameterTable.h"

// What a printed list shows otherwise than the pages, for every model and value text:
//   4600DN Sn-02 default "01", also in control mode "01" (the page shows "0F" there);
//   4600DN Cn-31 default the model's own text in every control mode (the page shows it in mode
//     "00" alone for most UW models, another text in mode "01" and none in the others);
//   4700HL Cn-41 default "100" (the page shows "80" for the larger models).
const ParameterOverrideSet& PrintTableOverrides();

// Rows a printed list shows of the group: 4600KR Sn 67, Cn 61, An 17, Bn 39; 4600DN Sn 29, Cn 42,
// An 9, Bn 17; 4700HL Sn 38, Cn 63, An 9, Bn 26, On 24. 0 for a group no printed list has (every
// group of 4600VT included: its lists are printed otherwise).
int GetPrintRowCount(DriveSeries nSeries, ParameterGroup nGroup);

// The printed rows of the group, row i for parameter i+1, for ctx; empty where the count is 0.
std::vector<ParameterDescriptor> BuildPrintTable(const DriveContext& ctx, ParameterGroup nGroup);
// The same for the open document as it stands now (CurrentDriveContext()).
std::vector<ParameterDescriptor> BuildPrintTable(ParameterGroup nGroup);
