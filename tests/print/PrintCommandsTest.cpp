// Printing as the user gives the commands: a document read from a simulated drive, the print
// options before the preview (Ctrl+M, the menu's command, Ctrl+P in a page), the preview's pages
// and its print button, the page counts of the job, the widths saved by document kind, the
// missing printer, the '/p' start that prints a file without a dialog (its widths, its
// destination, its exit code), and the framework's print setup.
#include <string>
#include <vector>

#include "platform/gdi/PreviewWnd.h"
#include "platform/gdi/PrintDlg.h"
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

// A parameter document of a series and model whose every value is a text of its own ("v" and the
// row's place), written to name in the test's folder; the pages its list prints with the title.
struct SlashPCase {
    const char* pszSeries;
    const char* pszModel;
    const char* pszFile;
    size_t nPages;
};
void PrintTo(const SlashPCase& c, std::ostream* os)
{
    *os << c.pszSeries << ' ' << c.pszModel;
}

std::string ValueText(int nGroup, int i)
{
    return "v" + std::to_string(nGroup) + "." + std::to_string(i + 1);
}

class PrintCommandsSlashPTest : public PrintCommandsTest, public ::testing::WithParamInterface<SlashPCase> {
protected:
    std::string WriteFilledDocument(const SlashPCase& c)
    {
        g_strSeries = c.pszSeries;
        g_strModel = c.pszModel;
        for (int g = GROUP_SN; g <= GROUP_PN; ++g)
            for (int i = 0; i < GroupSize(g); ++i)
                g_paramStore.Values(g)[i] = ValueText(g, i);
        return WriteDocument(c.pszFile);
    }
    // The pages the preview shows of the open document, first to last.
    std::vector<CRecordedPage> PreviewPages()
    {
        std::vector<CRecordedPage> pages;
        Preview([&](CPreviewWnd& preview) {
            for (UINT n = 1; n <= preview.GetLastPage(); ++n) {
                ASSERT_NE(preview.GetShownPage(), nullptr);
                pages.push_back(*preview.GetShownPage());
                if (n < preview.GetLastPage()) {
                    EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_NEXT));
                }
            }
            EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_CLOSE));
        });
        Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        return pages;
    }
};

// Two records of a page hold the same lines and texts, at the same heights and at most nSlack
// apart across: the preview's grids stand in a shown window, those of '/p' in one never shown,
// and a width scaled from other grid widths can truncate one unit otherwise.
void ExpectSamePage(const CRecordedPage& a, const CRecordedPage& b, int nSlack)
{
    ASSERT_EQ(a.items.size(), b.items.size());
    for (size_t i = 0; i < a.items.size(); ++i) {
        const CRecordedItem& x = a.items[i];
        const CRecordedItem& y = b.items[i];
        SCOPED_TRACE("item " + std::to_string(i) + " " + x.text);
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.y, y.y);
        EXPECT_EQ(x.y2, y.y2);
        EXPECT_NEAR(x.x, y.x, nSlack);
        EXPECT_NEAR(x.x2, y.x2, nSlack);
    }
}

