#pragma once
// The main window: menu, toolbar, status bar, the enabling of every command, and the refusal to
// close while a station is connected. Its commands start the activities (most run a dialog of
// their own, some then a job on a one-shot timer), and it takes the program's own messages: the
// pages' save and print requests, the model found by the station choice, the reset of online
// editing, and help.
#include <string>

#include "state/MainFrameState.h"
#include "platform/core/ControlBars.h"
#include "platform/core/MDIFrameWnd.h"

// File New asks the main window to end online editing and reset its panes (both parameters 0).
inline constexpr UINT WM_RESET_ONLINE = WM_USER + 0x70;  // 0x470

class CMainFrame : public CMDIFrameWnd, public CMainFrameState {
public:
    // The jobs' timers, each armed once for 5 ms by the command that starts its job.
    enum : UINT {
        IDT_READ_PARAMS = 1,
        IDT_COMPARE_DRIVE = 2,
        IDT_WRITE_PARAMS = 3,
        IDT_READ_PARAMS_VT = 4,
        IDT_WRITE_PARAMS_VT = 5,
    };
    enum : UINT { JOB_TIMER_MS = 5 };
    // The help file, in the program's folder.
    static const char* const HELP_FILE;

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

    // Before an activity: closes the document window, if there is one, through its own close.
    // Normally a modified document is offered Yes/No/Cancel and the user may keep it; forced
    // (bForced 1), the window cannot refuse and asks Yes/No only for a document that was typed,
    // opened or read. 1 when no document window is left, 0 when it stayed open.
    int CloseDocumentWindow(int bForced = 0);
    // The panes an activity starts from: the model pane shows strModel, pane 0 is empty, and the
    // online pane says offline.
    void ResetPanes(const std::string& strModel);
    // Greys the toolbar and arms job timer nIDEvent; the job runs at its one tick, unless the
    // document has changed by then (closed, opened, replaced: the user's input comes before a
    // tick). It is then not the job the user asked for: it ends as if cancelled, the toolbar back.
    void StartJob(UINT nIDEvent);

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

    // The jobs, each run to its end inside its timer's message.
    void ReadDriveParams();
    void ReadDriveParamsVT();
    void ReadDriveForCompare();
    void WriteDriveParams();
    void WriteDriveParamsVT();

    // The program's own messages (their parameters are not used).
    LRESULT OnSaveRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrintRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnModelChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetOnline(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpKey(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Ids 1 to 5 run their job, once; any other id runs none.
    void OnTimer(UINT nIDEvent) override;
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    int OnCreate() override;
    void OnPaint() override;
    void OnClose() override;

private:
    int m_nJobDocument = 0;  // g_nDocumentSerial when the armed job was started
};
