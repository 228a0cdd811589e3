/*
 * Ties the program's commands, timers and private messages to their handlers through tables that
 * the routing methods search. Enabling follows shared globals such as g_bConnected, g_strActivity
 * and g_bCellEditing, which the update handlers read afresh. A read or a drive comparison closes
 * the document window, runs a modal dialog and on OK arms a one-shot timer, whose tick does the
 * work; a write takes the same path but keeps the document open. The document serial noted when a
 * job is armed must still match at its tick, or the job is dropped.
 */
#include "app/MainFrame.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "app/ParvituneDoc.h"
#include "app/ParvituneView.h"
#include "app/StationTitleDlg.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/DriveIdentity.h"
#include "state/FrameMessages.h"
#include "compare/CompareDefaultsDlg.h"
#include "compare/CompareDocsDlg.h"
#include "compare/CompareDriveDlg.h"
#include "compare/DriveCompareJob.h"
#include "monitor/single/SelectStationDlg.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "pages/ListGridCtrl.h"
#include "pages/ParameterPage.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "platform/sys/ShellOpen.h"
#include "print/PrintTitleDlg.h"
#include "res/Resource.h"
#include "transfer/ConnectAllDlg.h"
#include "transfer/ConnectDlg.h"
#include "transfer/ReadJob.h"
#include "transfer/ReadParamDlg.h"
#include "transfer/ReadParamVTDlg.h"
#include "transfer/WriteAllVTDlg.h"
#include "transfer/WriteJob.h"
#include "transfer/WriteJobVT.h"
#include "transfer/WriteParamDlg.h"
#include "transfer/WriteParamVTDlg.h"

