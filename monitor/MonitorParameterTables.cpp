/*
 * Keeps three parallel text arrays per parameter group, sized once by the constructor and then
 * only overwritten in place. Build fills whole groups from GetParameterList; Refresh asks the same
 * builder again but copies only the cells listed in kRefreshes. Readers go through At, which
 * answers anything out of bounds with an empty text. Because the builder and the refresh use the
 * same overrides, a refreshed row reads as a newly built one would.
 */
#include "monitor/MonitorParameterTables.h"


namespace {
// The five smaller 4700HL models of class UW count their motor constants in thousandths (On-24 in
// hundredths). The pages write the lower bounds of On-21 to On-24 with one decimal more than the
// defaults and the drive's values have; the monitor writes both bounds with the value's decimals,
// as the multi-station panels do. The bounds are the same numbers, so the check is the same.
const char* const kSmallHLModelsUW[] = {
    "QXWHLPZE0005UW", "QXWHLPZE7R50UW", "QXWHLPZE0010UW", "QXWHLPZE0015UW", "QXWHLPZE0020UW",
};

// Makes four overrides for each of the five models, twenty in all, each tied to one model code by
// its CK_MODEL condition.
ParameterOverrideSet MakeOverrides()
{
    ParameterOverrideSet set;
    set.pszName = "single-station monitor: bounds of the small 4700HL UW motor constants";
    for (const char* pszModel : kSmallHLModelsUW) {
        const ContextTest model = When(CK_MODEL, pszModel);
        set.overrides.push_back(Override(SERIES_4700HL, GROUP_ON, 21, model, nullptr, "0.000 - 65.535 ", nullptr));
        set.overrides.push_back(Override(SERIES_4700HL, GROUP_ON, 22, model, nullptr, "0.000 - 65.535 mH", nullptr));
        set.overrides.push_back(Override(SERIES_4700HL, GROUP_ON, 23, model, nullptr, "0.000 - 65.535 ", nullptr));
        set.overrides.push_back(Override(SERIES_4700HL, GROUP_ON, 24, model, nullptr, "0.00 - 655.35 mH", nullptr));
    }
    return set;
}

// Which text of a row a refresh replaces.
enum RefreshCell { CELL_RANGE, CELL_DEFAULT };

struct RefreshRows {
    ParameterGroup nGroup;
    RefreshCell nCell;
    std::vector<int> numbers;
};

// One refresh: the series it is meant for and the rows it sets. A group can appear twice, once for
// ranges and once for defaults, as On does for 4700HL.
struct ModelRefresh {
    DriveSeries nSeries;
    std::vector<RefreshRows> rows;
};

// In MonitorTableRefresh order.
const ModelRefresh kRefreshes[] = {
    {SERIES_4600KR, {{GROUP_CN, CELL_RANGE, {1, 3, 6, 8, 9, 39}}}},
    {SERIES_4700HL,
     {{GROUP_CN, CELL_RANGE, {1, 3, 6, 8, 9, 23, 24}},
      {GROUP_ON, CELL_RANGE, {19, 20, 21, 22, 23, 24}},
      {GROUP_ON, CELL_DEFAULT, {8, 9, 17, 18, 19, 20, 21, 22, 23, 24}}}},
    {SERIES_4600VT, {{GROUP_PN, CELL_RANGE, {3, 6, 8, 26, 27}}}},
    {SERIES_4600DN, {{GROUP_CN, CELL_RANGE, {1, 3, 6, 8, 9, 23, 24, 33}}}},
    {SERIES_4600DN, {{GROUP_CN, CELL_DEFAULT, {1, 3, 6, 8, 9, 23, 24, 25, 31, 32, 33, 37, 40, 41}}}},
};

// The groups the monitor builds for a series, in the order it builds them.
const ParameterGroup kBuildOrder[] = {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN};
}  // namespace

// The set is made on the first call and kept for the rest of the program, so the reference and
// pointers to it stay valid.
const ParameterOverrideSet& MonitorTableOverrides()
{
    static const ParameterOverrideSet s_overrides = MakeOverrides();
    return s_overrides;
}

CMonitorParameterTables::CMonitorParameterTables()
{
    // All three arrays of a group get the same size here. BuildGroup and Refresh rely on that:
    // they test an index against strRange alone and then write to the other arrays too.
    for (int nGroup = 0; nGroup < GROUP_COUNT; ++nGroup) {
        GroupTexts& texts = m_groups[static_cast<std::size_t>(nGroup)];
        const std::size_t nSize = static_cast<std::size_t>(GroupSize(nGroup));
        texts.strRange.assign(nSize, {});
        texts.strDefault.assign(nSize, {});
        texts.strCode.assign(nSize, {});
    }
}

void CMonitorParameterTables::Build(const DriveContext& ctx)
{
    // BuildGroup skips the groups a series lacks, so one order serves every series.
    for (ParameterGroup nGroup : kBuildOrder)
        BuildGroup(ctx, nGroup);
}