// Every page of '/p' is the preview's page: full rows, each with its value in the last column.
TEST_P(PrintCommandsSlashPTest, TheSlashPStartPrintsFullRowsAsThePreviewShowsThem)
{
    const SlashPCase& c = GetParam();
    const std::string path = WriteFilledDocument(c);
    g_paramStore.EmptyValues();
    EXPECT_FALSE(Start({"/p", path}));
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(theApp.GetExitCode(), 0);
    ASSERT_EQ(m_driver.Printer().Jobs().size(), 1u);
    const std::vector<CRecordedPage> printed = m_driver.Printer().LastPages();
    ASSERT_EQ(printed.size(), c.nPages);
    // The widths of the page the list lays out on were saved before the job.
    const int nLead = SeriesFromText(c.pszSeries) == SERIES_4600VT ? GROUP_PN : GROUP_SN;
    for (int col = 0; col < 5; ++col)
        EXPECT_GT(View()->m_nSavedColWidths[nLead][col], 0) << col;

    // Each row of every page: its code, then its value at the same height further right.
    int nRows = 0;
    for (size_t p = 0; p < printed.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        for (const CRecordedItem* pCode : printed[p].Texts()) {
            const std::string& code = pCode->text;
            if (code.size() < 5 || code[2] != '-' || code.find_first_not_of("0123456789", 3) != std::string::npos)
                continue;
            const int nGroup = GroupFromKey(code.substr(0, 2));
            ASSERT_TRUE(IsGroup(nGroup)) << code;
            const int i = std::stoi(code.substr(3)) - GroupFirstNumber(nGroup);
            int nCells = 0;
            bool bValue = false;
            for (const CRecordedItem* pCell : printed[p].Texts()) {
                if (pCell->y != pCode->y)
                    continue;
                ++nCells;
                bValue = bValue || (pCell->text == ValueText(nGroup, i) && pCell->x > pCode->x);
            }
            EXPECT_TRUE(bValue) << code;
            // Name, code and value at least; range and default where the row has them.
            EXPECT_GE(nCells, 3) << code;
            ++nRows;
        }
    }
    EXPECT_GT(nRows, 60);

    // The same document in the preview shows the same pages.
    Stop();
    ASSERT_TRUE(Start());
    ASSERT_NE(theApp.OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_NE(View(), nullptr);
    const std::vector<CRecordedPage> previewed = PreviewPages();
    ASSERT_EQ(previewed.size(), printed.size());
    for (size_t p = 0; p < printed.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        ExpectSamePage(printed[p], previewed[p], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySeries, PrintCommandsSlashPTest,
                         ::testing::Values(SlashPCase{"4600KR", "QXWKLPZC0010UW", "kr.KR2", 7},
                                           SlashPCase{"4600DN", "QXWDLPZE0002UW", "dn.DN2", 5},
                                           SlashPCase{"4700HL", "QXWHLPZE0040UW", "hl.HL3", 7},
                                           SlashPCase{"4600VT", "QXWVLRZE0001UW", "vt.VT2", 3}),
                         [](const ::testing::TestParamInfo<SlashPCase>& info) {
                             return std::string("Series") + info.param.pszSeries;
                         });

// '/p' without any destination says so as the preview does, prints nothing and fails; an output
// that fails names the destination and the reason and fails too; so does a file that is not there.
TEST_F(PrintCommandsTest, TheSlashPStartThatPrintsNothingSaysWhyAndFails)
{
    g_strSeries = "4600KR";
    const std::string path = WriteDocument("none.KR2");
    m_driver.Printer().SetPresent(FALSE);
    m_driver.AnswerBox(IDOK);
    EXPECT_FALSE(Start({"/p", path}));
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "打印前请先安装打印机！");
    EXPECT_TRUE(m_driver.Printer().Jobs().empty());
    EXPECT_EQ(theApp.GetExitCode(), 1);
    // The widths were saved all the same.
    EXPECT_GT(View()->m_nSavedColWidths[GROUP_SN][0], 0);
    Stop();
    EXPECT_EQ(theApp.GetExitCode(), 1);  // what the program ends with

    m_driver.ClearBoxes();
    m_driver.Printer().SetPresent(TRUE);
    m_driver.Printer().SetFailOutput(TRUE, "磁盘已满");
    m_driver.AnswerBox(IDOK);
    EXPECT_FALSE(Start({"/p", path}));
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "打印未能完成。\n\nVirtual Printer\n磁盘已满");
    EXPECT_EQ(theApp.GetExitCode(), 1);
    Stop();

    m_driver.ClearBoxes();
    m_driver.Printer().SetFailOutput(FALSE);
    m_driver.AnswerBox(IDOK);
    EXPECT_FALSE(Start({"/p", m_dir + "/missing.KR2"}));
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(theApp.GetExitCode(), 1);
    EXPECT_TRUE(m_driver.Printer().Jobs().empty());
    Stop();

    // A start that prints again is a good one.
    m_driver.ClearBoxes();
    EXPECT_FALSE(Start({"/p", path}));
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(m_driver.Printer().Jobs().size(), 1u);
    EXPECT_EQ(theApp.GetExitCode(), 0);
}

// The print command with its dialog (the preview's print button) saves the widths first too.
TEST_F(PrintCommandsTest, ThePrintCommandsOfTheFrameworkSaveTheWidthsFirst)
{
    ReadHLDocument();
    CParvituneView* pView = View();
    for (UINT nCommand : {UINT(ID_FILE_PRINT), UINT(ID_FILE_PRINT_DIRECT)}) {
        SCOPED_TRACE(nCommand);
        for (auto& widths : pView->m_nSavedColWidths)
            for (int& w : widths)
                w = 0;
        if (nCommand == ID_FILE_PRINT)
            m_driver.AnswerPrint(IDOK);
        Main()->SendMessage(WM_COMMAND, nCommand);
        for (int c = 0; c < 5; ++c)
            EXPECT_GT(pView->m_nSavedColWidths[GROUP_SN][c], 0) << c;
        ASSERT_FALSE(m_driver.Printer().LastPages().empty());
        // The first page's first row: a value in the last column, not a name across the table.
        const CRecordedPage& page = m_driver.Printer().LastPages()[0];
        const CRecordedItem* pCode = page.FindText("Sn-01");
        ASSERT_NE(pCode, nullptr);
        bool bValue = false;
        for (const CRecordedItem* p : page.Texts())
            bValue = bValue || (p->y == pCode->y && p->x > pCode->x && p->text == g_strSnValues[0]);
        EXPECT_TRUE(bValue);
    }
    EXPECT_EQ(m_driver.Printer().Jobs().size(), 2u);
}

// Command 57606, which no menu reaches: the print setup dialog; its choice is where the next jobs
// go, and the print dialog of a job starts there.
TEST_F(PrintCommandsTest, ThePrintSetupCommandChoosesTheNextJobsDestination)
{
    ReadHLDocument();
    m_driver.Printer().AddPrinter("Second Printer");
    bool bShown = false;
    m_driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        bShown = true;
        EXPECT_EQ(dlg.GetWindowText(), "打印设置");
        auto* pList = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_PRINT_DESTINATION));
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->GetCount(), 3);
        EXPECT_EQ(pList->GetLBText(2), "PDF 文件");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Virtual Printer");
        EXPECT_TRUE(m_driver.Select(dlg, IDC_PRINT_DESTINATION, 1));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(m_driver.PendingSteps(), 0u);

    // The direct print goes there, and the preview's print button opens the dialog there.
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(m_driver.Printer().Jobs().size(), 1u);
    EXPECT_EQ(m_driver.Printer().Jobs()[0].device.strName, "Second Printer");
    EXPECT_EQ(m_driver.Printer().Jobs()[0].pages.size(), 7u);
    Preview([&](CPreviewWnd& preview) { EXPECT_TRUE(m_driver.Click(preview, AFX_ID_PREVIEW_PRINT)); });
    m_driver.OnDialog(AFX_IDD_PRINT, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Second Printer");
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(m_driver.Printer().Jobs().size(), 2u);
    EXPECT_EQ(m_driver.Printer().Jobs()[1].device.strName, "Second Printer");

    // Then the PDF file; Cancel afterwards changes nothing.
    const std::string pdf = m_dir + "/list.pdf";
    m_driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Second Printer");
        EXPECT_TRUE(m_driver.Select(dlg, IDC_PRINT_DESTINATION, 2));
        EXPECT_TRUE(m_driver.Type(dlg, IDC_PRINT_FILE_NAME, pdf));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    m_driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "PDF 文件");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_FILE_NAME), pdf);
        EXPECT_TRUE(m_driver.Select(dlg, IDC_PRINT_DESTINATION, 0));
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(m_driver.Printer().Jobs().size(), 3u);
    EXPECT_TRUE(m_driver.Printer().Jobs()[2].device.bFile);
    EXPECT_EQ(m_driver.Printer().Jobs()[2].device.strPath, pdf);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// Without a document the command works the same: it is the application's.
TEST_F(PrintCommandsTest, ThePrintSetupNeedsNoDocument)
{
    ASSERT_TRUE(Start());
    ASSERT_EQ(Child(), nullptr);
    bool bShown = false;
    m_driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        bShown = true;
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(bShown);
}
}  // namespace
