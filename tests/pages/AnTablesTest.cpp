/*
 * Checks the An rows of the parameter tables: the texts a row carries, how many rows a series has,
 * and the defaults of the whole group. Each test builds a DriveContext and hands it to the table
 * functions, so no store, document or link takes part. GetParameterDescriptor counts rows from 1,
 * while the vectors returned for a whole group count from 0.
 */
#include <gtest/gtest.h>

#include "pages/ParameterTable.h"

namespace {

// Sn-13 and Sn-61 hold the same texts in every context, so only the series and the model vary
// between calls.
DriveContext Context(const char* pszSeries, const char* pszModel)
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(pszSeries);
    ctx.strModel = pszModel;
    ctx.strSn13 = "01";
    ctx.strSn61 = "1";
    return ctx;
}

} // namespace

TEST(AnTables, RowsPerSeries)
{
    struct Case {
        const char* pszSeries;
        int nRow;
        const char* pszName;
        const char* pszCode;
        const char* pszRange;
        const char* pszDefault;
    };
    const Case cases[] = {
        {"4600KR", 1, "频率指令 1", "An-01", "0.00 - 400.00 Hz", "0.00"},
        {"4600KR", 9, "频率指令 9", "An-09", "0.00 - 400.00 Hz", "0.00"},
        {"4600KR", 10, "频率指令 10", "An-10", "0.00 - 400.00 Hz", "0.00"},
        {"4600KR", 16, "频率指令 16", "An-16", "0.00 - 400.00 Hz", "0.00"},
        {"4600KR", 17, "寸动频率指令", "An-17", "0.00 - 400.00 Hz", "6.00"},
        {"4600DN", 1, "频率指令 1", "An-01", "0.00 - 180.00 Hz", "0.00"},
        {"4600DN", 8, "频率指令 8", "An-08", "0.00 - 180.00 Hz", "0.00"},
        {"4600DN", 9, "寸动频率指令", "An-09", "0.00 - 180.00 Hz", "6.00"},
        {"4700HL", 1, "频率指令 1", "An-01", "0.00 - 180.00 Hz", "0.00"},
        {"4700HL", 9, "寸动频率指令", "An-09", "0.00 - 180.00 Hz", "6.00"},
    };
    // No An row follows the model or another parameter: every model, and none, gives the same texts.
    for (const Case& c : cases) {
        // With the empty model added, the loop below runs at least once even if the catalogue
        // returns no models for a series.
        std::vector<std::string> models = ModelCatalog::GetModels(SeriesFromText(c.pszSeries));
        models.push_back("");
        for (const std::string& strModel : models) {
            const ParameterDescriptor d = GetParameterDescriptor(Context(c.pszSeries, strModel.c_str()), GROUP_AN, c.nRow);
            EXPECT_EQ(d.strName, c.pszName) << c.pszSeries << ' ' << c.pszCode;
            EXPECT_EQ(d.strCode, c.pszCode);
            EXPECT_EQ(d.strRange, c.pszRange) << c.pszSeries << ' ' << c.pszCode;
            EXPECT_EQ(d.strDefault, c.pszDefault) << c.pszSeries << ' ' << c.pszCode << ' ' << strModel;
        }
    }
}

TEST(AnTables, SizesAndDefaults)
{
    const std::vector<std::string> kr = GetDefaultTexts(Context("4600KR", ""), GROUP_AN);
    // A shorter vector would be read past its end below, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(kr.size(), 17u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(kr[i], "0.00");
    // Index 16 is row 17, the An-17 row whose default differs from the sixteen before it.
    EXPECT_EQ(kr[16], "6.00");
    EXPECT_EQ(GetDefaultTexts(Context("4600DN", ""), GROUP_AN).size(), 9u);
    EXPECT_EQ(GetParameterList(Context("4700HL", ""), GROUP_AN).size(), 9u);
    EXPECT_TRUE(GetParameterList(Context("4600VT", ""), GROUP_AN).empty());
    // One row past the end gives an empty descriptor: 4600DN ends at row 9, 4600KR at row 17.
    EXPECT_TRUE(GetParameterDescriptor(Context("4600DN", ""), GROUP_AN, 10).IsEmpty());
    EXPECT_TRUE(GetParameterDescriptor(Context("4600KR", ""), GROUP_AN, 18).IsEmpty());
    EXPECT_FALSE(GetParameterDescriptor(Context("4600KR", ""), GROUP_AN, 17).IsEmpty());
}
