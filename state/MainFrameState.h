#pragma once
// The main window's members that the subsystems below the shell read and write (the connect and
// transfer dialogs, the jobs, the pages, the monitors), and the toolbar look the jobs switch. The
// main window is one of these; code below the shell reaches it through MainFrameState(), which
// gives a spare, harmless instance while there is no main window (tests of a lower floor).
#include <string>
#include <vector>

class CMainFrameState {
public:
    CMainFrameState() = default;
    CMainFrameState(const CMainFrameState&) = default;
    CMainFrameState& operator=(const CMainFrameState&) = default;
    virtual ~CMainFrameState() = default;

    // The indeterminate look of the 11 job buttons while a job runs, and back (look only).
    virtual void GrayToolbar() {}
    virtual void RestoreToolbar() {}

    int m_bOnlineEditEnabled = 0;  // the document came from a drive or a document compare
    int m_bOnlineEdit = 0;         // cell edits are written to the drive at once
    std::string m_strMonitorStation;     // "%02d" station of the single-station monitor
    std::string m_strCompareStation;     // "%02d" station of a drive comparison
    std::string m_strCompareStationHex;  // the same as "%02X"
    int m_nConnectKR[6] = {};  // the connect dialog's last choices per series: port, baud, data
    int m_nConnectDN[6] = {};  // bits, parity, stop bits, mode
    int m_nConnectHL[6] = {};
    int m_nConnectVT[6] = {};
    int m_bGroupOn = 0, m_bGroupBn = 0, m_bGroupAn = 0, m_bGroupCn = 0, m_bGroupSn = 0;
    std::string m_strWriteStations;     // the write dialogs' station list as typed
    std::vector<unsigned> m_arrCommaPos;
    std::vector<unsigned> m_arrStations;
    std::string m_strCurrentStation;    // "%02X" station a write job is handling
    int m_bWriteAll = 0;                // the last write dialog chose all stations
    int m_bReadFailed = 0;              // the last read job ended on a failed read
};

// The main window's state, or the spare one while no main window exists.
CMainFrameState& MainFrameState();
// Called by the main window as it is made and ends (null).
void SetMainFrameState(CMainFrameState* pState);
// The spare back to its start values, and no main window registered.
void ResetMainFrameStartState();
