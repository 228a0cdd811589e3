// Printing as the user gives the commands: a document read from a simulated drive, the print
// options before the preview (Ctrl+M, the menu's command, Ctrl+P in a page), the preview's pages
// and its print button, the page counts of the job, the widths saved by document kind, the
// missing printer, and the '/p' start that prints a file without a dialog.
#include <string>
#include <vector>

#include "platform/gdi/PreviewWnd.h"
#include "print/PrintOptionsDlg.h"
#include "tests/transfer/ReadFixture.h"

namespace {
class PrintCommandsTest : public ReadFixture {
protected:
    void SetUp() override
    {
        ReadFixture::SetUp();
        m_driver.Printer().SetPageSize(210, 297);
        m_driver.Printer().SetTmHeight(33);
    }

    // A 4700HL document read from the drive at station 1, every group.
    void ReadHLDocument()
    {
        StartConnected("4700HL", {1});
        m_bus.AddStation(1, ESimSeries::HL4700, "QXWHLPZE0040UW");
        ReadAll();
        ASSERT_NE(View(), nullptr) << m_driver.Dump();
        ASSERT_EQ(g_nDocKind, DOC_PARAMETERS);
    }
    // The pages the preview showed, in the order shown, while actions ran in it; then closed.
    void Preview(std::function<void(CPreviewWnd&)> actions)
    {
        m_driver.OnDialog(IDD_PREVIEW_TOOLBAR, [actions](CDialog& dlg) {
            auto* pPreview = dynamic_cast<CPreviewWnd*>(&dlg);
            ASSERT_NE(pPreview, nullptr);
            actions(*pPreview);
        });
    }
    // The options dialog answered: OK with the boxes clicked first, or Cancel.
    void Options(std::vector<UINT> clicks, int nResult = IDOK)
    {
        m_driver.OnDialog(IDD_PRINT_OPTIONS, [this, clicks, nResult](CDialog& dlg) {
            for (UINT nID : clicks)
                EXPECT_TRUE(m_driver.Click(dlg, nID));
            EXPECT_TRUE(m_driver.Click(dlg, nResult));
        });
    }
    static std::string PageNumber(const CRecordedPage& page)
    {
        // The text right of "页码:" in the title block.
        const CRecordedItem* pLabel = page.FindText("页码:");
        if (!pLabel)
            return "";
        for (const CRecordedItem* p : page.Texts())
            if (p->y == pLabel->y && p->x == 1665)
                return p->text;
        return "?";
    }
};

TEST_F(PrintCommandsTest, CtrlMShowsTheOptionsThenThePreviewWhosePrintButtonPrintsEveryPage)
{
    ReadHLDocument();
    g_strPrintTitle[0] = "一号机参数";
    const std::string strTitle = View()->GetDocument()->GetTitle();
    std::vector<std::string> shown;
    Options({});
    Preview([&](CPreviewWnd& preview) {
        EXPECT_EQ(preview.GetLastPage(), 7u);
        for (int i = 0; i < 2; ++i) {
            const CRecordedPage* pPage = preview.GetShownPage();
            ASSERT_NE(pPage, nullptr);
            shown.push_back(PageNumber(*pPage));
            ASSERT_NE(pPage->FindText("      参数"), nullptr);
            ASSERT_NE(pPage->FindText("一号机参数"), nullptr);
            EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_NEXT));
        }
        m_driver.AnswerPrint(IDOK);
        EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_PRINT));
    });
    // The accelerator works wherever the focus is in the program, here in the Sn page's names.
    ClickCell(*Page(0), 1, 0);
    ASSERT_FALSE(Page(0)->m_grid.IsEditing());
    m_driver.PressKey('M', MK_CONTROL);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2"}));
    const std::vector<CRecordedPage>& pages = m_driver.Printer().LastPages();
    ASSERT_EQ(pages.size(), 7u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(PageNumber(pages[i]), std::to_string(i + 1));
        const CRecordedItem* pDocTitle = pages[i].FindText(strTitle);
        ASSERT_NE(pDocTitle, nullptr) << strTitle;
        EXPECT_EQ(pDocTitle->x, 2058);
        EXPECT_EQ(pDocTitle->y, -42);
    }
    // The widths of the five pages' grids were saved, five columns each; Pn has no window.
    CParvituneView* pView = View();
    for (int g = GROUP_SN; g <= GROUP_ON; ++g) {
        for (int c = 0; c < 5; ++c)
            EXPECT_GT(pView->m_nSavedColWidths[g][c], 0) << g << " " << c;
        EXPECT_EQ(pView->m_nSavedColWidths[g][5], 0);
    }
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(pView->m_nSavedColWidths[GROUP_PN][c], 0);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

