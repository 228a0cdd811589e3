// The tables of the printed parameter lists: the pages' rows, cut to what a list prints, with the
// three texts a printed list shows otherwise, for every model and every text the rules look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "pages/ModelCatalog.h"
#include "print/PrintTables.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"

namespace {

// The groups ExpectPagesButOverrides walks for every series. A group the series does not print,
// such as On for 4600KR, has a row count of 0, so its table must be empty and no cell is compared.
const ParameterGroup kPrintedGroups[] = {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON};

// Builds a context from plain texts, so the rules can be tried without touching the process state.
// The last four parameters are all strings and stand in a fixed order, so a caller that wants only
// a later one passes "" for those before it.
DriveContext Context(DriveSeries nSeries, const std::string& strModel, const std::string& strSn01 = "",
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

// Names the case in a failure message. The quotes make an empty text, or one with a blank such as
// " 1", visible.
std::string Describe(const DriveContext& ctx)
{
    return std::string(SeriesText(ctx.nSeries)) + " model '" + ctx.strModel + "' Sn-01 '" + ctx.strSn01 + "' Sn-13 '" +
           ctx.strSn13 + "' Sn-61 '" + ctx.strSn61 + "' Cn-34 '" + ctx.strCn34 + "'";
}

// The series' catalogue with an empty, an unknown and a lower-case model code after it.
std::vector<std::string> ModelsAndOthers(DriveSeries nSeries)
{
    // The catalogue must hold at least one model, since both made-up codes are shaped after its
    // first: the unknown one keeps the first eight characters and ends in "9999UW", the other only
    // changes case.
    std::vector<std::string> models = ModelCatalog::GetModels(nSeries);
    std::string strLower = models.front();
    // The character goes in as unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(strLower.begin(), strLower.end(), strLower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    models.push_back("");
    models.push_back(models.front().substr(0, 8) + "9999UW");
    models.push_back(strLower);
    return models;
}

// The printed Cn-31 default of every 4600DN model, in catalogue order: the model table's text,
// whatever the control mode.
const char* const kDNPrintedCn31[] = {
    "11.760", "5.732", "2.407", "1.583", "0.684", "0.444", "0.288", "0.159", "0.109", "0.077",
    "0.060",  "0.041", "0.033", "0.028", "0.019", "0.007", "47.020", "22.929", "9.629", "6.333",
    "2.735",  "1.776", "1.151", "0.634", "0.436", "0.308", "0.239",  "0.164",  "0.133", "0.110",
    "0.074",  "0.027", "0.051", "0.036", "0.032", "0.023", "0.020",  "0.022",  "0.014",
};

// The default a printed list must show where it differs on purpose from the pages; false where the
// cell is the page's.
bool PrintedOverride(const DriveContext& ctx, ParameterGroup nGroup, int nNumber, std::string& strDefault)
{
    // The answer is true in every control mode, also where the page shows "01" itself. Whether the
    // two really differ is found out by the caller, not here.
    if (ctx.nSeries == SERIES_4600DN && nGroup == GROUP_SN && nNumber == 2) {
        strDefault = "01";
        return true;
    }
    if (ctx.nSeries == SERIES_4600DN && nGroup == GROUP_CN && nNumber == 31) {
        // The position in the catalogue is the index into kDNPrintedCn31, so that table needs one
        // entry for each model in the same order. QXWDLPZE0002UW, at index 2, gives "2.407". An
        // unknown model gives -1 and must print an empty default.
        const int nModel = ModelCatalog::FindModel(SERIES_4600DN, ctx.strModel);
        strDefault = nModel >= 0 ? kDNPrintedCn31[nModel] : "";
        return true;
    }
    // Given for every 4700HL model, though only the larger ones have another text on the page.
    if (ctx.nSeries == SERIES_4700HL && nGroup == GROUP_CN && nNumber == 41) {
        strDefault = "100";
        return true;
    }
    // strDefault is left as it was, so a caller may use it only after true.
    return false;
}

// Every printed table of ctx's series against the pages' rows; returns the cells where the printed
// default is not the page's, as "Sn-02" and so on.
std::set<std::string> ExpectPagesButOverrides(const DriveContext& ctx)
{
    std::set<std::string> differing;
    for (ParameterGroup nGroup : kPrintedGroups) {
        // The printed list is the start of the page's list: the page may have more rows than
        // nRows, but not fewer.
        const int nRows = GetPrintRowCount(ctx.nSeries, nGroup);
        const std::vector<ParameterDescriptor> printed = BuildPrintTable(ctx, nGroup);
        const std::vector<ParameterDescriptor> page = GetParameterList(ctx, nGroup);
        EXPECT_EQ(int(printed.size()), nRows) << Describe(ctx) << ' ' << GroupKey(nGroup);
        // Keeps the loop below inside both tables. It goes on to the next group instead of using
        // ASSERT, which returns without a value and so does not compile in a function that returns
        // a set.
        if (int(printed.size()) != nRows || int(page.size()) < nRows)
            continue;
        for (int i = 0; i < nRows; ++i) {
            const std::string strWhere = Describe(ctx) + ' ' + page[i].strCode;
            EXPECT_EQ(printed[i].strName, page[i].strName) << strWhere;
            EXPECT_EQ(printed[i].strCode, page[i].strCode) << strWhere;
            EXPECT_EQ(printed[i].strRange, page[i].strRange) << strWhere;
            std::string strDefault;
            // Rows count from 0 and parameter numbers from 1, so row 1 of Sn is asked for as
            // Sn-02.
            const bool bOverride = PrintedOverride(ctx, nGroup, i + 1, strDefault);
            EXPECT_EQ(printed[i].strDefault, bOverride ? strDefault : page[i].strDefault) << strWhere;
            // Collects the differences that are really there, not the overrides. A 4600DN model
            // with Sn-13 "00" has an override for Sn-02, yet the page shows "01" too, so the code
            // stays out of the set. Callers compare the set with the cells they expect and so
            // notice an override that no longer changes anything.
            if (printed[i].strDefault != page[i].strDefault)
                differing.insert(page[i].strCode);
        }
    }
    return differing;
}

// One expected cell row for ExpectCells. An empty string is not the same as nullptr: "" demands
// that the printed text is empty.
struct Cell {
    ParameterGroup nGroup;
    int nNumber;
    const char* pszName;     // nullptr: not checked
    const char* pszRange;    // nullptr: not checked
    const char* pszDefault;  // nullptr: not checked
};

void ExpectCells(const DriveContext& ctx, const std::vector<Cell>& cells)
{
    for (const Cell& cell : cells) {
        // Built anew for each cell, so one call may mix cells of several groups.
        const std::vector<ParameterDescriptor> rows = BuildPrintTable(ctx, cell.nGroup);
        const std::string strWhere = Describe(ctx) + ' ' + FormatParameterCode(cell.nGroup, cell.nNumber);
        // Must come before the row is taken, since it guards the index. When it fails it returns
        // from ExpectCells, and the cells after this one are not looked at. nNumber counts from 1.
        ASSERT_LE(cell.nNumber, int(rows.size())) << strWhere;
        const ParameterDescriptor& row = rows[std::size_t(cell.nNumber - 1)];
        if (cell.pszName) {
            EXPECT_EQ(row.strName, cell.pszName) << strWhere;
        }
        if (cell.pszRange) {
            EXPECT_EQ(row.strRange, cell.pszRange) << strWhere;
        }
        if (cell.pszDefault) {
            EXPECT_EQ(row.strDefault, cell.pszDefault) << strWhere;
        }
    }
}

} // namespace

TEST(PrintTables, EachSeriesPrintsItsRowCountsWithTheirCodes)
{
    // pszLastCode is nullptr where nRows is 0; the loop leaves such a case before it reads the
    // first or last row.
    struct Case {
        DriveSeries nSeries;
        ParameterGroup nGroup;
        int nRows;
        const char* pszLastCode;
    };
    const Case cases[] = {
        {SERIES_4600KR, GROUP_SN, 67, "Sn-67"}, {SERIES_4600KR, GROUP_CN, 61, "Cn-61"},
        {SERIES_4600KR, GROUP_AN, 17, "An-17"}, {SERIES_4600KR, GROUP_BN, 39, "Bn-39"},
        {SERIES_4600KR, GROUP_ON, 0, nullptr},  {SERIES_4600DN, GROUP_SN, 29, "Sn-29"},
        {SERIES_4600DN, GROUP_CN, 42, "Cn-42"}, {SERIES_4600DN, GROUP_AN, 9, "An-09"},
        {SERIES_4600DN, GROUP_BN, 17, "Bn-17"}, {SERIES_4600DN, GROUP_ON, 0, nullptr},
        {SERIES_4700HL, GROUP_SN, 38, "Sn-38"}, {SERIES_4700HL, GROUP_CN, 63, "Cn-63"},
        {SERIES_4700HL, GROUP_AN, 9, "An-09"},  {SERIES_4700HL, GROUP_BN, 26, "Bn-26"},
        {SERIES_4700HL, GROUP_ON, 24, "On-24"}, {SERIES_4600VT, GROUP_PN, 0, nullptr},
        {SERIES_4600VT, GROUP_SN, 0, nullptr},  {SERIES_NONE, GROUP_SN, 0, nullptr},
        {SERIES_4600KR, GROUP_PN, 0, nullptr},  {SERIES_4600KR, GROUP_NONE, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string strWhere = std::string(SeriesText(c.nSeries)) + ' ' + GroupKey(c.nGroup);
        EXPECT_EQ(GetPrintRowCount(c.nSeries, c.nGroup), c.nRows) << strWhere;
        // The model is left empty: the number of rows depends on series and group alone, and the
        // codes are there without a model.
        const std::vector<ParameterDescriptor> rows = BuildPrintTable(Context(c.nSeries, ""), c.nGroup);
        // Has to stop the test on a mismatch, because front(), back() and the fixed indexes below
        // rely on the size.
        ASSERT_EQ(int(rows.size()), c.nRows) << strWhere;
        if (c.nRows == 0)
            continue;
        EXPECT_EQ(rows.front().strCode, FormatParameterCode(c.nGroup, 1)) << strWhere;
        EXPECT_EQ(rows.back().strCode, c.pszLastCode) << strWhere;
        // Checks the step from a padded to a two-digit number, which needs ten rows. A group of
        // nine, such as An of 4600DN, has its "An-09" checked as the last code.
        if (c.nRows >= 10) {
            EXPECT_EQ(rows[8].strCode, std::string(GroupKey(c.nGroup)) + "-09") << strWhere;
            EXPECT_EQ(rows[9].strCode, std::string(GroupKey(c.nGroup)) + "-10") << strWhere;
        }
    }
}

TEST(PrintTables, A4600KRListPrintsThePagesTextsForEveryModelCapacityLoadAndCarrier)
{
    const std::vector<std::string> catalogue = ModelCatalog::GetModels(SERIES_4600KR);
    for (const std::string& strModel : ModelsAndOthers(SERIES_4600KR)) {
        // The index is -1 for the three codes added after the catalogue. They take "001" as their
        // own capacity, and "000" as the lower one.
        const int nModel = ModelCatalog::FindModel(SERIES_4600KR, strModel);
        const std::string strOwn = nModel >= 0 ? ModelCatalog::GetCapacityCode(SERIES_4600KR, strModel) : "001";
        // The lower capacity is the code of the model before this one in the catalogue. The first
        // model has none before it, so nModel > 0 keeps the index from going to -1.
        const std::string strLower =
            nModel > 0 ? ModelCatalog::GetCapacityCode(SERIES_4600KR, catalogue[std::size_t(nModel - 1)]) : "000";
        // Three capacities, three load texts and three carrier texts make 27 contexts for each
        // model.
        for (const std::string& strSn01 : {strOwn, strLower, std::string("099")})
            for (const char* pszSn61 : {"0", "1", ""})
                for (const char* pszCn34 : {"2", "4", "6"}) {
                    const DriveContext ctx = Context(SERIES_4600KR, strModel, strSn01, "", pszSn61, pszCn34);
                    // The set must be empty, since PrintedOverride has no rule for 4600KR and each
                    // default has to be the page's.
                    EXPECT_TRUE(ExpectPagesButOverrides(ctx).empty()) << Describe(ctx);
                }
    }
}

TEST(PrintTables, A4600DNListPrintsThePagesTextsButSn02AndCn31InEveryControlMode)
{
    for (const std::string& strModel : ModelsAndOthers(SERIES_4600DN)) {
        const int nModel = ModelCatalog::FindModel(SERIES_4600DN, strModel);
        // The UW models from 0002 to 0100 are where the page's Cn-31 follows the control mode.
        const bool bCn31ByMode = nModel >= 2 && nModel <= 15;
        for (const char* pszSn13 : {"00", "01", "10", "11"}) {
            const DriveContext ctx = Context(SERIES_4600DN, strModel, "", pszSn13);
            // Both rules can hold at once. The model at index 5 gives nothing for "00", Sn-02 and
            // Cn-31 for "01", and Cn-31 alone for "10" and "11"; the model at index 20 gives only
            // Sn-02, and only for "01".
            std::set<std::string> expected;
            if (std::string(pszSn13) == "01")
                expected.insert("Sn-02");  // the page shows "0F"
            if (bCn31ByMode && std::string(pszSn13) != "00")
                expected.insert("Cn-31");
            EXPECT_EQ(ExpectPagesButOverrides(ctx), expected) << Describe(ctx);
        }
    }
}

TEST(PrintTables, A4700HLListPrintsThePagesTextsButCn41Of100ForEveryModel)
{
    // Full codes, compared exactly, so the lower-case and unknown codes that ModelsAndOthers adds
    // count as not larger. For those the page has to show "100" as well.
    const std::set<std::string> larger = {
        "QXWHLPZE0040UW", "QXWHLPZE0050UW", "QXWHLPZE0060UW", "QXWHLPZE0075UW", "QXWHLPZE0100UW",
        "QXWHLPZE0125UW", "QXWHLPZE0075YR", "QXWHLPZE0100YR", "QXWHLPZE0125YR", "QXWHLPZE0150YR",
        "QXWHLPZE0175YR", "QXWHLPZE0215YR", "QXWHLPZE0250YR", "QXWHLPZE0300YR", "QXWHLPZE0350YR",
        "QXWHLPZE0400YR", "QXWHLPZE0500YR",
    };
    for (const std::string& strModel : ModelsAndOthers(SERIES_4700HL)) {
        const DriveContext ctx = Context(SERIES_4700HL, strModel);
        // The page shows "80" for the larger models.
        const std::set<std::string> expected =
            larger.count(strModel) ? std::set<std::string>{"Cn-41"} : std::set<std::string>{};
        EXPECT_EQ(ExpectPagesButOverrides(ctx), expected) << Describe(ctx);
    }
}

TEST(PrintTables, The4600KRRulesOfSn01Sn02AndCnFollowCapacityLoadAndCarrier)
{
    // With the load text "0" the model prints its own capacity, "002", and curve "1". The next
    // call changes only the load to "1", and the capacity falls to "001" and the curve to "7".
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0002UW", "", "", "0"),
                {{GROUP_SN, 1, nullptr, "", "002"}, {GROUP_SN, 2, nullptr, nullptr, "1"}});
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0002UW", "", "", "1"),
                {{GROUP_SN, 1, nullptr, "", "001"}, {GROUP_SN, 2, nullptr, nullptr, "7"}});
    // With the load set, the carrier text decides for some models: this one prints "005" for
    // carrier "4" and "006" for "2". The next model goes the other way, "002" for "2" and "003"
    // for "4", so the rule cannot be shortened to a higher carrier giving a lower code.
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0010UW", "", "", "1", "4"), {{GROUP_SN, 1, nullptr, "", "005"}});
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0010UW", "", "", "1", "2"), {{GROUP_SN, 1, nullptr, "", "006"}});
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0003UW", "", "", "1", "2"), {{GROUP_SN, 1, nullptr, "", "002"}});
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0003UW", "", "", "1", "4"),
                {{GROUP_SN, 1, nullptr, "", "003"}, {GROUP_SN, 2, nullptr, nullptr, "7"}});
    // This model is an exception to the load rule: it keeps "001" and curve "1" although the load
    // text is "1".
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0001UW", "", "", "1"),
                {{GROUP_SN, 1, nullptr, "", "001"}, {GROUP_SN, 2, nullptr, nullptr, "1"}});
    // Without a model there is no capacity to print, but the curve still follows the load and the
    // names are still there.
    ExpectCells(Context(SERIES_4600KR, "", "", "", "1"),
                {{GROUP_SN, 1, "变频器容量设定", "", ""}, {GROUP_SN, 2, "V/F曲线选择", nullptr, "7"}});
    // Only the exact text "1" sets the load flag.
    for (const char* pszSn61 : {"01", " 1", "----", ""})
        ExpectCells(Context(SERIES_4600KR, "QXWKLPZC7R50UW", "", "", pszSn61),
                    {{GROUP_SN, 1, nullptr, nullptr, "005"}, {GROUP_SN, 2, nullptr, nullptr, "1"}});
    // The counterpart of the loop above: the exact text lowers the same model from "005" to "004".
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC7R50UW", "", "", "1"), {{GROUP_SN, 1, nullptr, nullptr, "004"}});

    // Texts that come from the model are empty here, such as the defaults of Cn-01 and Cn-60,
    // while fixed names and ranges stay.
    ExpectCells(Context(SERIES_4600KR, "", "001", "", "0"),
                {{GROUP_CN, 1, "输入电压", "", ""},
                 {GROUP_CN, 9, nullptr, "", ""},
                 {GROUP_CN, 34, "载波频率设定", "1 - 6 ", "6"},
                 {GROUP_CN, 37, nullptr, "0.5 - 5.0 s", "0.5"},
                 {GROUP_CN, 60, nullptr, "0.1 - 6553.5 mH", ""}});
    // Here and in the next call the model is the same and only Sn-01 changes. The range of Cn-09
    // follows Sn-01, up to 12.8 A for "002" and 9.6 A for "001", but its default stays "6.1"
    // because that comes from the model.
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0002UW", "002"),
                {{GROUP_CN, 34, nullptr, nullptr, "6"}, {GROUP_CN, 60, nullptr, nullptr, "89.1"},
                 {GROUP_CN, 9, nullptr, "0.7 - 12.8 A", "6.1"}});
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0002UW", "001"),
                {{GROUP_CN, 34, nullptr, nullptr, "4"}, {GROUP_CN, 60, nullptr, nullptr, "150.0"},
                 {GROUP_CN, 9, nullptr, "0.5 - 9.6 A", "6.1"}});
    // At capacity "030" the load changes the Cn-34 default from "4" to "2". At "029", in the loop
    // below, it is "2" for both loads.
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0030YR", "030", "", "0"), {{GROUP_CN, 34, nullptr, nullptr, "4"}});
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0030YR", "030", "", "1"), {{GROUP_CN, 34, nullptr, nullptr, "2"}});
    for (const char* pszSn61 : {"0", "1"})
        ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0030YR", "029", "", pszSn61),
                    {{GROUP_CN, 34, nullptr, nullptr, "2"}, {GROUP_CN, 57, nullptr, nullptr, "0.480"},
                     {GROUP_CN, 9, nullptr, "4.0 - 80.0 A", nullptr}});
    // The load moves Cn-34 from "6" to "2" and must leave Cn-60 as it is, which the next call
    // shows.
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0050YR", "032", "", "0"),
                {{GROUP_CN, 60, nullptr, nullptr, "35.0"}, {GROUP_CN, 34, nullptr, nullptr, "6"}});
    // The one default of this model: "35.0", as the pages and the factory data have it.
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0050YR", "032", "", "1"),
                {{GROUP_CN, 60, nullptr, nullptr, "35.0"}, {GROUP_CN, 34, nullptr, nullptr, "2"}});
    // The same model with the lower capacity prints another Cn-60 default, so Sn-01 decides it and
    // not the model alone.
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0050YR", "031"), {{GROUP_CN, 60, nullptr, nullptr, "54.3"}});
    ExpectCells(Context(SERIES_4600KR, "QXWKLPZC0075YR", "033"),
                {{GROUP_CN, 9, nullptr, "9.6 - 192.0 A", nullptr}, {GROUP_CN, 34, nullptr, nullptr, "2"}});
    // The Cn-34 value chooses the Sn-01 default, never a Cn text.
    EXPECT_EQ(BuildPrintTable(Context(SERIES_4600KR, "QXWKLPZC0010UW", "006", "", "1", "4"), GROUP_CN)[33].strDefault,
              BuildPrintTable(Context(SERIES_4600KR, "QXWKLPZC0010UW", "006", "", "1", "2"), GROUP_CN)[33].strDefault);

    const std::vector<ParameterDescriptor> an = BuildPrintTable(Context(SERIES_4600KR, ""), GROUP_AN);
    for (std::size_t i = 0; i < an.size(); ++i) {
        EXPECT_EQ(an[i].strRange, "0.00 - 400.00 Hz") << an[i].strCode;
        // The last row, An-17, is the jog frequency and the only one with a default other than
        // "0.00".
        EXPECT_EQ(an[i].strDefault, i + 1 == an.size() ? "6.00" : "0.00") << an[i].strCode;
    }
    ExpectCells(Context(SERIES_4600KR, ""), {{GROUP_AN, 1, "频率指令 1", nullptr, nullptr},
                                             {GROUP_AN, 17, "寸动频率指令", nullptr, nullptr},
                                             {GROUP_BN, 1, "加速时间 1", nullptr, nullptr},
                                             {GROUP_BN, 39, "省能源增益系数", "50 - 150% ", "100"}});
}

