/*
 * Checks the Bn rows of the parameter tables: sampled row texts, the row counts that pages and
 * comparisons use, and which rows depend on the drive context. The contexts are built in the
 * tests, and GetParameterDescriptor, GetParameterList and GetDefaultTexts are asked for one row,
 * the whole list or only the defaults. Row 8 of 4600DN is the one treated apart: its range follows
 * the Sn-13 text, and with "01" its default follows the model too.
 */
#include <gtest/gtest.h>

#include "pages/ParameterTable.h"

namespace {

// The mode defaults to "00", in which row 8 of 4600DN has its per-cent form. A test that wants the
// Hz form must pass "01". strSn61 is left as DriveContext constructs it.
DriveContext Context(const char* pszSeries, const std::string& strModel, const char* pszSn13 = "00")
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(pszSeries);
    ctx.strModel = strModel;
    ctx.strSn13 = pszSn13;
    return ctx;
}

struct RowCase {
    const char* pszSeries;
    int nRow;
    const char* pszName;
    const char* pszCode;
    const char* pszRange;
    const char* pszDefault;
};

} // namespace

TEST(BnTables, RowsPerSeries)
{
    // First and last rows, and the texts whose form is easy to get wrong: trailing blanks, a "%"
    // behind both bounds, "+" before the upper bound, a range narrower in decimals than its default.
    const RowCase cases[] = {
        {"4600KR", 1, "加速时间 1", "Bn-01", "0.0 - 6000.0 s", "10.0"},
        {"4600KR", 6, "类比频率指令偏压(电压)", "Bn-06", "-100.0% - 100.0% ", "0.0"},
        {"4600KR", 9, "多机能类比输入增益", "Bn-09", "0.0 - 1000.0% ", "100.0"},
        {"4600KR", 12, "监控设定 1", "Bn-12", "01 - 18 ", "1"},
        {"4600KR", 13, "监控设定 2", "Bn-13", "01 - 18 ", "2"},
        {"4600KR", 20, "PID偏压调整", "Bn-20", "0 - 109% ", "0"},
        {"4600KR", 31, "自动运转模式第十一段时间", "Bn-31", "0.0 - 6000.0 s", "0.0"},
        {"4600KR", 39, "省能源增益系数", "Bn-39", "50 - 150% ", "100"},
        {"4600DN", 1, "加速时间 1", "Bn-01", "0.0 - 6000.0 s", "10.0"},
        {"4600DN", 8, "马达额定滑差", "Bn-08", "0 - 9.9% ", "0.0"},
        {"4600DN", 12, "多机能类比输出AO2增益", "Bn-12", "0.01 - 2.55 ", "1.00"},
        {"4600DN", 17, "PID偏压调整", "Bn-17", "0 - 109% ", "0"},
        {"4700HL", 1, "加速时间 1", "Bn-01", "0.0 - 6000.0 s", "10.0"},
        {"4700HL", 8, "多机能类比输出AO1偏压", "Bn-08", "-25.0% - +25.0% ", "0.0"},
        {"4700HL", 19, "PID sleep/Wake-up动作延迟时间", "Bn-19", "0.0 - 255.5 s", "0.0"},
        {"4700HL", 20, "PID Wake-Up功能动作频率", "Bn-20", "0.00 - 180.00 Hz", "60.00"},
        {"4700HL", 21, "PID检出值显示偏压", "Bn-21", "-9.999 - +9.999 ", "0.000"},
        {"4700HL", 23, "上限频率持续时间", "Bn-23", "1 - 600.0 s", "300.0"},
        {"4700HL", 26, "pump切换容许偏差", "Bn-26", "0.0 - 20.0% ", "0.0"},
    };
    for (const RowCase& c : cases) {
        // No model and mode "00" are used here, so the sample for 4600DN row 8 expects "0 - 9.9% "
        // and "0.0". The Hz form of that row has its own test below.
        const ParameterDescriptor d = GetParameterDescriptor(Context(c.pszSeries, ""), GROUP_BN, c.nRow);
        EXPECT_EQ(d.strName, c.pszName) << c.pszSeries << ' ' << c.pszCode;
        EXPECT_EQ(d.strCode, c.pszCode) << c.pszSeries;
        EXPECT_EQ(d.strRange, c.pszRange) << c.pszSeries << ' ' << c.pszCode;
        EXPECT_EQ(d.strDefault, c.pszDefault) << c.pszSeries << ' ' << c.pszCode;
    }
}

