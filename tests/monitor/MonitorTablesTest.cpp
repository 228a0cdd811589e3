// What the monitor's tables hold besides the model rows, and the rows a write sets again.
#include <gtest/gtest.h>

#include <set>

#include "MonitorTableCheck.h"

namespace {
// Turns the number in a code into a position in the group's table, which the Range, Default and
// Code calls take. The offset is the group's: Sn-36 sits at position 35, while Pn-00 sits at 0 and
// Pn numbers are positions.
int Index(ParameterGroup nGroup, int nNumber)
{
    return ParameterId{nGroup, nNumber}.Index();
}
}  // namespace

TEST(MonitorTables, BaseRowsAndCodesAsTheMonitorReadsThem)
{
    const CMonitorParameterTables kr = BuiltTables(MonitorContext(SERIES_4600KR, "QXWKLPZC0040UW", "011", "", "0", "4"));
    EXPECT_EQ(kr.Code(GROUP_SN, 8), "Sn-09");
    EXPECT_EQ(kr.Code(GROUP_SN, 9), "Sn-10");
    // Texts are compared to the last character, so the blank after the figure of a range without a
    // unit counts.
    EXPECT_EQ(kr.Range(GROUP_SN, Index(GROUP_SN, 36)), "1 - 31 ");
    EXPECT_EQ(kr.Default(GROUP_SN, Index(GROUP_SN, 36)), "01");
    EXPECT_EQ(kr.Range(GROUP_SN, 0), "");
    EXPECT_EQ(kr.Code(GROUP_CN, 60), "Cn-61");
    // Positions past a series' last parameter give empty codes, and so does a group the series has
    // not, such as On here.
    EXPECT_EQ(kr.Code(GROUP_CN, 61), "");
    EXPECT_EQ(kr.Code(GROUP_CN, 62), "");
    EXPECT_EQ(kr.Code(GROUP_AN, 16), "An-17");
    EXPECT_EQ(kr.Default(GROUP_AN, 16), "6.00");
    EXPECT_EQ(kr.Code(GROUP_BN, 38), "Bn-39");
    EXPECT_EQ(kr.Code(GROUP_ON, 0), "");
    // These texts must not follow the model, so they are read with one and without.
    for (const char* pszModel : {"QXWKLPZC0040UW", ""}) {
        const CMonitorParameterTables t = BuiltTables(MonitorContext(SERIES_4600KR, pszModel));
        EXPECT_EQ(t.Range(GROUP_CN, Index(GROUP_CN, 34)), "1 - 6 ") << pszModel;
        EXPECT_EQ(t.Range(GROUP_CN, Index(GROUP_CN, 12)), "0 - 65.535 ") << pszModel;
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(t.Range(GROUP_AN, i), "0.00 - 400.00 Hz") << i;
    }

    const CMonitorParameterTables dn = BuiltTables(MonitorContext(SERIES_4600DN, "QXWDLPZE0040UW", "", "00"));
    EXPECT_EQ(dn.Code(GROUP_SN, 28), "Sn-29");
    EXPECT_EQ(dn.Code(GROUP_SN, 29), "");
    EXPECT_EQ(dn.Range(GROUP_SN, 23), "--------");
    EXPECT_EQ(dn.Default(GROUP_SN, 23), "----");
    EXPECT_EQ(dn.Range(GROUP_SN, 12), "00 - 11 ");
    EXPECT_EQ(dn.Default(GROUP_SN, 12), "00");
    EXPECT_EQ(dn.Code(GROUP_CN, 59), "Cn-60");
    EXPECT_EQ(dn.Code(GROUP_CN, 60), "");
    // Cn-60 has a code, checked above, yet the rows from Cn-43 on hold neither range nor default:
    // a code does not mean that there are texts.
    for (int n = 43; n <= 60; ++n) {
        EXPECT_EQ(dn.Range(GROUP_CN, Index(GROUP_CN, n)), "") << n;
        EXPECT_EQ(dn.Default(GROUP_CN, Index(GROUP_CN, n)), "") << n;
    }
    EXPECT_EQ(dn.Code(GROUP_BN, 16), "Bn-17");
    EXPECT_EQ(dn.Default(GROUP_BN, 0), "10.0");
    EXPECT_EQ(dn.Default(GROUP_BN, 4), "100.0");
    EXPECT_EQ(dn.Default(GROUP_BN, 9), "1");
    EXPECT_EQ(dn.Default(GROUP_BN, 16), "0");
    EXPECT_EQ(dn.Range(GROUP_BN, 5), "-100.0% - 100.0% ");
    EXPECT_EQ(dn.Range(GROUP_AN, 0), "0.00 - 180.00 Hz");
    EXPECT_EQ(dn.Default(GROUP_AN, 8), "6.00");

    const CMonitorParameterTables hl = BuiltTables(MonitorContext(SERIES_4700HL, "QXWHLPZE0040UW"));
    EXPECT_EQ(hl.Code(GROUP_SN, 22), "Sn-23");
    EXPECT_EQ(hl.Range(GROUP_SN, 22), "1 - 31 ");
    EXPECT_EQ(hl.Default(GROUP_SN, 22), "01");
    EXPECT_EQ(hl.Code(GROUP_SN, 9), "Sn-10");
    EXPECT_EQ(hl.Code(GROUP_SN, 38), "");
    EXPECT_EQ(hl.Code(GROUP_AN, 8), "An-09");
    EXPECT_EQ(hl.Code(GROUP_AN, 9), "");
    EXPECT_EQ(hl.Code(GROUP_BN, 25), "Bn-26");
    EXPECT_EQ(hl.Code(GROUP_ON, 23), "On-24");
}

