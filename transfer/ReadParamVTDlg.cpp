/*
 * Offers the connected stations and, on OK, stores the chosen one as a two-digit hexadecimal
 * address. The list is filled by the helper shared with the other read dialog, and there is no
 * group choice to check before closing.
 */
#include "transfer/ReadParamVTDlg.h"

#include "state/DocumentState.h"
#include "platform/core/DataExchange.h"
#include "res/Resource.h"
#include "transfer/ReadParamDlg.h"
#include "transfer/StationList.h"

CReadParamVTDlg::CReadParamVTDlg(CWnd* pParentWnd) : CDialog(IDD_READ_PARAMS_VT, pParentWnd) {}

void CReadParamVTDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATION_CHOICE, m_cbStation);
}

BOOL CReadParamVTDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillConnectedStations(m_cbStation);
    return TRUE;
}

void CReadParamVTDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    g_strDocStation = StationAddressOfItem(m_cbStation.GetWindowText());
    EndDialog(IDOK);
}
