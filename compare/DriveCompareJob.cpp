/*
 * Reads the current series' groups from the chosen station one after another, then opens a new
 * document on the result. Each step depends on the one before, so a failure returns at once with
 * the toolbar restored.
 */
#include "compare/DriveCompareJob.h"

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "platform/core/DocTemplate.h"
#include "transfer/DetectDriveModel.h"
#include "transfer/ReadJob.h"

namespace {
const ParameterId kDNControlMode{GROUP_SN, 13};
// Sn comes first, so a 4600DN's own Sn-13 is in the store before the later groups are planned.
const ParameterGroup kGroupOrder[] = {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN};
}  // namespace

void CDriveCompareJob::ReadDriveForCompare()
{
    CMainFrameState& frame = MainFrameState();
    const std::string strStation = frame.m_strCompareStationHex;
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    if (nSeries == SERIES_NONE) {
        frame.RestoreToolbar();
        return;
    }
    if (nSeries == SERIES_4600DN) {
        // The mode the groups' plans follow until the Sn group brings the drive's own.
        g_strSnValues.SetAt(kDNControlMode.Index(), "00");
    } else if (!DetectDriveModel(strStation)) {
        frame.RestoreToolbar();
        return;
    }
    for (ParameterGroup nGroup : kGroupOrder) {
        if (!SeriesHasGroup(nSeries, nGroup))
            continue;
        if (!CReadJob::ReadGroup(strStation, nGroup)) {
            // Some groups may already hold new values here while others do not, so the model text
            // is dropped.
            g_strModel.clear();
            frame.RestoreToolbar();
            return;
        }
    }
    frame.RestoreToolbar();
    // The pages read both while the view makes them.
    g_nDocKind = DOC_DRIVE_VS_DEFAULTS;
    g_strActivity = ACTIVITY_COMPARE_DRIVE;
    if (g_pDocTemplate)
        g_pDocTemplate->OpenDocumentFile(nullptr);
}
