// Parameter lists printed by the running program: documents read from simulated drives of each
// series and documents made by File New go through the print command, its options, the preview
// and the preview's print button to the printer, whose pages are then read back row by row.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/FrameworkIds.h"
#include "platform/gdi/PreviewWnd.h"
#include "print/PrintTables.h"
#include "tests/transfer/ReadFixture.h"

namespace {

// One printed row: its texts from left to right (empty cells draw nothing).
using PrintedRow = std::vector<std::string>;

// The rows of a page by their codes, in drawing order.
std::vector<std::pair<std::string, PrintedRow>> Rows(const CRecordedPage& page)
{
    static const std::regex code("[SCABO]n-[0-9][0-9]");
    std::vector<std::pair<std::string, PrintedRow>> rows;
    for (const CRecordedItem* pCode : page.Texts()) {
        if (!std::regex_match(pCode->text, code))
            continue;
        std::map<int, std::string> cells;
        for (const CRecordedItem* p : page.Texts())
            if (p->y == pCode->y)
                cells[p->x] = p->text;
        PrintedRow row;
        for (const auto& [x, text] : cells)
            row.push_back(text);
        rows.emplace_back(pCode->text, row);
    }
    return rows;
}

class ParamListJobTest : public ReadFixture {
protected:
    // The print command with the title block or without, every group of the series ticked; the
    // preview's print button and the print dialog's OK. The pages the printer received.
    std::vector<CRecordedPage> PrintList(int bTitle)
    {
        const std::size_t nJobs = m_driver.Printer().Jobs().size();
        m_driver
            .OnDialog(IDD_PRINT_OPTIONS,
                      [&](CDialog& dlg) {
                          if (!bTitle)
                              m_driver.Click(dlg, IDC_PRINT_TITLE_BOX);
                          m_driver.Click(dlg, IDOK);
                      })
            .OnDialog(IDD_PREVIEW_TOOLBAR, [&](CDialog& dlg) { m_driver.Click(dlg, AFX_ID_PREVIEW_PRINT); })
            .AnswerPrint(IDOK);
        Main()->SendMessage(WM_COMMAND, ID_PRINT);
        m_driver.Pump();
        EXPECT_EQ(m_driver.Printer().Jobs().size(), nJobs + 1) << m_driver.Dump();
        EXPECT_TRUE(m_driver.Boxes().empty());
        return m_driver.Printer().Jobs().size() > nJobs ? m_driver.Printer().LastPages() : std::vector<CRecordedPage>();
    }

    // Every page holds the rows of its group page in order, each with the print table's texts and
    // the store's value, and all rows of all groups come once.
    void ExpectListOfTheDocument(const std::vector<CRecordedPage>& pages, int bTitle)
    {
        const int nPerPage = bTitle ? 35 : 40;
        std::size_t nPage = 0;
        for (int g = GROUP_SN; g <= GROUP_ON; ++g) {
            const ParameterGroup nGroup = ParameterGroup(g);
            const std::vector<ParameterDescriptor> table = BuildPrintTable(nGroup);
            for (int nFirst = 0; nFirst < int(table.size()); nFirst += nPerPage, ++nPage) {
                ASSERT_LT(nPage, pages.size()) << GroupKey(nGroup) << " row " << nFirst;
                SCOPED_TRACE("page " + std::to_string(nPage + 1));
                const auto rows = Rows(pages[nPage]);
                const int nRows = std::min(nPerPage, int(table.size()) - nFirst);
                ASSERT_EQ(int(rows.size()), nRows) << pages[nPage].Dump();
                EXPECT_NE(pages[nPage].FindText(GroupKey(nGroup)), nullptr);
                for (int k = 0; k < nRows; ++k) {
                    const ParameterDescriptor& d = table[std::size_t(nFirst + k)];
                    PrintedRow expected;
                    const std::string strValue = g_paramStore.Values(nGroup).GetAt(nFirst + k);
                    for (const std::string& s : {d.strName, d.strCode, d.strRange, d.strDefault, strValue})
                        if (!s.empty())
                            expected.push_back(s);
                    // Every cell whole, however long for its column.
                    EXPECT_EQ(rows[std::size_t(k)].second, expected) << d.strCode;
                }
            }
        }
        EXPECT_EQ(pages.size(), nPage);
    }
};

TEST_F(ParamListJobTest, DocumentsReadFromDrivesOfEachSeriesPrintEveryGroupWithTheirValues)
{
    struct Case {
        const char* pszSeries;
        ESimSeries simSeries;
        const char* pszModel;
        std::size_t nPagesWithTitle, nPagesWithout;
    };
    const Case cases[] = {
        {"4600KR", ESimSeries::KR4600, "QXWKLPZC0010UW", 7, 6},
        {"4600DN", ESimSeries::DN4600, "QXWDLPZE0002UW", 5, 5},
        {"4700HL", ESimSeries::HL4700, "QXWHLPZE0040UW", 7, 6},
    };
    bool bStarted = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSeries);
        if (!bStarted) {
            StartConnected(c.pszSeries, {1});
            bStarted = true;
        }
        g_strSeries = c.pszSeries;
        m_bus.RemoveStation(1);
        m_bus.AddStation(1, c.simSeries, c.pszModel);
        ReadAll();
        ASSERT_NE(View(), nullptr) << m_driver.Dump();
        ASSERT_EQ(g_strSeries, c.pszSeries);
        ASSERT_FALSE(g_strSnValues[0].empty());
        const std::vector<CRecordedPage> withTitle = PrintList(1);
        EXPECT_EQ(withTitle.size(), c.nPagesWithTitle);
        ExpectListOfTheDocument(withTitle, 1);
        const std::vector<CRecordedPage> without = PrintList(0);
        EXPECT_EQ(without.size(), c.nPagesWithout);
        ExpectListOfTheDocument(without, 0);
    }
}