TEST(MonitorTables, InputRowFollowsTheSeriesGroupsAndNumbers)
{
    const CMonitorParameterTables kr = BuiltTables(MonitorContext(SERIES_4600KR, ""));
    // InputRow takes the number of the code, not the position: 5 is compared with position 4
    // below.
    const ParameterInputRow sn05 = kr.InputRow(SERIES_4600KR, "Sn", 5);
    EXPECT_EQ(sn05.strCode, "Sn-05");
    EXPECT_EQ(sn05.strRange, kr.Range(GROUP_SN, 4));
    EXPECT_EQ(sn05.strDefault, kr.Default(GROUP_SN, 4));
    // Groups the series has not, other series, numbers outside: empty texts.
    for (const ParameterInputRow& row : {kr.InputRow(SERIES_4600KR, "On", 1), kr.InputRow(SERIES_4600KR, "Pn", 5),
                                         kr.InputRow(SERIES_4600VT, "Sn", 5), kr.InputRow(SERIES_NONE, "Sn", 5),
                                         kr.InputRow(SERIES_4600KR, "Xn", 5), kr.InputRow(SERIES_4600KR, "Sn", 0),
                                         kr.InputRow(SERIES_4600KR, "Sn", 68), kr.InputRow(SERIES_4600KR, "Cn", -3)}) {
        // Numbers 0 and -3 lie before the first row and 68 lies beyond the last; the answer is an
        // empty row rather than a read outside the table.
        EXPECT_EQ(row.strCode, "");
        EXPECT_EQ(row.strRange, "");
    }
    const CMonitorParameterTables vt = BuiltTables(MonitorContext(SERIES_4600VT, ""));
    // Pn counts from 0, so 0 is a valid number here although it was refused for Sn, and 78 is the
    // last.
    EXPECT_EQ(vt.InputRow(SERIES_4600VT, "Pn", 0).strCode, "Pn-00");
    EXPECT_EQ(vt.InputRow(SERIES_4600VT, "Pn", 78).strCode, "Pn-78");
    EXPECT_EQ(vt.InputRow(SERIES_4600VT, "Pn", 79).strCode, "");
}

