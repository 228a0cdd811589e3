/*
 * Judges a typed value in two steps, first against its table row and then by encoding it, and
 * stops at the first refusal. The dialog variant shows the verdict and drops the word.
 */
#include "monitor/MonitorInputCheck.h"

MonitorParameterEntry CheckMonitorParameterEntry(const CMonitorParameterTables& tables, const DriveContext& ctx,
                                                 int nNumber, const std::string& strGroup,
                                                 const std::string& strEntry, const ValidationStyle& style)
{
    MonitorParameterEntry entry;
    const ParameterInputRow row = tables.InputRow(ctx.nSeries, strGroup, nNumber);
    entry.check = CheckParameterInput(row, strEntry, style);
    if (!entry.check.bAccepted)
        return entry;
    const ParameterGroup nGroup = GroupFromKey(strGroup);
    // The range verdict stands here and the encoding stays as constructed, so a caller must look
    // at both before writing.
    if (nGroup == GROUP_NONE)
        return entry;
    entry.encoding = EncodeMonitorValue(strEntry, ParameterId{nGroup, nNumber}.Index(), strGroup, ctx);
    // This second verdict replaces the first: an entry inside its range is still refused when it
    // has no word.
    entry.check = CheckEncodedInput(row.strCode, entry.encoding, style);
    return entry;
}

int ValidateMonitorParameterEntry(const CMonitorParameterTables& tables, const DriveContext& ctx, int nNumber,
                                  const std::string& strGroup, const std::string& strEntry)
{
    return ShowParameterInputCheck(CheckMonitorParameterEntry(tables, ctx, nNumber, strGroup, strEntry).check);
}