TEST(PrintTables, The4600DNRulesFollowModelAndControlModeWithSn02AndCn31AsPrinted)
{
    // Sn-13 "01" gives Bn-08 its range in Hz and a default from the model. Sn-02 must print "01"
    // even in this mode, where the page has another text.
    ExpectCells(Context(SERIES_4600DN, "QXWDLPZE0300YR", "", "01"),
                {{GROUP_SN, 1, "变频器容量", "", "35"},
                 {GROUP_SN, 2, "V/f曲线选择", "01 - 0F ", "01"},
                 {GROUP_BN, 8, "马达额定滑差", "0.0 - 20.0 Hz", "1.2"}});
    // Only the exact "01" switches Bn-08. An unset "----" and an empty text count with the other
    // modes and give the percent range and "0.0".
    for (const char* pszSn13 : {"00", "10", "11", "----", ""})
        ExpectCells(Context(SERIES_4600DN, "QXWDLPZE0300YR", "", pszSn13),
                    {{GROUP_SN, 1, nullptr, nullptr, "35"},
                     {GROUP_SN, 2, nullptr, nullptr, "01"},
                     {GROUP_BN, 8, nullptr, "0 - 9.9% ", "0.0"}});
    // The control mode still chooses names and ranges when the model is unknown; the defaults
    // taken from the model are empty, while fixed ones such as "100" for Cn-41 stay.
    ExpectCells(Context(SERIES_4600DN, "", "", "01"),
                {{GROUP_SN, 1, nullptr, "", ""},
                 {GROUP_BN, 8, nullptr, "0.0 - 20.0 Hz", "0.0"},
                 {GROUP_CN, 31, nullptr, nullptr, ""},
                 {GROUP_CN, 33, "转矩限制", "0 - 200%", ""},
                 {GROUP_CN, 23, nullptr, "0.4 - 15.0 KHz", ""},
                 {GROUP_CN, 41, nullptr, nullptr, "100"}});
    // Cn-32 and Cn-33 change their whole meaning with the mode: leakage inductance and torque
    // limit for "01", iron loss and compensation limit for "10" in the next call. Name, range and
    // default therefore have to change together.
    ExpectCells(Context(SERIES_4600DN, "QXWDLPZE0010YR", "", "01"),
                {{GROUP_CN, 32, "马达漏电感(LS)", "0.00 - 200.00 mH", "10.59"},
                 {GROUP_CN, 33, "转矩限制", "0 - 200%", "150"}});
    ExpectCells(Context(SERIES_4600DN, "QXWDLPZE0010YR", "", "10"),
                {{GROUP_CN, 6, nullptr, nullptr, ""},
                 {GROUP_CN, 7, nullptr, nullptr, "1.5"},
                 {GROUP_CN, 32, "转矩补偿铁损", "0 - 65535 W", ""},
                 {GROUP_CN, 33, "转矩补偿限制", "0 - 100 V", ""},
                 {GROUP_CN, 35, nullptr, nullptr, "2.0"}});
    // This model is one of those whose page text follows the mode, so the same printed text in
    // three modes shows that the list does not.
    for (const char* pszSn13 : {"00", "01", "11"})
        ExpectCells(Context(SERIES_4600DN, "QXWDLPZE0002UW", "", pszSn13), {{GROUP_CN, 31, nullptr, nullptr, "2.407"}});
    ExpectCells(Context(SERIES_4600DN, "QXWDLPZE0060UW", "", "00"), {{GROUP_CN, 9, nullptr, "18.3 - 266.0 A", "143.5"}});
    // The upper end of the carrier range depends on the model: 10.0 KHz here, 15.0 KHz for the
    // unknown model above.
    ExpectCells(Context(SERIES_4600DN, "QXWDLPZE0215YR", "", "00"), {{GROUP_CN, 23, nullptr, "0.4 - 10.0 KHz", "3.0"}});
    const std::vector<ParameterDescriptor> an = BuildPrintTable(Context(SERIES_4600DN, ""), GROUP_AN);
    for (std::size_t i = 0; i < an.size(); ++i) {
        EXPECT_EQ(an[i].strRange, "0.00 - 180.00 Hz") << an[i].strCode;
        // Row 8 is An-09, the last of the nine.
        EXPECT_EQ(an[i].strDefault, i == 8 ? "6.00" : "0.00") << an[i].strCode;
    }
}

