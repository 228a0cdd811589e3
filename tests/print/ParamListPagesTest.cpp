// Pagination of the printed parameter lists: which group page each page number of a job is, and
// which rows it holds, for every series with and without the title block and for group subsets.
#include <gtest/gtest.h>

#include <string>

#include "print/PageLayout.h"
#include "print/ParamListPages.h"
#include "print/PrintTables.h"
#include "print/PrintedLists.h"
#include "state/DocumentState.h"

namespace {

// Every group the series' list has, with the pages it needs.
ParamListChoice AllGroups(DriveSeries nSeries, int bTitle)
{
    ParamListChoice choice;
    for (int g = GROUP_SN; g <= GROUP_ON; ++g) {
        choice.bPrint[std::size_t(g)] = 1;
        choice.nPages[std::size_t(g)] = PagesForRows(GetPrintRowCount(nSeries, ParameterGroup(g)), bTitle);
    }
    return choice;
}

// Only the named groups, with the pages they need.
ParamListChoice Only(DriveSeries nSeries, int bTitle, std::initializer_list<ParameterGroup> groups)
{
    ParamListChoice choice;
    for (ParameterGroup nGroup : groups) {
        choice.bPrint[std::size_t(nGroup)] = 1;
        choice.nPages[std::size_t(nGroup)] = PagesForRows(GetPrintRowCount(nSeries, nGroup), bTitle);
    }
    return choice;
}

// Pages 1 to nLast as "Sn 0-34, Sn 35-66, ..." with "-" for a page no group covers; a page
// without rows reads "Sn none".
std::string PageMap(DriveSeries nSeries, const ParamListChoice& choice, int bTitle, int nLast)
{
    std::string strMap;
    for (int nPage = 1; nPage <= nLast; ++nPage) {
        const ParamListPage page = FindParamListPage(nSeries, choice, RowsPerPage(bTitle), nPage);
        if (!strMap.empty())
            strMap += ", ";
        if (page.nGroup == GROUP_NONE)
            strMap += "-";
        else if (page.nRows == 0)
            strMap += std::string(GroupKey(page.nGroup)) + " none";
        else
            strMap += std::string(GroupKey(page.nGroup)) + ' ' + std::to_string(page.nFirstRow) + '-' +
                      std::to_string(page.nFirstRow + page.nRows - 1);
    }
    return strMap;
}

} // namespace

TEST(ParamListPages, TheJobGivesEachGroupThePagesItsPrintedRowsNeed)
{
    for (DriveSeries nSeries : {SERIES_4600KR, SERIES_4600DN, SERIES_4700HL})
        for (int bTitle : {1, 0}) {
            CPrintedLists lists;
            lists.m_bPrintTitle = bTitle;
            lists.CountJobPages(DOC_PARAMETERS, SeriesText(nSeries));
            for (int g = GROUP_SN; g <= GROUP_ON; ++g)
                EXPECT_EQ(lists.m_nGroupPages[g], PagesForRows(GetPrintRowCount(nSeries, ParameterGroup(g)), bTitle))
                    << SeriesText(nSeries) << ' ' << GroupKey(g) << " title " << bTitle;
        }
}

