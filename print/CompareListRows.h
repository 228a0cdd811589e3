#pragma once
// What a printed compare list holds: which compare records a page shows, the texts of each row,
// the column headings, the left header text and the columns' width factors. The list is one
// continuous table over its groups (Sn, Cn, An, Bn, On; Pn alone for 4600VT) without labels or
// gaps; the page layout itself is the shared one of the printed lists.
//
// A page is worked out from its number and the row counts alone, so pages can be drawn in any
// order and any number of times with the same result.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"
#include "pages/ParameterTable.h"

// The groups of a compare list in list order: Sn, Cn, An, Bn, On, or Pn alone (4600VT).
std::vector<ParameterGroup> GetCompareListGroups(bool bPnOnly);

// One row of a page: record nRow of the compare table of group nGroup.
struct CompareListRow {
    ParameterGroup nGroup = GROUP_NONE;
    int nRow = 0;

    bool operator==(const CompareListRow&) const = default;
};

// The rows of page nPage (from 1) of a list of nRowsPerPage rows a page over groups (list order)
// with anCounts rows each (an element per ParameterGroup; each taken within 0 and the group's
// ComparePrintBound). For every group whose rows reach the page, anFirstRow[group] is set afresh
// to the group's first row there and moves past each row taken; the other elements are neither
// read nor written. A page outside the list (0, past the end) has no rows.
std::vector<CompareListRow> SelectCompareListPage(const std::vector<ParameterGroup>& groups,
                                                  const int (&anCounts)[GROUP_COUNT], int nRowsPerPage,
                                                  int nPage, int (&anFirstRow)[GROUP_COUNT]);

// The printed texts of one record of a compare document of kind nKind (1 to 3): name, code and
// the values (four texts for kinds 1 and 2, six for kind 3). Kind 1 prints the record as the pages
// wrote it; kinds 2 and 3 take name and code from the record's index among params (the group's
// parameter list), empty when the index names no parameter. No kind: no texts.
std::vector<std::string> GetCompareListRowTexts(int nKind, int nGroup, int nRow,
                                                const std::vector<ParameterDescriptor>& params);

// The column headings of kind nKind, from the title row of group nTitleGroup (Sn, or Pn for
// 4600VT): "名称描述", "参数No." and the value columns' titles as the comparison wrote them.
std::vector<std::string> GetCompareListHeadings(int nKind, int nTitleGroup);

// The left text of the page header: the kind's comparison ("变频器与默认值比较" ...); "" for no kind.
std::string GetCompareListTitle(int nKind);

// The factor of each saved width of the columns after the name column, which takes what they
// leave: three for kinds 1 and 2 (code, two values), five for kind 3 (code, default, three
// documents); none for no kind.
std::vector<float> GetCompareListWidthFactors(int nKind);
