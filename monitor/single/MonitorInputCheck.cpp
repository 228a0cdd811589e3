/*
 * Judges a typed parameter value in two stages, first against the parameter's input row and then
 * by its encoding as a register word; the second entry point also shows the verdict.
 */
#include "monitor/single/MonitorInputCheck.h"

MonitorParameterEntry CheckMonitorParameterEntry(const CMonitorParameterTables& tables, const DriveContext& ctx,
                                                 int nNumber, const std::string& strGroup,
                                                 const std::string& strEntry)
{
    MonitorParameterEntry entry;
    const ParameterInputRow row = tables.InputRow(ctx.nSeries, strGroup, nNumber);
    entry.check = CheckParameterInput(row, strEntry);
    if (!entry.check.bAccepted)
        return entry;
    const ParameterGroup nGroup = GroupFromKey(strGroup);
    // The range check stays accepted here while the encoding stays as constructed, so a caller
    // must test the encoding before writing.
    if (nGroup == GROUP_NONE)
        return entry;
    entry.encoding = EncodeMonitorValue(strEntry, ParameterId{nGroup, nNumber}.Index(), strGroup, ctx);
    // Replaces the range verdict.
    entry.check = CheckEncodedInput(row.strCode, entry.encoding);
    return entry;
}

int ValidateMonitorParameterEntry(const CMonitorParameterTables& tables, const DriveContext& ctx, int nNumber,
                                  const std::string& strGroup, const std::string& strEntry)
{
    return ShowParameterInputCheck(CheckMonitorParameterEntry(tables, ctx, nNumber, strGroup, strEntry).check);
}
