/*
 * Translates between texts, ids, store positions and drive registers by means of two tables:
 * kSeries here and kGroups in the header. Series and group ids are the row numbers of those
 * tables, so lookups from text scan the rows and lookups from an id index them after a range
 * check.
 */
#include "state/DriveIdentity.h"

#include <cstdio>

namespace {
struct SeriesFacts {
    const char* pszText;
    const char* pszParameterExtension;
    const char* pszCompareExtension;
    unsigned nGroups;  // bit g for group g
};

constexpr unsigned Bit(ParameterGroup nGroup)
{
    return 1u << nGroup;
}
constexpr unsigned kFourGroups = Bit(GROUP_SN) | Bit(GROUP_CN) | Bit(GROUP_AN) | Bit(GROUP_BN);

// The rows stand in the order of DriveSeries, since the enum value is the index; SERIES_COUNT
// fixes only the size, not the order.
const SeriesFacts kSeries[SERIES_COUNT] = {
    {"4600KR", "KR2", "mkr", kFourGroups},
    {"4600VT", "VT2", "mvt", Bit(GROUP_PN)},
    {"4600DN", "DN2", "mdn", kFourGroups},
    {"4700HL", "HL3", "mhl", kFourGroups | Bit(GROUP_ON)},
};

bool IsSeries(DriveSeries nSeries)
{
    return nSeries >= 0 && nSeries < SERIES_COUNT;
}

}  // namespace

DriveSeries SeriesFromText(const std::string& strSeries)
{
    for (int i = 0; i < SERIES_COUNT; ++i)
        if (strSeries == kSeries[i].pszText)
            return DriveSeries(i);
    return SERIES_NONE;
}

const char* SeriesText(DriveSeries nSeries)
{
    return IsSeries(nSeries) ? kSeries[nSeries].pszText : "";
}

int IsKnownSeries(const std::string& strSeries)
{
    return SeriesFromText(strSeries) != SERIES_NONE ? 1 : 0;
}

const char* ParameterDocumentExtension(DriveSeries nSeries)
{
    return IsSeries(nSeries) ? kSeries[nSeries].pszParameterExtension : "";
}

const char* CompareDocumentExtension(DriveSeries nSeries)
{
    return IsSeries(nSeries) ? kSeries[nSeries].pszCompareExtension : "";
}

bool SeriesHasGroup(DriveSeries nSeries, ParameterGroup nGroup)
{
    // The range checks come first: SERIES_NONE would index before the table and GROUP_NONE would
    // shift by -1.
    return IsSeries(nSeries) && IsGroup(nGroup) && (kSeries[nSeries].nGroups & Bit(nGroup)) != 0;
}

ParameterGroup GroupFromKey(const std::string& strKey)
{
    for (int g = 0; g < GROUP_COUNT; ++g)
        if (strKey == drive_identity::kGroups[g].pszKey)
            return ParameterGroup(g);
    return GROUP_NONE;
}

ParameterId ParameterId::FromIndex(ParameterGroup nGroup, int nIndex)
{
    return {nGroup, nIndex + GroupFirstNumber(nGroup)};
}

ParameterId ParameterId::FromRow(ParameterGroup nGroup, int nRow)
{
    return FromIndex(nGroup, nRow - 1);
}

int ParameterId::Index() const
{
    return nNumber - GroupFirstNumber(nGroup);
}

bool ParameterId::IsInStore() const
{
    // Sn-67 has index 66 and passes; Sn-68 and Sn-00 do not.
    return IsGroup(nGroup) && Index() >= 0 && Index() < GroupSize(nGroup);
}

int ParameterId::Register(DriveSeries nSeries) const
{
    if (!SeriesHasGroup(nSeries, nGroup))
        return -1;
    // With Sn-05 the index is 4: a 4600KR gets 0105H, a 4600DN 0104H. Cn-10 has index 9 and
    // becomes 0209H.
    const bool bFromOne = nGroup == GROUP_PN || (nGroup == GROUP_SN && nSeries != SERIES_4600DN);
    return GroupRegisterPage(nGroup) << 8 | (Index() + (bFromOne ? 1 : 0));
}

std::string ParameterId::Code() const
{
    char szCode[32];
    std::snprintf(szCode, sizeof szCode, "%s-%02d", GroupKey(nGroup), nNumber);
    return szCode;
}