namespace {
// The order fixes the pane numbers: title 0, stations 1, series 2, model 3, online 4.
// SetPaneWidths, ResetPanes and OnModelChanged address panes by these numbers, so a reordering
// here must be carried into them.
const UINT kIndicators[] = {
    ID_INDICATOR_TITLE, ID_INDICATOR_STATIONS, ID_INDICATOR_SERIES, ID_INDICATOR_MODEL, ID_INDICATOR_ONLINE,
};

// The buttons a running job greys.
const UINT kJobButtons[] = {
    ID_NEW_DOCUMENT, ID_FILE_OPEN, ID_FILE_SAVE, ID_PRINT, ID_FILE_PRINT_PREVIEW, ID_CONNECT,
    ID_SINGLE_MONITOR, ID_MULTI_MONITOR, ID_READ_PARAMS, ID_WRITE_PARAMS, ID_HELP_FILE,
};

const CCommandEntry<CMainFrame> kCommands[] = {
    {CN_COMMAND, ID_CONNECT, &CMainFrame::OnConnect},
    {CN_COMMAND, ID_READ_PARAMS, &CMainFrame::OnReadParams},
    {CN_COMMAND, ID_WRITE_PARAMS, &CMainFrame::OnWriteParams},
    {CN_COMMAND, ID_ONLINE_EDIT, &CMainFrame::OnOnlineEdit},
    {CN_COMMAND, ID_SINGLE_MONITOR, &CMainFrame::OnSingleMonitor},
    {CN_COMMAND, ID_MULTI_MONITOR, &CMainFrame::OnMultiMonitor},
    {CN_COMMAND, ID_COMPARE_DRIVE, &CMainFrame::OnCompareDrive},
    {CN_COMMAND, ID_COMPARE_DOCS, &CMainFrame::OnCompareDocs},
    {CN_COMMAND, ID_COMPARE_DEFAULTS, &CMainFrame::OnCompareDefaults},
    {CN_COMMAND, ID_STATION_TITLES, &CMainFrame::OnStationTitles},
    {CN_COMMAND, ID_PRINT_TITLE, &CMainFrame::OnPrintTitle},
    {CN_COMMAND, ID_SERIES_4600VT, ID_SERIES_4700HL, &CMainFrame::OnSelectSeries},
    {CN_COMMAND, ID_HELP_FILE, &CMainFrame::OnHelp},
};

// The rules differ in what they look at: connection, activity, cell edit, running job window. Save
// and Save As stay available during a cell edit, while printing does not.
const CUpdateEntry<CMainFrame> kUpdates[] = {
    {ID_NEW_DOCUMENT, &CMainFrame::OnUpdateNoCellEditNoJob},
    {ID_FILE_OPEN, &CMainFrame::OnUpdateNoCellEditNoJob},
    {ID_COMPARE_DOCS, &CMainFrame::OnUpdateNoCellEditNoJob},
    {ID_COMPARE_DEFAULTS, &CMainFrame::OnUpdateNoCellEditNoJob},
    {ID_CONNECT, &CMainFrame::OnUpdateNoCellEditNoJob},
    {ID_FILE_CLOSE, &CMainFrame::OnUpdateFileClose},
    {ID_FILE_SAVE, &CMainFrame::OnUpdateActivity},
    {ID_FILE_SAVE_AS, &CMainFrame::OnUpdateActivity},
    {ID_PRINT_TITLE, &CMainFrame::OnUpdateActivityNoCellEdit},
    {ID_FILE_PRINT_PREVIEW, &CMainFrame::OnUpdateActivityNoCellEdit},
    {ID_PRINT, &CMainFrame::OnUpdateActivityNoCellEdit},
    {ID_COMPARE_DRIVE, &CMainFrame::OnUpdateNeedConnectionNoJob},
    {ID_STATION_TITLES, &CMainFrame::OnUpdateNeedConnection},
    {ID_READ_PARAMS, &CMainFrame::OnUpdateNeedConnectionNoJob},
    {ID_WRITE_PARAMS, &CMainFrame::OnUpdateNeedConnectionNoJob},
    {ID_SINGLE_MONITOR, &CMainFrame::OnUpdateNeedConnectionNoJob},
    {ID_MULTI_MONITOR, &CMainFrame::OnUpdateNeedConnectionNoJob},
    {ID_ONLINE_EDIT, &CMainFrame::OnUpdateOnlineEdit},
    {ID_SERIES_4600VT, ID_SERIES_4700HL, &CMainFrame::OnUpdateSeries},
    {ID_INDICATOR_TITLE, &CMainFrame::OnUpdatePaneTitle},
    {ID_INDICATOR_STATIONS, &CMainFrame::OnUpdatePaneStations},
    {ID_INDICATOR_SERIES, &CMainFrame::OnUpdatePaneSeries},
    {ID_INDICATOR_MODEL, &CMainFrame::OnUpdatePaneModel},
    {ID_INDICATOR_ONLINE, &CMainFrame::OnUpdatePaneOnline},
};

// Six save and six print messages share one handler each, since the handlers act on the active
// document or view and ignore which message arrived.
const CMessageEntry<CMainFrame> kMessages[] = {
    {WM_SAVE_REQUEST_SN, &CMainFrame::OnSaveRequest},   {WM_SAVE_REQUEST_CN, &CMainFrame::OnSaveRequest},
    {WM_SAVE_REQUEST_AN, &CMainFrame::OnSaveRequest},   {WM_SAVE_REQUEST_BN, &CMainFrame::OnSaveRequest},
    {WM_SAVE_REQUEST_ON, &CMainFrame::OnSaveRequest},   {WM_SAVE_REQUEST_PN, &CMainFrame::OnSaveRequest},
    {WM_PRINT_REQUEST_SN, &CMainFrame::OnPrintRequest}, {WM_PRINT_REQUEST_CN, &CMainFrame::OnPrintRequest},
    {WM_PRINT_REQUEST_AN, &CMainFrame::OnPrintRequest}, {WM_PRINT_REQUEST_BN, &CMainFrame::OnPrintRequest},
    {WM_PRINT_REQUEST_ON, &CMainFrame::OnPrintRequest}, {WM_PRINT_REQUEST_PN, &CMainFrame::OnPrintRequest},
    {WM_MODEL_CHANGED, &CMainFrame::OnModelChanged},
    {WM_RESET_ONLINE, &CMainFrame::OnResetOnline},
    {WM_HELP_KEY, &CMainFrame::OnHelpKey},
    // WM_MONITOR_MODEL_CHANGED has no handler: the model pane follows g_strModel at idle anyway.
};

// The job each timer runs; a timer whose job is not here runs nothing.
struct JobTimer {
    UINT nIDEvent;
    void (CMainFrame::*pfnJob)();
};
// A list at namespace scope keeps its backing array for the whole run, so walking it at a later
// tick is valid. A new job needs an entry here and an id inside the range OnTimer tests.
const std::initializer_list<JobTimer> kJobTimers = {
    {CMainFrame::IDT_READ_PARAMS, &CMainFrame::ReadDriveParams},
    {CMainFrame::IDT_COMPARE_DRIVE, &CMainFrame::ReadDriveForCompare},
    {CMainFrame::IDT_READ_PARAMS_VT, &CMainFrame::ReadDriveParamsVT},
    {CMainFrame::IDT_WRITE_PARAMS, &CMainFrame::WriteDriveParams},
    {CMainFrame::IDT_WRITE_PARAMS_VT, &CMainFrame::WriteDriveParamsVT},
};

// The default gives 4600KR, so that id has no case of its own and an unexpected one yields the
// same series.
const char* SeriesOf(UINT nID)
{
    switch (nID) {
    case ID_SERIES_4600VT: return SeriesText(SERIES_4600VT);
    case ID_SERIES_4600DN: return SeriesText(SERIES_4600DN);
    case ID_SERIES_4700HL: return SeriesText(SERIES_4700HL);
    default: return SeriesText(SERIES_4600KR);
    }
}

int Bytes(UINT nStringId)
{
    return int(LoadStringResource(nStringId).size());
}
}  // namespace

