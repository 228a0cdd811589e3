/*
 * Probes a range of stations, one per step, so that a cancel can be taken between two probes.
 * OnInitDialog resets the flags and starts the stepping, and each step then probes one station or
 * ends the scan. Stations that answer go into g_strConnectedStations at once, but g_bConnected is
 * set only after the last one. OnCancel leaves the closing of the window to the next step.
 */
#include "transfer/ConnectAllDlg.h"

#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "comm/ModbusLink.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "transfer/StationList.h"

CConnectAllDlg::CConnectAllDlg(CWnd* pParentWnd) : CStationStepDlg(IDD_CONNECT_ALL, pParentWnd) {}

int CConnectAllDlg::IsScanRunning()
{
    return g_pConnectAllDlg && IsWindow(g_pConnectAllDlg->GetSafeHwnd());
}

std::vector<unsigned> CConnectAllDlg::UnscannedStations() const
{
    std::vector<unsigned> arrStations;
    // After a cancel the window still exists until the next step, so the flag has to be tested as
    // well.
    if (!IsWindow(GetSafeHwnd()) || m_bCancel == 1)
        return arrStations;
    for (int n = m_nStation; n <= m_nLastStation; ++n)
        arrStations.push_back(unsigned(n));
    return arrStations;
}

void CConnectAllDlg::DoDataExchange(CDataExchange* pDX)
{
    CStationStepDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_STATION_PROGRESS, m_progress);
}

BOOL CConnectAllDlg::OnInitDialog()
{
    CStationStepDlg::OnInitDialog();
    m_bSomeFailed = 0;
    m_bCancel = 0;
    m_bSomeAnswered = 0;
    m_nFirstStation = 1;
    m_nLastStation = 31;
    StartStepping();
    m_nStation = m_nFirstStation;
    return TRUE;
}

void CConnectAllDlg::StepStation()
{
    ProbeNextStation();
    ++m_nStation;
}

void CConnectAllDlg::ProbeNextStation()
{
    // Stations 1 to 31 give the range 0 to 30, which matches the position set below, counted from
    // the first station.
    m_progress.SetRange(0, short(m_nLastStation - m_nFirstStation));
    // A cancel is taken first, also after the last probe: Cancel has already closed the port and
    // let go of the stations found, so the end of the scan must not then say it connected.
    if (m_bCancel == 1) {
        StopStepping();
        DestroyWindow();
        return;
    }
    // The end takes a step of its own: after station 31 is probed, the next step finds m_nStation
    // at 32.
    if (m_nStation > m_nLastStation) {
        // The stepping ends before a message box is shown, so that no further step comes in while
        // the box is open.
        StopStepping();
        if (m_bSomeAnswered == 1) {
            // The failed stations are named only when another one answered; if none did, the
            // single failure message covers them all.
            if (m_bSomeFailed == 1) {
                AfxMessageBox(g_strFailedStations + LoadStringResource(IDS_CANNOT_CONNECT), MB_OK | MB_ICONWARNING);
                g_strFailedStations.clear();
            }
            AfxMessageBox(IDS_CONNECT_OK, MB_OK | MB_ICONINFORMATION);
            g_bConnected = 1;
        } else {
            AfxMessageBox(IDS_CONNECT_FAILED, MB_OK | MB_ICONINFORMATION);
            g_strFailedStations.clear();
            g_modbusLink.Close();
        }
        DestroyWindow();
        return;
    }
    m_progress.SetPos(m_nStation - m_nFirstStation);
    const unsigned nStation = unsigned(m_nStation);
    if (g_modbusLink.ProbeStation(StationAddress(nStation))) {
        m_bSomeAnswered = 1;
        if (!IsStationListed(g_strConnectedStations, nStation))
            g_strConnectedStations += StationItem(nStation);
    } else {
        m_bSomeFailed = 1;
        g_strFailedStations += StationItem(nStation);
    }
}

void CConnectAllDlg::OnCancel()
{
    m_bCancel = 1;
    g_strFailedStations.clear();
    // With g_bConnected at 1 the port and the connected list are left as they are.
    if (g_bConnected == 0) {
        g_modbusLink.Close();
        // The stations found so far go with the port: no station stays listed as connected while
        // nothing is.
        g_strConnectedStations.clear();
    }
}
