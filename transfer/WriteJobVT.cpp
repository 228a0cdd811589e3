#include "transfer/WriteJobVT.h"

#include "app/state/ConnectionState.h"
#include "app/state/DocumentState.h"
#include "app/state/MainFrameState.h"
#include "app/state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/TextHelpers.h"
#include "pages/ParameterRegisters.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "transfer/BlockWrite.h"
#include "transfer/DetectDriveModel.h"
#include "transfer/StationList.h"
#include "transfer/TransferProgressDlg.h"

namespace {
const ParameterId kCapacity{GROUP_PN, 27};

// Pn-00 to Pn-78 in blocks of up to eight registers; the capacity code alone, and Pn-76 and Pn-77
// left out (the drive does not take them).
const BlockWrite kPnFrames[] = {
    {GROUP_PN, 0, 8},  {GROUP_PN, 8, 8},  {GROUP_PN, 16, 8}, {GROUP_PN, 24, 3},
    {GROUP_PN, 27, 1}, {GROUP_PN, 28, 8}, {GROUP_PN, 36, 8}, {GROUP_PN, 44, 8},
    {GROUP_PN, 52, 8}, {GROUP_PN, 60, 8}, {GROUP_PN, 68, 8}, {GROUP_PN, 78, 1},
};
// The bar's range; the last frame's position lies past it and fills the bar.
const int kProgressMax = 76;
}  // namespace

void CWriteJobVT::End()
{
    CMainFrameState& frame = MainFrameState();
    frame.m_arrStations.clear();
    frame.m_arrCommaPos.clear();
    frame.RestoreToolbar();
}

int CWriteJobVT::CheckDriveModel(const std::string& strStation)
{
    const std::string strDocCapacity = g_strPnValues.GetAt(kCapacity.Index());
    if (!ReadCapacityParameters(strStation))
        return 0;
    std::string strDetected;
    MatchDriveModel(strDetected);
    if (strDetected == g_strModel)
        return 1;
    // The document stays the model it says it is.
    g_strPnValues.SetAt(kCapacity.Index(), strDocCapacity);
    AfxMessageBox(IDS_MODEL_DIFFERENT, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

CWriteJobVT::StationResult CWriteJobVT::WriteStation(unsigned nStation)
{
    const std::string strStation = MainFrameState().m_strCurrentStation;
    if (!IsStationListed(g_strConnectedStations, nStation)) {
        AfxMessageBox(LoadStringResource(IDS_STATION_BEFORE_NUMBER) + StationItem(nStation).substr(0, 2) +
                          LoadStringResource(IDS_STATION_NOT_CONNECTED),
                      MB_OK | MB_ICONSTOP);
        return STATION_FAILED;
    }
    const ParameterId address = StationAddressParameter(SERIES_4600VT);
    if (TextToInt(g_strPnValues.GetAt(address.Index())) != int(nStation)) {
        AfxMessageBox(IDS_STATION_ADDRESS_DIFFERENT, MB_OK | MB_ICONEXCLAMATION);
        return STATION_FAILED;
    }
    if (!CheckDriveModel(strStation))
        return STATION_FAILED;
    if (!ReadDriveStatus(strStation, SERIES_4600VT))
        return STATION_FAILED;
    if (IsDriveModeStatus(SERIES_4600VT)) {
        AfxMessageBox(DriveModeRefusalString(SERIES_4600VT, GROUP_PN), MB_OK | MB_ICONEXCLAMATION);
        return STATION_SKIPPED;
    }

    std::vector<std::string> bodies;
    if (!BuildBlockWrites(kPnFrames, CurrentDriveContext(), bodies))
        return STATION_FAILED;
    {
        CTransferProgressDlg::Window pProgress =
            CTransferProgressDlg::Open(kProgressMax, CTransferProgressDlg::GetCaption(TRANSFER_WRITE, GROUP_PN) +
                                                         strStation);
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (pProgress)
                pProgress->ShowRequest(kPnFrames[i].nFirst);
            if (!g_modbusLink.WriteRegisters(strStation, bodies[i], GroupKey(GROUP_PN)))
                return STATION_FAILED;
        }
    }
    return SendEnterCommand(strStation, SERIES_4600VT) ? STATION_WRITTEN : STATION_FAILED;
}

void CWriteJobVT::WriteDriveParamsVT()
{
    CMainFrameState& frame = MainFrameState();
    if (!ExpandStationList(frame.m_strWriteStations, frame.m_arrCommaPos, frame.m_arrStations)) {
        AfxMessageBox(IDS_NAME_STATIONS, MB_OK | MB_ICONEXCLAMATION);
        End();
        return;
    }
    const std::vector<unsigned> stations = frame.m_arrStations;
    for (unsigned nStation : stations) {
        frame.m_strCurrentStation = StationAddress(nStation);
        if (g_strSeries != SeriesText(SERIES_4600VT))
            continue;
        if (WriteStation(nStation) == STATION_FAILED)
            break;
    }
    End();
}