const char* const CMainFrame::HELP_FILE = "VORA-Parvitune.chm";

CMainFrame::CMainFrame()
{
    g_bDocFileOpen = 0;
    SetMainFrameState(this);
}

CMainFrame::~CMainFrame()
{
    // Deleting a null pointer does nothing, so a window that was never opened needs no test here.
    delete g_pConnectAllDlg;
    g_pConnectAllDlg = nullptr;
    delete g_pWriteAllDlg;
    g_pWriteAllDlg = nullptr;
    delete g_pWriteAllVTDlg;
    g_pWriteAllVTDlg = nullptr;
    if (&MainFrameState() == this)
        SetMainFrameState(nullptr);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The caption never shows a document's name.
    cs.style &= ~FWS_ADDTOTITLE;
    cs.lpszName = "KR/VT/DN/HL Parvitune Ver:1.01";
    return TRUE;
}

// Returning -1 makes the window's creation fail, so a frame without its toolbar or status bar
// never comes up. The bars have to exist before RecalcLayout can place them, and the indicators
// must be set before a paint gives the panes their widths.
int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators))))
        return -1;
    RecalcLayout();
    return 0;
}

void CMainFrame::SetPaneWidths()
{
    CRect client;
    GetClientRect(&client);
    // Widths from the indicator strings' byte lengths; pane 1 takes the rest, never below 0.
    int w0 = 5 * Bytes(ID_INDICATOR_TITLE);
    int w2 = 7 * Bytes(ID_INDICATOR_SERIES);
    int w3 = 6 * Bytes(ID_INDICATOR_MODEL);
    int w4 = 6 * Bytes(ID_INDICATOR_ONLINE);
    // What the four others and a fixed 50 leave over. With a client width of 800 and strings of
    // 10, 8, 10 and 10 bytes, w0 is 50, w2 56, w3 60 and w4 60, so w1 is 524; at a width of 200
    // the sum is -76 and becomes 0.
    int w1 = std::max(0, client.Width() - w2 - w3 - w4 - w0 - 50);
    m_wndStatusBar.SetPaneInfo(0, ID_INDICATOR_TITLE, SBPS_NORMAL, w0);
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_STATIONS, SBPS_NORMAL, w1);
    m_wndStatusBar.SetPaneInfo(2, ID_INDICATOR_SERIES, SBPS_NORMAL, w2);
    m_wndStatusBar.SetPaneInfo(3, ID_INDICATOR_MODEL, SBPS_NORMAL, w3);
    m_wndStatusBar.SetPaneInfo(4, ID_INDICATOR_ONLINE, SBPS_NORMAL, w4);
}

void CMainFrame::OnPaint()
{
    SetPaneWidths();
    RecalcLayout();
}

void CMainFrame::GrayToolbar()
{
    for (UINT id : kJobButtons)
        m_wndToolBar.GetToolBarCtrl().Indeterminate(id, TRUE);
}

void CMainFrame::RestoreToolbar()
{
    for (UINT id : kJobButtons)
        m_wndToolBar.GetToolBarCtrl().Indeterminate(id, FALSE);
}

BOOL CMainFrame::OnOwnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // The tables are tried in turn and the first that handles the call ends the search; the base
    // class sees what neither table took. Update requests and commands come down this one path,
    // with nCode handed on to both.
    return RouteUpdate(this, kUpdates, nID, nCode, pExtra) || RouteCommand(this, kCommands, nID, nCode) ||
           CMDIFrameWnd::OnOwnCmdMsg(nID, nCode, pExtra);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (RouteMessage(this, kMessages, message, wParam, lParam, result))
        return result;
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

// ---- Enabling