void CMonitorParameterTables::BuildGroup(const DriveContext& ctx, ParameterGroup nGroup)
{
    BuildGroup(ctx, nGroup, MonitorTableOverrides());
}

void CMonitorParameterTables::BuildGroup(const DriveContext& ctx, ParameterGroup nGroup,
                                         const ParameterOverrideSet& overrides)
{
    if (!SeriesHasGroup(ctx.nSeries, nGroup))
        return;
    const std::vector<ParameterDescriptor> rows = GetParameterList(ctx, nGroup, &overrides);
    GroupTexts& texts = m_groups[static_cast<std::size_t>(nGroup)];
    // Stops at the shorter of the two: surplus rows are dropped, and the arrays never grow.
    for (std::size_t i = 0; i < rows.size() && i < texts.strRange.size(); ++i) {
        texts.strRange[i] = rows[i].strRange;
        texts.strDefault[i] = rows[i].strDefault;
        texts.strCode[i] = rows[i].strCode;
    }
}

void CMonitorParameterTables::Refresh(const DriveContext& ctx, MonitorTableRefresh nRefresh)
{
    // The value indexes kRefreshes directly, so the enum and that table must keep the same order
    // and these two names must remain its first and last entries.
    if (nRefresh < REFRESH_KR_CAPACITY || nRefresh > REFRESH_DN_CONTROL_MODE)
        return;
    const ModelRefresh& refresh = kRefreshes[nRefresh];
    // The model is taken from ctx, so after a write that changes it the caller must put the new
    // model there before calling.
    if (ctx.nSeries != refresh.nSeries || ModelCatalog::FindModel(ctx.nSeries, ctx.strModel) < 0)
        return;
    for (const RefreshRows& rows : refresh.rows) {
        // The builder returns the whole group; only the numbers listed are copied from it.
        const std::vector<ParameterDescriptor> built = GetParameterList(ctx, rows.nGroup, &MonitorTableOverrides());
        GroupTexts& texts = m_groups[static_cast<std::size_t>(rows.nGroup)];
        for (int nNumber : rows.numbers) {
            // Store indexes start at 0, so Cn-39 is element 38, while Pn-27 is element 27 because
            // Pn begins at Pn-00.
            const std::size_t nIndex = static_cast<std::size_t>(ParameterId{rows.nGroup, nNumber}.Index());
            // A negative index has become a huge unsigned number by now and is skipped by this
            // test as well.
            if (nIndex >= built.size() || nIndex >= texts.strRange.size())
                continue;
            if (rows.nCell == CELL_RANGE)
                texts.strRange[nIndex] = built[nIndex].strRange;
            else
                texts.strDefault[nIndex] = built[nIndex].strDefault;
        }
    }
}

// The member pointer chooses which of the three arrays is read, so the bounds tests exist once.
// The reference returned leads into the table itself: a later Build or Refresh changes the text
// behind it.
const std::string& CMonitorParameterTables::At(std::vector<std::string> GroupTexts::*pTexts, ParameterGroup nGroup,
                                               int nIndex) const
{
    // Static because callers receive a reference, which must outlive this call.
    static const std::string s_empty;
    if (!IsGroup(nGroup))
        return s_empty;
    const std::vector<std::string>& texts = m_groups[static_cast<std::size_t>(nGroup)].*pTexts;
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= texts.size())
        return s_empty;
    return texts[static_cast<std::size_t>(nIndex)];
}

const std::string& CMonitorParameterTables::Range(ParameterGroup nGroup, int nIndex) const
{
    return At(&GroupTexts::strRange, nGroup, nIndex);
}

const std::string& CMonitorParameterTables::Default(ParameterGroup nGroup, int nIndex) const
{
    return At(&GroupTexts::strDefault, nGroup, nIndex);
}

const std::string& CMonitorParameterTables::Code(ParameterGroup nGroup, int nIndex) const
{
    return At(&GroupTexts::strCode, nGroup, nIndex);
}

ParameterInputRow CMonitorParameterTables::InputRow(DriveSeries nSeries, const std::string& strGroup,
                                                    int nNumber) const
{
    const ParameterGroup nGroup = GroupFromKey(strGroup);
    const bool bSeries = nSeries >= 0 && nSeries < SERIES_COUNT;
    // 4600VT accepts Pn alone, the other known series every named group except Pn. The number is
    // not tested here; At answers one outside the arrays with empty texts.
    const bool bLooked = nSeries == SERIES_4600VT ? nGroup == GROUP_PN
                                                  : bSeries && nGroup != GROUP_NONE && nGroup != GROUP_PN;
    if (!bLooked)
        return {};
    const int nIndex = ParameterId{nGroup, nNumber}.Index();
    return {Code(nGroup, nIndex), Range(nGroup, nIndex), Default(nGroup, nIndex)};
}
