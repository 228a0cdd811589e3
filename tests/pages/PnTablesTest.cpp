/*
 * Holds the Pn table of 4600VT to its expected contents: 79 rows, numbered 0 to 78, of which five
 * take range and default from the model and the rest stay the same for each one. Rows are looked
 * up singly by row number or fetched as a list indexed by parameter number, and the two differ by
 * one. The tests also tie the table to its neighbours: the row counts, the choice of rows for the
 * live comparison, and the model catalogue, whose capacity code must equal the default of Pn-27.
 */
#include <gtest/gtest.h>

#include "pages/ParameterTable.h"
#include "pages/PnTables.h"

namespace {

DriveContext Context(const std::string& strModel, const char* pszSeries = "4600VT")
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(pszSeries);
    ctx.strModel = strModel;
    return ctx;
}

// The numbers whose range and default are blank until a model is known. The order matters: the
// cells of a model further down are matched to it by position.
const int s_anModelNumbers[] = {3, 6, 8, 26, 27};

bool IsModelNumber(int nNumber)
{
    for (int n : s_anModelNumbers)
        if (n == nNumber)
            return true;
    return false;
}

} // namespace

TEST(PnTables, RowsAndCodes)
{
    struct Case {
        int nNumber;
        const char* pszName;
        const char* pszCode;
        const char* pszRange;
        const char* pszDefault;
    };
    // None of these numbers is among the model rows, so the same texts are expected without a
    // model and with one.
    const Case cases[] = {
        {0, "数位操作器状态设定", "Pn-00", "0 - 5 ", "1"},
        {1, "运转停止方法选择（Local模式）", "Pn-01", "0000 - 1111 ", "0011"},
        {9, "频率指令 1（主速频率）", "Pn-09", "0.0 - 400.0 Hz", "6.0"},
        {10, "频率指令 2", "Pn-10", "0.0 - 400.0 Hz", "6.0"},
        {29, "加速中失速防止动作准位", "Pn-29", "30 - 200 %", "170"},
        {31, "多机能输入端子③机能选择", "Pn-31", "0 - 13 ", "2"},
        {35, "多机能输出端子A、B、C机能选择", "Pn-35", "0 - 8 ", "1"},
        {42, "频率指令增益", "Pn-42", "0.10 - 2.00 ", "1.00"},
        {43, "频率指令偏压", "Pn-43", "-99 - 99 %", "0"},
        {48, "过转矩机能检出选择", "Pn-48", "0000 - 0111 ", "0000"},
        {49, "过转矩检出准位（变频器额定电流＝100％）", "Pn-49", "30 - 200 %", "160"},
        {55, "频率跳跃区间", "Pn-55", "0.0 - 25.5 Hz", "0.0"},
        {69, "变频器位址", "Pn-69", "1 - 31 ", "1"},
        {71, "RS-485通讯机能&Local/Remote选择", "Pn-71", "0000 - 1111 ", "0100"},
        {72, "马达额定滑差", "Pn-72", "0.0 - 9.9 %", "0.0"},
        {76, "异常履历（最后一次，不可设定）", "Pn-76", "-------- ", "----"},
        {77, "软体版本（不可设定）", "Pn-77", "-------- ", "----"},
        {78, "任意显示单位系数", "Pn-78", "1 - 99 ", "1"},
    };
    for (const char* pszModel : {"", "QXWVLRZE0002YR"}) {
        for (const Case& c : cases) {
            // The lookup goes by row, counted from 1, so Pn-00 is row 1.
            const ParameterDescriptor d = GetParameterDescriptor(Context(pszModel), GROUP_PN, c.nNumber + 1);
            EXPECT_EQ(d.strName, c.pszName) << c.pszCode;
            EXPECT_EQ(d.strCode, c.pszCode);
            EXPECT_EQ(d.strRange, c.pszRange) << c.pszCode;
            EXPECT_EQ(d.strDefault, c.pszDefault) << c.pszCode;
        }
    }
    // The constant has to name the row of the station address listed above, Pn-69.
    EXPECT_EQ(PN_STATION_ADDRESS, 69);
}

