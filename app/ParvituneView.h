#pragma once
// The document's view: the page tabs of the document's series and the note line under them. It
// holds the six pages and what printing keeps between its steps. Its end resets the document
// state.
#include <array>

#include "app/ColorStatic.h"
#include "app/PageTabCtrl.h"
#include "state/DriveIdentity.h"
#include "pages/AnPageDlg.h"
#include "pages/BnPageDlg.h"
#include "pages/CnPageDlg.h"
#include "pages/OnPageDlg.h"
#include "pages/PnPageDlg.h"
#include "pages/SnPageDlg.h"
#include "platform/core/View.h"
#include "platform/grid/LogFont.h"

// The note string under tab nTab of a series' document; 0 for a tab that has none.
UINT GetPageNoteId(const std::string& strSeries, int nTab);

class CParvituneView : public CFormView {
public:
    CParvituneView();

    // Rebuilds the tabs for the series now current and fills every page anew (File New). 1.
    int ResetPages();
    // Lays out the tabs and the note for the document window's client size.
    void LayoutControls(int nWidth, int nHeight);
    // Shows the note of tab nTab for the current series; a tab without one leaves the note.
    void ShowPageNote(int nTab);
    // Ends the cell edit of whichever page has one open, as a loss of focus would.
    void EndCellEdit();
    // The six pages in the order Sn, Cn, An, Bn, On, Pn.
    std::array<CParameterPage*, GROUP_COUNT> GetPages();

    void OnInitialUpdate() override;
    void OnFilePrint();
    void OnFilePrintPreview();

    CColorStatic m_stcNote;
    CPageTabCtrl m_tabPages;
    CSnPageDlg m_pageSn;
    CCnPageDlg m_pageCn;
    CAnPageDlg m_pageAn;
    CBnPageDlg m_pageBn;
    COnPageDlg m_pageOn;
    CPnPageDlg m_pagePn;

    // Printing: the groups and the title block chosen in the print options.
    int m_bPrintSn = 1, m_bPrintCn = 1, m_bPrintAn = 1, m_bPrintBn = 1, m_bPrintOn = 1, m_bPrintPn = 1;
    int m_bPrintTitle = 1;
    // Per group (ParameterGroup): rows of a compare list, pages of a parameter list.
    int m_nCompareRows[GROUP_COUNT] = {};
    int m_nGroupPages[GROUP_COUNT] = {};
    // Pages of the compare lists of kinds 1, 2 and 3.
    int m_nComparePages[3] = {};
    // Per page (Sn ... Pn) the widths of its grid's columns at the last preview.
    int m_nSavedColWidths[GROUP_COUNT][6] = {};
    // The printed page in 0.1 mm.
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    // Per group the first row of the next printed page of a compare list.
    int m_nFirstRow[GROUP_COUNT] = {};
    // The printed lists' fonts: character height and width in 0.1 mm.
    LOGFONT m_fontSmall;     // Courier New 12 x 8
    LOGFONT m_fontTitle;     // Arial 33 x 17, bold
    LOGFONT m_fontCell;      // Courier New 36 x 21
    LOGFONT m_fontCell2;     // the same again
    LOGFONT m_fontHead;      // Courier New 49 x 27, bold
    LOGFONT m_fontHead2;     // the same again

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    void OnDestroy() override;

private:
    // Adds the tabs of the current series (none for a text that is no series).
    void AddSeriesPages();
};
