#include "transfer/WriteJob.h"

#include <cstdio>
#include <iterator>

#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/TextHelpers.h"
#include "pages/ParameterRegisters.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "platform/core/SessionEnd.h"
#include "res/Resource.h"
#include "transfer/DetectDriveModel.h"
#include "transfer/StationList.h"
#include "transfer/TransferProgressDlg.h"

namespace {
const ParameterId kCapacityTexts[] = {{GROUP_SN, 1}, {GROUP_SN, 61}, {GROUP_PN, 27}};

std::vector<unsigned> g_arrUnfinished;
int g_bInStation = 0;

struct SeriesStationWork {
    DriveSeries nSeries;
    CWriteJob::StationWork pfnWork;
};
const SeriesStationWork kStationWork[] = {
    {SERIES_4600KR, &CWriteJob::WriteStation4600KR},
    {SERIES_4600DN, &CWriteJob::WriteStation4600DN},
    {SERIES_4700HL, &CWriteJob::WriteStation4700HL},
};

// The chosen groups of the dialog, in the order they are written.
std::vector<ParameterGroup> DialogGroups(DriveSeries nSeries)
{
    const CMainFrameState& frame = MainFrameState();
    // On counts only as ticked exactly (the dialog stores 0 or 1).
    const int bChosen[GROUP_COUNT] = {frame.m_bGroupSn != 0, frame.m_bGroupCn != 0, frame.m_bGroupAn != 0,
                                      frame.m_bGroupBn != 0, frame.m_bGroupOn == 1, 0};
    return CWriteJob::ChosenGroups(nSeries, bChosen);
}
}  // namespace

std::vector<ParameterGroup> CWriteJob::ChosenGroups(DriveSeries nSeries, const int (&bChosen)[GROUP_COUNT])
{
    std::vector<ParameterGroup> groups;
    for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN})
        if (bChosen[nGroup] && SeriesHasGroup(nSeries, nGroup))
            groups.push_back(nGroup);
    return groups;
}

CWriteJob::StationWork CWriteJob::FindStationWork(DriveSeries nSeries)
{
    for (const SeriesStationWork& work : kStationWork)
        if (work.nSeries == nSeries)
            return work.pfnWork;
    return nullptr;
}

void CWriteJob::End()
{
    CMainFrameState& frame = MainFrameState();
    frame.m_arrStations.clear();
    frame.m_arrCommaPos.clear();
    frame.RestoreToolbar();
}

void CWriteJob::WriteDriveParams()
{
    WriteStations(FindStationWork(SeriesFromText(g_strSeries)));
}

void CWriteJob::WriteStations(StationWork pfnWork)
{
    CMainFrameState& frame = MainFrameState();
    if (!ExpandStationList(frame.m_strWriteStations, frame.m_arrCommaPos, frame.m_arrStations)) {
        // A station above the list's range (the write dialogs refuse such lists already).
        AfxMessageBox(IDS_NAME_STATIONS, MB_OK | MB_ICONEXCLAMATION);
        End();
        return;
    }
    // Taken from the end of a reversed copy: list order, a station named twice written twice.
    std::vector<unsigned> arrStations(frame.m_arrStations.rbegin(), frame.m_arrStations.rend());
    // A box runs the program's messages: under one, the document may close or another take its
    // place. What is gone goes to no further station, and nothing more is said of it.
    const int nDocument = g_nDocumentSerial;
    while (!arrStations.empty() && g_nDocumentSerial == nDocument) {
        g_arrUnfinished.assign(arrStations.rbegin(), arrStations.rend());
        // The station before is whole: a session that has ended meanwhile ends the program here.
        EndProgramIfSessionEnded();
        const unsigned nStation = arrStations.back();
        arrStations.pop_back();
        frame.m_strCurrentStation = StationAddress(nStation);
        g_bInStation = 1;
        const int bDone = !pfnWork || pfnWork(nStation);
        g_bInStation = 0;
        if (!bDone)
            break;
    }
    g_arrUnfinished.clear();
    End();
}