int CMainFrame::IsJobWindowOpen()
{
    // Their objects outlive their windows (until the next one replaces them).
    return CConnectAllDlg::IsScanRunning() || CWriteAllDlg::IsWalkRunning();
}

void CMainFrame::OnUpdateNoCellEdit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!g_bCellEditing);
}

// While a write-to-all or connect-all window steps through the stations, nothing may replace or
// close the document they write, nor touch the connection.
void CMainFrame::OnUpdateNoCellEditNoJob(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!g_bCellEditing && !IsJobWindowOpen());
}

void CMainFrame::OnUpdateNeedConnectionNoJob(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(g_bConnected && !g_bCellEditing && !IsJobWindowOpen());
}

void CMainFrame::OnUpdateFileClose(CCmdUI* pCmdUI)
{
    // Otherwise as without a rule: there only while a document is open.
    pCmdUI->Enable(GetActiveDocument() != nullptr && !IsJobWindowOpen());
}

void CMainFrame::OnUpdateActivity(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!g_strActivity.empty());
}

void CMainFrame::OnUpdateActivityNoCellEdit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!g_strActivity.empty() && !g_bCellEditing);
}

void CMainFrame::OnUpdateNeedConnection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(g_bConnected && !g_bCellEditing);
}

void CMainFrame::OnUpdateOnlineEdit(CCmdUI* pCmdUI)
{
    // Permission and state are separate flags; OnResetOnline clears both, so the command goes grey
    // and loses its check together.
    pCmdUI->Enable(m_bOnlineEditEnabled == 1 && !g_bCellEditing);
    pCmdUI->SetCheck(m_bOnlineEdit == 1);
}

void CMainFrame::OnUpdateSeries(CCmdUI* pCmdUI)
{
    // The series can be chosen only with no activity and no connection, since it decides which
    // dialogs and jobs the read and write commands use.
    pCmdUI->Enable(g_strActivity.empty() && !g_bConnected);
    pCmdUI->SetCheck(g_strSeries == SeriesOf(pCmdUI->m_nID));
}

// ---- Panes

void CMainFrame::OnUpdatePaneTitle(CCmdUI* pCmdUI)
{
    // A disabled status pane draws no text in MFC, so the pane handlers enable theirs before
    // setting it.
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(g_strDocTitle.empty() ? g_strActivity : g_strDocTitle);
}

void CMainFrame::OnUpdatePaneStations(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    if (g_bConnected)
        pCmdUI->SetText(LoadStringResource(IDS_PANE_CONNECTED) + g_strConnectedStations);
    else
        pCmdUI->SetText(LoadStringResource(ID_INDICATOR_STATIONS));
}

void CMainFrame::OnUpdatePaneSeries(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(" " + g_strSeries);
}

void CMainFrame::OnUpdatePaneModel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(LoadStringResource(IDS_PANE_MODEL) + g_strModel);
}

void CMainFrame::OnUpdatePaneOnline(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(LoadStringResource(m_bOnlineEdit ? IDS_PANE_ONLINE : ID_INDICATOR_ONLINE));
}

// ---- Closing

void CMainFrame::OnClose()
{
    // Tested before any prompt, so the user is not asked to save for a close that is going to be
    // refused.
    if (g_bConnected) {
        AfxMessageBox(IDS_DISCONNECT_FIRST, MB_OK | MB_ICONWARNING);
        return;
    }
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        auto* pView = dynamic_cast<CParvituneView*>(pChild->GetActiveView());
        // A value still being typed in any page belongs to the document.
        if (pView)
            pView->EndCellEdit();
        // The prompt must follow EndCellEdit, as the value just brought in can be what makes the
        // document modified. A false answer returns before the path is cleared, and the frame
        // stays open.
        auto* pDoc = pView ? dynamic_cast<CParvituneDoc*>(pView->GetDocument()) : nullptr;
        if (pDoc) {
            if (!pDoc->PromptSaveModified())
                return;
            g_strDocPath.clear();
        }
    }
    CMDIFrameWnd::OnClose();
}

// ---- Before an activity

int CMainFrame::CloseDocumentWindow(int bForced)
{
    CMDIChildWnd* pChild = MDIGetActive();
    if (!pChild)
        return 1;
    // Passes the force to CChildFrame::OnClose, which takes no argument and reads the global.
    // SendMessage returns after that handler has finished, so the flag can be dropped at once and
    // does not leak into a later close by the user.
    g_bForcedClose = bForced ? 1 : 0;
    pChild->SendMessage(WM_CLOSE);
    g_bForcedClose = 0;
    // The outcome is read from whether a window is still there, as the handler returns none. Even
    // a forced close leaves it while a cell is edited or a job window is open, giving 0.
    return MDIGetActive() == nullptr;
}