TEST(PrintTables, The4700HLRulesGiveCapacityCodesClassTextsAndTheOnRowsByModel)
{
    // The codes count on in hexadecimal: QXWHLPZE0100UW has "0F", as the last test of this file
    // expects, and the next model, QXWHLPZE0125UW, has "10". The last three entries must match
    // nothing, since a lower-case code, a trailing blank and a model of another series are all
    // refused.
    const std::pair<const char*, const char*> capacities[] = {
        {"QXWHLPZE0005UW", "04"}, {"QXWHLPZE7R50UW", "05"}, {"QXWHLPZE0125UW", "10"},
        {"QXWHLPZE0005YR", "24"}, {"QXWHLPZE0215YR", "33"}, {"QXWHLPZE0500YR", "38"},
        {"qxwhlpze0005uw", ""},   {"QXWHLPZE0005UW ", ""},  {"QXWKLPZC0005UW", ""},
    };
    for (const auto& [pszModel, pszCode] : capacities)
        ExpectCells(Context(SERIES_4700HL, pszModel), {{GROUP_SN, 1, "变频器容量设定", "", pszCode}});
    // With no model the unused rows keep their dashes and fixed defaults such as "6.00" and "100"
    // stay. The On defaults are empty, and so are the ranges of On-19 and On-24, which come from
    // the model.
    ExpectCells(Context(SERIES_4700HL, ""), {{GROUP_SN, 28, "未使用", "--------", "----"},
                                             {GROUP_SN, 29, "未使用", "--------", "----"},
                                             {GROUP_AN, 9, "寸动频率指令", "0.00 - 180.00 Hz", "6.00"},
                                             {GROUP_CN, 8, nullptr, "50.0 - 180.0 Hz", ""},
                                             {GROUP_CN, 29, "未使用", "--------", "----"},
                                             {GROUP_CN, 41, "速度寻找中之V/F曲线", nullptr, "100"},
                                             {GROUP_ON, 8, "振荡防止限制", "0 - 100% ", ""},
                                             {GROUP_ON, 18, "转矩补偿铁损", "0 - 65536 W", ""},
                                             {GROUP_ON, 19, "转矩补偿限制", "", ""},
                                             {GROUP_ON, 24, "继磁电感 Lm", "", ""}});
    // One of the larger models, whose page shows "80"; the list still prints "100".
    ExpectCells(Context(SERIES_4700HL, "QXWHLPZE0040UW"), {{GROUP_CN, 41, nullptr, nullptr, "100"}});
    ExpectCells(Context(SERIES_4700HL, "QXWHLPZE0300YR"), {{GROUP_CN, 23, nullptr, "0.4 - 3.0 KHz", "2.0"},
                                                           {GROUP_CN, 24, nullptr, "0.4 - 3.0 KHz", "2.0"},
                                                           {GROUP_CN, 60, nullptr, nullptr, "35"}});
    // Set against the next call, these rows show that the model also chooses the decimals. On-24
    // runs to 655.35 with the default "0.00" here, and to 65.535 with "0.000" there; the digits
    // stay and the point moves, so range and default must change together.
    ExpectCells(Context(SERIES_4700HL, "QXWHLPZE0005UW"),
                {{GROUP_ON, 8, nullptr, nullptr, "30"},
                 {GROUP_ON, 9, nullptr, nullptr, "5"},
                 {GROUP_ON, 17, nullptr, "0.000 - 65.535 ", "0.684"},
                 {GROUP_ON, 18, nullptr, nullptr, "208"},
                 {GROUP_ON, 19, nullptr, "0 - 50 V", "50"},
                 {GROUP_ON, 20, nullptr, "0.000 - 65.535 ", "0.000"},
                 {GROUP_ON, 21, nullptr, "0.0000 - 65.535 ", "0.000"},
                 {GROUP_ON, 22, nullptr, "0.0000 - 65.535 mH", "0.000"},
                 {GROUP_ON, 23, nullptr, "0.0000 - 65.535 ", "0.000"},
                 {GROUP_ON, 24, nullptr, "0.000 - 655.35 mH", "0.00"}});
    ExpectCells(Context(SERIES_4700HL, "QXWHLPZE0060UW"),
                {{GROUP_ON, 20, nullptr, "0.0000 - 6.5535 ", "0.0000"},
                 {GROUP_ON, 24, nullptr, "0.000 - 65.535 mH", "0.000"}});
}

