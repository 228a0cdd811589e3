/*
 * Builds the context from the open document and recognises the larger 4700HL models. The context
 * holds copies, so an edit made after CurrentDriveContext returns does not reach it and a new one
 * has to be made.
 */
#include "state/DriveContext.h"

#include "state/DocumentState.h"
#include "state/ParameterStore.h"

namespace {
const char* const kLargeHLModels[] = {
    "QXWHLPZE0025UW", "QXWHLPZE0030UW", "QXWHLPZE0040UW", "QXWHLPZE0050UW", "QXWHLPZE0060UW",
    "QXWHLPZE0075UW", "QXWHLPZE0100UW", "QXWHLPZE0125UW", "QXWHLPZE0075YR", "QXWHLPZE0100YR",
    "QXWHLPZE0125YR", "QXWHLPZE0150YR", "QXWHLPZE0175YR", "QXWHLPZE0215YR", "QXWHLPZE0250YR",
    "QXWHLPZE0300YR", "QXWHLPZE0350YR", "QXWHLPZE0400YR", "QXWHLPZE0500YR",
};
}  // namespace

bool IsLargeHLModel(const std::string& strModel)
{
    for (const char* pszModel : kLargeHLModels)
        if (strModel == pszModel)
            return true;
    return false;
}

bool DriveContext::IsLargeModel() const
{
    return IsLargeHLModel(strModel);
}

DriveContext CurrentDriveContext()
{
    DriveContext context;
    context.nSeries = SeriesFromText(g_strSeries);
    context.strModel = g_strModel;
    // Index turns a code number into a store position counted from 0: Sn-13 is element 12 and
    // Cn-34 element 33.
    context.strSn01 = g_strSnValues.GetAt(ParameterId{GROUP_SN, 1}.Index());
    context.strSn13 = g_strSnValues.GetAt(ParameterId{GROUP_SN, 13}.Index());
    context.strSn61 = g_strSnValues.GetAt(ParameterId{GROUP_SN, 61}.Index());
    context.strCn34 = g_strCnValues.GetAt(ParameterId{GROUP_CN, 34}.Index());
    return context;
}
