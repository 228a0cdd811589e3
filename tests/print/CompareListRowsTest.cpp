// What a printed compare list holds, page by page: the continuous run over the groups, pages that
// come in any order, the bounds of the counts, the texts of a row (names from the index), the
// headings from the title row and the kinds' titles and factors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "state/ParameterStore.h"
#include "pages/ParameterTable.h"
#include "print/CompareListRows.h"

namespace {

// "Sn0", "Cn12" ...: the rows of a page, short.
std::vector<std::string> Names(const std::vector<CompareListRow>& rows)
{
    // Rows count from 0 within their group, so a full Sn group runs from "Sn0" to "Sn66".
    std::vector<std::string> names;
    for (const CompareListRow& row : rows)
        names.push_back(GroupKey(row.nGroup) + std::to_string(row.nRow));
    return names;
}

// Rows nFirst to nEnd - 1 of a group, then the rows of more.
std::vector<std::string> Rows(const char* pszKey, int nFirst, int nEnd, std::vector<std::string> more = {})
{
    // Calls nest to describe a page that spans groups: Rows("Sn", 35, 67, Rows("Cn", 0, 3)) gives
    // 32 + 3 = 35 names.
    std::vector<std::string> names;
    for (int r = nFirst; r < nEnd; ++r)
        names.push_back(pszKey + std::to_string(r));
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// R is the number of rows a page holds and p the page, counted from 1. The first rows go into a
// local array and are dropped; tests that look at them call SelectCompareListPage themselves.
std::vector<CompareListRow> Page(const int (&anCounts)[GROUP_COUNT], int R, int p, bool bPnOnly = false)
{
    int anFirst[GROUP_COUNT] = {};
    return SelectCompareListPage(GetCompareListGroups(bPnOnly), anCounts, R, p, anFirst);
}

// The series and the compare records are globals, so they are reset on both sides of a test;
// otherwise its rows would show up in the next one.
class CompareListRowsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

} // namespace

TEST(CompareListPages, RowsRunOnOverTheGroupsWithoutGaps)
{
    struct Case {
        const char* pszWhat;
        int anCounts[GROUP_COUNT];
        int R;
        bool bPnOnly;
        std::vector<std::vector<std::string>> pages;  // pages 1, 2 ...; the next one is empty
    };
    // Counts stand in the order Sn, Cn, An, Bn, On, Pn; a page holds 35 rows with the title block
    // and 40 without. Sn 67 and Cn 10 make 77 rows: 35, then 32 + 3, then 7. Counts are clamped to
    // 0 and the group's bound: {70, -5, 20, 0, 0, 9} is taken as 67 Sn and 17 An, so page 2 holds
    // 27 + 13 rows and page 3 the last 4. The 9 for Pn is ignored, as Pn belongs just to the list
    // printed alone.
    const Case cases[] = {
        {"70 rows with the title block", {67, 3, 0, 0, 0, 0}, 35, false, {Rows("Sn", 0, 35), Rows("Sn", 35, 67, Rows("Cn", 0, 3))}},
        {"36 rows with the title block", {30, 6, 0, 0, 0, 0}, 35, false, {Rows("Sn", 0, 30, Rows("Cn", 0, 5)), {"Cn5"}}},
        {"36 rows without it", {30, 6, 0, 0, 0, 0}, 40, false, {Rows("Sn", 0, 30, Rows("Cn", 0, 6))}},
        {"Sn 67 and Cn 10",
         {67, 10, 0, 0, 0, 0},
         35,
         false,
         {Rows("Sn", 0, 35), Rows("Sn", 35, 67, Rows("Cn", 0, 3)), Rows("Cn", 3, 10)}},
        {"empty groups are skipped", {2, 0, 3, 0, 2, 0}, 4, false, {{"Sn0", "Sn1", "An0", "An1"}, {"An2", "On0", "On1"}}},
        {"a group that ends on a page's last row", {4, 2, 0, 0, 0, 0}, 4, false, {Rows("Sn", 0, 4), Rows("Cn", 0, 2)}},
        {"every group full, On last",
         {67, 63, 17, 39, 24, 0},
         40,
         false,
         {Rows("Sn", 0, 40), Rows("Sn", 40, 67, Rows("Cn", 0, 13)), Rows("Cn", 13, 53),
          Rows("Cn", 53, 63, Rows("An", 0, 17, Rows("Bn", 0, 13))), Rows("Bn", 13, 39, Rows("On", 0, 14)), Rows("On", 14, 24)}},
        {"counts outside 0 and the bound", {70, -5, 20, 0, 0, 9}, 40, false, {Rows("Sn", 0, 40), Rows("Sn", 40, 67, Rows("An", 0, 13)), Rows("An", 13, 17)}},
        {"Pn alone, 77 rows, title block", {0, 0, 0, 0, 0, 77}, 35, true, {Rows("Pn", 0, 35), Rows("Pn", 35, 70), Rows("Pn", 70, 77)}},
        {"Pn alone, 77 rows", {5, 0, 0, 0, 0, 77}, 40, true, {Rows("Pn", 0, 40), Rows("Pn", 40, 77)}},
        {"Pn alone, never past 77", {0, 0, 0, 0, 0, 79}, 40, true, {Rows("Pn", 0, 40), Rows("Pn", 40, 77)}},
        {"Pn, 40 rows without the title block", {0, 0, 0, 0, 0, 40}, 40, true, {Rows("Pn", 0, 40)}},
        {"Pn, 40 rows with it", {0, 0, 0, 0, 0, 40}, 35, true, {Rows("Pn", 0, 35), Rows("Pn", 35, 40)}},
        {"no rows", {0, 0, 0, 0, 0, 0}, 35, false, {}},
    };
    for (const Case& c : cases) {
        for (int p = 1; p <= int(c.pages.size()); ++p)
            EXPECT_EQ(Names(Page(c.anCounts, c.R, p, c.bPnOnly)), c.pages[size_t(p - 1)]) << c.pszWhat << ", page " << p;
        // Page 0, the page after the last and a negative page hold no rows, rather than repeating
        // a valid page.
        for (int p : {0, int(c.pages.size()) + 1, -3})
            EXPECT_TRUE(Page(c.anCounts, c.R, p, c.bPnOnly).empty()) << c.pszWhat << ", page " << p;
    }
}

TEST(CompareListPages, APageIsTheSameInAnyOrderAndAnyNumberOfTimes)
{
    // 67 + 10 + 12 + 24 = 113 rows, which is three pages of 35 and one of 8; the 50 for Pn does
    // not count.
    const int anCounts[GROUP_COUNT] = {67, 10, 0, 12, 24, 50};
    const std::vector<ParameterGroup> groups = GetCompareListGroups(false);
    std::vector<std::vector<std::string>> inOrder;
    int anFirst[GROUP_COUNT] = {};
    for (int p = 1; p <= 4; ++p)
        inOrder.push_back(Names(SelectCompareListPage(groups, anCounts, 35, p, anFirst)));
    EXPECT_EQ(inOrder[1], Rows("Sn", 35, 67, Rows("Cn", 0, 3)));
    EXPECT_EQ(inOrder[2], Rows("Cn", 3, 10, Rows("Bn", 0, 12, Rows("On", 0, 16))));
    EXPECT_EQ(inOrder[3], Rows("On", 16, 24));

    // Preview paging back and forth, a page range, and first rows left by anything at all.
    int anDirty[GROUP_COUNT] = {500, -7, 3, 99, 1, 8};
    // The array keeps whatever the previous call left in it, so a page that relied on its incoming
    // values would differ from the ordered run.
    for (int p : {3, 1, 4, 2, 2, 3, 1, 4, 3})
        EXPECT_EQ(Names(SelectCompareListPage(groups, anCounts, 35, p, anDirty)), inOrder[size_t(p - 1)]) << "page " << p;

    // Groups without rows on the page keep their elements; Pn is no group of this list.
    int anMarked[GROUP_COUNT] = {-1, -1, -1, -1, -1, -1};
    // The -1 marks show which elements a call writes. A group with rows on the page gets the row
    // after its last one there: Sn0 to Sn34 leave 35.
    SelectCompareListPage(groups, anCounts, 35, 1, anMarked);
    EXPECT_EQ(anMarked[GROUP_SN], 35);
    EXPECT_EQ(anMarked[GROUP_CN], -1);
    EXPECT_EQ(anMarked[GROUP_PN], -1);
    // Page 2 is left out on purpose, so page 3 cannot build on it. It holds Cn 3 to 9, Bn 0 to 11
    // and On 0 to 15, hence the 10, 12 and 16 below.
    SelectCompareListPage(groups, anCounts, 35, 3, anMarked);
    EXPECT_EQ(anMarked[GROUP_SN], 35) << "Sn ends on page 2";
    EXPECT_EQ(anMarked[GROUP_CN], 10);
    EXPECT_EQ(anMarked[GROUP_AN], 0) << "no rows, but it starts on this page";
    EXPECT_EQ(anMarked[GROUP_BN], 12);
    EXPECT_EQ(anMarked[GROUP_ON], 16);
}

TEST_F(CompareListRowsTest, KindsTwoAndThreeNameEveryRowFromItsIndex)
{
    // 4600DN: the grid counts at most 28 Sn records, the printed list all it holds.
    g_strSeries = "4600DN";
    const std::vector<ParameterDescriptor> params = GetParameterList(CurrentDriveContext(), GROUP_SN);
    ASSERT_EQ(params.size(), 29u);
    // The 29 parameters have indexes 0 to 28, so "28" is the last that names one and "29" the
    // first that does not.
    const char* indexes[] = {"3", "28", "29", "-2", "1000000", "0"};
    // In a document comparison, columns 2 and 3 hold the values and column 4 the parameter's
    // index. Columns 0 and 1 stay empty here, so the names and codes expected below can only come
    // from the index.
    for (int r = 0; r < 6; ++r) {
        g_strSnDocsCompare[r][2] = "a" + std::to_string(r);
        g_strSnDocsCompare[r][3] = "b" + std::to_string(r);
        g_strSnDocsCompare[r][4] = indexes[r];
    }
    g_strSnDocsCompare[40][0] = "stale name";
    g_strSnDocsCompare[40][1] = "Sn-99";
    g_strSnDocsCompare[40][4] = "12";
    using Texts = std::vector<std::string>;
    // The code is the index plus one: index 3 gives Sn-04.
    EXPECT_EQ(GetCompareListRowTexts(DOC_DOC_VS_DOC, GROUP_SN, 0, params), (Texts{params[3].strName, "Sn-04", "a0", "b0"}));
    EXPECT_EQ(GetCompareListRowTexts(DOC_DOC_VS_DOC, GROUP_SN, 1, params), (Texts{params[28].strName, "Sn-29", "a1", "b1"}));
    // Indexes that name no parameter of the series: empty name and code, the values all the same.
    for (int r : {2, 3, 4})
        EXPECT_EQ(GetCompareListRowTexts(DOC_DOC_VS_DOC, GROUP_SN, r, params),
                  (Texts{"", "", "a" + std::to_string(r), "b" + std::to_string(r)}))
            << indexes[r];
    // A row past the grid's limit: named by its index, whatever the record's own texts hold.
    EXPECT_EQ(GetCompareListRowTexts(DOC_DOC_VS_DOC, GROUP_SN, 40, params), (Texts{params[12].strName, "Sn-13", "", ""}));
    EXPECT_EQ(g_strSnDocsCompare[40][0], "stale name") << "printing writes nothing into the records";

    // Against the defaults, columns 2 to 5 hold the values and column 6 the index. Index 7 gives
    // Bn-08, "x" and "y" are ignored, and the empty value keeps its place so that "3" stays in the
    // last column.
    const char* row[] = {"x", "y", "d", "1", "", "3", "7"};
    for (int s = 0; s < 7; ++s)
        g_strBnDefaultsCompare[5][s] = row[s];
    const std::vector<ParameterDescriptor> bn = GetParameterList(CurrentDriveContext(), GROUP_BN);
    EXPECT_EQ(GetCompareListRowTexts(DOC_DOC_VS_DEFAULTS, GROUP_BN, 5, bn), (Texts{bn[7].strName, "Bn-08", "d", "1", "", "3"}));

    // Pn: the index is the parameter number.
    g_strSeries = "4600VT";
    const std::vector<ParameterDescriptor> pn = GetParameterList(CurrentDriveContext(), GROUP_PN);
    // Record 76 holds index 75, so the expected Pn-75 cannot come from the row number. Unlike the
    // other groups, Pn adds no one to the index.
    g_strPnDefaultsCompare[76][6] = "75";
    g_strPnDefaultsCompare[76][2] = "0";
    EXPECT_EQ(GetCompareListRowTexts(DOC_DOC_VS_DEFAULTS, GROUP_PN, 76, pn)[1], "Pn-75");
}

TEST_F(CompareListRowsTest, KindOnePrintsItsRecordsAsThePagesWroteThem)
{
    const char* row[] = {"加速时间1", "Cn-02", "10.0", "12.5"};
    for (int s = 0; s < 4; ++s)
        g_strCnDriveCompare[3][s] = row[s];
    // The empty parameter list shows that this kind looks nothing up: name and code are taken from
    // the record.
    EXPECT_EQ(GetCompareListRowTexts(DOC_DRIVE_VS_DEFAULTS, GROUP_CN, 3, {}),
              (std::vector<std::string>{"加速时间1", "Cn-02", "10.0", "12.5"}));
    // A parameter document is no comparison and has no row texts.
    EXPECT_TRUE(GetCompareListRowTexts(DOC_PARAMETERS, GROUP_CN, 3, {}).empty());
}

TEST_F(CompareListRowsTest, HeadingsComeFromTheTitleRowOfTheListsFirstGroup)
{
    using Texts = std::vector<std::string>;
    const char* drive[] = {"名称描述", "参数No.", "出厂设定", "站别_07"};
    // The title row lies right behind a group's records: 67 for Sn, 63 for Cn, 79 for Pn.
    for (int s = 0; s < 4; ++s)
        g_strSnDriveCompare[67][s] = drive[s];
    // A different station in Cn's title row, which must not reach a list that begins with Sn.
    g_strCnDriveCompare[63][3] = "站别_99";
    EXPECT_EQ(GetCompareListHeadings(DOC_DRIVE_VS_DEFAULTS, GROUP_SN), (Texts{"名称描述", "参数No.", "出厂设定", "站别_07"}));

    g_strSnDocsCompare[67][2] = "泵站A";
    g_strSnDocsCompare[67][3] = "泵站B";
    // Just cells 2 and 3 were set, so the first two headings are fixed texts for this kind.
    // Against the defaults the third is fixed as well.
    EXPECT_EQ(GetCompareListHeadings(DOC_DOC_VS_DOC, GROUP_SN), (Texts{"名称描述", "参数No.", "泵站A", "泵站B"}));

    // A slot that was not chosen leaves its heading empty.
    g_strPnDefaultsCompare[79][3] = "一号";
    g_strPnDefaultsCompare[79][5] = "三号";
    EXPECT_EQ(GetCompareListHeadings(DOC_DOC_VS_DEFAULTS, GROUP_PN), (Texts{"名称描述", "参数No.", "出厂设定", "一号", "", "三号"}));
    // Sn's title row is empty here, and the texts set for Pn must not appear in its place.
    EXPECT_EQ(GetCompareListHeadings(DOC_DOC_VS_DEFAULTS, GROUP_SN), (Texts{"名称描述", "参数No.", "出厂设定", "", "", ""}));
}

TEST(CompareListKinds, TitlesAndWidthFactors)
{
    // The string table's texts of these ids, not the menu's captions.
    EXPECT_EQ(GetCompareListTitle(DOC_DRIVE_VS_DEFAULTS), "变频器与默认值比较");
    EXPECT_EQ(GetCompareListTitle(DOC_DOC_VS_DOC), "文档与文档比较");
    EXPECT_EQ(GetCompareListTitle(DOC_DOC_VS_DEFAULTS), "文档与默认值比较");
    EXPECT_EQ(GetCompareListTitle(DOC_PARAMETERS), "");
    // The factors belong to the columns after the name, which gains the width they give up. With
    // grid widths of 17 : 5 : 9 : 9 the code keeps 12.5 %, each value shrinks from 22.5 % to 18 %,
    // and the name grows from 42.5 % to 51.5 %.
    EXPECT_EQ(GetCompareListWidthFactors(DOC_DRIVE_VS_DEFAULTS), (std::vector<float>{1.0f, 0.8f, 0.8f}));
    EXPECT_EQ(GetCompareListWidthFactors(DOC_DOC_VS_DOC), (std::vector<float>{1.0f, 0.8f, 0.8f}));
    // Six columns, so five factors. With 19 : 7 : 7 : 9 : 9 : 9 the code shrinks from 11.7 % to
    // 8.75 %, the default stays at 11.7 %, and each document's value goes from 15 % to 10.5 %.
    EXPECT_EQ(GetCompareListWidthFactors(DOC_DOC_VS_DEFAULTS), (std::vector<float>{0.75f, 1.0f, 0.7f, 0.7f, 0.7f}));
    EXPECT_TRUE(GetCompareListWidthFactors(DOC_PARAMETERS).empty());
}
