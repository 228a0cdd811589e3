#pragma once
// The printed lists of the open document: what printing keeps between its steps (the options,
// the counts of the job, the saved column widths, the page size, the compare lists' first rows,
// the fonts) and the twenty renderers, one per document kind, series and title choice. The view
// is one of these: its print steps forward here.
//
// A renderer draws exactly the page pInfo->m_nCurPage, from the members and the document state
// as they are; pages may be drawn in any order and any number of times. The shared layout that
// every renderer draws in is CListPage (ListPage.h).
#include <array>
#include <string>

#include "state/DriveIdentity.h"
#include "platform/gdi/DC.h"

class CPrintInfo;
class CParameterPage;
class CPrintOptionsDlg;

class CPrintedLists {
public:
    CPrintedLists();
    virtual ~CPrintedLists() = default;

    using Renderer = void (CPrintedLists::*)(CDC* pDC, CPrintInfo* pInfo);
    // The renderer of a document kind, series text and title choice; nullptr where none draws
    // (kind 0 of a series text that is none of the four, a kind outside 0 to 3).
    static Renderer ChooseRenderer(int nDocKind, const std::string& strSeries, int bTitle);

    // The print options' choices: the first box is Pn for 4600VT and Sn otherwise; the flag the
    // dialog has no box for keeps its value.
    void TakePrintOptions(const CPrintOptionsDlg& dlg, const std::string& strSeries);
    // For every page whose window exists, the widths of its grid's first 5 (parameters), 4 (drive
    // or document comparison) or 6 (comparison with the defaults) columns; -1 for a column the
    // grid lacks.
    void SaveColumnWidths(const std::array<CParameterPage*, GROUP_COUNT>& pages, int nDocKind);

    // The job's steps. Begin: the pages of the chosen groups (parameters) or of the compare
    // rows (the group choices do not apply); returns the last page, -1 where the job keeps its own
    // (a parameter document of a series text that is none of the four).
    int CountJobPages(int nDocKind, const std::string& strSeries);
    void BeginListJob(CDC* pDC, CPrintInfo* pInfo);
    // One page: the page size from the device, then the one renderer of the document.
    void PrintListPage(CDC* pDC, CPrintInfo* pInfo);
    void EndListJob(CDC* pDC, CPrintInfo* pInfo);

    // The twenty renderers. Parameter lists (4600VT: VTLists.cpp; the others: ParamLists.cpp).
    void PrintParamsKRWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintParamsKR(CDC* pDC, CPrintInfo* pInfo);
    void PrintParamsDNWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintParamsDN(CDC* pDC, CPrintInfo* pInfo);
    void PrintParamsHLWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintParamsHL(CDC* pDC, CPrintInfo* pInfo);
    void PrintParamsVTWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintParamsVT(CDC* pDC, CPrintInfo* pInfo);
    // Compare lists (CompareLists.cpp): 4600KR, 4600DN and 4700HL share one per kind.
    void PrintDriveCompareWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintDriveCompare(CDC* pDC, CPrintInfo* pInfo);
    void PrintDocCompareWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintDocCompare(CDC* pDC, CPrintInfo* pInfo);
    void PrintDefaultCompareWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintDefaultCompare(CDC* pDC, CPrintInfo* pInfo);
    void PrintDriveCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintDriveCompareVT(CDC* pDC, CPrintInfo* pInfo);
    void PrintDocCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintDocCompareVT(CDC* pDC, CPrintInfo* pInfo);
    void PrintDefaultCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo);
    void PrintDefaultCompareVT(CDC* pDC, CPrintInfo* pInfo);

    // The groups and the title block chosen in the print options (all 1 until the first OK).
    int m_bPrintSn = 1, m_bPrintCn = 1, m_bPrintAn = 1, m_bPrintBn = 1, m_bPrintOn = 1, m_bPrintPn = 1;
    int m_bPrintTitle = 1;
    // Per group (ParameterGroup): rows of a compare list, pages of a parameter list.
    int m_nCompareRows[GROUP_COUNT] = {};
    int m_nGroupPages[GROUP_COUNT] = {};
    // Pages of the compare lists of kinds 1, 2 and 3.
    int m_nComparePages[3] = {};
    // Per page (Sn ... Pn) the widths of its grid's columns at the last preview.
    int m_nSavedColWidths[GROUP_COUNT][6] = {};
    // The printed page in 0.1 mm, taken from the device before each page.
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    // Per group the first row of the compare list page being drawn; 0 again after every job.
    int m_nFirstRow[GROUP_COUNT] = {};
    // The title of the open document, printed at the right of the header line.
    std::string m_strDocTitle;
    // The printed lists' fonts: character height and width in 0.1 mm.
    CFont m_fontSmall;  // Courier New 12 x 8
    CFont m_fontTitle;  // Arial 33 x 17, bold: header line, title block, group label
    CFont m_fontCell;   // Courier New 36 x 21: table cells
    CFont m_fontCell2;  // the same again
    CFont m_fontHead;   // Courier New 49 x 27, bold: column headings
    CFont m_fontHead2;  // the same again

    // The print flag of a group (Sn ... Pn); 0 for no group.
    int IsGroupPrinted(int nGroup) const;
};

// Rows of a compare list that the print counts of a group: the whole group, but Pn at most 77
// (Pn-76 and Pn-77 never take part).
int ComparePrintBound(int nGroup);
// Pages of a list of nRows rows: nRows / rows-per-page rounded up, 0 for none.
int PagesForRows(int nRows, int bTitle);
