#pragma once
// The document's view: the page tabs of the document's series and the note line under them. It
// holds the six pages, and it is the document's printed lists (CPrintedLists): its print steps
// forward there. Its end resets the document state.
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
#include "print/PrintedLists.h"

// The note string under tab nTab of a series' document; 0 for a tab that has none.
UINT GetPageNoteId(const std::string& strSeries, int nTab);

class CParvituneView : public CFormView, public CPrintedLists {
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
    // Print (also Ctrl+M and a page's Ctrl+P): the print options, then on OK the preview.
    void OnFilePrint();
    // The preview with the last options: the pages' column widths are saved first; without a
    // printer or file target it says so and shows nothing.
    void OnFilePrintPreview();
    // The framework's print commands (the preview's print button, the '/p' start): the job goes
    // to the printer or file target, with the print dialog or without. As the preview, each
    // saves the widths first, and without a destination says so and prints nothing.
    void OnFilePrintJob();
    void OnFilePrintDirect();

    // The print steps: the print dialog, the job's pages, one renderer per page, the first rows
    // reset at the end.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    CColorStatic m_stcNote;
    CPageTabCtrl m_tabPages;
    CSnPageDlg m_pageSn;
    CCnPageDlg m_pageCn;
    CAnPageDlg m_pageAn;
    CBnPageDlg m_pageBn;
    COnPageDlg m_pageOn;
    CPnPageDlg m_pagePn;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    void OnDestroy() override;

private:
    // Adds the tabs of the current series (none for a text that is no series).
    void AddSeriesPages();
    // What every print job and the preview do first: the column widths of every page whose
    // window exists are saved (a page never shown gives its grid's own); then, without a
    // destination, message 32889 and FALSE.
    BOOL PrepareJob();
};
