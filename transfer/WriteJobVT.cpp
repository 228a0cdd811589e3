/*
 * Writes the Pn group to one station per call of WriteStation, which WriteDriveParamsVT hands to
 * the shared station loop. A 0 from it ends the job; a nonzero result lets the loop go on.
 */
#include "transfer/WriteJobVT.h"

#include "state/DocumentState.h"
#include "pages/ParameterRegisters.h"
#include "platform/core/MessageBox.h"
#include "transfer/StationList.h"
#include "transfer/WriteJob.h"

int CWriteJobVT::WriteStation(unsigned nStation)
{
    const DriveSeries nSeries = SERIES_4600VT;
    const std::string strStation = StationAddress(nStation);
    // The status read must succeed before the Drive mode test below, which is given only the
    // series and no station.
    if (!CWriteJob::CheckConnected(nStation) || !CWriteJob::CheckStationAddress(nSeries, nStation) ||
        !CWriteJob::CheckDriveModel(strStation) || !ReadDriveStatus(strStation, nSeries))
        return 0;
    if (IsDriveModeStatus(nSeries)) {
        // Told, and the job goes on with the next station.
        AfxMessageBox(DriveModeRefusalString(nSeries, GROUP_PN), MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    CWriteJob::GroupBodies bodies[GROUP_COUNT];
    return CWriteJob::BuildStationWrites(nSeries, {GROUP_PN}, bodies) &&
           CWriteJob::WriteGroup(strStation, nSeries, GROUP_PN, bodies[GROUP_PN]) &&
           SendEnterCommand(strStation, nSeries);
}

void CWriteJobVT::WriteDriveParamsVT()
{
    CWriteJob::WriteStations(g_strSeries == SeriesText(SERIES_4600VT) ? &WriteStation : nullptr);
}
