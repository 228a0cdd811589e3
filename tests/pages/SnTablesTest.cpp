/*
 * Checks the rows of the Sn parameter group for the series 4600KR, 4600DN and 4700HL, and how the
 * defaults of Sn-01 and Sn-02 change with the drive context. The tests build a DriveContext from
 * plain texts with Context() and then ask for one descriptor, the whole list or the default texts.
 * Row numbers passed to GetParameterDescriptor start at 1, while the returned lists are indexed
 * from 0, so row n sits at index n - 1. Expected values are mostly literals; the Sn-01 test also
 * compares with ModelCatalog.
 */
#include <gtest/gtest.h>

#include <set>

#include "pages/ParameterTable.h"

namespace {

// Only the series is converted; the other texts are stored as given, so a test can pass an empty
// model or a malformed flag. The default arguments matter to Sn-01 and Sn-02, and a test of those
// rows has to set them on purpose.
DriveContext Context(const char* pszSeries, const char* pszModel, const char* pszSn61 = "0",
                         const char* pszCn34 = "6", const char* pszSn13 = "00")
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(pszSeries);
    ctx.strModel = pszModel;
    ctx.strSn61 = pszSn61;
    ctx.strCn34 = pszCn34;
    ctx.strSn13 = pszSn13;
    return ctx;
}

struct Row {
    int nRow;
    const char* pszName;
    const char* pszCode;
    const char* pszRange;
    const char* pszDefault;
};

// A failure is reported at a line in here, not at the calling loop, so the messages carry the
// series and row code to tell which row went wrong.
void ExpectRow(const DriveContext& ctx, const Row& r)
{
    const ParameterDescriptor d = GetParameterDescriptor(ctx, GROUP_SN, r.nRow);
    EXPECT_EQ(d.strName, r.pszName) << SeriesText(ctx.nSeries) << ' ' << r.pszCode;
    EXPECT_EQ(d.strCode, r.pszCode) << SeriesText(ctx.nSeries);
    EXPECT_EQ(d.strRange, r.pszRange) << SeriesText(ctx.nSeries) << ' ' << r.pszCode;
    EXPECT_EQ(d.strDefault, r.pszDefault) << SeriesText(ctx.nSeries) << ' ' << r.pszCode << ' ' << ctx.strModel;
}

} // namespace

TEST(SnTables, FirstLastAndSingledOutRows)
{
    // The Sn-61 of "0" from Context() is why Sn-02 is "1" here. With "1" this model would give
    // "7", as the load flag test below shows.
    const DriveContext kr = Context("4600KR", "QXWKLPZC0002UW");
    for (const Row& r : {
             Row{1, "变频器容量设定", "Sn-01", "", "002"},
             Row{2, "V/F曲线选择", "Sn-02", "0 - 15 ", "1"},
             Row{13, "输出电压限制选择", "Sn-13", "0 - 1 ", "0"},
             Row{36, "变频器地址", "Sn-36", "1 - 31 ", "01"},
             Row{61, "使用负载", "Sn-61", "0 - 1 ", "0"},
             Row{67, "控制模式选择", "Sn-67", "0 - 1 ", "0"},
         })
        ExpectRow(kr, r);

    // Sn-13 is "00" here, so Sn-02 has its ordinary default "01" and not "0F".
    const DriveContext dn = Context("4600DN", "QXWDLPZE0003YR");
    for (const Row& r : {
             Row{1, "变频器容量", "Sn-01", "", "23"},
             Row{2, "V/f曲线选择", "Sn-02", "01 - 0F ", "01"},
             Row{13, "控制模式选择", "Sn-13", "00 - 11 ", "00"},
             Row{24, "未使用", "Sn-24", "--------", "----"},
             Row{28, "KV-57 机能选择", "Sn-28", "0000 - 1111 ", "0100"},
             Row{29, "马达参数自动量测选择", "Sn-29", "0 - 1 ", "0"},
         })
        ExpectRow(dn, r);

    const DriveContext hl = Context("4700HL", "QXWHLPZE0500YR");
    for (const Row& r : {
             Row{1, "变频器容量设定", "Sn-01", "", "38"},
             Row{2, "V/F曲线选择", "Sn-02", "0 - 4 ", "2"},
             Row{15, "多机能端子⑤ 机能选择", "Sn-15", "00 - FF ", "03"},
             Row{23, "变频器位址", "Sn-23", "1 - 31 ", "01"},
             Row{28, "未使用", "Sn-28", "--------", "----"},
             Row{29, "未使用", "Sn-29", "--------", "----"},
             Row{38, "数位操作器参数拷贝选择", "Sn-38", "0 - 3 ", "0"},
         })
        ExpectRow(hl, r);
}

