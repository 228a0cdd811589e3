/*
 * Lets the user choose serial settings and stations, then opens the port and probes, or hands the
 * open port to the scan window. The constructor loads the settings saved for the current series,
 * and OnOK stores them again before it branches on m_nMode to ConnectAll or ConnectList.
 * ConnectList sets g_bConnected itself as soon as one station has answered, whereas ConnectAll
 * returns while the scan is still to run. The port, g_bConnected and g_strConnectedStations are
 * shared with that scan, so they have to change together.
 */
#include "transfer/ConnectDlg.h"

#include <algorithm>

#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/DriveIdentity.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "transfer/CenterOverActiveFrame.h"
#include "transfer/ConnectAllDlg.h"
#include "transfer/StationList.h"

namespace {
// Clicks on these buttons reach their handlers through OnCmdMsg, which passes whatever the table
// does not take to CDialog.
const CCommandEntry<CConnectDlg> kCommands[] = {
    {BN_CLICKED, IDC_SINGLE, &CConnectDlg::OnSingle},
    {BN_CLICKED, IDC_ALL_STATIONS, &CConnectDlg::OnAll},
    {BN_CLICKED, IDC_DEFAULTS, &CConnectDlg::OnDefaults},
    {BN_CLICKED, IDC_DISCONNECT, &CConnectDlg::OnDisconnect},
};

// Indexed by m_nPort, so the order has to follow the port radio buttons.
const char* const kPortNames[] = {"COM1:", "COM2:", "COM3:", "COM4:"};
const char* const kBaudCaptionsLow[] = {"1200", "2400", "4800", "9600"};
// The same index means another rate in each table: index 3 is 9600 in the low one and 19200 here.
const char* const kBaudCaptionsHigh[] = {"2400", "4800", "9600", "19200"};

// 4600KR and 4600DN run at 1200 to 9600 baud, 4700HL and 4600VT at 2400 to 19200.
bool HasLowBaudRates(DriveSeries nSeries)
{
    return nSeries == SERIES_4600KR || nSeries == SERIES_4600DN;
}
}  // namespace

// The pointer leads into the main frame's state itself, so OnOK saves by writing through it. A
// series text other than the three named here, even an unknown one, shares the 4600KR settings.
int* CConnectDlg::SavedSettings()
{
    CMainFrameState& frame = MainFrameState();
    switch (SeriesFromText(g_strSeries)) {
    case SERIES_4600DN: return frame.m_nConnectDN;
    case SERIES_4700HL: return frame.m_nConnectHL;
    case SERIES_4600VT: return frame.m_nConnectVT;
    default: return frame.m_nConnectKR;
    }
}

CConnectDlg::CConnectDlg(CWnd* pParentWnd) : CDialog(IDD_CONNECT, pParentWnd)
{
    const int* pSaved = SavedSettings();
    m_nPort = pSaved[0];
    m_nBaud = pSaved[1];
    m_nDataBits = pSaved[2];
    m_nParity = pSaved[3];
    m_nStopBits = pSaved[4];
    m_nMode = pSaved[5];
    // The station list is not among the saved settings and starts afresh with each dialog.
    m_strStationList = "1";
}

void CConnectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DISCONNECT, m_btnDisconnect);
    DDX_Control(pDX, IDOK, m_btnConnect);
    // Each DDX_Radio call names the first button of its group, and the member holds the zero-based
    // position of the chosen one.
    DDX_Radio(pDX, IDC_PORT_COM1, m_nPort);
    DDX_Radio(pDX, IDC_BAUD_1, m_nBaud);
    DDX_Radio(pDX, IDC_DATA_BITS_7, m_nDataBits);
    DDX_Radio(pDX, IDC_PARITY_EVEN, m_nParity);
    DDX_Radio(pDX, IDC_STOP_BITS_1, m_nStopBits);
    DDX_Radio(pDX, IDC_SINGLE, m_nMode);
    DDX_Text(pDX, IDC_STATION_LIST, m_strStationList);
}

BOOL CConnectDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CConnectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const char* const* pCaptions = HasLowBaudRates(SeriesFromText(g_strSeries)) ? kBaudCaptionsLow : kBaudCaptionsHigh;
    // The captions are set by counting up from IDC_BAUD_1, so the four baud buttons need
    // consecutive control numbers.
    for (UINT i = 0; i < 4; ++i)
        SetDlgItemText(IDC_BAUD_1 + i, pCaptions[i]);
    if (CConnectAllDlg::IsScanRunning()) {
        // The scan holds the port and writes the connected list until it ends: nothing here may
        // touch either meanwhile.
        m_btnConnect.EnableWindow(FALSE);
        m_btnDisconnect.EnableWindow(FALSE);
    } else if (g_bConnected == 1) {
        m_btnConnect.EnableWindow(FALSE);
        m_btnDisconnect.EnableWindow(TRUE);
    } else {
        m_btnConnect.EnableWindow(TRUE);
        m_btnDisconnect.EnableWindow(FALSE);
    }
    return TRUE;
}

void CConnectDlg::OnSingle()
{
    // The member is set directly, without UpdateData, so what the user has entered in the other
    // fields stays on screen.
    m_nMode = 0;
    GetDlgItem(IDC_STATION_LIST)->EnableWindow(TRUE);
}

void CConnectDlg::OnAll()
{
    m_nMode = 1;
    GetDlgItem(IDC_STATION_LIST)->EnableWindow(FALSE);
}

