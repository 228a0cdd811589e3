#include "transfer/WriteAllDlg.h"

#include <cstdio>

#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "pages/ParameterRegisters.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "transfer/BlockWrite.h"
#include "transfer/GroupWritePlans.h"
#include "transfer/StationList.h"
#include "transfer/WriteAllVTDlg.h"
#include "transfer/WriteJob.h"

namespace {
// Where the words of a block write body start: after its register, register count and byte count.
constexpr size_t kFirstWordAt = 4 + 4 + 2;
constexpr size_t kWordLength = 4;

// A failed write: the link keeps its own box to itself while every station is written.
void ReportWriteFailure()
{
    AfxMessageBox(g_strCommError, MB_OK | MB_ICONSTOP);
}

// The drive keeps its own station address: where a frame carries the station-address parameter,
// it carries the word of the station's own number instead of the document's.
void PutOwnStationAddress(DriveSeries nSeries, ParameterGroup nGroup, unsigned nStation, const GroupWritePlan& plan,
                          CWriteJob::GroupBodies& bodies)
{
    const ParameterId address = StationAddressParameter(nSeries);
    if (address.nGroup != nGroup)
        return;
    const ParameterEncoding encoding =
        EncodeFrameWord(std::to_string(nStation), address, ParameterWriteContext(nSeries));
    if (!encoding.IsEncoded())
        return;
    auto put = [&](const std::vector<WriteFrame>& frames, std::vector<std::string>& texts) {
        for (size_t i = 0; i < frames.size() && i < texts.size(); ++i) {
            const int k = address.Index() - frames[i].nFirst;
            if (k >= 0 && k < frames[i].nCount)
                texts[i].replace(kFirstWordAt + kWordLength * size_t(k), kWordLength, encoding.strWord);
        }
    };
    put(plan.frames, bodies.free);
    put(plan.framesFixedCurve, bodies.fixedCurve);
}

// A group's frames for the drive's curve: 1 when all went through; 0 at the first failure,
// reported (a failed curve read by the link itself). afterEach runs after every request.
template <class AfterEach>
int WriteGroupFrames(const std::string& strStation, const GroupWritePlan& plan, ParameterGroup nGroup,
                     const CWriteJob::GroupBodies& bodies, AfterEach afterEach)
{
    int bFixed = 0;
    const int bCurve = CWriteJob::ReadGroupCurve(strStation, plan, bFixed);
    afterEach();
    if (!bCurve)
        return 0;
    for (const std::string& strBody : bFixed ? bodies.fixedCurve : bodies.free) {
        const int bWritten = g_modbusLink.WriteRegisters(strStation, strBody, GroupKey(nGroup));
        afterEach();
        if (!bWritten) {
            ReportWriteFailure();
            return 0;
        }
    }
    return 1;
}

std::string TwoDigits(unsigned nStation)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02u", nStation);
    return sz;
}
}  // namespace

CWriteAllDlg::CWriteAllDlg(CWnd* pParentWnd) : CStationStepDlg(IDD_WRITE_ALL, pParentWnd) {}

int CWriteAllDlg::IsWalkRunning()
{
    const CWriteAllDlg* held[] = {g_pWriteAllDlg, g_pWriteAllVTDlg};
    for (const CWriteAllDlg* pDlg : held)
        if (pDlg && IsWindow(pDlg->GetSafeHwnd()))
            return 1;
    return 0;
}

std::string CWriteAllDlg::ActivityToKeep(const CWriteAllDlg* pHeld)
{
    if (pHeld && IsWindow(pHeld->GetSafeHwnd()) && pHeld->m_bCancelled != 1)
        return pHeld->m_strSavedActivity;
    return g_strActivity;
}

std::vector<unsigned> CWriteAllDlg::UnfinishedStations() const
{
    std::vector<unsigned> arrStations;
    if (!IsWindow(GetSafeHwnd()))
        return arrStations;
    if (m_nInStation)
        arrStations.push_back(unsigned(m_nInStation));
    if (m_bCancelled == 1 || m_bEnding == 1)
        return arrStations;
    for (int n = m_nInStation ? m_nInStation + 1 : m_nCurrent; n <= m_nLast; ++n)
        if (IsStationListed(g_strConnectedStations, unsigned(n)))
            arrStations.push_back(unsigned(n));
    return arrStations;
}

void CWriteAllDlg::DoDataExchange(CDataExchange* pDX)
{
    CStationStepDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_STATION_PROGRESS, m_ctlProgress);
}

BOOL CWriteAllDlg::OnInitDialog()
{
    CStationStepDlg::OnInitDialog();
    m_nFirst = 1;
    m_nLast = 31;
    m_bCancelled = 0;
    StartStepping();
    m_nCurrent = m_nFirst;
    m_nDocument = g_nDocumentSerial;
    UpdateData(FALSE);
    return TRUE;
}

void CWriteAllDlg::SetGroups(const int (&bGroups)[GROUP_COUNT])
{
    m_bGroupSn = bGroups[GROUP_SN];
    m_bGroupCn = bGroups[GROUP_CN];
    m_bGroupAn = bGroups[GROUP_AN];
    m_bGroupBn = bGroups[GROUP_BN];
    m_bGroupOn = bGroups[GROUP_ON];
}

void CWriteAllDlg::StepStation()
{
    WriteNextStation();
    ++m_nCurrent;
}

