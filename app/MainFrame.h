#pragma once
// The main window: menu, toolbar, status bar, the enabling of every command, and the refusal to
// close while a station is connected. The operating commands' work comes with their dialogs.
#include "app/state/MainFrameState.h"
#include "platform/core/ControlBars.h"
#include "platform/core/MDIFrameWnd.h"

// File New asks the main window to end online editing and reset its panes (both parameters 0).
inline constexpr UINT WM_RESET_ONLINE = WM_USER + 0x70;  // 0x470

class CMainFrame : public CMDIFrameWnd, public CMainFrameState {
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    void GrayToolbar() override;
    void RestoreToolbar() override;
    // Sets the five panes' widths for the frame's client width (as every paint does).
    void SetPaneWidths();

    // A write-to-all or connect-all window exists: the document and the connection are in use.
    static int IsJobWindowOpen();

    // Enabling rules.
    void OnUpdateNoCellEdit(CCmdUI* pCmdUI);
    void OnUpdateNoCellEditNoJob(CCmdUI* pCmdUI);
    void OnUpdateNeedConnectionNoJob(CCmdUI* pCmdUI);
    void OnUpdateFileClose(CCmdUI* pCmdUI);
    void OnUpdateActivity(CCmdUI* pCmdUI);
    void OnUpdateActivityNoCellEdit(CCmdUI* pCmdUI);
    void OnUpdateNeedConnection(CCmdUI* pCmdUI);
    void OnUpdateOnlineEdit(CCmdUI* pCmdUI);
    void OnUpdateSeries(CCmdUI* pCmdUI);
    // Status panes.
    void OnUpdatePaneTitle(CCmdUI* pCmdUI);
    void OnUpdatePaneStations(CCmdUI* pCmdUI);
    void OnUpdatePaneSeries(CCmdUI* pCmdUI);
    void OnUpdatePaneModel(CCmdUI* pCmdUI);
    void OnUpdatePaneOnline(CCmdUI* pCmdUI);

    // Commands.
    void OnConnect();
    void OnReadParams();
    void OnWriteParams();
    void OnOnlineEdit();
    void OnSingleMonitor();
    void OnMultiMonitor();
    void OnCompareDrive();
    void OnCompareDocs();
    void OnCompareDefaults();
    void OnStationTitles();
    void OnPrintTitle();
    void OnSelectSeries(UINT nID);
    void OnHelp();

protected:
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    int OnCreate() override;
    void OnPaint() override;
    void OnClose() override;
};