TEST(BnTables, SizesRowCountsAndOutOfRange)
{
    struct Case {
        const char* pszSeries;
        int nTable, nShown, nStoredDriveCompare, nDocCompare;
    };
    // 4600DN keeps its PID rows Bn-13 to Bn-17 in the store and in stored drive comparisons, but no
    // page row, live comparison or document comparison reaches them.
    const Case cases[] = {
        {"4600KR", 39, 39, 39, 39},
        {"4600DN", 17, 12, 17, 12},
        {"4700HL", 26, 26, 26, 26},
        {"4600VT", 0, 0, 0, 0},
        {"4600dn", 0, 0, 0, 0},
    };
    // The series text is matched with its case: "4600dn" gives zero rows, as 4600VT does, while
    // "4600DN" gives 17.
    for (const Case& c : cases) {
        const GroupRowCounts counts = GetGroupRowCounts(SeriesFromText(c.pszSeries), GROUP_BN);
        EXPECT_EQ(counts.nTable, c.nTable) << c.pszSeries;
        EXPECT_EQ(counts.nShown, c.nShown) << c.pszSeries;
        EXPECT_EQ(counts.nStoredDriveCompare, c.nStoredDriveCompare) << c.pszSeries;
        EXPECT_EQ(counts.nDocCompare, c.nDocCompare) << c.pszSeries;
        // The list must have nTable entries and not nShown, so for 4600DN it also carries the five
        // rows that the page leaves out, 17 against 12.
        const DriveContext ctx = Context(c.pszSeries, "", "01");
        EXPECT_EQ(int(GetParameterList(ctx, GROUP_BN).size()), c.nTable) << c.pszSeries;
        // Row nTable + 1 is the first one past the table: 40 for 4600KR, 18 for 4600DN, 27 for
        // 4700HL and 1 for a series without Bn rows. Rows 0 and -1 must give an empty descriptor
        // too, since rows count from 1.
        for (int nRow : {-1, 0, c.nTable + 1, 40, 1000})
            EXPECT_TRUE(GetParameterDescriptor(ctx, GROUP_BN, nRow).IsEmpty()) << c.pszSeries << " row " << nRow;
    }
    // GroupSize takes no series. Its value equals the longest Bn table, the 39 rows of 4600KR, so
    // the shorter tables fit within it.
    EXPECT_EQ(GroupSize(GROUP_BN), 39);
}

TEST(BnTables, NoRowIsReadOnlyAndEveryDefaultIsSet)
{
    for (const char* pszSeries : {"4600KR", "4600DN", "4700HL"}) {
        // Both modes are walked because row 8 of 4600DN has a different range text in each, and
        // both texts must pass the checks below.
        for (const char* pszSn13 : {"00", "01"}) {
            for (const ParameterDescriptor& d : GetParameterList(Context(pszSeries, "", pszSn13), GROUP_BN)) {
                EXPECT_FALSE(d.IsReadOnly()) << pszSeries << ' ' << d.strCode;
                EXPECT_FALSE(d.strName.empty()) << pszSeries << ' ' << d.strCode;
                EXPECT_FALSE(d.strDefault.empty()) << pszSeries << ' ' << d.strCode;
                // The parser must accept each way the tables write a range, for example "-100.0% -
                // 100.0% " with a sign behind both bounds and "-9.999 - +9.999 " with a plus. A
                // new row whose range is written in another form would show up here.
                EXPECT_EQ(ParseRangeText(d.strRange).nKind, RANGE_NUMERIC) << pszSeries << ' ' << d.strCode;
            }
        }
    }
    // A new 4600DN document receives the PID rows the page does not show.
    const std::vector<std::string> dn = GetDefaultTexts(Context("4600DN", "QXWDLPZE0005UW"), GROUP_BN);
    // The slice below starts at begin() + 12, which is undefined for a shorter vector, so the size
    // is asserted first. Index 12 is Bn-13, and the five texts that follow are Bn-13 to Bn-17.
    ASSERT_EQ(dn.size(), 17u);
    EXPECT_EQ(std::vector<std::string>(dn.begin() + 12, dn.end()),
              (std::vector<std::string>{"1.00", "1.0", "10.0", "0.00", "0"}));
}

TEST(BnTables, OnlyDn08FollowsModelAndMode)
{
    // 4600KR and 4700HL: every model, and none, in any mode, gives the same list.
    for (const char* pszSeries : {"4600KR", "4700HL", "4600DN"}) {
        // The list for no model in mode "00" is the reference. The others are compared with it row
        // by row, so a row that starts to follow the model or the mode fails here without a table
        // of expected texts.
        const std::vector<ParameterDescriptor> base = GetParameterList(Context(pszSeries, ""), GROUP_BN);
        for (const std::string& strModel : ModelCatalog::GetModels(SeriesFromText(pszSeries))) {
            for (const char* pszSn13 : {"00", "01", "10", "11", ""}) {
                const std::vector<ParameterDescriptor> list = GetParameterList(Context(pszSeries, strModel, pszSn13), GROUP_BN);
                // base[i] is read with the index of list below, so the two sizes must agree before
                // the loop.
                ASSERT_EQ(list.size(), base.size());
                for (std::size_t i = 0; i < list.size(); ++i) {
                    // Index 7 is row 8, Bn-08. Only this row of 4600DN is left out, and the other
                    // sixteen are still compared.
                    if (std::string(pszSeries) == "4600DN" && i == 7)
                        continue;
                    EXPECT_EQ(list[i].strName, base[i].strName);
                    EXPECT_EQ(list[i].strRange, base[i].strRange) << pszSeries << ' ' << strModel << ' ' << list[i].strCode;
                    EXPECT_EQ(list[i].strDefault, base[i].strDefault) << pszSeries << ' ' << strModel << ' ' << list[i].strCode;
                }
            }
        }
    }
}