void CWriteAllDlg::WriteNextStation()
{
    m_ctlProgress.SetRange(0, short(m_nLast - m_nFirst));
    // The document the walk was started for is gone: the rest would be another's, or blank.
    if (m_bCancelled != 1 && g_nDocumentSerial != m_nDocument) {
        m_bCancelled = 1;
        PutBackActivity();
        MainFrameState().RestoreToolbar();
    }
    // A cancelled walk ends as a cancel, also when it comes after the last station: Cancel has
    // already put back the activity and the toolbar.
    if (m_bCancelled == 1) {
        StopStepping();
        DestroyWindow();
        return;
    }
    if (m_nCurrent > m_nLast) {
        StopStepping();
        PutBackActivity();
        MainFrameState().RestoreToolbar();
        DestroyWindow();
        return;
    }
    m_ctlProgress.SetPos(m_nCurrent - m_nFirst);
    const unsigned nStation = unsigned(m_nCurrent);
    if (!IsStationListed(g_strConnectedStations, nStation)) {
        SetWindowText(LoadStringResource(IDS_STATION_BEFORE_NUMBER) + TwoDigits(nStation) +
                      LoadStringResource(IDS_WRITE_ALL_NOT_CONNECTED));
        return;
    }
    SetWindowText(LoadStringResource(IDS_WRITE_ALL_TO_STATION) + TwoDigits(nStation));
    m_nInStation = m_nCurrent;
    WriteStation(nStation);
    m_nInStation = 0;
    // Cancelled while the station was written: the station is whole, and the walk ends now.
    if (m_bEnding == 1) {
        m_bCancelled = 1;
        StopStepping();
        PutBackActivity();
        MainFrameState().RestoreToolbar();
        DestroyWindow();
    }
}

void CWriteAllDlg::NoteEnding()
{
    if (m_bEnding != 1 && IsWindow(m_hWnd) && IsEndingGiven(*this))
        BeginEnding();
}

void CWriteAllDlg::BeginEnding()
{
    // The station under way is written whole; until its last frame the window says the walk is
    // ending, and its Cancel has been taken.
    m_bEnding = 1;
    m_btnCancel.EnableWindow(FALSE);
    SetWindowText(LoadStringResource(IDS_WRITE_ALL_ENDING_BEFORE) + TwoDigits(unsigned(m_nInStation)) +
                  LoadStringResource(IDS_WRITE_ALL_ENDING_AFTER));
}

void CWriteAllDlg::WriteStation(unsigned nStation)
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    if (nSeries == SERIES_NONE)
        return;
    const std::string strStation = StationAddress(nStation);
    // Every series but 4600DN tells its model.
    auto noteEnding = [this] { NoteEnding(); };
    if (nSeries != SERIES_4600DN) {
        const int bModel = CWriteJob::CheckDriveModel(strStation);
        NoteEnding();
        if (!bModel)
            return;
    }
    // A 4600KR drive in Drive mode takes no Sn and Cn parameters, and no enter command; the walk
    // leaves them out without a word.
    int bDriveMode = 0;
    if (nSeries == SERIES_4600KR) {
        const int bStatus = ReadDriveStatus(strStation, nSeries);
        NoteEnding();
        if (!bStatus)
            return;
        bDriveMode = IsDriveModeStatus(nSeries);
    }
    // Pn, the one group of 4600VT, goes whole: the flags are the other series' groups.
    const int bChosen[GROUP_COUNT] = {m_bGroupSn == 1, m_bGroupCn == 1, m_bGroupAn == 1,
                                      m_bGroupBn == 1, m_bGroupOn == 1, 1};
    std::vector<ParameterGroup> groups;
    for (ParameterGroup nGroup : CWriteJob::ChosenGroups(nSeries, bChosen))
        if (!(bDriveMode && IsRefusedInDriveMode(nSeries, nGroup)))
            groups.push_back(nGroup);

    CWriteJob::GroupBodies bodies[GROUP_COUNT];
    if (!CWriteJob::BuildStationWrites(nSeries, groups, bodies, &FindWriteAllPlan))
        return;
    for (ParameterGroup nGroup : groups) {
        const GroupWritePlan* pPlan = FindWriteAllPlan(nSeries, nGroup, DNControlMode());
        if (!pPlan)
            continue;
        PutOwnStationAddress(nSeries, nGroup, nStation, *pPlan, bodies[nGroup]);
        if (!WriteGroupFrames(strStation, *pPlan, nGroup, bodies[nGroup], noteEnding))
            return;
    }
    // A station whose parameters went out unconfirmed is no success either.
    if (!bDriveMode && !SendEnterCommand(strStation, nSeries))
        ReportWriteFailure();
}

void CWriteAllDlg::OnCancel()
{
    // Taken while a station is written (under one of its boxes): the walk ends after it.
    if (m_nInStation) {
        if (m_bEnding != 1)
            BeginEnding();
        return;
    }
    m_bCancelled = 1;
    PutBackActivity();
    MainFrameState().RestoreToolbar();
    // Hidden, not gone: the next step ends the walk.
    CStationStepDlg::OnCancel();
}

void CWriteAllDlg::PutBackActivity()
{
    if (g_nDocumentSerial == m_nDocument)
        g_strActivity = m_strSavedActivity;
    else if (g_strActivity == ACTIVITY_WRITE_ALL)
        // The saved activity was that of a document that is gone: none is left of it.
        g_strActivity.clear();
}
