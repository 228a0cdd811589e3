/*
 * Expands ranges of parameter numbers into the codes of a combo box, counts the same ranges, and
 * reads a chosen code back into group and number. Filling and counting both take their ranges from
 * FunctionsOf, so the count follows any change to the tables.
 */
#include "monitor/MonitorParamLists.h"

#include <span>
#include <string>
#include <vector>

#include "comm/TextHelpers.h"

namespace {
// The codes from nFirst to nLast of each group, in this order.
struct FunctionGroup {
    ParameterGroup nGroup;
    int nFirst;
    int nLast;
};
const FunctionGroup kKRFunctions[] = {{GROUP_SN, 1, 67}, {GROUP_CN, 1, 61}, {GROUP_AN, 1, 17}, {GROUP_BN, 1, 39}};
// The parameters of control mode "00".
const FunctionGroup kDNFunctions[] = {{GROUP_SN, 1, 28}, {GROUP_CN, 1, 42}, {GROUP_AN, 1, 9}, {GROUP_BN, 1, 12}};
const FunctionGroup kHLFunctions[] = {
    {GROUP_SN, 1, 38}, {GROUP_CN, 1, 63}, {GROUP_AN, 1, 9}, {GROUP_BN, 1, 26}, {GROUP_ON, 1, 24},
};
const FunctionGroup kVTFunctions[] = {{GROUP_PN, 1, 78}};
// The panels offer Pn-00 too.
const FunctionGroup kVTPanelFunctions[] = {{GROUP_PN, 0, 78}};

// The span points into the constant tables above, so it stays valid after the call. An unknown
// series gives an empty span, over which the callers' loops do nothing.
std::span<const FunctionGroup> FunctionsOf(DriveSeries nSeries, MonitorListOwner nOwner)
{
    switch (nSeries) {
    case SERIES_4600KR: return kKRFunctions;
    case SERIES_4600DN: return kDNFunctions;
    case SERIES_4700HL: return kHLFunctions;
    case SERIES_4600VT: return nOwner == LIST_MONITOR_PANEL ? kVTPanelFunctions : kVTFunctions;
    default: return {};
    }
}
}  // namespace

void FillMonitorParamList(CComboBox& combo, DriveSeries nSeries, MonitorListOwner nOwner)
{
    // All in one change of the box's items: the screen takes them together.
    std::vector<std::string> codes;
    codes.reserve(size_t(MonitorParamListCount(nSeries, nOwner)));
    for (const FunctionGroup& group : FunctionsOf(nSeries, nOwner))
        for (int nNumber = group.nFirst; nNumber <= group.nLast; ++nNumber)
            codes.push_back(ParameterId{group.nGroup, nNumber}.Code());
    combo.AddStrings(codes);
}

int MonitorParamListCount(DriveSeries nSeries, MonitorListOwner nOwner)
{
    int nCount = 0;
    // Both ends belong to the range: Pn 0 to 78 counts 79 codes, Pn 1 to 78 counts 78.
    for (const FunctionGroup& group : FunctionsOf(nSeries, nOwner))
        nCount += group.nLast - group.nFirst + 1;
    return nCount;
}

ParameterId ChosenParameter(DriveSeries nSeries, const std::string& strEntry)
{
    // A single character would make size() - 2 below wrap round to a huge position, and substr
    // would throw.
    if (strEntry.size() < 2)
        return {};
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const auto nGroup = ParameterGroup(g);
        // The group key may stand anywhere in the entry, and the number is not compared with the
        // ranges offered.
        if (SeriesHasGroup(nSeries, nGroup) && strEntry.find(GroupKey(nGroup)) != std::string::npos)
            return {nGroup, TextToInt(strEntry.substr(strEntry.size() - 2))};
    }
    return {};
}