namespace {
// Compares ranges and defaults over all groups and rows, not codes. EXPECT lets it go on after a
// difference, so one run names each cell that differs by group and position.
void ExpectSameTables(const CMonitorParameterTables& a, const CMonitorParameterTables& b)
{
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i) {
            const ParameterGroup nGroup = static_cast<ParameterGroup>(g);
            EXPECT_EQ(a.Range(nGroup, i), b.Range(nGroup, i)) << GroupKey(g) << i;
            EXPECT_EQ(a.Default(nGroup, i), b.Default(nGroup, i)) << GroupKey(g) << i;
        }
}

struct RefreshCase {
    MonitorTableRefresh nRefresh;
    DriveContext start;  // the tables as the monitor opened
    DriveContext now;    // the context after the write
    // The rows the write sets again, as group, number, cell.
    std::set<std::tuple<int, int, int>> rows;
};

// Builds the set from the inside out: each call adds one group and cell kind to the set given as
// last argument and returns it, so nested calls gather several groups. Rows(GROUP_CN, TC_RANGE,
// {1, 3}) holds (GROUP_CN, 1, TC_RANGE) and (GROUP_CN, 3, TC_RANGE). The numbers are those of the
// codes, not positions.
std::set<std::tuple<int, int, int>> Rows(ParameterGroup nGroup, TableCell nCell, std::initializer_list<int> numbers,
                                         std::set<std::tuple<int, int, int>> rows = {})
{
    for (int n : numbers)
        rows.insert({nGroup, n, nCell});
    return rows;
}
}  // namespace

TEST(MonitorTables, AWriteThatChangesTheModelSetsItsRowsAndNoOthers)
{
    // Each case goes from a YR model to a UW model, so that the voltage texts differ before and
    // after.
    const RefreshCase cases[] = {
        {REFRESH_KR_CAPACITY, MonitorContext(SERIES_4600KR, "QXWKLPZC0040YR", "031", "", "0", "4"),
         MonitorContext(SERIES_4600KR, "QXWKLPZC0002UW", "001", "", "1", "4"),
         Rows(GROUP_CN, TC_RANGE, {1, 3, 6, 8, 9, 39})},
        {REFRESH_HL_CAPACITY, MonitorContext(SERIES_4700HL, "QXWHLPZE0500YR"), MonitorContext(SERIES_4700HL, "QXWHLPZE0005UW"),
         Rows(GROUP_CN, TC_RANGE, {1, 3, 6, 8, 9, 23, 24},
              Rows(GROUP_ON, TC_RANGE, {19, 20, 21, 22, 23, 24},
                   Rows(GROUP_ON, TC_DEFAULT, {8, 9, 17, 18, 19, 20, 21, 22, 23, 24})))},
        {REFRESH_VT_CAPACITY, MonitorContext(SERIES_4600VT, "QXWVLRZE0003YR"), MonitorContext(SERIES_4600VT, "QXWVLRZER500UW"),
         Rows(GROUP_PN, TC_RANGE, {3, 6, 8, 26, 27})},
        {REFRESH_DN_CAPACITY, MonitorContext(SERIES_4600DN, "QXWDLPZE0400YR", "", "00"),
         MonitorContext(SERIES_4600DN, "QXWDLPZE0040UW", "", "00"), Rows(GROUP_CN, TC_RANGE, {1, 3, 6, 8, 9, 23, 24, 33})},
        {REFRESH_DN_CONTROL_MODE, MonitorContext(SERIES_4600DN, "QXWDLPZE0400YR", "", "00"),
         MonitorContext(SERIES_4600DN, "QXWDLPZE0040UW", "", "00"),
         Rows(GROUP_CN, TC_DEFAULT, {1, 3, 6, 8, 9, 23, 24, 25, 31, 32, 33, 37, 40, 41})},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(DescribeContext(c.now));
        // Three tables take part: before is the state on opening, fresh is what a full build gives
        // for the new context, and tables is a copy of before that the refresh alters in place.
        const CMonitorParameterTables before = BuiltTables(c.start);
        const CMonitorParameterTables fresh = BuiltTables(c.now);
        CMonitorParameterTables tables = before;
        tables.Refresh(c.now, c.nRefresh);
        int nChanged = 0;
        for (int g = 0; g < GROUP_COUNT; ++g) {
            const ParameterGroup nGroup = static_cast<ParameterGroup>(g);
            for (int i = 0; i < GroupSize(g); ++i) {
                // The case lists code numbers while the loop runs over positions, so each position
                // is turned back into its number first.
                const int n = ParameterId::FromIndex(nGroup, i).nNumber;
                const bool bRange = c.rows.count({g, n, TC_RANGE}), bDefault = c.rows.count({g, n, TC_DEFAULT});
                // A listed cell must equal fresh, any other must equal before, even if a full
                // build would change it. In the first case the Cn-01 range becomes "150.0 - 255.0
                // V" but its default stays "440.0", not "220.0".
                EXPECT_EQ(tables.Range(nGroup, i), (bRange ? fresh : before).Range(nGroup, i)) << GroupKey(g) << n;
                EXPECT_EQ(tables.Default(nGroup, i), (bDefault ? fresh : before).Default(nGroup, i)) << GroupKey(g) << n;
                // Counts the cells that really moved; if both models had the same texts, a refresh
                // that did nothing would pass the checks above.
                nChanged += tables.Range(nGroup, i) != before.Range(nGroup, i);
                nChanged += tables.Default(nGroup, i) != before.Default(nGroup, i);
            }
        }
        EXPECT_GT(nChanged, 0);  // the two models differ in the rows set

        // A model the series does not know, or the refresh of another series, changes nothing.
        std::vector<DriveContext> others;
        for (const char* pszModel : {"", "qxwhlpze0005uw", "QXWHLPZE0005UW", "QXWVLRZER500UW"}) {
            others.push_back(c.now);
            others.back().strModel = pszModel;
        }
        others.push_back(c.now);
        // Keeps the valid model but names another series, so the series alone must stop the
        // refresh.
        others.back().nSeries = c.now.nSeries == SERIES_4600KR ? SERIES_4700HL : SERIES_4600KR;
        for (const DriveContext& other : others) {
            // One of the model texts is genuine in some cases, such as QXWHLPZE0005UW for 4700HL;
            // that refresh may change rows and is left out. The entry with the other series stays
            // in because its series differs.
            if (ModelCatalog::FindModel(c.now.nSeries, other.strModel) >= 0 && other.nSeries == c.now.nSeries)
                continue;
            // A new copy for each context keeps one failure from showing up in the next.
            CMonitorParameterTables same = before;
            same.Refresh(other, c.nRefresh);
            ExpectSameTables(same, before);
        }
    }
}

