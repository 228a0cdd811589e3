/*
 * Turns the open document into the texts of the 4600VT parameter list. PrintVTParamList combines
 * the rows, headings and width factors, so all three must agree on five columns in the same order.
 */
#include "print/VTParamListRows.h"

#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "state/ParameterStore.h"
#include "pages/ParameterTable.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

std::vector<std::vector<std::string>> BuildVTParamListRows()
{
    DriveContext ctx = CurrentDriveContext();
    // Fixes the table to 4600VT whatever series the context carries; its model stays.
    ctx.nSeries = SERIES_4600VT;
    const std::vector<ParameterDescriptor> params = GetParameterList(ctx, GROUP_PN);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(params.size());
    for (int j = 0; j < int(params.size()); ++j) {
        const ParameterDescriptor& param = params[size_t(j)];
        // Values are matched by position: text j belongs to parameter Pn-j.
        rows.push_back({param.strName, param.strCode, param.strRange, param.strDefault, g_strPnValues.GetAt(j)});
    }
    return rows;
}

std::vector<std::string> GetVTParamListHeadings()
{
    return {LoadStringResource(IDS_TITLE_NAME), LoadStringResource(IDS_TITLE_CODE),
            LoadStringResource(IDS_TITLE_RANGE), LoadStringResource(IDS_TITLE_DEFAULT),
            LoadStringResource(IDS_TITLE_VALUE)};
}

std::vector<float> GetVTParamListWidthFactors()
{
    // The caller takes the column count from here: 4 factors + 1 name column = 5.
    return {0.9f, 1.0f, 0.9f, 0.9f};
}
