/*
 * Takes the user's choice of target and groups, refuses one that would write nothing, and passes
 * the rest on. OnOK copies the controls into the members, then splits: a station list is stored in
 * the main window state for a later job, while the choice of every station goes straight to
 * StartWriteAll. The emptiness test, the list check and StartWriteAll are free functions because
 * the 4600VT dialog calls them too. StartWriteAll keeps one window per kind in a global pointer
 * and replaces it on each start.
 */
#include "transfer/WriteParamDlg.h"

#include <vector>

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"
#include "transfer/CenterOverActiveFrame.h"
#include "transfer/StationList.h"
#include "transfer/WriteAllVTDlg.h"

namespace {
const CCommandEntry<CWriteParamDlg> kCommands[] = {
    {BN_CLICKED, IDC_WRITE_SINGLE, &CWriteParamDlg::OnSingle},
    {BN_CLICKED, IDC_WRITE_ALL, &CWriteParamDlg::OnAll},
};

// By ParameterGroup: Sn, Cn, An, Bn, On, Pn.
const UINT kEmptyGroupStrings[GROUP_COUNT] = {IDS_SN_EMPTY, IDS_CN_EMPTY, IDS_AN_EMPTY,
                                              IDS_BN_EMPTY, IDS_ON_EMPTY, IDS_PN_EMPTY};

void Refuse(UINT nStringId)
{
    AfxMessageBox(nStringId, MB_OK | MB_ICONINFORMATION);
}

// The first ticked group that is empty refuses the choice, in the order Sn, Cn, An, Bn, On.
int CheckGroupsNotEmpty(const int (&bGroups)[GROUP_COUNT])
{
    for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON}) {
        if (bGroups[nGroup] == 1 && IsWriteGroupEmpty(nGroup)) {
            Refuse(EmptyWriteGroupString(nGroup));
            return 0;
        }
    }
    return 1;
}
}  // namespace

// Scans the store from nFirst to nLast and stops at the first text that is not empty. In a 4600KR
// document where only Sn-01 and Sn-61 are filled, the scan starts at Sn-02 and passes over Sn-61,
// so the Sn group still counts as empty.
int IsWriteGroupEmpty(ParameterGroup nGroup)
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    // An nSkip of -1 matches no index, so nothing is left out unless a branch below sets it.
    int nFirst = 0, nSkip = -1;
    const int nLast = nGroup == GROUP_PN ? ParameterId{GROUP_PN, 76}.Index() : GroupSize(nGroup) - 1;
    if (nGroup == GROUP_SN) {
        nFirst = ParameterId{GROUP_SN, 2}.Index();
        if (nSeries == SERIES_4600KR)
            nSkip = ParameterId{GROUP_SN, 61}.Index();
    } else if (nGroup == GROUP_PN) {
        // Pn of another series is reported as not empty, so it never causes a refusal.
        if (nSeries != SERIES_4600VT)
            return 0;
        nSkip = ParameterId{GROUP_PN, 27}.Index();
    }
    const CTextArray values = g_paramStore.Values(nGroup);
    for (int i = nFirst; i <= nLast; ++i)
        if (i != nSkip && !values.GetAt(i).empty())
            return 0;
    return 1;
}

UINT EmptyWriteGroupString(ParameterGroup nGroup)
{
    // The range test guards the table index; a value that is no group gives string ID 0.
    return IsGroup(nGroup) ? kEmptyGroupStrings[nGroup] : 0;
}

int CheckWriteStationList(const std::string& strList)
{
    std::vector<unsigned> arrCommaPos, arrStations;
    // Only the success of the expansion counts here; both vectors are dropped, and the caller
    // stores the list as typed.
    if (!strList.empty() && ExpandStationList(strList, arrCommaPos, arrStations))
        return 1;
    Refuse(IDS_NAME_STATIONS);
    return 0;
}

void StartWriteAll(BOOL bVT, const int (&bGroups)[GROUP_COUNT])
{
    // The activity text has to be fetched from the old window before the delete, since it may be
    // held there and g_strActivity is overwritten at the end.
    CWriteAllDlg* pHeld = bVT ? g_pWriteAllVTDlg : g_pWriteAllDlg;
    // A walk that is replaced while it runs has not put its activity text back yet.
    const std::string strSaved = CWriteAllDlg::ActivityToKeep(pHeld);
    delete pHeld;
    CWriteAllDlg* pWalk = nullptr;
    if (bVT) {
        g_pWriteAllVTDlg = new CWriteAllVTDlg;
        pWalk = g_pWriteAllVTDlg;
    } else {
        g_pWriteAllDlg = new CWriteAllDlg;
        pWalk = g_pWriteAllDlg;
    }
    // Its first step comes only after all of this.
    pWalk->Create(IDD_WRITE_ALL);
    CenterOverActiveFrame(pWalk);
    pWalk->ShowWindow(SW_SHOW);
    // The 4600VT walk is given no groups, so bGroups is not read when bVT is set.
    if (!bVT)
        pWalk->SetGroups(bGroups);
    pWalk->m_strSavedActivity = strSaved;
    g_strActivity = ACTIVITY_WRITE_ALL;
}