TEST(ParamListPages, EveryGroupChosenRunsThroughTheSeriesGroupsInOrder)
{
    struct Case {
        DriveSeries nSeries;
        int bTitle;
        const char* pszMap;  // pages 1 to 8
    };
    const Case cases[] = {
        {SERIES_4600KR, 1, "Sn 0-34, Sn 35-66, Cn 0-34, Cn 35-60, An 0-16, Bn 0-34, Bn 35-38, -"},
        {SERIES_4600KR, 0, "Sn 0-39, Sn 40-66, Cn 0-39, Cn 40-60, An 0-16, Bn 0-38, -, -"},
        {SERIES_4600DN, 1, "Sn 0-28, Cn 0-34, Cn 35-41, An 0-8, Bn 0-16, -, -, -"},
        {SERIES_4600DN, 0, "Sn 0-28, Cn 0-39, Cn 40-41, An 0-8, Bn 0-16, -, -, -"},
        {SERIES_4700HL, 1, "Sn 0-34, Sn 35-37, Cn 0-34, Cn 35-62, An 0-8, Bn 0-25, On 0-23, -"},
        {SERIES_4700HL, 0, "Sn 0-37, Cn 0-39, Cn 40-62, An 0-8, Bn 0-25, On 0-23, -, -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageMap(c.nSeries, AllGroups(c.nSeries, c.bTitle), c.bTitle, 8), c.pszMap)
            << SeriesText(c.nSeries) << " title " << c.bTitle;
}

TEST(ParamListPages, OnlyChosenGroupsTakePageNumbers)
{
    struct Case {
        DriveSeries nSeries;
        int bTitle;
        ParamListChoice choice;
        const char* pszMap;  // pages 1 to 4
    };
    const Case cases[] = {
        {SERIES_4700HL, 1, Only(SERIES_4700HL, 1, {GROUP_CN}), "Cn 0-34, Cn 35-62, -, -"},
        {SERIES_4700HL, 0, Only(SERIES_4700HL, 0, {GROUP_CN}), "Cn 0-39, Cn 40-62, -, -"},
        {SERIES_4600KR, 1, Only(SERIES_4600KR, 1, {GROUP_AN, GROUP_BN}), "An 0-16, Bn 0-34, Bn 35-38, -"},
        {SERIES_4600DN, 0, Only(SERIES_4600DN, 0, {GROUP_SN, GROUP_BN}), "Sn 0-28, Bn 0-16, -, -"},
        {SERIES_4700HL, 0, Only(SERIES_4700HL, 0, {GROUP_ON}), "On 0-23, -, -, -"},
        // 4600KR and 4600DN lists have no On group, whatever its flag and count say.
        {SERIES_4600KR, 0, {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 3}}, "-, -, -, -"},
        {SERIES_4600KR, 1, {}, "-, -, -, -"},
        // A group not chosen takes no number even with a count; a chosen one with 0 or less neither.
        {SERIES_4600DN, 1, {{0, 1, 1, 0, 0}, {1, 0, 1, 0, 0}}, "An 0-8, -, -, -"},
        {SERIES_4600DN, 1, {{1, 1, 0, 0, 0}, {-2, 1, 0, 0, 0}}, "Cn 0-34, -, -, -"},
        // More pages than rows: the group's further pages hold none.
        {SERIES_4600DN, 1, {{1, 0, 1, 0, 0}, {1, 0, 2, 0, 0}}, "Sn 0-28, An 0-8, An none, -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageMap(c.nSeries, c.choice, c.bTitle, 4), c.pszMap) << c.pszMap;
}

TEST(ParamListPages, PageNumbersBelowOneOrOfAnotherSeriesFindNoGroup)
{
    const ParamListChoice all = AllGroups(SERIES_4600KR, 1);
    for (int nPage : {0, -1, -2147483647 - 1, 2147483647})
        EXPECT_EQ(FindParamListPage(SERIES_4600KR, all, 35, nPage).nGroup, GROUP_NONE) << nPage;
    EXPECT_EQ(FindParamListPage(SERIES_4600VT, all, 35, 1).nGroup, GROUP_NONE);
    EXPECT_EQ(FindParamListPage(SERIES_NONE, all, 35, 1).nGroup, GROUP_NONE);
    // Huge counts from a view do not overflow the page numbers.
    const ParamListChoice huge = {{1, 1, 1, 1, 1}, {2147483647, 2147483647, 1, 1, 1}};
    const ParamListPage last = FindParamListPage(SERIES_4700HL, huge, 35, 2147483647);
    EXPECT_EQ(last.nGroup, GROUP_SN);
    EXPECT_EQ(last.nRows, 0);
}
