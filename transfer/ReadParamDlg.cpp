/*
 * Takes the user's choice of station and groups and leaves it in global state for the read that
 * follows. OnInitDialog fits the On box to the series and shows the defaults; OnOK stores the
 * choice first, then closes the dialog only if at least one group that counts for the series is
 * chosen.
 */
#include "transfer/ReadParamDlg.h"

#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/DriveIdentity.h"
#include "state/MainFrameState.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"
#include "transfer/StationList.h"

void FillConnectedStations(CComboBox& cbStation)
{
    // The items lack the blank that ends them in the connected list; OnOK turns the selected text
    // back into a frame address.
    for (const std::string& strItem : ConnectedStationItems(g_strConnectedStations))
        cbStation.AddString(strItem);
    cbStation.SetCurSel(0);
}

CReadParamDlg::CReadParamDlg(CWnd* pParentWnd) : CDialog(IDD_READ_PARAMS, pParentWnd) {}

void CReadParamDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_ON, m_chkOn);
    DDX_Control(pDX, IDC_READ_STATION, m_cbStation);
    DDX_Check(pDX, IDC_GROUP_SN, m_bReadSn);
    DDX_Check(pDX, IDC_GROUP_CN, m_bReadCn);
    DDX_Check(pDX, IDC_GROUP_AN, m_bReadAn);
    DDX_Check(pDX, IDC_GROUP_BN, m_bReadBn);
}

BOOL CReadParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillConnectedStations(m_cbStation);
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    if (nSeries == SERIES_4600KR || nSeries == SERIES_4600DN) {
        m_chkOn.ShowWindow(SW_HIDE);
    } else if (nSeries == SERIES_4700HL) {
        m_chkOn.ShowWindow(SW_SHOW);
        m_chkOn.SetCheck(BST_CHECKED);
    }
    // Carries the member defaults of 1 into the boxes, so Sn, Cn, An and Bn start checked. The On
    // box is bound as a control, not a value, and is therefore set by hand above.
    UpdateData(FALSE);
    return TRUE;
}

void CReadParamDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    g_strDocStation = StationAddressOfItem(m_cbStation.GetWindowText());
    CMainFrameState& frame = MainFrameState();
    frame.m_bGroupSn = m_bReadSn == 1;
    frame.m_bGroupCn = m_bReadCn == 1;
    frame.m_bGroupAn = m_bReadAn == 1;
    frame.m_bGroupBn = m_bReadBn == 1;
    frame.m_bGroupOn = m_chkOn.GetCheck() == BST_CHECKED;
    // The station and the groups stay stored even when the choice is refused.
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    // On is left out here because 4600KR and 4600DN hide its box; only the 4700HL test below
    // accepts On as the sole group.
    const int bSomeGroup = frame.m_bGroupSn || frame.m_bGroupCn || frame.m_bGroupAn || frame.m_bGroupBn;
    if ((nSeries == SERIES_4600KR || nSeries == SERIES_4600DN) && !bSomeGroup) {
        AfxMessageBox(IDS_CHOOSE_GROUP, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (nSeries == SERIES_4700HL && !bSomeGroup && !frame.m_bGroupOn) {
        AfxMessageBox(IDS_CHOOSE_GROUP, MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}