CWriteParamDlg::CWriteParamDlg(CWnd* pParentWnd) : CDialog(IDD_WRITE_PARAMS, pParentWnd) {}

void CWriteParamDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The On box is bound as a control, not as a value, so its check state is read with GetCheck
    // and is not carried by UpdateData.
    DDX_Control(pDX, IDC_GROUP_ON, m_btnOn);
    DDX_Check(pDX, IDC_GROUP_SN, m_bSn);
    DDX_Check(pDX, IDC_GROUP_CN, m_bCn);
    DDX_Check(pDX, IDC_GROUP_AN, m_bAn);
    DDX_Check(pDX, IDC_GROUP_BN, m_bBn);
    DDX_Radio(pDX, IDC_WRITE_SINGLE, m_nMode);
    DDX_Text(pDX, IDC_STATION_LIST, m_strStationList);
}

BOOL CWriteParamDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CWriteParamDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_btnOn to its window; the
    // ShowWindow and SetCheck calls below depend on that.
    CDialog::OnInitDialog();
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    if (nSeries == SERIES_4600KR || nSeries == SERIES_4600DN) {
        m_btnOn.ShowWindow(SW_HIDE);
    } else if (nSeries == SERIES_4700HL) {
        m_btnOn.ShowWindow(SW_SHOW);
        m_btnOn.SetCheck(BST_CHECKED);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CWriteParamDlg::OnSingle()
{
    m_nMode = 0;
    // The list can be edited only while it is the target; OnAll greys it out but keeps its text.
    GetDlgItem(IDC_STATION_LIST)->EnableWindow(TRUE);
}

void CWriteParamDlg::OnAll()
{
    m_nMode = 1;
    GetDlgItem(IDC_STATION_LIST)->EnableWindow(FALSE);
}

void CWriteParamDlg::OnOK()
{
    // Has to come first: every test below reads the members, which hold the old input until this
    // exchange.
    UpdateData(TRUE);
    CMainFrameState& frame = MainFrameState();
    frame.m_bWriteAll = m_nMode;
    const int bOn = m_btnOn.GetCheck() == BST_CHECKED;

    if (m_nMode == 1) {
        // Every station: the list is not looked at.
        const int bGroups[GROUP_COUNT] = {m_bSn, m_bCn, m_bAn, m_bBn, bOn, 0};
        if (m_bSn != 1 && m_bCn != 1 && m_bAn != 1 && m_bBn != 1 && !bOn) {
            Refuse(IDS_CHOOSE_GROUP);
            return;
        }
        if (!CheckGroupsNotEmpty(bGroups))
            return;
        // The groups travel as an argument here, so the group flags and station list in the main
        // window state keep their earlier values on this path.
        StartWriteAll(FALSE, bGroups);
        EndDialog(IDOK);
        return;
    }

    if (!CheckWriteStationList(m_strStationList))
        return;
    // The list and the groups stay stored even when the choice is refused below.
    frame.m_bGroupSn = m_bSn == 1;
    frame.m_bGroupCn = m_bCn == 1;
    frame.m_bGroupAn = m_bAn == 1;
    frame.m_bGroupBn = m_bBn == 1;
    // Stored as the box reads, whatever the series; only bShownOn below is narrowed to 4700HL.
    frame.m_bGroupOn = bOn;
    frame.m_strWriteStations = m_strStationList;
    // The On group counts where the dialog shows it.
    const int bShownOn = SeriesFromText(g_strSeries) == SERIES_4700HL && bOn;
    const int bGroups[GROUP_COUNT] = {frame.m_bGroupSn, frame.m_bGroupCn, frame.m_bGroupAn, frame.m_bGroupBn,
                                      bShownOn, 0};
    // With series 4600DN and On as the only checked box, bOn is 1 but bShownOn is 0, so all
    // entries are 0 and the choice is refused.
    if (!bGroups[GROUP_SN] && !bGroups[GROUP_CN] && !bGroups[GROUP_AN] && !bGroups[GROUP_BN] && !bShownOn) {
        Refuse(IDS_CHOOSE_GROUP);
        return;
    }
    if (!CheckGroupsNotEmpty(bGroups))
        return;
    EndDialog(IDOK);
}