TEST(BnTables, Dn08SlipByModelInMode01)
{
    struct Case {
        const char* pszModel;
        const char* pszMode01Default;
    };
    // The lookup needs the whole model text: QXWDLPZE0001UW has "2.5" and QXWDLPZE0001YR has
    // "2.6", though they differ only in the ending. The number does not give an order either, as
    // the default falls from "3.3" at 0005UW to "1.3" at 0010UW.
    const Case cases[] = {
        {"QXWDLPZER500UW", "2.9"},
        {"QXWDLPZE0001UW", "2.5"},
        {"QXWDLPZE0002UW", "2.6"},
        {"QXWDLPZE0003UW", "2.9"},
        {"QXWDLPZE0005UW", "3.3"},
        {"QXWDLPZE7R50UW", "1.5"},
        {"QXWDLPZE0010UW", "1.3"},
        {"QXWDLPZE0015UW", "1.7"},
        {"QXWDLPZE0020UW", "1.6"},
        {"QXWDLPZE0025UW", "1.7"},
        {"QXWDLPZE0030UW", "1.7"},
        {"QXWDLPZE0040UW", "1.8"},
        {"QXWDLPZE0050UW", "1.3"},
        {"QXWDLPZE0060UW", "1.6"},
        {"QXWDLPZE0075UW", "1.5"},
        {"QXWDLPZE0100UW", "1.4"},
        {"QXWDLPZER500YR", "2.7"},
        {"QXWDLPZE0001YR", "2.6"},
        {"QXWDLPZE0002YR", "2.5"},
        {"QXWDLPZE0003YR", "3.0"},
        {"QXWDLPZE0005YR", "3.2"},
        {"QXWDLPZE7R50YR", "1.5"},
        {"QXWDLPZE0010YR", "1.3"},
        {"QXWDLPZE0015YR", "1.7"},
        {"QXWDLPZE0020YR", "1.6"},
        {"QXWDLPZE0025YR", "1.7"},
        {"QXWDLPZE0030YR", "1.7"},
        {"QXWDLPZE0040YR", "1.8"},
        {"QXWDLPZE0050YR", "1.3"},
        {"QXWDLPZE0060YR", "1.6"},
        {"QXWDLPZE0075YR", "1.5"},
        {"QXWDLPZE0100YR", "1.4"},
        {"QXWDLPZE0125YR", "1.4"},
        {"QXWDLPZE0150YR", "1.4"},
        {"QXWDLPZE0175YR", "1.4"},
        {"QXWDLPZE0215YR", "1.3"},
        {"QXWDLPZE0250YR", "1.3"},
        {"QXWDLPZE0300YR", "1.2"},
        {"QXWDLPZE0400YR", "1.2"}
    };
    // Every 4600DN model of the catalogue has its row, in catalogue order.
    const std::vector<std::string> models = ModelCatalog::GetModels(SERIES_4600DN);
    // A model added to the catalogue without a row in cases fails here. The assertion also keeps
    // cases[i] within its bounds in the loop below.
    ASSERT_EQ(models.size(), std::size(cases));
    for (std::size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(models[i], cases[i].pszModel);

    for (const Case& c : cases) {
        // In mode "01" the range is the same for each model and only the default comes from the
        // model.
        const ParameterDescriptor d = GetParameterDescriptor(Context("4600DN", c.pszModel, "01"), GROUP_BN, 8);
        EXPECT_EQ(d.strName, "马达额定滑差");
        EXPECT_EQ(d.strRange, "0.0 - 20.0 Hz") << c.pszModel;
        EXPECT_EQ(d.strDefault, c.pszMode01Default) << c.pszModel;
        // Every other mode text keeps the per-cent form, whatever the model.
        for (const char* pszSn13 : {"00", "10", "11", "", "1", "01 "}) {
            // The texts "1" and "01 " show that the mode must equal "01" exactly. It is not read
            // as a number and its blanks are not trimmed, so both give the per-cent form.
            const ParameterDescriptor other = GetParameterDescriptor(Context("4600DN", c.pszModel, pszSn13), GROUP_BN, 8);
            EXPECT_EQ(other.strRange, "0 - 9.9% ") << c.pszModel << " mode '" << pszSn13 << "'";
            EXPECT_EQ(other.strDefault, "0.0") << c.pszModel << " mode '" << pszSn13 << "'";
        }
    }
    // A model the list does not know: the Hz range, the default "0.0".
    for (const char* pszModel : {"", "QXWHLPZE0005UW", "QXWDLPZE0005uw", "QXWDLPZE0350YR"}) {
        // The model is matched exactly, case included: "QXWDLPZE0005uw" gets "0.0", where
        // "QXWDLPZE0005UW" gets "3.3". The range depends on the mode alone, so an unknown model
        // still has the Hz range.
        const ParameterDescriptor d = GetParameterDescriptor(Context("4600DN", pszModel, "01"), GROUP_BN, 8);
        EXPECT_EQ(d.strRange, "0.0 - 20.0 Hz") << pszModel;
        EXPECT_EQ(d.strDefault, "0.0") << pszModel;
    }
}