const std::vector<unsigned>& CWriteJob::UnfinishedStations()
{
    return g_arrUnfinished;
}

int CWriteJob::IsInStation()
{
    return g_bInStation;
}

int CWriteJob::CheckConnected(unsigned nStation)
{
    if (IsStationListed(g_strConnectedStations, nStation))
        return 1;
    char szStation[16];
    std::snprintf(szStation, sizeof szStation, "%02u", nStation);
    AfxMessageBox(LoadStringResource(IDS_STATION_BEFORE_NUMBER) + szStation + LoadStringResource(IDS_STATION_NOT_CONNECTED),
                  MB_OK | MB_ICONSTOP);
    return 0;
}

int CWriteJob::CheckStationAddress(DriveSeries nSeries, unsigned nStation)
{
    const ParameterId address = StationAddressParameter(nSeries);
    if (address.nGroup == GROUP_NONE)
        return 1;
    if (TextToInt(g_paramStore.Values(address.nGroup).GetAt(address.Index())) == int(nStation))
        return 1;
    AfxMessageBox(IDS_STATION_ADDRESS_DIFFERENT, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int CWriteJob::CheckDriveModel(const std::string& strStation)
{
    std::string strKept[std::size(kCapacityTexts)];
    for (size_t i = 0; i < std::size(kCapacityTexts); ++i)
        strKept[i] = g_paramStore.Values(kCapacityTexts[i].nGroup).GetAt(kCapacityTexts[i].Index());
    const int nDocument = g_nDocumentSerial;
    // A drive that fails the check leaves the document as it was: a read that failed after
    // another answered would leave that drive's capacity code in it. A document that went under
    // the read's box gets nothing back: its texts would pass to whatever comes next.
    auto keepDocument = [&] {
        if (g_nDocumentSerial != nDocument)
            return;
        for (size_t i = 0; i < std::size(kCapacityTexts); ++i)
            g_paramStore.Values(kCapacityTexts[i].nGroup).SetAt(kCapacityTexts[i].Index(), strKept[i]);
    };
    if (!ReadCapacityParameters(strStation)) {
        keepDocument();
        return 0;
    }
    // Capacity texts that name no model give no model, which an unknown document model matches.
    std::string strDetected;
    MatchDriveModel(strDetected);
    if (strDetected == g_strModel)
        return 1;
    // The document stays the model it says it is.
    keepDocument();
    AfxMessageBox(IDS_MODEL_DIFFERENT, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int CWriteJob::BuildStationWrites(DriveSeries nSeries, const std::vector<ParameterGroup>& groups,
                                  GroupBodies (&bodies)[GROUP_COUNT], PlanFinder pfnFindPlan)
{
    // The document as it now stands, with the drive's capacity texts.
    const DriveContext context = ParameterWriteContext(nSeries);
    for (ParameterGroup nGroup : groups) {
        const GroupWritePlan* pPlan = pfnFindPlan(nSeries, nGroup, DNControlMode());
        if (pPlan && (!BuildGroupWrites(pPlan->frames, nGroup, context, bodies[nGroup].free) ||
                      !BuildGroupWrites(pPlan->framesFixedCurve, nGroup, context, bodies[nGroup].fixedCurve)))
            return 0;
    }
    return 1;
}

int CWriteJob::ReadGroupCurve(const std::string& strStation, const GroupWritePlan& plan, int& bFixed)
{
    bFixed = 0;
    if (plan.pszCurveRequest && !g_modbusLink.ReadRegisters(strStation, plan.pszCurveRequest, 0, plan.pszCurveKey, 1))
        return 0;
    bFixed = IsFixedCurvePlan(plan, g_nVFCurve);
    return 1;
}

int CWriteJob::WriteGroup(const std::string& strStation, DriveSeries nSeries, ParameterGroup nGroup,
                          const GroupBodies& bodies)
{
    const GroupWritePlan* pPlan = FindGroupWritePlan(nSeries, nGroup, DNControlMode());
    CTransferProgressDlg::Window pProgress = CTransferProgressDlg::Open(
        pPlan ? pPlan->nMax : -1, CTransferProgressDlg::GetCaption(TRANSFER_WRITE, nGroup) + strStation);
    if (!pPlan)
        return 1;
    int bFixed = 0;
    if (!ReadGroupCurve(strStation, *pPlan, bFixed))
        return 0;
    const std::vector<WriteFrame>& frames = bFixed ? pPlan->framesFixedCurve : pPlan->frames;
    const std::vector<std::string>& texts = bFixed ? bodies.fixedCurve : bodies.free;
    for (size_t i = 0; i < frames.size() && i < texts.size(); ++i) {
        if (pProgress && frames[i].bShown)
            pProgress->ShowRequest(frames[i].nFirst);
        if (!g_modbusLink.WriteRegisters(strStation, texts[i], GroupKey(nGroup)))
            return 0;
    }
    return 1;
}

int CWriteJob::WriteGroupsAndEnter(const std::string& strStation, DriveSeries nSeries)
{
    const std::vector<ParameterGroup> groups = DialogGroups(nSeries);
    GroupBodies bodies[GROUP_COUNT];
    if (!BuildStationWrites(nSeries, groups, bodies))
        return 0;
    for (ParameterGroup nGroup : groups)
        if (!WriteGroup(strStation, nSeries, nGroup, bodies[nGroup]))
            return 0;
    return SendEnterCommand(strStation, nSeries);
}

int CWriteJob::WriteStation4600KR(unsigned nStation)
{
    const DriveSeries nSeries = SERIES_4600KR;
    const std::string strStation = StationAddress(nStation);
    if (!CheckConnected(nStation) || !CheckStationAddress(nSeries, nStation) || !CheckDriveModel(strStation))
        return 0;
    if (!ReadDriveStatus(strStation, nSeries))
        return 0;
    // In Drive mode the drive takes no Sn and Cn parameters, and no enter command.
    const int bDriveMode = IsDriveModeStatus(nSeries);
    std::vector<ParameterGroup> groups, refused;
    for (ParameterGroup nGroup : DialogGroups(nSeries))
        (bDriveMode && IsRefusedInDriveMode(nSeries, nGroup) ? refused : groups).push_back(nGroup);

    GroupBodies bodies[GROUP_COUNT];
    if (!BuildStationWrites(nSeries, groups, bodies))
        return 0;
    const int nDocument = g_nDocumentSerial;
    for (ParameterGroup nGroup : refused) {
        AfxMessageBox(DriveModeRefusalString(nSeries, nGroup), MB_OK | MB_ICONEXCLAMATION);
        // The document went under the box: its frames go nowhere, and nothing more is said.
        if (g_nDocumentSerial != nDocument)
            return 0;
    }
    for (ParameterGroup nGroup : groups)
        if (!WriteGroup(strStation, nSeries, nGroup, bodies[nGroup]))
            return 0;
    return bDriveMode || SendEnterCommand(strStation, nSeries);
}

int CWriteJob::WriteStation4600DN(unsigned nStation)
{
    // A 4600DN drive tells neither its model nor its address: any connected one takes the
    // document, in the control mode the document holds.
    return CheckConnected(nStation) && WriteGroupsAndEnter(StationAddress(nStation), SERIES_4600DN);
}

int CWriteJob::WriteStation4700HL(unsigned nStation)
{
    const DriveSeries nSeries = SERIES_4700HL;
    const std::string strStation = StationAddress(nStation);
    // No Drive mode: a drive that passes the checks takes every chosen group.
    return CheckConnected(nStation) && CheckStationAddress(nSeries, nStation) && CheckDriveModel(strStation) &&
           WriteGroupsAndEnter(strStation, nSeries);
}