void CConnectDlg::OnDefaults()
{
    m_nPort = 0;
    // Index 1 is 2400 baud for 4600KR; index 3 is 9600 for 4600DN and 19200 for 4700HL and 4600VT.
    m_nBaud = SeriesFromText(g_strSeries) == SERIES_4600KR ? 1 : 3;
    m_nDataBits = 1;
    m_nParity = 2;
    m_nStopBits = 1;
    m_nMode = 0;
    m_strStationList = "1";
    // Only the controls and members change here; the saved settings follow when the user confirms
    // with OnOK.
    UpdateData(FALSE);
}

void CConnectDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    g_nPortIndex = m_nPort;
    g_nBaudIndex = m_nBaud;
    g_nDataBitsIndex = m_nDataBits;
    g_nStopBitsIndex = m_nStopBits;
    g_nParityIndex = m_nParity;
    // Saved before the connection is tried, so the choice is kept even when the attempt fails.
    int* pSaved = SavedSettings();
    pSaved[0] = m_nPort;
    pSaved[1] = m_nBaud;
    pSaved[2] = m_nDataBits;
    pSaved[3] = m_nParity;
    pSaved[4] = m_nStopBits;
    pSaved[5] = m_nMode;
    if (g_bConnected == 1)
        g_modbusLink.Close();
    // An index outside 0 to 3 gives an empty port name instead of reading past the table.
    const std::string strPort = m_nPort >= 0 && m_nPort < 4 ? kPortNames[m_nPort] : "";
    if (m_nMode == 1)
        ConnectAll(strPort);
    else
        ConnectList(strPort);
}

void CConnectDlg::ConnectAll(const std::string& strPort)
{
    if (g_modbusLink.Open(strPort) != 0) {
        AfxMessageBox(IDS_CHECK_OTHER_PORT, MB_OK);
        g_strConnectedStations.clear();
        return;
    }
    // Nothing is connected yet at this point, hence IDCANCEL. EndDialog only asks the modal loop
    // to end, so the rest of this function still runs.
    EndDialog(IDCANCEL);
    // Releases the object of an earlier scan before the pointer is replaced; delete does nothing
    // on a null pointer.
    delete g_pConnectAllDlg;
    g_pConnectAllDlg = new CConnectAllDlg();
    g_pConnectAllDlg->Create(IDD_CONNECT_ALL);
    CenterOverActiveFrame(g_pConnectAllDlg);
    g_pConnectAllDlg->ShowWindow(SW_SHOW);
}

void CConnectDlg::ConnectList(const std::string& strPort)
{
    // A list that is empty or cannot be expanded leaves the dialog open for correction, before the
    // port is touched.
    if (m_strStationList.empty() || !ExpandStationList(m_strStationList, m_arrCommaPos, m_arrStations)) {
        AfxMessageBox(IDS_NAME_STATIONS, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (g_modbusLink.Open(strPort) != 0) {
        AfxMessageBox(IDS_CHECK_OTHER_PORT, MB_OK);
        m_strStationList.clear();
        g_strConnectedStations.clear();
        m_arrStations.clear();
        m_arrCommaPos.clear();
        return;
    }
    // From the last station to the first.
    bool bAnswered = false;
    // Going backwards keeps the erase below from shifting stations still to be probed: if 2 fails
    // in 1, 2, 3, index 1 is removed and index 0 still holds station 1.
    for (size_t i = m_arrStations.size(); i-- > 0;) {
        const unsigned nStation = m_arrStations[i];
        g_strProbeStation = StationAddress(nStation);
        if (g_modbusLink.ProbeStation(g_strProbeStation)) {
            bAnswered = true;
            // New stations reach g_strConnectedStations only after the loop, so the work array has
            // to be searched too; otherwise a station given twice in the list would be added
            // twice.
            if (!IsStationListed(g_strConnectedStations, nStation) &&
                std::find(m_arrNewStations.begin(), m_arrNewStations.end(), nStation) == m_arrNewStations.end())
                m_arrNewStations.push_back(nStation);
        } else {
            m_arrFailedStations.push_back(nStation);
            m_arrStations.erase(m_arrStations.begin() + std::ptrdiff_t(i));
        }
    }
    // Both work arrays were filled from the end of the list: read backwards, they are in list order.
    if (!m_arrFailedStations.empty() && bAnswered) {
        for (auto it = m_arrFailedStations.rbegin(); it != m_arrFailedStations.rend(); ++it)
            g_strFailedStations += StationItem(*it);
        AfxMessageBox(g_strFailedStations + LoadStringResource(IDS_CANNOT_CONNECT), MB_OK | MB_ICONWARNING);
        g_strFailedStations.clear();
    }
    m_arrFailedStations.clear();
    for (auto it = m_arrNewStations.rbegin(); it != m_arrNewStations.rend(); ++it)
        g_strConnectedStations += StationItem(*it);
    m_arrNewStations.clear();
    // An answer from a station that was already listed counts as well, even though it adds nothing
    // to the list.
    if (bAnswered) {
        g_bConnected = 1;
        AfxMessageBox(IDS_CONNECT_OK, MB_OK | MB_ICONINFORMATION);
        m_arrStations.clear();
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(IDS_CONNECT_FAILED, MB_OK | MB_ICONINFORMATION);
    g_modbusLink.Close();
    m_strStationList.clear();
    m_arrStations.clear();
    m_arrCommaPos.clear();
    EndDialog(IDCANCEL);
}

void CConnectDlg::OnDisconnect()
{
    if (g_bConnected == 0) {
        AfxMessageBox(IDS_NOTHING_CONNECTED, MB_OK | MB_ICONWARNING);
        return;
    }
    g_bConnected = 0;
    m_strStationList.clear();
    m_arrStations.clear();
    m_arrCommaPos.clear();
    g_modbusLink.Close();
    g_strConnectedStations.clear();
    EndDialog(IDCANCEL);
}