TEST(MonitorTables, RefreshedRowsOfTheSettingExamples)
{
    CMonitorParameterTables kr = BuiltTables(MonitorContext(SERIES_4600KR, ""));
    // Sn-01 "001" is the code of the next smaller model, so Cn-09 gets the range of 0001UW, "0.5 -
    // 9.6 A"; the second refresh, with the model's own "002", brings "0.7 - 12.8 A" in its place.
    kr.Refresh(MonitorContext(SERIES_4600KR, "QXWKLPZC0002UW", "001", "", "1", "2"), REFRESH_KR_CAPACITY);
    EXPECT_EQ(kr.Range(GROUP_CN, Index(GROUP_CN, 1)), "150.0 - 255.0 V");
    EXPECT_EQ(kr.Range(GROUP_CN, Index(GROUP_CN, 3)), "0.1 - 255.0 V");
    EXPECT_EQ(kr.Range(GROUP_CN, Index(GROUP_CN, 6)), "0.1 - 255.0 V");
    EXPECT_EQ(kr.Range(GROUP_CN, Index(GROUP_CN, 8)), "0.1 - 255.0 V");
    EXPECT_EQ(kr.Range(GROUP_CN, Index(GROUP_CN, 39)), "150 - 210 V");
    EXPECT_EQ(kr.Range(GROUP_CN, Index(GROUP_CN, 9)), "0.5 - 9.6 A");
    EXPECT_EQ(kr.Default(GROUP_CN, Index(GROUP_CN, 1)), "");  // defaults keep the start's texts
    kr.Refresh(MonitorContext(SERIES_4600KR, "QXWKLPZC0002UW", "002", "", "0", "2"), REFRESH_KR_CAPACITY);
    EXPECT_EQ(kr.Range(GROUP_CN, Index(GROUP_CN, 9)), "0.7 - 12.8 A");

    CMonitorParameterTables hl = BuiltTables(MonitorContext(SERIES_4700HL, ""));
    hl.Refresh(MonitorContext(SERIES_4700HL, "QXWHLPZE0005UW"), REFRESH_HL_CAPACITY);
    const char* const ranges[] = {"0 - 50 V", "0.000 - 65.535 ", "0.000 - 65.535 ", "0.000 - 65.535 mH",
                                  "0.000 - 65.535 ", "0.00 - 655.35 mH"};
    const char* const defaults[] = {"50", "0.000", "0.000", "0.000", "0.000", "0.00"};
    // Entry i belongs to On-19 + i, so the arrays run from On-19 to On-24.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(hl.Range(GROUP_ON, Index(GROUP_ON, 19 + i)), ranges[i]) << "On-" << 19 + i;
        EXPECT_EQ(hl.Default(GROUP_ON, Index(GROUP_ON, 19 + i)), defaults[i]) << "On-" << 19 + i;
    }
    EXPECT_EQ(hl.Default(GROUP_ON, Index(GROUP_ON, 8)), "30");
    EXPECT_EQ(hl.Default(GROUP_ON, Index(GROUP_ON, 9)), "5");
    EXPECT_EQ(hl.Default(GROUP_ON, Index(GROUP_ON, 17)), "0.684");
    EXPECT_EQ(hl.Default(GROUP_ON, Index(GROUP_ON, 18)), "208");
    EXPECT_EQ(hl.Range(GROUP_CN, Index(GROUP_CN, 9)), "1.6 - 32.0 A");
    EXPECT_EQ(hl.Range(GROUP_CN, Index(GROUP_CN, 23)), "0.4 - 10.0 KHz");
    EXPECT_EQ(hl.Default(GROUP_SN, Index(GROUP_SN, 1)), "");  // the Sn-01 and Cn defaults keep the start's texts
    EXPECT_EQ(hl.Default(GROUP_CN, Index(GROUP_CN, 9)), "");

    CMonitorParameterTables vt = BuiltTables(MonitorContext(SERIES_4600VT, ""));
    vt.Refresh(MonitorContext(SERIES_4600VT, "QXWVLRZER500UW"), REFRESH_VT_CAPACITY);
    EXPECT_EQ(vt.Range(GROUP_PN, Index(GROUP_PN, 3)), "0.1 - 255.0 V");
    EXPECT_EQ(vt.Range(GROUP_PN, Index(GROUP_PN, 6)), "0.1 - 255.0 V");
    EXPECT_EQ(vt.Range(GROUP_PN, Index(GROUP_PN, 8)), "0.1 - 50.0 V");
    EXPECT_EQ(vt.Range(GROUP_PN, Index(GROUP_PN, 26)), "0.3 - 3.6 A");
    EXPECT_EQ(vt.Range(GROUP_PN, Index(GROUP_PN, 27)), "20 - 23 H");
    // This refresh sets ranges and no defaults: the tables were built without a model, so the
    // default is still empty.
    EXPECT_EQ(vt.Default(GROUP_PN, Index(GROUP_PN, 26)), "");

    // Opened with the same context as the refresh, so this checks the texts that result, not that
    // anything changes.
    CMonitorParameterTables dn = BuiltTables(MonitorContext(SERIES_4600DN, "QXWDLPZE0040UW", "", "00"));
    dn.Refresh(MonitorContext(SERIES_4600DN, "QXWDLPZE0040UW", "", "00"), REFRESH_DN_CAPACITY);
    EXPECT_EQ(dn.Range(GROUP_CN, Index(GROUP_CN, 9)), "13.0 - 260.0 A");
    EXPECT_EQ(dn.Range(GROUP_CN, Index(GROUP_CN, 33)), "0 - 50 V");
}
