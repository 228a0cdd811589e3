#pragma once
// The modeless window that scans stations 1 to 31 on the port the connect dialog opened, one
// station per step, and connects every station that answers. The connection counts as made only
// when the whole scan has completed; Cancel ends the scan at the next step.
#include <vector>

#include "platform/core/Button.h"
#include "platform/core/ProgressCtrl.h"
#include "transfer/StationStepDlg.h"

class CConnectAllDlg : public CStationStepDlg {
public:
    explicit CConnectAllDlg(CWnd* pParentWnd = nullptr);

    // The window of the connect-all dialog held in g_pConnectAllDlg exists: a scan is running.
    static int IsScanRunning();

    // The stations the scan under way has still to probe, in order (none once it is cancelled). A
    // session's end ends the program between two probes.
    std::vector<unsigned> UnscannedStations() const;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // One step: the end of the scan, a cancel, or the probe of m_nStation.
    void ProbeNextStation();

    int m_nStation = 0;       // the station to probe next
    int m_nFirstStation = 0;  // 1
    int m_nLastStation = 0;   // 31
    int m_bSomeFailed = 0;    // a station did not answer
    int m_bCancel = 0;        // the user cancelled
    int m_bSomeAnswered = 0;  // a station answered
    CButton m_btnCancel;
    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void StepStation() override;
};
