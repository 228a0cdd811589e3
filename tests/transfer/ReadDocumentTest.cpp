// The document a read makes, in the running program: its pages show what the drive holds, and
// saved and opened again it shows the same pages. The read command closes the old document window
// first; a modified one is offered Yes and No only and goes either way.
#include "ReadFixture.h"

#include "app/ParvituneView.h"
#include "state/ParamFile.h"

namespace {
class ReadDocumentTest : public ReadFixture {
protected:
    CParvituneView* View()
    {
        CMDIChildWnd* pChild = Main()->MDIGetActive();
        return pChild ? dynamic_cast<CParvituneView*>(pChild->GetActiveView()) : nullptr;
    }
    // Every text of every page the view shows, page by page, row by row.
    std::vector<std::vector<std::string>> PageTexts()
    {
        std::vector<std::vector<std::string>> texts;
        CParvituneView* pView = View();
        if (!pView)
            return texts;
        for (int nTab = 0; nTab < pView->m_tabPages.GetItemCount(); ++nTab) {
            auto* pPage = dynamic_cast<CParameterPage*>(pView->m_tabPages.GetPage(nTab));
            std::vector<std::string> page;
            for (int r = 0; pPage && r < pPage->m_grid.GetRowCount(); ++r)
                for (int c = 0; c < pPage->m_grid.GetColumnCount(); ++c)
                    page.push_back(pPage->m_grid.GetItemText(r, c));
            texts.push_back(page);
        }
        return texts;
    }
};

TEST_F(ReadDocumentTest, TheReadDocumentShowsTheDriveAndSavedOpensIntoTheSamePages)
{
    const struct {
        const char* pszSeries;
        ESimSeries sim;
        const char* pszModel;
        std::vector<int> rows;
    } cases[] = {
        {"4600KR", ESimSeries::KR4600, "QXWKLPZC0050YR", {67, 61, 17, 39}},
        {"4700HL", ESimSeries::HL4700, "QXWHLPZE0025UW", {38, 63, 9, 26, 24}},
        {"4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", {28, 42, 9, 12}},
        {"4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", {79}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSeries);
        if (!AfxGetMainWnd())
            StartConnected(c.pszSeries, {1});
        g_strSeries = c.pszSeries;
        CSimDrive& drive = m_bus.AddStation(1, c.sim, c.pszModel);
        const bool bVT = c.sim == ESimSeries::VT4600;
        drive.SetParameter(bVT ? "Pn" : "Cn", bVT ? 2 : 1, 555);
        ReadAll("01");
        ASSERT_EQ(g_strActivity, "变频器读出数据");
        CParvituneView* pView = View();
        ASSERT_NE(pView, nullptr);
        ASSERT_EQ(pView->m_tabPages.GetItemCount(), int(c.rows.size()));
        for (int nTab = 0; nTab < int(c.rows.size()); ++nTab) {
            auto* pPage = dynamic_cast<CParameterPage*>(pView->m_tabPages.GetPage(nTab));
            ASSERT_NE(pPage, nullptr);
            EXPECT_EQ(pPage->m_grid.GetRowCount(), c.rows[size_t(nTab)] + 1);
            // The value column shows the store, the store what the drive holds.
            for (int r = 1; r < pPage->m_grid.GetRowCount(); ++r)
                EXPECT_EQ(pPage->m_grid.GetItemText(r, 4), g_paramStore.Values(pPage->GetGroup()).GetAt(r - 1)) << r;
        }
        EXPECT_EQ(g_paramStore.Values(bVT ? GROUP_PN : GROUP_CN).GetAt(bVT ? 2 : 0), "55.5");
        const std::vector<std::vector<std::string>> read = PageTexts();

        // Save: a file of the series, then opened again in place of the read document.
        const std::string strPath = m_dir + "/read." + CParamFile::GetExtension(c.pszSeries, DOC_PARAMETERS);
        m_driver.AnswerFile(strPath);
        Main()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        EXPECT_EQ(g_strDocPath, strPath);
        EXPECT_EQ(g_bModified, 0);
        Main()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        ASSERT_EQ(View(), nullptr);
        EXPECT_EQ(g_strSnValues[0], "");
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(strPath.c_str()), nullptr);
        EXPECT_EQ(g_strModel, c.sim == ESimSeries::DN4600 ? "" : c.pszModel);
        EXPECT_EQ(PageTexts(), read);
        Main()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    }
}

TEST_F(ReadDocumentTest, TheOldDocumentGoesFirstWithAYesNoPromptWhenModified)
{
    StartConnected("4600KR", {1});
    m_bus.AddStation(1, ESimSeries::KR4600, "QXWKLPZC0005UW");
    ReadAll("01");
    ASSERT_NE(View(), nullptr);
    g_bModified = 1;
    m_driver.AnswerBox(IDNO);
    Read([&](CDialog& dlg) {
        EXPECT_EQ(View(), nullptr);
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "文档未保存，是否保存？");
    EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_YESNO));
    EXPECT_EQ(g_bModified, 0);
    EXPECT_EQ(g_bForcedClose, 0);
    EXPECT_EQ(g_strActivity, "读参数...");
    // The store went with the document.
    EXPECT_EQ(g_strSnValues[0], "");
}
}  // namespace