TEST(SnTables, SizesAndReadOnlyRows)
{
    struct Case {
        const char* pszSeries;
        int nRows;
        std::set<int> readOnly;
    };
    // The sets hold row numbers, not indexes: 24 stands for Sn-24, which is rows[23]. The model is
    // left empty, so sizes and read-only marks must not depend on it.
    const Case cases[] = {{"4600KR", 67, {}}, {"4600DN", 29, {24}}, {"4700HL", 38, {28, 29}}};
    for (const Case& c : cases) {
        const auto rows = GetParameterList(Context(c.pszSeries, ""), GROUP_SN);
        // Stops the test on a wrong size, because the loop below would otherwise index past the
        // end of a shorter list.
        ASSERT_EQ(int(rows.size()), c.nRows) << c.pszSeries;
        for (int i = 0; i < c.nRows; ++i) {
            EXPECT_EQ(rows[i].IsReadOnly(), c.readOnly.count(i + 1) == 1) << c.pszSeries << ' ' << rows[i].strCode;
            // Read-only and the name for an unused row must go together: a row has both or
            // neither.
            EXPECT_EQ(rows[i].strName == "未使用", c.readOnly.count(i + 1) == 1) << rows[i].strCode;
            EXPECT_FALSE(rows[i].strName.empty()) << rows[i].strCode;
            // Sn-01 is the only row whose range is not checked
            EXPECT_EQ(rows[i].strRange.empty(), i == 0) << c.pszSeries << ' ' << rows[i].strCode;
        }
    }
    // A series without Sn rows gives an empty list even when a model is set, and so does an empty
    // series text.
    EXPECT_TRUE(GetParameterList(Context("4600VT", "QXWVLRZE0001UW"), GROUP_SN).empty());
    EXPECT_TRUE(GetParameterList(Context("", ""), GROUP_SN).empty());
}

