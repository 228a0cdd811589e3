// The 4600VT table of the monitor for every model, against the texts the monitor must hold.
#include <gtest/gtest.h>

#include "MonitorTableCheck.h"

namespace {
// Per model: Pn-26 range and default, Pn-27 default.
struct VTModelRow {
    const char* pszModel;
    // ExpectedVT reads these by position: 0 and 1 go to Pn-26, 2 is the default of Pn-27.
    const char* pszCells[3];
};
const VTModelRow kModels[] = {
    {"QXWVLRZER500UW", {"0.3 - 3.6 A", "2.1", "20"}},
    {"QXWVLRZE0001UW", {"0.5 - 5.6 A", "3.3", "21"}},
    {"QXWVLRZE0002UW", {"0.7 - 8.4 A", "6.4", "22"}},
    {"QXWVLRZE0003UW", {"1.0 - 11.6 A", "8.6", "23"}},
    {"QXWVLRZER500YR", {"0.2 - 2.0 A", "1.0", "40"}},
    {"QXWVLRZE0001YR", {"0.3 - 3.3 A", "1.7", "41"}},
    {"QXWVLRZE0002YR", {"0.4 - 4.8 A", "2.9", "42"}},
    {"QXWVLRZE0003YR", {"0.5 - 6.1 A", "4.1", "43"}},
};

CExpectedCells ExpectedVT(const DriveContext& ctx)
{
    CExpectedCells cells;
    // Stays null for an unknown model; the comparison is exact, so the lower-case text in the test
    // below counts as unknown.
    const VTModelRow* pModel = nullptr;
    for (const VTModelRow& row : kModels)
        if (ctx.strModel == row.pszModel)
            pModel = &row;
    // Characters 12 and 13 close the 14-character model text. The null test must come first,
    // because compare throws std::out_of_range when position 12 lies past the end, as with the
    // empty model.
    const int nClass = !pModel ? 0 : ctx.strModel.compare(12, 2, "UW") == 0 ? 1 : 2;
    const char* const pn03Range[] = {"", "0.1 - 255.0 V", "0.1 - 510.0 V"};
    const char* const pn03Default[] = {"", "220.0", "440.0"};
    const char* const pn08Range[] = {"", "0.1 - 50.0 V", "0.1 - 100.0 V"};
    const char* const pn06Default[] = {"", "12.0", "24.0"};
    const char* const pn27Range[] = {"", "20 - 23 H", "40 - 43 H"};
    cells.Both(GROUP_PN, 3, pn03Range[nClass], pn03Default[nClass]);
    // Pn-06 shares the range of Pn-03, and Pn-08 shares the default of Pn-06.
    cells.Both(GROUP_PN, 6, pn03Range[nClass], pn06Default[nClass]);
    cells.Both(GROUP_PN, 8, pn08Range[nClass], pn06Default[nClass]);
    cells.Both(GROUP_PN, 26, pModel ? pModel->pszCells[0] : "", pModel ? pModel->pszCells[1] : "");
    // The range goes by class, the default by model: QXWVLRZE0002YR expects "40 - 43 H" with "42",
    // QXWVLRZE0001YR the same range with "41".
    cells.Both(GROUP_PN, 27, pn27Range[nClass], pModel ? pModel->pszCells[2] : "");
    return cells;
}
}  // namespace

TEST(MonitorTablesVT, EveryModelGivesTheMonitorTexts)
{
    const CMonitorParameterTables baseline = BuiltTables(MonitorContext(SERIES_4600VT, ""));
    // Three texts that name no 4600VT model: none, one of another series and one in small letters.
    // With the eight of kModels they make 11 contexts.
    std::vector<std::string> models = {"", "QXWKLPZC0002UW", "qxwvlrze0002yr"};
    for (const VTModelRow& row : kModels)
        models.push_back(row.pszModel);
    for (const std::string& strModel : models) {
        const DriveContext ctx = MonitorContext(SERIES_4600VT, strModel);
        ExpectMonitorTables(ctx, ExpectedVT(ctx), baseline);
    }
}

TEST(MonitorTablesVT, RowsTheSettingDependsOnKeepTheirExactTexts)
{
    const CMonitorParameterTables tables = BuiltTables(MonitorContext(SERIES_4600VT, "QXWVLRZE0002YR"));
    // Pn-00 is at position 0, so position and number agree and 69 is Pn-69.
    EXPECT_EQ(tables.Range(GROUP_PN, 69), "1 - 31 ");
    EXPECT_EQ(tables.Default(GROUP_PN, 69), "1");
    for (int n : {76, 77}) {
        EXPECT_EQ(tables.Range(GROUP_PN, n), "-------- ") << n;  // with its blank
        EXPECT_EQ(tables.Default(GROUP_PN, n), "----") << n;
    }
    EXPECT_EQ(tables.Code(GROUP_PN, 0), "Pn-00");
    EXPECT_EQ(tables.Code(GROUP_PN, 9), "Pn-09");
    EXPECT_EQ(tables.Code(GROUP_PN, 10), "Pn-10");
    EXPECT_EQ(tables.Code(GROUP_PN, 78), "Pn-78");
    // No other group is built for 4600VT.
    EXPECT_EQ(tables.Code(GROUP_SN, 0), "");
}