TEST_F(PrintCommandsTest, TheOptionsDecideTheGroupsAndTitleAndCancelChangesNothing)
{
    ReadHLDocument();
    // Only Cn, without the title block: 2 pages, no page number.
    Options({IDC_GROUP_SN, IDC_GROUP_AN, IDC_GROUP_BN, IDC_GROUP_ON, IDC_PRINT_TITLE_BOX});
    Preview([&](CPreviewWnd& preview) {
        EXPECT_EQ(preview.GetLastPage(), 2u);
        ASSERT_NE(preview.GetShownPage(), nullptr);
        EXPECT_EQ(preview.GetShownPage()->FindText("页码:"), nullptr);
        EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_CLOSE));
    });
    Main()->SendMessage(WM_COMMAND, ID_PRINT);
    CParvituneView* pView = View();
    EXPECT_EQ(std::vector<int>({pView->m_bPrintSn, pView->m_bPrintCn, pView->m_bPrintAn, pView->m_bPrintBn,
                                pView->m_bPrintOn, pView->m_bPrintPn, pView->m_bPrintTitle}),
              std::vector<int>({0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(pView->m_nGroupPages[GROUP_CN], 2);

    // Cancel: the flags stay and no preview opens (an unscripted one would fail the test).
    Options({IDC_GROUP_CN}, IDCANCEL);
    Main()->SendMessage(WM_COMMAND, ID_PRINT);
    EXPECT_EQ(pView->m_bPrintCn, 1);
    EXPECT_EQ(pView->m_bPrintTitle, 0);

    // The preview command itself takes the last choices without asking.
    Preview([&](CPreviewWnd& preview) {
        EXPECT_EQ(preview.GetLastPage(), 2u);
        EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_CLOSE));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
}

TEST_F(PrintCommandsTest, CtrlPInAPageRunsTheOptions)
{
    ReadHLDocument();
    CParameterPage* pPage = Page(1);
    ClickTab(1);
    ClickCell(*pPage, 3, 0);
    bool bOptions = false;
    m_driver.OnDialog(IDD_PRINT_OPTIONS, [&](CDialog& dlg) {
        bOptions = true;
        m_driver.Click(dlg, IDCANCEL);
    });
    m_driver.PressKey('P', MK_CONTROL);
    EXPECT_TRUE(bOptions);
}

TEST_F(PrintCommandsTest, WithoutAPrinterThePreviewSaysSoAndShowsNothing)
{
    ReadHLDocument();
    m_driver.Printer().SetPresent(FALSE);
    Options({});
    m_driver.AnswerBox(IDOK);
    Main()->SendMessage(WM_COMMAND, ID_PRINT);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "打印前请先安装打印机！");
    EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_OK));
    EXPECT_EQ(m_driver.Boxes()[0].icon, 0u);
    EXPECT_TRUE(m_driver.Printer().Jobs().empty());
    // The widths were saved all the same.
    EXPECT_GT(View()->m_nSavedColWidths[GROUP_SN][0], 0);
}

