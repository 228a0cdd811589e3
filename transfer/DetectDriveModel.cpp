/*
 * Reads the parameters that tell a drive's capacity into the parameter store, then looks the
 * stored texts up in the model catalogue. DetectDriveModel runs both halves in that order;
 * MatchDriveModel alone sends nothing and works on whatever the store holds. The series comes from
 * g_strSeries throughout.
 */
#include "transfer/DetectDriveModel.h"

#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "pages/ModelCatalog.h"
#include "transfer/GroupReadPlans.h"

namespace {
const ParameterId kCapacity{GROUP_SN, 1};
const ParameterId kLoadDuty{GROUP_SN, 61};
const ParameterId kVTCapacity{GROUP_PN, 27};

// One register of the parameter into its store element.
int ReadOne(const std::string& strStation, DriveSeries nSeries, ParameterId id)
{
    // The index serves both as the place in the group and as the store element: Sn-61 is index 60,
    // so the request is {60, 1}.
    const std::string strBody = ReadRequestBody(nSeries, id.nGroup, {id.Index(), 1});
    return g_modbusLink.ReadRegisters(strStation, strBody, id.Index(), GroupKey(id.nGroup), 1);
}
}  // namespace

int ReadCapacityParameters(const std::string& strStation)
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    switch (nSeries) {
    case SERIES_4600KR:
        return ReadOne(strStation, nSeries, kCapacity) && ReadOne(strStation, nSeries, kLoadDuty);
    case SERIES_4700HL:
        return ReadOne(strStation, nSeries, kCapacity);
    case SERIES_4600VT:
        return ReadOne(strStation, nSeries, kVTCapacity);
    // A series not named above also counts as success with nothing read, so callers go on to the
    // match.
    default:
        return 1;
    }
}

int MatchDriveModel(std::string& strModel)
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    const ParameterId capacity = nSeries == SERIES_4600VT ? kVTCapacity : kCapacity;
    const std::string strCapacity = g_paramStore.Values(capacity.nGroup).GetAt(capacity.Index());
    // Sn-61 means something to 4600KR alone.
    const std::string strLoadDuty = nSeries == SERIES_4600KR ? g_strSnValues.GetAt(kLoadDuty.Index()) : "";
    return ModelCatalog::IdentifyModel(nSeries, strCapacity, strLoadDuty, strModel);
}

int DetectDriveModel(const std::string& strStation)
{
    if (!ReadCapacityParameters(strStation))
        return 0;
    MatchDriveModel(g_strModel);
    return 1;
}
