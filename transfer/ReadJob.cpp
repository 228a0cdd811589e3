/*
 * Drives a whole read from start to end: ReadDriveParams and ReadDriveParamsVT prepare the model
 * or control mode, pass the groups one by one to ReadGroup, and finish in EndFailed or EndDone.
 * The parameter store links the steps: requests and markers fill it, and the document made at the
 * end shows it. Because the control mode is itself a stored parameter, the order of the groups
 * matters.
 */
#include "transfer/ReadJob.h"

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "pages/ParameterRegisters.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/FrameWnd.h"
#include "transfer/DetectDriveModel.h"
#include "transfer/GroupReadPlans.h"
#include "transfer/TransferProgressDlg.h"

namespace {
const ParameterId kDNControlMode{GROUP_SN, 13};
const ParameterId kVTMarked{GROUP_PN, 76};

// The document of the main window's active frame, if any.
CDocument* ActiveDocument()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pFrame = pMain ? pMain->GetActiveFrame() : nullptr;
    return pFrame ? pFrame->GetActiveDocument() : nullptr;
}
}  // namespace

// The control mode is looked up anew on each call, so a group read after Sn follows the Sn-13 then
// in the store. A group without a plan counts as success: its window opens with no range set (-1),
// closes again, and nothing is sent. The progress window belongs to the local pProgress, so every
// return closes it.
int CReadJob::ReadGroup(const std::string& strStation, ParameterGroup nGroup)
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    const GroupReadPlan* pPlan = FindGroupReadPlan(nSeries, nGroup, DNControlMode());
    CTransferProgressDlg::Window pProgress = CTransferProgressDlg::Open(
        pPlan ? pPlan->nMax : -1, CTransferProgressDlg::GetCaption(TRANSFER_READ, nGroup) + strStation);
    if (!pPlan)
        return 1;
    const CTextArray values = g_paramStore.Values(nGroup);
    for (const ReadRequest& request : ExpandReadPlan(*pPlan)) {
        if (request.IsMarker()) {
            values.SetAt(request.nFirst, NOT_AVAILABLE);
            continue;
        }
        // Open gives null when the window could not be created; the read then goes on without a
        // bar.
        if (pProgress)
            pProgress->ShowRequest(request.nFirst);
        if (!g_modbusLink.ReadRegisters(strStation, ReadRequestBody(nSeries, nGroup, request), request.nFirst,
                                        GroupKey(nGroup), request.nCount))
            return 0;
    }
    return 1;
}

void CReadJob::EndFailed()
{
    CMainFrameState& frame = MainFrameState();
    frame.m_bReadFailed = 1;
    frame.RestoreToolbar();
}

void CReadJob::EndDone(BOOL bUntitled)
{
    CMainFrameState& frame = MainFrameState();
    frame.RestoreToolbar();
    g_nDocKind = DOC_PARAMETERS;
    if (CDocument* pDoc = ActiveDocument()) {
        // The old document window stayed open (its close was refused): it shows the read now.
        pDoc->OnNewDocument();
        if (bUntitled)
            pDoc->SetTitle("Untitled");
    } else if (g_pDocTemplate) {
        // A new document window through the one template, asking nothing; its view fills its
        // pages from the store.
        g_pDocTemplate->OpenDocumentFile(nullptr);
        if (CDocument* pNew = ActiveDocument(); pNew && bUntitled)
            pNew->SetTitle("Untitled");
    }
    frame.m_bOnlineEditEnabled = 1;
    g_strActivity = ACTIVITY_READ_FROM_DRIVE;
}

void CReadJob::ReadDriveParams()
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    // A copy, so that all groups are read from one station even if the global changes during the
    // read.
    const std::string strStation = g_strDocStation;
    if (nSeries == SERIES_4600DN) {
        // The mode the groups' plans follow until the Sn group brings the drive's own.
        g_strSnValues.SetAt(kDNControlMode.Index(), "00");
    } else if (!DetectDriveModel(strStation)) {
        EndFailed();
        return;
    }
    const CMainFrameState& frame = MainFrameState();
    // Indexed by ParameterGroup, so the entries must stay in the order Sn, Cn, An, Bn, On.
    const bool bChosen[] = {frame.m_bGroupSn != 0, frame.m_bGroupCn != 0, frame.m_bGroupAn != 0,
                            frame.m_bGroupBn != 0, nSeries == SERIES_4700HL && frame.m_bGroupOn == 1};
    // Sn has to come first: for 4600DN it replaces the "00" set above, and the plans of Cn, An and
    // Bn depend on it. When Sn is not chosen, they follow "00".
    for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON}) {
        if (!bChosen[nGroup])
            continue;
        if (!ReadGroup(strStation, nGroup)) {
            g_strModel.clear();
            EndFailed();
            return;
        }
    }
    EndDone(TRUE);
}

void CReadJob::ReadDriveParamsVT()
{
    const std::string strStation = g_strDocStation;
    if (!DetectDriveModel(strStation)) {
        EndFailed();
        return;
    }
    if (!ReadGroup(strStation, GROUP_PN)) {
        g_strModel.clear();
        EndFailed();
        return;
    }
    // Written after the group read, so that no reply can replace the marker, and before EndDone,
    // so that the new document already shows it.
    g_strPnValues.SetAt(kVTMarked.Index(), NOT_AVAILABLE);
    EndDone(FALSE);
}
