/*
 * Offers the same two targets as the dialog for the other series, but with Pn as the fixed group,
 * so there are no group boxes to read. OnOK either starts the write-to-all window or leaves the
 * station list in the main window state for the write job. The list check, the emptiness test and
 * the start itself are shared with the other dialog.
 */
#include "transfer/WriteParamVTDlg.h"

#include "state/MainFrameState.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"
#include "transfer/WriteParamDlg.h"

namespace {
const CCommandEntry<CWriteParamVTDlg> kCommands[] = {
    {BN_CLICKED, IDC_WRITE_SINGLE, &CWriteParamVTDlg::OnSingle},
    {BN_CLICKED, IDC_WRITE_ALL, &CWriteParamVTDlg::OnAll},
};

// The Pn group empty refuses the choice.
int CheckPnNotEmpty()
{
    if (!IsWriteGroupEmpty(GROUP_PN))
        return 1;
    AfxMessageBox(EmptyWriteGroupString(GROUP_PN), MB_OK | MB_ICONINFORMATION);
    return 0;
}
}  // namespace

CWriteParamVTDlg::CWriteParamVTDlg(CWnd* pParentWnd) : CDialog(IDD_WRITE_PARAMS_VT, pParentWnd) {}

void CWriteParamVTDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STATION_LIST, m_strStationList);
    DDX_Radio(pDX, IDC_WRITE_SINGLE, m_nMode);
}

BOOL CWriteParamVTDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
}

void CWriteParamVTDlg::OnSingle()
{
    m_nMode = 0;
    GetDlgItem(IDC_STATION_LIST)->EnableWindow(TRUE);
}

void CWriteParamVTDlg::OnAll()
{
    m_nMode = 1;
    GetDlgItem(IDC_STATION_LIST)->EnableWindow(FALSE);
}

void CWriteParamVTDlg::OnOK()
{
    UpdateData(TRUE);
    CMainFrameState& frame = MainFrameState();
    frame.m_bWriteAll = m_nMode;
    if (m_nMode == 1) {
        // The station list is neither checked nor stored for this target, so an unusable list does
        // not block it.
        if (!CheckPnNotEmpty())
            return;
        // The empty braces give an array of zeros, which StartWriteAll does not read for 4600VT.
        StartWriteAll(TRUE, {});
        EndDialog(IDOK);
        return;
    }
    if (!CheckWriteStationList(m_strStationList))
        return;
    // The list stays stored even when the Pn group refuses the choice.
    frame.m_strWriteStations = m_strStationList;
    if (!CheckPnNotEmpty())
        return;
    // Nothing has been sent at this point; closing with IDOK leaves only the stored list and
    // target behind.
    EndDialog(IDOK);
}
