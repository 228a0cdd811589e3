// The rows of the printed 4600VT parameter list: the one parameter source for the document's
// model, the document's values as they are, and the rows of each page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "pages/ParameterTable.h"
#include "print/VTParamListRows.h"

namespace {

// BuildVTParamListRows takes no arguments and reads the document's globals, so they are reset on
// both sides of a test to keep a model or value from reaching the next one.
class VTParamListRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        g_strSeries = "4600VT";
    }
    void TearDown() override { ResetProcessState(); }
};

} // namespace

TEST_F(VTParamListRowsTest, SeventyNineRowsOfTheParameterSourceWithTheDocumentsValues)
{
    g_strModel = "QXWVLRZE0002UW";
    for (int j = 0; j < 79; ++j)
        g_strPnValues[j] = "v" + std::to_string(j);
    // Replaces "v76", so row 76 shows that a placeholder value passes through as it is.
    g_strPnValues[76] = "----";
    const std::vector<std::vector<std::string>> rows = BuildVTParamListRows();
    ASSERT_EQ(rows.size(), 79u);
    // The expected rows come from the parameter source itself, so the loop proves column order and
    // completeness; the literals after it pin the content for this model.
    DriveContext ctx;
    ctx.nSeries = SERIES_4600VT;
    ctx.strModel = g_strModel;
    const std::vector<ParameterDescriptor> params = GetParameterList(ctx, GROUP_PN);
    for (int j = 0; j < 79; ++j) {
        const ParameterDescriptor& d = params[size_t(j)];
        EXPECT_EQ(rows[size_t(j)], (std::vector<std::string>{d.strName, d.strCode, d.strRange, d.strDefault, g_strPnValues[j]}));
    }
    using Texts = std::vector<std::string>;
    EXPECT_EQ(rows[0][1], "Pn-00");
    EXPECT_EQ(rows[0][2], "0 - 5 ") << "the range keeps its trailing blank";
    EXPECT_EQ(rows[78][1], "Pn-78");
    EXPECT_EQ(Texts(rows[26].begin() + 1, rows[26].end()), (Texts{"Pn-26", "0.7 - 8.4 A", "6.4", "v26"}));
    EXPECT_EQ(Texts(rows[27].begin() + 1, rows[27].end()), (Texts{"Pn-27", "20 - 23 H", "22", "v27"}));
    EXPECT_EQ(Texts(rows[76].begin() + 1, rows[76].end()), (Texts{"Pn-76", "-------- ", "----", "----"}));
    EXPECT_EQ(rows[77][2], "-------- ");

    g_strModel = "QXWVLRZER500YR";
    // Only range and default follow the model: the name still equals the one fetched for the
    // earlier model, and "v3" is still in the globals.
    EXPECT_EQ(BuildVTParamListRows()[3], (Texts{params[3].strName, "Pn-03", "0.1 - 510.0 V", "440.0", "v3"}));
}

TEST_F(VTParamListRowsTest, AModelOutsideTheSeriesLeavesTheModelRowsEmpty)
{
    // No model, a known model in the wrong case, and a model with another prefix: the lookup needs
    // an exact match.
    for (const char* pszModel : {"", "QXWVLRZE0002uw", "QXWHLPZE0005UW"}) {
        g_strModel = pszModel;
        const std::vector<std::vector<std::string>> rows = BuildVTParamListRows();
        ASSERT_EQ(rows.size(), 79u);
        for (int j : {3, 6, 8, 26, 27}) {
            EXPECT_FALSE(rows[size_t(j)][0].empty()) << j;
            EXPECT_EQ(rows[size_t(j)][2], "") << pszModel << " Pn-" << j;
            EXPECT_EQ(rows[size_t(j)][3], "") << pszModel << " Pn-" << j;
        }
        EXPECT_EQ(rows[5][4], "") << "no value: an empty text";
    }
}

TEST(VTParamListColumns, HeadingsAndFactors)
{
    EXPECT_EQ(GetVTParamListHeadings(), (std::vector<std::string>{"名称描述", "参数No.", "设定范围", "出厂设定", "当前设定"}));
    // One factor for each column after the name, which takes the rest. In VTListsTest the code
    // column is 100/800 of 2016, or 252, times 0.9, cut to 226.
    EXPECT_EQ(GetVTParamListWidthFactors(), (std::vector<float>{0.9f, 1.0f, 0.9f, 0.9f}));
}