TEST_F(ParamListJobTest, NewDocumentsPrintTheirFactoryDefaultsBesideThePrintedDefaults)
{
    ASSERT_TRUE(Start());
    const std::pair<const char*, const char*> models[] = {
        {"4600KR", "QXWKLPZC0050YR"}, {"4600DN", "QXWDLPZE0005UW"}, {"4700HL", "QXWHLPZE0100UW"}};
    for (const auto& [pszSeries, pszModel] : models) {
        SCOPED_TRACE(pszModel);
        m_driver.OnDialog(IDD_MODEL_SELECT, [&, pszSeries = pszSeries, pszModel = pszModel](CDialog& dlg) {
            auto* pSeries = dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, IDC_SERIES_LIST));
            m_driver.Select(dlg, IDC_SERIES_LIST, pSeries->FindStringExact(-1, pszSeries));
            auto* pModels = dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, IDC_MODEL_LIST));
            m_driver.Select(dlg, IDC_MODEL_LIST, pModels->FindStringExact(-1, pszModel));
            m_driver.Click(dlg, IDOK);
        });
        g_bModified = 0;
        Main()->SendMessage(WM_COMMAND, ID_NEW_DOCUMENT);
        m_driver.Pump();
        ASSERT_NE(View(), nullptr) << m_driver.Dump();
        ASSERT_EQ(g_strModel, pszModel);
        for (int bTitle : {1, 0})
            ExpectListOfTheDocument(PrintList(bTitle), bTitle);
    }
    // The last one, a larger 4700HL model: its Cn page filled the value "80" into Cn-41, while the
    // list prints the default "100" beside it.
    const std::vector<CRecordedPage> pages = PrintList(0);
    ASSERT_GE(pages.size(), 3u);
    int nFound = 0;
    for (const auto& [code, row] : Rows(pages[2]))
        if (code == "Cn-41") {
            ++nFound;
            ASSERT_GE(row.size(), 2u);
            EXPECT_EQ(row[row.size() - 2], "100");
            EXPECT_EQ(row.back(), "80");
        }
    EXPECT_EQ(nFound, 1);
}

TEST_F(ParamListJobTest, ThePreviewShowsA4700HLOnPageAtTheEndOfTheList)
{
    StartConnected("4700HL", {1});
    m_bus.AddStation(1, ESimSeries::HL4700, "QXWHLPZE0300YR");
    ReadAll();
    ASSERT_NE(View(), nullptr);
    std::vector<std::string> shown;
    m_driver
        .OnDialog(IDD_PRINT_OPTIONS, [&](CDialog& dlg) { m_driver.Click(dlg, IDOK); })
        .OnDialog(IDD_PREVIEW_TOOLBAR, [&](CDialog& dlg) {
            auto* pPreview = dynamic_cast<CPreviewWnd*>(&dlg);
            ASSERT_NE(pPreview, nullptr);
            EXPECT_EQ(pPreview->GetLastPage(), 7u);
            for (int i = 0; i < 6; ++i)
                m_driver.Click(dlg, AFX_ID_PREVIEW_NEXT);
            EXPECT_EQ(pPreview->GetCurPage(), 7u);
            ASSERT_NE(pPreview->GetShownPage(), nullptr);
            for (const auto& [code, row] : Rows(*pPreview->GetShownPage()))
                shown.push_back(code);
            EXPECT_NE(pPreview->GetShownPage()->FindText("On"), nullptr);
            EXPECT_NE(pPreview->GetShownPage()->FindText("0.0000 - 6.5535 mH"), nullptr);
            m_driver.Click(dlg, AFX_ID_PREVIEW_CLOSE);
        });
    Main()->SendMessage(WM_COMMAND, ID_PRINT);
    m_driver.Pump();
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(shown.front(), "On-01");
    EXPECT_EQ(shown.back(), "On-24");
}

}  // namespace
