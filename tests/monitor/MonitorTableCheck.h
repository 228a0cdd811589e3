#pragma once
// Checks the monitor's tables for one drive context: the rows that follow the model and the other
// parameters against the texts given for them, every other row against the base row (the same
// in every context), and the whole tables against the pages' tables, which they must equal but
// where a named override of the monitor applies.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "monitor/MonitorParameterTables.h"

enum TableCell { TC_RANGE, TC_DEFAULT };

// The texts of the rows that follow the context, by group, number and cell.
class CExpectedCells {
public:
    void Set(ParameterGroup nGroup, int nNumber, TableCell nCell, const std::string& strText)
    {
        m_cells[{nGroup, nNumber, nCell}] = strText;
    }
    void Range(ParameterGroup nGroup, int nNumber, const std::string& strText) { Set(nGroup, nNumber, TC_RANGE, strText); }
    void Default(ParameterGroup nGroup, int nNumber, const std::string& strText) { Set(nGroup, nNumber, TC_DEFAULT, strText); }
    void Both(ParameterGroup nGroup, int nNumber, const std::string& strRange, const std::string& strDefault)
    {
        Range(nGroup, nNumber, strRange);
        Default(nGroup, nNumber, strDefault);
    }
    const std::string* Find(ParameterGroup nGroup, int nNumber, TableCell nCell) const
    {
        auto it = m_cells.find({nGroup, nNumber, nCell});
        return it == m_cells.end() ? nullptr : &it->second;
    }

private:
    std::map<std::tuple<int, int, int>, std::string> m_cells;
};

inline std::string DescribeContext(const DriveContext& ctx)
{
    return std::string(SeriesText(ctx.nSeries)) + " model \"" + ctx.strModel + "\" Sn-01 \"" + ctx.strSn01 +
           "\" Sn-13 \"" + ctx.strSn13 + "\" Sn-61 \"" + ctx.strSn61 + "\" Cn-34 \"" + ctx.strCn34 + "\"";
}

// The cells the monitor's named overrides set in this context.
inline std::set<std::tuple<int, int, int>> OverriddenCells(const DriveContext& ctx)
{
    std::set<std::tuple<int, int, int>> cells;
    for (const ParameterOverride& o : MonitorTableOverrides().overrides) {
        if (o.nSeries != ctx.nSeries || !TestHolds(o.test1, ctx) || !TestHolds(o.test2, ctx))
            continue;
        if (o.pszRange)
            cells.insert({o.nGroup, o.nNumber, TC_RANGE});
        if (o.pszDefault)
            cells.insert({o.nGroup, o.nNumber, TC_DEFAULT});
    }
    return cells;
}

// baseline: the tables of the series for another context, whose rows that follow no context are
// the base rows.
inline void ExpectMonitorTables(const DriveContext& ctx, const CExpectedCells& expected,
                                const CMonitorParameterTables& baseline)
{
    SCOPED_TRACE(DescribeContext(ctx));
    CMonitorParameterTables tables;
    tables.Build(ctx);
    std::set<std::tuple<int, int, int>> differFromPages;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const ParameterGroup nGroup = static_cast<ParameterGroup>(g);
        const std::vector<ParameterDescriptor> pages = GetParameterList(ctx, nGroup);
        EXPECT_EQ(int(pages.size()), GetGroupRowCounts(ctx.nSeries, nGroup).nTable) << GroupKey(g);
        for (int i = 0; i < GroupSize(g); ++i) {
            const int nNumber = ParameterId::FromIndex(nGroup, i).nNumber;
            const std::string strWhere = FormatParameterCode(nGroup, i + 1);
            if (i >= int(pages.size())) {
                EXPECT_EQ(tables.Code(nGroup, i), "") << strWhere;
                EXPECT_EQ(tables.Range(nGroup, i), "") << strWhere;
                EXPECT_EQ(tables.Default(nGroup, i), "") << strWhere;
                continue;
            }
            EXPECT_EQ(tables.Code(nGroup, i), strWhere);
            const std::string* pRange = expected.Find(nGroup, nNumber, TC_RANGE);
            const std::string* pDefault = expected.Find(nGroup, nNumber, TC_DEFAULT);
            EXPECT_EQ(tables.Range(nGroup, i), pRange ? *pRange : baseline.Range(nGroup, i)) << strWhere << " range";
            EXPECT_EQ(tables.Default(nGroup, i), pDefault ? *pDefault : baseline.Default(nGroup, i))
                << strWhere << " default";
            if (tables.Range(nGroup, i) != pages[i].strRange)
                differFromPages.insert({nGroup, nNumber, TC_RANGE});
            if (tables.Default(nGroup, i) != pages[i].strDefault)
                differFromPages.insert({nGroup, nNumber, TC_DEFAULT});
        }
    }
    EXPECT_EQ(differFromPages, OverriddenCells(ctx)) << "the monitor differs from the pages where no override says so, "
                                                        "or an override changes nothing";
}

inline DriveContext MonitorContext(DriveSeries nSeries, const std::string& strModel, const std::string& strSn01 = "",
                                   const std::string& strSn13 = "", const std::string& strSn61 = "",
                                   const std::string& strCn34 = "")
{
    DriveContext ctx;
    ctx.nSeries = nSeries;
    ctx.strModel = strModel;
    ctx.strSn01 = strSn01;
    ctx.strSn13 = strSn13;
    ctx.strSn61 = strSn61;
    ctx.strCn34 = strCn34;
    return ctx;
}

inline bool EndsWith(const std::string& strText, const char* pszEnd)
{
    const std::string strEnd = pszEnd;
    return strText.size() >= strEnd.size() && strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

inline CMonitorParameterTables BuiltTables(const DriveContext& ctx)
{
    CMonitorParameterTables tables;
    tables.Build(ctx);
    return tables;
}
