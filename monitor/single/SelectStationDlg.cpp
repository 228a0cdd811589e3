/*
 * Offers the connected stations and, on OK, reads the chosen drive's capacity parameters into
 * shared state, from which the model is matched before the main window is told. A failed read
 * skips both steps.
 */
#include "monitor/single/SelectStationDlg.h"

#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/DriveIdentity.h"
#include "state/FrameMessages.h"
#include "comm/ModbusLink.h"
#include "platform/core/DataExchange.h"
#include "res/Resource.h"
#include "transfer/DetectDriveModel.h"
#include "transfer/StationList.h"

CSelectStationDlg::CSelectStationDlg(CWnd* pParentWnd) : CDialog(IDD_SELECT_STATION, pParentWnd) {}

void CSelectStationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATION_CHOICE, m_comboStation);
}

BOOL CSelectStationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const std::string& strItem : ConnectedStationItems(g_strConnectedStations))
        m_comboStation.AddString(strItem);
    m_comboStation.SetCurSel(0);
    m_bStationOK = 1;
    UpdateData(FALSE);
    return TRUE;
}

void CSelectStationDlg::OnOK()
{
    UpdateData(TRUE);
    const int nSel = m_comboStation.GetCurSel();
    // Without a selection the index is negative and the station text becomes empty.
    m_strStation = nSel >= 0 ? m_comboStation.GetLBText(nSel) : std::string();
    // Both reads below use this address; Cn-34 goes to position 33, its number less one.
    const std::string strAddress = StationAddressOfItem(m_strStation);
    // The capacity parameters, and for 4600KR Cn-34 as well, which the monitor's tables take.
    if (!ReadCapacityParameters(strAddress) ||
        (SeriesFromText(g_strSeries) == SERIES_4600KR &&
         !g_modbusLink.ReadRegisters(strAddress, "02210001", 33, "Cn", 1))) {
        m_bStationOK = 0;
        EndDialog(IDCANCEL);
        return;
    }
    // Must follow the reads, whose values it matches.
    MatchDriveModel(g_strModel);
    // SendMessage returns only after the main window has handled the message, so that happens
    // before the dialog ends.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_MODEL_CHANGED, 0, 0);
    EndDialog(IDOK);
}
