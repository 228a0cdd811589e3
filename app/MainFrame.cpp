#include "app/MainFrame.h"

#include <algorithm>

#include "app/ParvituneDoc.h"
#include "app/ParvituneView.h"
#include "app/state/ConnectionState.h"
#include "app/state/DocumentState.h"
#include "app/state/DriveIdentity.h"
#include "monitor/single/SelectStationDlg.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "transfer/ConnectAllDlg.h"
#include "transfer/ConnectDlg.h"

namespace {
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

CMainFrame::CMainFrame()
{
    g_bDocFileOpen = 0;
    SetMainFrameState(this);
}

CMainFrame::~CMainFrame()
{
    delete g_pConnectAllDlg;
    g_pConnectAllDlg = nullptr;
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
    return RouteUpdate(this, kUpdates, nID, nCode, pExtra) || RouteCommand(this, kCommands, nID, nCode) ||
           CMDIFrameWnd::OnOwnCmdMsg(nID, nCode, pExtra);
}

// ---- Enabling

int CMainFrame::IsJobWindowOpen()
{
    // The connect-all object outlives its window (until the next scan replaces it).
    return CConnectAllDlg::IsScanRunning() || g_pWriteAllDlg || g_pWriteAllVTDlg;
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
    pCmdUI->Enable(m_bOnlineEditEnabled == 1 && !g_bCellEditing);
    pCmdUI->SetCheck(m_bOnlineEdit == 1);
}

void CMainFrame::OnUpdateSeries(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(g_strActivity.empty() && !g_bConnected);
    pCmdUI->SetCheck(g_strSeries == SeriesOf(pCmdUI->m_nID));
}

// ---- Panes

void CMainFrame::OnUpdatePaneTitle(CCmdUI* pCmdUI)
{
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
    if (g_bConnected) {
        AfxMessageBox(IDS_DISCONNECT_FIRST, MB_OK | MB_ICONWARNING);
        return;
    }
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        auto* pView = dynamic_cast<CParvituneView*>(pChild->GetActiveView());
        // A value still being typed in any page belongs to the document.
        if (pView)
            pView->EndCellEdit();
        auto* pDoc = pView ? dynamic_cast<CParvituneDoc*>(pView->GetDocument()) : nullptr;
        if (pDoc) {
            if (!pDoc->PromptSaveModified())
                return;
            g_strDocPath.clear();
        }
    }
    CMDIFrameWnd::OnClose();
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

void CMainFrame::OnConnect()
{
    // The document window's own close: a modified document is offered its save prompt, and when
    // the user keeps it open the connect dialog still comes.
    if (CMDIChildWnd* pChild = MDIGetActive())
        pChild->SendMessage(WM_CLOSE);
    m_wndStatusBar.SetPaneText(3, LoadStringResource(IDS_PANE_MODEL) + g_strModel);
    m_wndStatusBar.SetPaneText(0, "");
    m_wndStatusBar.SetPaneText(4, LoadStringResource(ID_INDICATOR_ONLINE));
    CConnectDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnSingleMonitor()
{
    // The monitor reads into the parameter store and empties it when it ends: a document the user
    // keeps open at its save prompt would lose its values, so the command ends there.
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        pChild->SendMessage(WM_CLOSE);
        if (MDIGetActive())
            return;
    }
    CSelectStationDlg dlgStation;
    if (dlgStation.DoModal() != IDOK || dlgStation.m_bStationOK != 1)
        return;
    g_strActivity = LoadStringResource(IDS_ACTIVITY_SINGLE_MONITOR);
    CSingleMonitorDlg dlgMonitor;
    m_strMonitorStation = dlgStation.m_strStation;
    dlgMonitor.DoModal();
}

// The operating commands do their work with their dialogs and jobs; until those exist, choosing
// one does nothing.
void CMainFrame::OnReadParams() {}
void CMainFrame::OnWriteParams() {}
void CMainFrame::OnMultiMonitor() {}
void CMainFrame::OnCompareDrive() {}
void CMainFrame::OnCompareDocs() {}
void CMainFrame::OnCompareDefaults() {}
void CMainFrame::OnStationTitles() {}
void CMainFrame::OnPrintTitle() {}
void CMainFrame::OnHelp() {}