// A compare document: the widths of its kind, the rows over the pages, and no rows at all: one
// page with the frame alone.
TEST_F(PrintCommandsTest, ACompareDocumentSavesItsKindsWidthsAndCountsItsRows)
{
    ASSERT_TRUE(Start());
    g_strSeries = "4600KR";
    g_nDocKind = DOC_DOC_VS_DEFAULTS;
    for (int i = 0; i < 36; ++i)
        g_strCnDefaultsCompare[i][6] = std::to_string(i);
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    g_strActivity = ACTIVITY_COMPARE_DEFAULTS;
    Preview([&](CPreviewWnd& preview) {
        EXPECT_EQ(preview.GetLastPage(), 2u);
        ASSERT_NE(preview.GetShownPage(), nullptr);
        EXPECT_NE(preview.GetShownPage()->FindText("文档与默认值比较"), nullptr);
        EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_CLOSE));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CParvituneView* pView = View();
    EXPECT_EQ(pView->m_nCompareRows[GROUP_CN], 36);
    EXPECT_EQ(pView->m_nComparePages[2], 2);
    for (int g = GROUP_SN; g <= GROUP_BN; ++g)
        for (int c = 0; c < 6; ++c)
            EXPECT_GT(pView->m_nSavedColWidths[g][c], 0) << g << " " << c;

    // No rows: page 1 alone, the frame and the title block.
    g_paramStore.EmptyAll();
    Preview([&](CPreviewWnd& preview) {
        EXPECT_EQ(preview.GetLastPage(), 1u);
        ASSERT_NE(preview.GetShownPage(), nullptr);
        EXPECT_EQ(PageNumber(*preview.GetShownPage()), "1");
        EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_CLOSE));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(pView->m_nComparePages[2], 0);
}

// The preview saves the widths of 4 columns for a drive or document comparison, 6 for one with
// the defaults, of every page that has a window.
TEST_F(PrintCommandsTest, ThePreviewSavesTheColumnsOfTheDocumentsKind)
{
    ASSERT_TRUE(Start());
    const struct {
        int nKind;
        int nColumns;
    } cases[] = {{DOC_DRIVE_VS_DEFAULTS, 4}, {DOC_DOC_VS_DOC, 4}, {DOC_DOC_VS_DEFAULTS, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKind);
        g_strSeries = "4700HL";
        g_nDocKind = c.nKind;
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        g_strActivity = ACTIVITY_COMPARE_DOCS;
        Preview([&](CPreviewWnd& preview) { m_driver.Click(preview, AFX_ID_PREVIEW_CLOSE); });
        Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        CParvituneView* pView = View();
        for (int g = GROUP_SN; g <= GROUP_ON; ++g) {
            for (int col = 0; col < 6; ++col) {
                if (col < c.nColumns)
                    EXPECT_GT(pView->m_nSavedColWidths[g][col], 0) << g << " " << col;
                else
                    EXPECT_EQ(pView->m_nSavedColWidths[g][col], 0) << g << " " << col;
            }
        }
        g_bModified = 0;
        Child()->SendMessage(WM_CLOSE);
        ASSERT_EQ(Child(), nullptr);
    }
}

TEST_F(PrintCommandsTest, TheFlagTheOptionsHaveNoBoxForIsKept)
{
    ReadHLDocument();
    View()->m_bPrintPn = 0;
    Options({});
    Preview([&](CPreviewWnd& preview) { m_driver.Click(preview, AFX_ID_PREVIEW_CLOSE); });
    Main()->SendMessage(WM_COMMAND, ID_PRINT);
    EXPECT_EQ(View()->m_bPrintPn, 0);
    EXPECT_EQ(View()->m_bPrintSn, 1);
}

TEST_F(PrintCommandsTest, TheSlashPStartPrintsTheFileWithoutADialog)
{
    g_strSeries = "4600VT";
    const std::string path = WriteDocument("print.VT2");
    EXPECT_FALSE(Start({"/p", path}));
    const std::vector<CRecordedPage>& pages = m_driver.Printer().LastPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[2].FindText("      参数"), nullptr);
    EXPECT_EQ(PageNumber(pages[2]), "3");
    EXPECT_TRUE(m_driver.Boxes().empty());
}
}  // namespace