// The drive holds Pn-41 in hundredths, as Pn-42: the table shows it so, or a drive at its factory
// value would read "1.00" and be listed against a default "1.0" in every comparison.
TEST(PnTables, AnalogOutputGainInHundredths)
{
    const ParameterDescriptor d = GetParameterDescriptor(Context("QXWVLRZER500UW"), GROUP_PN, 42);
    EXPECT_EQ(d.strCode, "Pn-41");
    EXPECT_EQ(d.strName, "类比输出增益");
    EXPECT_EQ(d.strRange, "0.00 - 2.00 ");
    EXPECT_EQ(d.strDefault, "1.00");
    // The blank at the end of the range text is needed: without it the parser would find no end to
    // the high bound and leave it empty.
    const RangeText range = ParseRangeText(d.strRange);
    EXPECT_EQ(range.strLow, "0.00");
    EXPECT_EQ(range.strHigh, "2.00");
}

TEST(PnTables, RowCountsReadOnlyRowsAndLiveComparison)
{
    const GroupRowCounts vt = GetGroupRowCounts(SERIES_4600VT, GROUP_PN);
    EXPECT_EQ(vt.nTable, 79);
    EXPECT_EQ(vt.nShown, 79);
    EXPECT_EQ(vt.nStoredDriveCompare, 77);
    EXPECT_EQ(vt.nDocCompare, 79);
    EXPECT_EQ(GroupSize(GROUP_PN), 79);
    // Given a 4600VT model code on purpose: the series decides whether there is a Pn table, not
    // the model.
    for (const char* pszSeries : {"4600KR", "4600DN", "4700HL"}) {
        EXPECT_EQ(GetGroupRowCounts(SeriesFromText(pszSeries), GROUP_PN).nTable, 0) << pszSeries;
        EXPECT_TRUE(GetParameterList(Context("QXWVLRZE0002YR", pszSeries), GROUP_PN).empty()) << pszSeries;
    }

    const std::vector<ParameterDescriptor> list = GetParameterList(Context("QXWVLRZE0001UW"), GROUP_PN);
    // Stops here if the size is wrong, as the loop indexes the list up to 78.
    ASSERT_EQ(list.size(), 79u);
    int nCompared = 0;
    for (int n = 0; n <= 78; ++n) {
        // The last fault and the software version are reports of the drive, which cannot be set,
        // so comparing them would say nothing about the settings.
        const bool bFixed = n == PN_LAST_FAULT || n == PN_SOFTWARE_VERSION;
        EXPECT_EQ(list[n].IsReadOnly(), bFixed) << list[n].strCode;
        EXPECT_EQ(IsPnInLiveComparison(n), !bFixed) << n;
        nCompared += IsPnInLiveComparison(n);
        EXPECT_FALSE(list[n].strName.empty()) << list[n].strCode;
        EXPECT_FALSE(list[n].strDefault.empty()) << list[n].strCode;
    }
    // 79 rows less the two read-only ones make 77, so the row-by-row choice and the fixed count
    // must be changed together.
    EXPECT_EQ(nCompared, vt.nStoredDriveCompare);
    for (int n : {-1, 79, 80, 1000})
        EXPECT_FALSE(IsPnInLiveComparison(n)) << n;
    // Valid rows run from 1 to 79; 0 and 80 are the first misses on either side.
    for (int nRow : {-1, 0, 80, 81, 100000})
        EXPECT_TRUE(GetParameterDescriptor(Context("QXWVLRZE0001UW"), GROUP_PN, nRow).IsEmpty()) << nRow;
    EXPECT_EQ(GetParameterDescriptor(Context(""), GROUP_PN, 1).strCode, "Pn-00");
    EXPECT_EQ(GetParameterDescriptor(Context(""), GROUP_PN, 79).strCode, "Pn-78");
}