void CMainFrame::ResetPanes(const std::string& strModel)
{
    m_wndStatusBar.SetPaneText(3, LoadStringResource(IDS_PANE_MODEL) + strModel);
    m_wndStatusBar.SetPaneText(0, "");
    m_wndStatusBar.SetPaneText(4, LoadStringResource(ID_INDICATOR_ONLINE));
}

// ---- Jobs

void CMainFrame::StartJob(UINT nIDEvent)
{
    GrayToolbar();
    // A job armed at serial 7 runs if the tick still finds 7, and is dropped if a close or an open
    // has made it 8. One field serves all the timers, so it belongs to the job started last.
    m_nJobDocument = g_nDocumentSerial;
    SetTimer(nIDEvent, JOB_TIMER_MS);
}

void CMainFrame::OnTimer(UINT nIDEvent)
{
    // The ids run from 1 to 5 without a gap, so two bounds take in the job timers; any other timer
    // goes straight to the base class.
    if (nIDEvent >= IDT_READ_PARAMS && nIDEvent <= IDT_WRITE_PARAMS_VT) {
        // One tick only: the job runs to its end inside this message.
        KillTimer(nIDEvent);
        // Since the command, a document has gone or come: a write would go from another document
        // or none, a read would fill one it did not make.
        const BOOL bSameDocument = g_nDocumentSerial == m_nJobDocument;
        // The comparison was made before the job ran, so a document that the job itself opens does
        // not count as a change. A job that does run holds the thread here until it ends.
        for (const JobTimer& job : kJobTimers) {
            if (job.nIDEvent == nIDEvent && bSameDocument)
                (this->*job.pfnJob)();
        }
        // The dropped job will not come again, its timer being gone, so the buttons StartJob
        // greyed are given back here.
        if (!bSameDocument)
            RestoreToolbar();
    }
    CMDIFrameWnd::OnTimer(nIDEvent);
}

// ---- The program's own messages

LRESULT CMainFrame::OnSaveRequest(WPARAM, LPARAM)
{
    if (auto* pDoc = dynamic_cast<CParvituneDoc*>(GetActiveDocument()))
        pDoc->OnFileSave();
    return 0;
}

LRESULT CMainFrame::OnPrintRequest(WPARAM, LPARAM)
{
    CMDIChildWnd* pChild = MDIGetActive();
    if (auto* pView = pChild ? dynamic_cast<CParvituneView*>(pChild->GetActiveView()) : nullptr)
        pView->OnFilePrint();
    return 0;
}

LRESULT CMainFrame::OnModelChanged(WPARAM, LPARAM)
{
    m_wndStatusBar.SetPaneText(3, LoadStringResource(IDS_PANE_MODEL) + g_strModel);
    return 0;
}

LRESULT CMainFrame::OnResetOnline(WPARAM, LPARAM)
{
    // Both flags go together: clearing the state alone would leave the command enabled, and
    // clearing the permission alone would leave editing on with no way to switch it off.
    m_bOnlineEditEnabled = 0;
    m_bOnlineEdit = 0;
    ResetPanes("");
    return 0;
}

LRESULT CMainFrame::OnHelpKey(WPARAM, LPARAM)
{
    OnHelp();
    return 0;
}

// ---- Commands

void CMainFrame::OnOnlineEdit()
{
    m_bOnlineEdit = !m_bOnlineEdit;
}

void CMainFrame::OnSelectSeries(UINT nID)
{
    g_strSeries = SeriesOf(nID);
}

void CMainFrame::OnWriteParams()
{
    // The command's enabling rule asks for a connection, not for a document, so a missing one is
    // caught here.
    if (!MDIGetActive()) {
        AfxMessageBox(IDS_NOTHING_TO_WRITE, MB_OK);
        return;
    }
    // Nothing is closed: the open document is what goes to the drives.
    const BOOL bVT = g_strSeries == SeriesText(SERIES_4600VT);
    // The cast gives the two branches a common type, CDialog*. The same bVT later picks the timer,
    // so dialog and job stay matched.
    CDialog* pDlg = bVT ? static_cast<CDialog*>(new CWriteParamVTDlg) : new CWriteParamDlg;
    const int nResult = pDlg->DoModal();
    delete pDlg;
    if (nResult != IDOK)
        return;
    if (m_bWriteAll == 1)
        GrayToolbar();  // the write-to-all window runs the write and restores the toolbar
    else
        StartJob(bVT ? IDT_WRITE_PARAMS_VT : IDT_WRITE_PARAMS);
}