// Needed because these tests use the BuildPrintTable that takes only a group and reads series,
// model and values from the process state. The tests above pass their own context and need no
// reset.
class PrintTablesOfTheDocument : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(PrintTablesOfTheDocument, EveryBuildReadsTheModelAndTheValuesAsTheyStandThen)
{
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC7R50UW";
    // Index 60 is Sn-61, the load text, because the values count from 0.
    g_strSnValues.SetAt(60, "0");
    EXPECT_EQ(BuildPrintTable(GROUP_SN)[0].strDefault, "005");
    g_strSnValues.SetAt(60, "1");  // an edit not yet saved
    // The same model and load as in the rule test above, so "004" again. A table kept from the
    // call before would still say "005".
    EXPECT_EQ(BuildPrintTable(GROUP_SN)[0].strDefault, "004");
    EXPECT_EQ(BuildPrintTable(GROUP_SN)[1].strDefault, "7");

    g_strSeries = "4600DN";
    g_strModel = "QXWDLPZE0300YR";
    // Index 12 is Sn-13, the control mode. Row 7 of Bn, read next, is Bn-08.
    g_strSnValues.SetAt(12, "00");
    EXPECT_EQ(BuildPrintTable(GROUP_BN)[7].strDefault, "0.0");
    g_strSnValues.SetAt(12, "01");
    EXPECT_EQ(BuildPrintTable(GROUP_BN)[7].strDefault, "1.2");
    // Row 31 is Cn-32, whose name follows the control mode, so names as well as defaults are
    // chosen at the time of the call.
    EXPECT_EQ(BuildPrintTable(GROUP_CN)[31].strName, "马达漏电感(LS)");

    g_strSeries = "4700HL";
    g_strModel = "QXWHLPZE0100UW";
    EXPECT_EQ(BuildPrintTable(GROUP_SN)[0].strDefault, "0F");
    EXPECT_EQ(BuildPrintTable(GROUP_ON).size(), 24u);
    g_strSeries = "4600VT";
    // The model of the series before is still set, but 4600VT has no Sn rows whatever the model.
    EXPECT_TRUE(BuildPrintTable(GROUP_SN).empty());
}