TEST(SnTables, Sn01DefaultIsTheCapacityCode)
{
    // Goes through each catalogue model of the three series with both values of Sn-61, while Cn-34
    // stays at "2".
    for (const char* pszSeries : {"4600KR", "4600DN", "4700HL"}) {
        for (const std::string& strModel : ModelCatalog::GetModels(SeriesFromText(pszSeries))) {
            for (const char* pszSn61 : {"0", "1"}) {
                const DriveContext ctx = Context(pszSeries, strModel.c_str(), pszSn61, "2");
                // The expected value comes from the catalogue itself, so this proves only that the
                // descriptor hands on series, model, Sn-61 and Cn-34. The literal codes further
                // down pin the values.
                EXPECT_EQ(GetParameterDescriptor(ctx, GROUP_SN, 1).strDefault,
                          ModelCatalog::GetCapacityCode(SeriesFromText(pszSeries), strModel, pszSn61, "2"))
                    << strModel;
            }
        }
        // no model, or one of another series: empty
        EXPECT_EQ(GetParameterDescriptor(Context(pszSeries, ""), GROUP_SN, 1).strDefault, "");
        EXPECT_EQ(GetParameterDescriptor(Context(pszSeries, "QXWVLRZE0001UW"), GROUP_SN, 1).strDefault, "");
    }
    struct Case {
        const char* pszSeries;
        const char* pszModel;
        const char* pszSn61;
        const char* pszCn34;
        const char* pszSn01;
    };
    // Shows that all the inputs count. Model QXWKLPZC0003UW with Sn-61 "1" gives "002" for Cn-34
    // "2" but "003" for "6". Two models may share a code: 0001UW and 0002UW both give "001" here.
    const Case cases[] = {
        {"4600KR", "QXWKLPZC0002UW", "1", "6", "001"}, {"4600KR", "QXWKLPZC0001UW", "1", "6", "001"},
        {"4600KR", "QXWKLPZC0003UW", "1", "2", "002"}, {"4600KR", "QXWKLPZC0003UW", "1", "6", "003"},
        {"4600KR", "QXWKLPZC0010UW", "1", "4", "005"}, {"4600KR", "QXWKLPZC0075YR", "0", "2", "034"},
        {"4600DN", "QXWDLPZE0100UW", "1", "2", "0F"},  {"4600DN", "QXWDLPZE0400YR", "0", "6", "36"},
        {"4700HL", "QXWHLPZE0500YR", "0", "6", "38"},  {"4700HL", "QXWHLPZE0005UW", "1", "2", "04"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetParameterDescriptor(Context(c.pszSeries, c.pszModel, c.pszSn61, c.pszCn34), GROUP_SN, 1).strDefault,
                  c.pszSn01)
            << c.pszModel;
}

TEST(SnTables, KRSn02FollowsLoadFlagAndModel)
{
    // The seven models whose Sn-02 default stays "1" even when Sn-61 is "1"; the other 4600KR
    // models change to "7".
    const std::set<std::string> plainLoad = {"QXWKLPZC0001UW", "QXWKLPZC0005UW", "QXWKLPZC0015UW", "QXWKLPZC0001YR",
                                             "QXWKLPZC0005YR", "QXWKLPZC0040YR", "QXWKLPZC0060YR"};
    for (const std::string& strModel : ModelCatalog::GetModels(SERIES_4600KR)) {
        const char* pszLoaded = plainLoad.count(strModel) ? "1" : "7";
        EXPECT_EQ(GetParameterDescriptor(Context("4600KR", strModel.c_str(), "1"), GROUP_SN, 2).strDefault, pszLoaded)
            << strModel;
        EXPECT_EQ(GetParameterDescriptor(Context("4600KR", strModel.c_str(), "0"), GROUP_SN, 2).strDefault, "1");
    }
    struct Case {
        const char* pszModel;
        const char* pszSn61;
        const char* pszSn02;
    };
    // Model and flag are compared as exact texts. A trailing blank takes 0001UW out of the seven,
    // so it gets "7", and a flag of "" or "01" does not count as "1", so the default stays "1".
    const Case cases[] = {
        {"", "1", "7"},  // no model is none of the seven
        {"QXWKLPZC0001UW ", "1", "7"},
        {"QXWKLPZC0002UW", "", "1"},
        {"QXWKLPZC0002UW", "01", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetParameterDescriptor(Context("4600KR", c.pszModel, c.pszSn61), GROUP_SN, 2).strDefault, c.pszSn02)
            << '"' << c.pszModel << "\" " << c.pszSn61;
}

TEST(SnTables, DNSn02FollowsControlMode)
{
    struct Case {
        const char* pszSn13;
        const char* pszSn02;
    };
    // Only the exact text "01" selects "0F". The short form "1" is not padded and falls back to
    // "01" like the other values.
    const Case cases[] = {{"01", "0F"}, {"00", "01"}, {"10", "01"}, {"11", "01"}, {"", "01"}, {"1", "01"}};
    for (const Case& c : cases) {
        const DriveContext ctx = Context("4600DN", "QXWDLPZE0001UW", "0", "6", c.pszSn13);
        const ParameterDescriptor d = GetParameterDescriptor(ctx, GROUP_SN, 2);
        EXPECT_EQ(d.strDefault, c.pszSn02) << c.pszSn13;
        // The range stays the same in each mode; "0F" is simply its upper end.
        EXPECT_EQ(d.strRange, "01 - 0F ");
    }
    // the mode changes nothing else, nor in the other series
    const DriveContext hl = Context("4700HL", "QXWHLPZE0005UW", "0", "6", "01");
    // The same "2" as in the first test, where Sn-13 was "00".
    EXPECT_EQ(GetParameterDescriptor(hl, GROUP_SN, 2).strDefault, "2");
}

TEST(SnTables, NewDNDocumentGetsAll29Defaults)
{
    const std::vector<std::string> defaults = GetDefaultTexts(Context("4600DN", "QXWDLPZE0001UW"), GROUP_SN);
    // The elements below are read by fixed index, so a wrong size has to end the test here.
    ASSERT_EQ(defaults.size(), 29u);
    EXPECT_EQ(defaults[0], "01");
    EXPECT_EQ(defaults[23], "----");
    EXPECT_EQ(defaults[28], "0");
    // One less than the 29 texts, which fits the single unused row Sn-24: it keeps its place and
    // its dashes at index 23.
    EXPECT_EQ(GetGroupRowCounts(SERIES_4600DN, GROUP_SN).nShown, 28);
}
