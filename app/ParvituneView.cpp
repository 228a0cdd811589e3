/*
 * Fills the tab control with the parameter pages of the current series, shows a note under them
 * and passes the print commands on to the list printing. The series text g_strSeries decides both
 * tabs and notes, so it must be set before the pages are built. OnInitialUpdate builds them for a
 * new window, ResetPages rebuilds them in place. Preview and print jobs go through PrepareJob
 * first; the print steps further down then do the printing.
 */
#include "app/ParvituneView.h"

#include <algorithm>

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Document.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "platform/gdi/Printer.h"
#include "platform/gdi/PrintJob.h"
#include "print/PrintOptionsDlg.h"
#include "res/Resource.h"

namespace {
const CCommandEntry<CParvituneView> kCommands[] = {
    {CN_COMMAND, ID_PRINT, &CParvituneView::OnFilePrint},
    {CN_COMMAND, ID_FILE_PRINT_PREVIEW, &CParvituneView::OnFilePrintPreview},
    {CN_COMMAND, ID_FILE_PRINT, &CParvituneView::OnFilePrintJob},
    {CN_COMMAND, ID_FILE_PRINT_DIRECT, &CParvituneView::OnFilePrintDirect},
};

// Notes by tab, for 4600KR, 4600DN and the others.
const UINT kNotes[5][3] = {
    {IDS_NOTE_KR_SN, IDS_NOTE_DN_SN, IDS_NOTE_BLANK},
    {IDS_NOTE_KR_CN, IDS_NOTE_DN_CN, IDS_NOTE_HL_CN},
    {IDS_NOTE_KR_AN, IDS_NOTE_DN_AN, IDS_NOTE_HL_AN},
    {IDS_NOTE_KR_BN, IDS_NOTE_DN_BN, IDS_NOTE_HL_BN},
    {IDS_NOTE_ON, IDS_NOTE_ON, IDS_NOTE_ON},
};

}  // namespace

// The row is the tab's position, the column the series: tab 2 of a 4600DN document gives
// kNotes[2][1], IDS_NOTE_DN_AN. 4600VT and a text that is no series share the last column with
// 4700HL, so 4600VT's single tab, at position 0, gets IDS_NOTE_BLANK.
UINT GetPageNoteId(const std::string& strSeries, int nTab)
{
    if (nTab < 0 || nTab >= 5)
        return 0;
    const DriveSeries nSeries = SeriesFromText(strSeries);
    return kNotes[nTab][nSeries == SERIES_4600KR ? 0 : nSeries == SERIES_4600DN ? 1 : 2];
}

CParvituneView::CParvituneView() : CFormView(IDD_PARVITUNE_FORM) {}

void CParvituneView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_NOTE, m_stcNote);
    DDX_Control(pDX, IDC_PAGE_TAB, m_tabPages);
}

BOOL CParvituneView::OnOwnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CFormView::OnOwnCmdMsg(nID, nCode, pExtra);
}

std::array<CParameterPage*, GROUP_COUNT> CParvituneView::GetPages()
{
    // The order follows ParameterGroup, so an element's index is its group.
    return {&m_pageSn, &m_pageCn, &m_pageAn, &m_pageBn, &m_pageOn, &m_pagePn};
}

void CParvituneView::AddSeriesPages()
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    switch (nSeries) {
    case SERIES_4600VT:
        m_tabPages.AddPage("Pn", &m_pagePn, IDD_PN_PAGE);
        break;
    case SERIES_4600KR:
    case SERIES_4600DN:
    case SERIES_4700HL:
        // The order of these calls sets the tab positions that index kNotes: Sn to Bn must stay 0
        // to 3, with On after them at 4.
        m_tabPages.AddPage("Sn", &m_pageSn, IDD_SN_PAGE);
        m_tabPages.AddPage("Cn", &m_pageCn, IDD_CN_PAGE);
        m_tabPages.AddPage("An", &m_pageAn, IDD_AN_PAGE);
        m_tabPages.AddPage("Bn", &m_pageBn, IDD_BN_PAGE);
        if (nSeries == SERIES_4700HL)
            m_tabPages.AddPage("On", &m_pageOn, IDD_ON_PAGE);
        break;
    default:
        break;
    }
}