TEST(PnTables, ModelRowsOfEveryModel)
{
    struct Cell {
        const char* pszRange;
        const char* pszDefault;
    };
    struct Case {
        const char* pszModel;
        Cell cells[5];  // Pn-03, Pn-06, Pn-08, Pn-26, Pn-27
    };
    // Pn-27 differs from model to model, 20 to 23 for the codes ending in UW and 40 to 43 for
    // those in YR. The voltage rows are the same within each ending, and those of YR are twice
    // those of UW, 440.0 against 220.0 for Pn-03.
    const Case cases[] = {
        {"QXWVLRZER500UW", {{"0.1 - 255.0 V", "220.0"}, {"0.1 - 255.0 V", "12.0"}, {"0.1 - 50.0 V", "12.0"}, {"0.3 - 3.6 A", "2.1"}, {"20 - 23 H", "20"}}},
        {"QXWVLRZE0001UW", {{"0.1 - 255.0 V", "220.0"}, {"0.1 - 255.0 V", "12.0"}, {"0.1 - 50.0 V", "12.0"}, {"0.5 - 5.6 A", "3.3"}, {"20 - 23 H", "21"}}},
        {"QXWVLRZE0002UW", {{"0.1 - 255.0 V", "220.0"}, {"0.1 - 255.0 V", "12.0"}, {"0.1 - 50.0 V", "12.0"}, {"0.7 - 8.4 A", "6.4"}, {"20 - 23 H", "22"}}},
        {"QXWVLRZE0003UW", {{"0.1 - 255.0 V", "220.0"}, {"0.1 - 255.0 V", "12.0"}, {"0.1 - 50.0 V", "12.0"}, {"1.0 - 11.6 A", "8.6"}, {"20 - 23 H", "23"}}},
        {"QXWVLRZER500YR", {{"0.1 - 510.0 V", "440.0"}, {"0.1 - 510.0 V", "24.0"}, {"0.1 - 100.0 V", "24.0"}, {"0.2 - 2.0 A", "1.0"}, {"40 - 43 H", "40"}}},
        {"QXWVLRZE0001YR", {{"0.1 - 510.0 V", "440.0"}, {"0.1 - 510.0 V", "24.0"}, {"0.1 - 100.0 V", "24.0"}, {"0.3 - 3.3 A", "1.7"}, {"40 - 43 H", "41"}}},
        {"QXWVLRZE0002YR", {{"0.1 - 510.0 V", "440.0"}, {"0.1 - 510.0 V", "24.0"}, {"0.1 - 100.0 V", "24.0"}, {"0.4 - 4.8 A", "2.9"}, {"40 - 43 H", "42"}}},
        {"QXWVLRZE0003YR", {{"0.1 - 510.0 V", "440.0"}, {"0.1 - 510.0 V", "24.0"}, {"0.1 - 100.0 V", "24.0"}, {"0.5 - 6.1 A", "4.1"}, {"40 - 43 H", "43"}}},
    };
    const std::vector<std::string> models = ModelCatalog::GetModels(SERIES_4600VT);
    // Together with the FindModel check in the loop this shows that the catalogue and the cases
    // hold the same models: a model added to the catalogue fails here until it gets a line above.
    ASSERT_EQ(models.size(), std::size(cases));

    const std::vector<ParameterDescriptor> none = GetParameterList(Context(""), GROUP_PN);
    ASSERT_EQ(none.size(), 79u);
    // Without a model the name is still there but the range is empty, and an empty range is one
    // that entries are not checked against.
    for (int n : s_anModelNumbers) {
        EXPECT_EQ(none[n].strRange, "") << n;
        EXPECT_EQ(none[n].strDefault, "") << n;
        EXPECT_FALSE(none[n].strName.empty()) << n;
    }
    for (const Case& c : cases) {
        EXPECT_NE(ModelCatalog::FindModel(SERIES_4600VT, c.pszModel), -1) << c.pszModel;
        const std::vector<ParameterDescriptor> list = GetParameterList(Context(c.pszModel), GROUP_PN);
        ASSERT_EQ(list.size(), 79u);
        for (int i = 0; i < 5; ++i) {
            const int n = s_anModelNumbers[i];
            EXPECT_EQ(list[n].strRange, c.cells[i].pszRange) << c.pszModel << " Pn-" << n;
            EXPECT_EQ(list[n].strDefault, c.cells[i].pszDefault) << c.pszModel << " Pn-" << n;
        }
        // Pn-27 is the capacity code the catalogue identifies the model by.
        EXPECT_EQ(list[27].strDefault, ModelCatalog::GetCapacityCode(SERIES_4600VT, c.pszModel)) << c.pszModel;
        for (int n = 0; n <= 78; ++n) {
            EXPECT_EQ(list[n].strName, none[n].strName);
            // A model block that wrote to a wrong number would show here as a difference from the
            // list without a model.
            if (!IsModelNumber(n)) {
                EXPECT_EQ(list[n].strRange, none[n].strRange) << c.pszModel << " Pn-" << n;
                EXPECT_EQ(list[n].strDefault, none[n].strDefault) << c.pszModel << " Pn-" << n;
            }
        }
    }
    // Codes of other series, or near misses, are no model: the five rows stay empty.
    for (const char* pszModel : {"QXWVLRZE0002yr", "QXWVLRZE0002YR ", "QXWHLPZE0005UW"}) {
        // The model code is compared exactly, so lower-case letters or a trailing blank are enough
        // to miss.
        const std::vector<ParameterDescriptor> list = GetParameterList(Context(pszModel), GROUP_PN);
        for (int n : s_anModelNumbers)
            EXPECT_EQ(list[n].strDefault, "") << pszModel << " Pn-" << n;
    }
}
