#pragma once
// The main window: menu, toolbar, status bar, the enabling of every command, and the refusal to
// close while a station is connected. The operating commands' work comes with their dialogs.
#include <string>
#include <vector>

#include "platform/core/ControlBars.h"
#include "platform/core/MDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Members other parts of the program read and write.
    int m_bOnlineEditEnabled = 0;  // the document came from a drive or a document compare
    int m_bOnlineEdit = 0;         // cell edits are written to the drive at once
    std::string m_strMonitorStation;
    std::string m_strCompareStation;
    int m_nConnectKR[6] = {};  // the connect dialog's last choices per series
    int m_nConnectDN[6] = {};
    int m_nConnectHL[6] = {};
    int m_nConnectVT[6] = {};
    int m_bGroupOn = 0, m_bGroupBn = 0, m_bGroupAn = 0, m_bGroupCn = 0, m_bGroupSn = 0;
    std::string m_strWriteStations;
    std::vector<unsigned> m_arrCommaPos;
    std::vector<unsigned> m_arrStations;
    std::string m_strCurrentStation;
    int m_bWriteAll = 0;
    std::string m_strCompareStationHex;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    // The indeterminate look of the 11 buttons while a job runs, and back (look only).
    void GrayToolbar();
    void RestoreToolbar();
    // Sets the five panes' widths for the frame's client width (as every paint does).
    void SetPaneWidths();

    // Enabling rules.
    void OnUpdateNoCellEdit(CCmdUI* pCmdUI);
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
