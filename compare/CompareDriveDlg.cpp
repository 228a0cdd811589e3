/*
 * Offers the connected stations in a combo box and hands the chosen one to the main frame, both as
 * its list text and as a hex address.
 */
#include "compare/CompareDriveDlg.h"

#include "state/ConnectionState.h"
#include "state/MainFrameState.h"
#include "platform/core/DataExchange.h"
#include "res/Resource.h"
#include "transfer/StationList.h"

CCompareDriveDlg::CCompareDriveDlg(CWnd* pParentWnd) : CDialog(IDD_COMPARE_DRIVE, pParentWnd) {}

void CCompareDriveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMPARE_STATION, m_cbStation);
}

BOOL CCompareDriveDlg::OnInitDialog()
{
    // The base call runs the exchange that attaches m_cbStation, so it has to come before the
    // first AddString.
    CDialog::OnInitDialog();
    for (const std::string& strItem : ConnectedStationItems(g_strConnectedStations))
        m_cbStation.AddString(strItem);
    m_cbStation.SetCurSel(0);
    UpdateData(FALSE);
    return TRUE;
}

void CCompareDriveDlg::OnOK()
{
    UpdateData(TRUE);
    const int nSel = m_cbStation.GetCurSel();
    // With an empty list nothing could be selected, and the index is negative.
    if (nSel < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    const std::string strStation = m_cbStation.GetLBText(nSel);
    m_strStationHex = StationAddressOfItem(strStation);
    CMainFrameState& frame = MainFrameState();
    frame.m_strCompareStation = strStation;
    frame.m_strCompareStationHex = m_strStationHex;
    CDialog::OnOK();
}
