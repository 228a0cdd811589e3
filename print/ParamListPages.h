#pragma once
// Pagination of a printed parameter list (4600KR, 4600DN, 4700HL): which group page a page number
// of the print job is, and which rows of that group it holds. The chosen groups follow each other in
// the order Sn, Cn, An, Bn, On, each taking as many page numbers as its page count; a page number
// none of them takes shows the frame alone.
#include <array>

#include "state/DriveIdentity.h"

// The print choices of a job, element g for group g from Sn to On.
struct ParamListChoice {
    std::array<int, 5> bPrint{};  // the group is printed (not 0)
    std::array<int, 5> nPages{};  // its pages in this job; 0 or less takes no page number
};

struct ParamListPage {
    ParameterGroup nGroup = GROUP_NONE;  // GROUP_NONE: no chosen group covers the page
    int nGroupPage = 0;                  // page of the group, from 0
    int nFirstRow = 0;                   // first row index of the page
    int nRows = 0;                       // rows drawn: those of the page below the group's count
};

// The group page that page nCurPage (from 1) of the job is, with nRowsPerPage rows a page
// (RowsPerPage of PageLayout.h).
ParamListPage FindParamListPage(DriveSeries nSeries, const ParamListChoice& choice, int nRowsPerPage,
                                int nCurPage);