void CParvituneView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    ResizeParentToFit(TRUE);
    if (SeriesFromText(g_strSeries) == SERIES_4600VT)
        m_tabPages.RemoveAllPages();
    AddSeriesPages();
    m_tabPages.CreatePages();
}

int CParvituneView::ResetPages()
{
    // The old entries go first, since AddPage adds to those already held; a text that is no series
    // then leaves the control without tabs.
    m_tabPages.RemoveAllPages();
    AddSeriesPages();
    if (!m_tabPages.GetPageCount())
        return 1;
    m_tabPages.CreatePages();
    // Once more: the first fill of each page saw the values the store held before the later
    // pages' defaults went in.
    for (int i = 0; i < m_tabPages.GetPageCount(); ++i)
        m_tabPages.GetPage(i)->OnInitDialog();
    return 1;
}

void CParvituneView::LayoutControls(int nWidth, int nHeight)
{
    // The note keeps 60 pixels at the bottom: a height of 500 gives the tabs 440 and puts the note
    // at 440. Below 60 the tabs get height 0 and the note starts at 0.
    const int nTabHeight = std::max(0, nHeight - 60);
    if (m_tabPages.GetSafeHwnd())
        m_tabPages.SetWindowPos(nullptr, 0, 0, std::max(0, nWidth), nTabHeight, SWP_NOZORDER);
    if (m_stcNote.GetSafeHwnd()) {
        m_stcNote.MoveWindow(0, nTabHeight, std::max(0, nWidth), 60, TRUE);
        // The first tab's note, whichever tab is shown.
        m_stcNote.SetWindowText(LoadStringResource(GetPageNoteId(g_strSeries, 0)));
    }
}

void CParvituneView::ShowPageNote(int nTab)
{
    const UINT nNote = GetPageNoteId(g_strSeries, nTab);
    if (nNote && m_stcNote.GetSafeHwnd())
        m_stcNote.SetWindowText(LoadStringResource(nNote));
}

void CParvituneView::EndCellEdit()
{
    // Pages the series has no tab for are asked too; a grid without a window is passed over.
    for (CParameterPage* pPage : GetPages()) {
        if (pPage->m_grid.GetSafeHwnd() && pPage->m_grid.IsEditing())
            pPage->m_grid.EndEditing();
    }
}

void CParvituneView::OnFilePrint()
{
    CPrintOptionsDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // The choices are stored before the preview starts, which is handed none itself; Cancel leaves
    // the earlier ones in force.
    TakePrintOptions(dlg, g_strSeries);
    OnFilePrintPreview();
}

BOOL CParvituneView::PrepareJob()
{
    // Whatever the job, its columns are laid out on the grids as they are now, shown or not.
    SaveColumnWidths(GetPages(), g_nDocKind);
    if (!HasDefaultPrinter()) {
        AfxMessageBox(IDS_NO_PRINTER, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CParvituneView::OnFilePrintPreview()
{
    if (PrepareJob())
        DoPrintPreview(IDD_PREVIEW_TOOLBAR, this);
}

void CParvituneView::OnFilePrintJob()
{
    if (PrepareJob())
        FilePrint(this, FALSE);
}

void CParvituneView::OnFilePrintDirect()
{
    if (PrepareJob())
        FilePrint(this, TRUE);
}

BOOL CParvituneView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(this, pInfo);
}

void CParvituneView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    BeginListJob(pDC, pInfo);
}

void CParvituneView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    m_strDocTitle = GetDocument() ? GetDocument()->GetTitle() : std::string();
    PrintListPage(pDC, pInfo);
    CFormView::OnPrint(pDC, pInfo);
}

void CParvituneView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    EndListJob(pDC, pInfo);
}

void CParvituneView::OnDestroy()
{
    CFormView::OnDestroy();
    // This state belongs to the process, not to the view. CParvituneDoc::OnOpenDocument therefore
    // closes the old window before it reads the new file; the other way round, this reset would
    // come after the read.
    ResetDocumentState();
    MainFrameState().m_bOnlineEditEnabled = 0;
    MainFrameState().m_bOnlineEdit = 0;
}