// The monitors and the comparisons fill the parameter store and empty it again: a document the
// user keeps open at its save prompt would lose its values, or be saved over with other ones, so
// these commands end there.

void CMainFrame::OnSingleMonitor()
{
    if (!CloseDocumentWindow())
        return;
    CSelectStationDlg dlgStation;
    if (dlgStation.DoModal() != IDOK || dlgStation.m_bStationOK != 1)
        return;
    g_strActivity = LoadStringResource(IDS_ACTIVITY_SINGLE_MONITOR);
    CSingleMonitorDlg dlgMonitor;
    // Has to be in place before DoModal, which returns when the monitor has been closed.
    m_strMonitorStation = dlgStation.m_strStation;
    dlgMonitor.DoModal();
}

void CMainFrame::OnMultiMonitor()
{
    if (!CloseDocumentWindow())
        return;
    g_strActivity = LoadStringResource(IDS_ACTIVITY_MULTI_MONITOR);
    CMultiMonitorDlg dlgMonitor;
    dlgMonitor.DoModal();
}

void CMainFrame::OnCompareDrive()
{
    if (!CloseDocumentWindow())
        return;
    ResetPanes(g_strModel);
    auto* pDlg = new CCompareDriveDlg;
    const int nResult = pDlg->DoModal();
    delete pDlg;
    // Whatever the dialog ended with.
    g_strActivity = ACTIVITY_READ_PARAMS;
    // OK only arms the read; the drive is read at the tick, after the dialog object has been
    // deleted.
    if (nResult == IDOK)
        StartJob(IDT_COMPARE_DRIVE);
}

void CMainFrame::OnCompareDocs()
{
    if (!CloseDocumentWindow())
        return;
    // The slots' value texts are many: the dialog lives on the heap.
    auto pDlg = std::make_unique<CCompareDocsDlg>();
    pDlg->DoModal();
}

void CMainFrame::OnCompareDefaults()
{
    if (!CloseDocumentWindow())
        return;
    auto pDlg = std::make_unique<CCompareDefaultsDlg>();
    pDlg->DoModal();
}

void CMainFrame::OnStationTitles()
{
    CStationTitleDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnHelp()
{
    // As with ShellExecute, a result of 32 or less means the file could not be opened.
    if (ShellOpen(g_strAppDir + "/" + HELP_FILE) <= 32)
        AfxMessageBox(IDS_HELP_FILE_MISSING, MB_OK);
}

void CMainFrame::OnConnect()
{
    // A document the user keeps open at its save prompt stays, and the connect dialog still comes.
    CloseDocumentWindow();
    ResetPanes(g_strModel);
    CConnectDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnReadParams()
{
    // The old document goes first and cannot refuse.
    CloseDocumentWindow(1);
    ResetPanes(g_strModel);
    // One flag picks both the dialog and the timer, so a series changed while the dialog is up
    // could not split them.
    const BOOL bVT = g_strSeries == SeriesText(SERIES_4600VT);
    CDialog* pDlg = bVT ? static_cast<CDialog*>(new CReadParamVTDlg(this)) : new CReadParamDlg(this);
    const int nResult = pDlg->DoModal();
    delete pDlg;
    // Whatever the dialog ended with.
    g_strActivity = ACTIVITY_READ_PARAMS;
    if (nResult == IDOK)
        StartJob(bVT ? IDT_READ_PARAMS_VT : IDT_READ_PARAMS);
}

// This and the four methods after it give kJobTimers members of the type it needs, void without
// arguments on CMainFrame; the work sits in functions of the job classes. They return when the job
// is over, and OnTimer waits for that.
void CMainFrame::ReadDriveParams()
{
    CReadJob::ReadDriveParams();
}

void CMainFrame::ReadDriveParamsVT()
{
    CReadJob::ReadDriveParamsVT();
}

void CMainFrame::ReadDriveForCompare()
{
    CDriveCompareJob::ReadDriveForCompare();
}

void CMainFrame::WriteDriveParams()
{
    CWriteJob::WriteDriveParams();
}

void CMainFrame::WriteDriveParamsVT()
{
    CWriteJobVT::WriteDriveParamsVT();
}

void CMainFrame::OnPrintTitle()
{
    CPrintTitleDlg dlg;
    dlg.DoModal();
}
