/*
 * Runs whole print jobs, previews and the print dialogs against a virtual printer, with a scripted
 * driver in place of the user. FilePrint and DoPrintPreview call the view's steps in order:
 * prepare, begin, one OnPrint for each page, end. Dialogs and the preview are modal, so a test
 * queues its answers and callbacks before the call, and they run inside it. Afterwards the test
 * compares the steps the view noted, the message boxes shown, and the jobs and pages the printer
 * kept. The chosen destination outlives a single job, which the dialog and setup tests rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComboBox.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/View.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/PrintJob.h"
#include "platform/sys/Gbk.h"
#include "platform/test/TestDriver.h"
#include "res/Resource.h"

namespace {
// A view that notes its print steps and draws its page number.
class CStepView : public CView {
public:
    explicit CStepView(UINT nMaxPage) : m_nMaxPage(nMaxPage) {}

    // Notes the step before DoPreparePrinting puts up the dialog, so a cancelled job still shows
    // "prepare" and nothing after it.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        m_steps.push_back(pInfo->m_bPreview ? "prepare preview" : "prepare");
        return DoPreparePrinting(this, pInfo);
    }
    // The job's length is set only here, after the dialog has closed. So the dialog cannot check a
    // range against the last page; the job has to cut the range afterwards.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_steps.push_back("begin " + std::to_string(pDC->GetDeviceCaps(HORZSIZE)));
        pInfo->SetMaxPage(m_nMaxPage);
    }
    // Draws one text with the page number and one line. The number tells the tests which page was
    // printed, and the single line lets them check that shapes arrive too.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_steps.push_back("page " + std::to_string(pInfo->m_nCurPage));
        pDC->SetMapMode(MM_LOMETRIC);
        pDC->TextOut(42, -42, "页码:" + std::to_string(pInfo->m_nCurPage));
        pDC->MoveTo(42, -77);
        pDC->LineTo(2058, -77);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_steps.push_back("end"); }

    UINT m_nMaxPage;
    std::vector<std::string> m_steps;
};

using Steps = std::vector<std::string>;

// Flattens the texts of all pages in page order; with CStepView that is one entry for each printed
// page.
std::vector<std::string> PrintedTexts(const std::vector<CRecordedPage>& pages)
{
    std::vector<std::string> texts;
    for (const CRecordedPage& page : pages)
        for (const CRecordedItem* pItem : page.Texts())
            texts.push_back(pItem->text);
    return texts;
}

// Works only while a preview is open, so it is called from the queued callbacks. It uses EXPECT_NE
// because the ASSERT macros of gtest need a function that returns void.
CWnd& Preview()
{
    CPreviewWnd* pPreview = CPreviewWnd::Current();
    EXPECT_NE(pPreview, nullptr);
    return *pPreview;
}
}  // namespace

TEST(PrintJob, RunsTheStepsInOrderOverTheChosenPages)
{
    struct Case {
        const char* what;
        UINT nMaxPage;
        UINT nFrom, nTo;  // 0: all pages
        Steps steps;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {"all", 3, 0, 0, {"prepare", "begin 200", "page 1", "page 2", "page 3", "end"}, {"页码:1", "页码:2", "页码:3"}},
        {"a range", 7, 2, 3, {"prepare", "begin 200", "page 2", "page 3", "end"}, {"页码:2", "页码:3"}},
        {"a range past the last page", 2, 2, 5, {"prepare", "begin 200", "page 2", "end"}, {"页码:2"}},
        // An empty job prints its first page alone, never a page 0.
        {"no pages", 0, 0, 0, {"prepare", "begin 200", "page 1", "end"}, {"页码:1"}},
        {"a range of an empty job", 0, 2, 3, {"prepare", "begin 200", "end"}, {}},
        // A view that never sets the job's length prints one page, not 65535.
        {"a length never set", CPrintInfo::UNKNOWN_LAST_PAGE, 0, 0, {"prepare", "begin 200", "page 1", "end"}, {"页码:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestDriver driver;
        CStepView view(c.nMaxPage);
        driver.AnswerPrint(IDOK, c.nFrom, c.nTo);
        // The result tells whether anything was printed. Pages 2 to 3 of an empty job leave
        // nothing: the call fails and the printer keeps no job, yet begin and end still run as a
        // pair, so a view can free in OnEndPrinting what it made in OnBeginPrinting.
        EXPECT_EQ(FilePrint(&view), !c.printed.empty());
        EXPECT_EQ(view.m_steps, c.steps);
        EXPECT_EQ(PrintedTexts(driver.Printer().LastPages()), c.printed);
        EXPECT_EQ(driver.Printer().Jobs().size(), c.printed.empty() ? 0u : 1u);
        if (!c.printed.empty()) {
            EXPECT_EQ(driver.Printer().LastPages()[0].Lines().size(), 1u);
        }
    }
}

// The frame's top edge as the printed lists compute it, from the device's sizes and metrics.
class CFrameView : public CStepView {
public:
    CFrameView() : CStepView(1) {}
    void OnPrint(CDC* pDC, CPrintInfo*) override
    {
        pDC->SetMapMode(MM_LOMETRIC);
        // HORZSIZE and VERTSIZE are in millimetres and MM_LOMETRIC counts tenths, hence the factor
        // of 10.
        const int W = pDC->GetDeviceCaps(HORZSIZE) * 10, H = pDC->GetDeviceCaps(VERTSIZE) * 10;
        CFont title;
        title.CreateFont(-33, 17, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
        CFont* pOld = pDC->SelectObject(&title);
        TEXTMETRIC tm;
        // Metrics belong to the selected font, so the title font must be selected before this
        // call.
        pDC->GetTextMetrics(&tm);
        // Each division truncates by itself, so the terms must not be merged. For a sheet of 297
        // mm, H is 2970: 42 for H / 70, 2891 / 1000 = 2, and the text height of 33, giving -77.
        // For 287 mm it is 41 + 2 + 37, giving -80.
        const int yTop = -(H / 70) - (H - H / 70 - H / 80) / 1000 - int(tm.tmHeight);
        pDC->MoveTo(W / 50, yTop);
        pDC->LineTo(W - W / 50, yTop);
        pDC->SelectObject(pOld);
    }
};

TEST(PrintJob, TheVirtualPrinterGivesTheWorkedPages)
{
    struct Case {
        int nHorzMM, nVertMM;
        LONG nTmHeight;
        int L, R, yTop;
    };
    const Case cases[] = {
        {210, 297, 33, 42, 2058, -77},  // the whole sheet, a title font of 33
        {200, 287, 0, 40, 1960, -80},   // the printable area and the model's 37
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTmHeight);
        CTestDriver driver;
        // Page size and text height must be set before the job starts, since the view reads them
        // through the DC while it draws. A text height of 0 leaves the font model's own 37.
        driver.Printer().SetPageSize(c.nHorzMM, c.nVertMM);
        driver.Printer().SetTmHeight(c.nTmHeight);
        CFrameView view;
        ASSERT_TRUE(FilePrint(&view, TRUE));
        ASSERT_EQ(driver.Printer().LastPages().size(), 1u);
        const CRecordedItem& line = driver.Printer().LastPages()[0].items.at(0);
        // The side margins are a fiftieth of the width: 2100 / 50 = 42 on the left and 2100 - 42 =
        // 2058 on the right; for 2000 they are 40 and 1960.
        EXPECT_EQ(line.x, c.L);
        EXPECT_EQ(line.x2, c.R);
        EXPECT_EQ(line.y, c.yTop);
        EXPECT_EQ(driver.Printer().Jobs().back().device.nHorzSizeMM, c.nHorzMM);
    }
}

TEST(PrintJob, CancelNoPrinterDirectAndAFailedOutput)
{
    {
        CTestDriver driver;
        CStepView view(3);
        // Cancelling ends the job inside OnPreparePrinting. OnBeginPrinting was never called, so
        // OnEndPrinting is not called either.
        driver.AnswerPrint(IDCANCEL);
        EXPECT_FALSE(FilePrint(&view));
        EXPECT_EQ(view.m_steps, Steps({"prepare"}));
        EXPECT_TRUE(driver.Printer().Jobs().empty());
    }
    {
        // No destination: no dialog, nothing opened, nothing said (the caller has its message).
        CTestDriver driver;
        driver.Printer().SetPresent(FALSE);
        CStepView view(3);
        EXPECT_FALSE(FilePrint(&view));
        EXPECT_EQ(view.m_steps, Steps({"prepare"}));
        EXPECT_TRUE(driver.Boxes().empty());
    }
    {
        CTestDriver driver;
        CStepView view(2);
        EXPECT_TRUE(FilePrint(&view, TRUE));  // direct: no dialog
        EXPECT_EQ(driver.Printer().LastPages().size(), 2u);
    }
    {
        // The message names the destination and the system's reason, after the text of its own.
        CTestDriver driver;
        driver.Printer().SetFailOutput(TRUE, "设备未就绪");
        CStepView view(1);
        // Two answers in the order they are needed: the print dialog first, then the box that
        // reports the failed output.
        driver.AnswerPrint(IDOK).AnswerBox(IDOK);
        EXPECT_FALSE(FilePrint(&view));
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, "打印未能完成。\n\nVirtual Printer\n设备未就绪");
        EXPECT_EQ(driver.Boxes()[0].icon, UINT(MB_ICONERROR));
    }
    {
        // Without a reason from the system: the destination alone; a file by its path.
        CTestDriver driver;
        driver.Printer().SetFailOutput(TRUE);
        // The device holds its path in UTF-8, while the message further down shows the same path
        // in GBK like the rest of the interface text.
        const PrinterDevice file = GetFileDevice(GbkToUtf8("/tmp/列表/list.pdf"));
        SetChosenPrinter(&file);
        CStepView view(1);
        driver.AnswerBox(IDOK);
        // The counter is compared with its value before the job, so jobs of earlier tests do not
        // matter. A failed output leaves it as it was; the same job adds one once the output
        // works.
        const UINT nPrinted = GetPrintedJobCount();
        EXPECT_FALSE(FilePrint(&view, TRUE));
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, "打印未能完成。\n\n/tmp/列表/list.pdf");
        EXPECT_EQ(GetPrintedJobCount(), nPrinted);
        driver.Printer().SetFailOutput(FALSE);
        EXPECT_TRUE(FilePrint(&view, TRUE));
        EXPECT_EQ(GetPrintedJobCount(), nPrinted + 1);
    }
}

TEST(PrintJob, TheDialogRefusesABadRangeAndKeepsTheUserThere)
{
    // One case for each way to be wrong: first page after the last, page 0, an empty field, a
    // number above 65535, and a digit followed by a letter. A range beyond the view's three pages
    // is not among them, as the length is still unknown here.
    const char* bad[][2] = {{"3", "2"}, {"0", "2"}, {"", "2"}, {"1", "70000"}, {"1x", "2"}};
    for (const auto& range : bad) {
        SCOPED_TRACE(std::string(range[0]) + "-" + range[1]);
        CTestDriver driver;
        CStepView view(3);
        driver.OnDialog(AFX_IDD_PRINT, [&](CDialog& dlg) {
                  EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Virtual Printer");
                  // The range fields stay disabled until the range button is clicked, so the click
                  // must come before the texts are set.
                  EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINT_FROM)->IsWindowEnabled());
                  driver.Click(dlg, IDC_PRINT_RANGE);
                  EXPECT_TRUE(dlg.GetDlgItem(IDC_PRINT_FROM)->IsWindowEnabled());
                  dlg.SetDlgItemText(IDC_PRINT_FROM, range[0]);
                  dlg.SetDlgItemText(IDC_PRINT_TO, range[1]);
                  driver.Click(dlg, IDOK);
              })
            .AnswerBox(IDOK)
            .Then([&] {
                ASSERT_NE(CTestDriver::ModalDialog(), nullptr);
                driver.Click(*CTestDriver::ModalDialog(), IDCANCEL);
            });
        EXPECT_FALSE(FilePrint(&view));
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, "请输入有效的页码范围。");
        EXPECT_TRUE(driver.Printer().Jobs().empty());
    }
}

TEST(PrintPreview, ShowsOnePageAtATimeWithinTheJob)
{
    CTestDriver driver;
    CStepView view(3);
    // The callback runs inside DoPrintPreview and must end by closing the preview, or the call
    // would not return.
    driver.Then([&] {
        auto& preview = static_cast<CPreviewWnd&>(Preview());
        EXPECT_EQ(preview.GetCurPage(), 1u);
        EXPECT_EQ(preview.GetShownPage()->Texts()[0]->text, "页码:1");
        // The first page: back and the smaller zoom go nowhere.
        EXPECT_FALSE(driver.Click(preview, AFX_ID_PREVIEW_PREV));
        EXPECT_FALSE(driver.Click(preview, AFX_ID_PREVIEW_ZOOMOUT));
        EXPECT_TRUE(driver.Click(preview, AFX_ID_PREVIEW_NEXT));
        EXPECT_TRUE(driver.Click(preview, AFX_ID_PREVIEW_NEXT));
        EXPECT_EQ(preview.GetCurPage(), 3u);
        // On the last page the button does nothing and the click reports FALSE, so no further
        // "page" step appears in the list below.
        EXPECT_FALSE(driver.Click(preview, AFX_ID_PREVIEW_NEXT));
        EXPECT_TRUE(driver.Click(preview, AFX_ID_PREVIEW_PREV));
        EXPECT_EQ(preview.GetShownPage()->Texts()[0]->text, "页码:2");
        // The page keys, wherever the focus is, within the job too.
        EXPECT_TRUE(driver.PressKey(VK_PRIOR));
        // The key is still taken on page 1, unlike a click on the back button, but the page stays
        // and nothing is drawn again.
        EXPECT_TRUE(driver.PressKey(VK_PRIOR));
        EXPECT_EQ(preview.GetCurPage(), 1u);
        EXPECT_TRUE(driver.PressKey(VK_NEXT));
        EXPECT_EQ(preview.GetCurPage(), 2u);
        // A zoom draws the page again.
        EXPECT_TRUE(driver.Click(preview, AFX_ID_PREVIEW_ZOOMIN));
        EXPECT_TRUE(driver.Click(preview, AFX_ID_PREVIEW_ZOOMIN));
        // The preview opens at the smallest zoom, and two steps reach the largest, so the third is
        // refused.
        EXPECT_FALSE(driver.Click(preview, AFX_ID_PREVIEW_ZOOMIN));
        EXPECT_EQ(preview.GetZoom(), CPreviewWnd::ZOOM_LEVELS - 1);
        // The page window has a zoom of its own, which must follow the preview's.
        EXPECT_EQ(preview.GetPageWnd().GetZoom(), preview.GetZoom());
        EXPECT_TRUE(driver.Click(preview, AFX_ID_PREVIEW_ZOOMOUT));
        EXPECT_TRUE(driver.Click(preview, AFX_ID_PREVIEW_CLOSE));
    });
    EXPECT_TRUE(DoPrintPreview(IDD_PREVIEW_TOOLBAR, &view));
    EXPECT_EQ(CPreviewWnd::Current(), nullptr);
    // One "page" step for each drawing: 1, 2, 3 and back to 2 with the buttons, 1 and 2 with the
    // keys, then page 2 three times for the accepted zooms. The refused clicks and the second key
    // press on page 1 add nothing.
    EXPECT_EQ(view.m_steps, Steps({"prepare preview", "begin 200", "page 1", "page 2", "page 3", "page 2", "page 1",
                                   "page 2", "page 2", "page 2", "page 2", "end"}));
    EXPECT_TRUE(driver.Printer().Jobs().empty());
}

TEST(PrintPreview, AnEmptyJobShowsPageOneAlone)
{
    // No pages, or a length never set.
    for (UINT nMaxPage : {0u, CPrintInfo::UNKNOWN_LAST_PAGE}) {
        SCOPED_TRACE(nMaxPage);
        CTestDriver driver;
        CStepView view(nMaxPage);
        driver.Then([&] {
            auto& preview = static_cast<CPreviewWnd&>(Preview());
            // Both lengths come out as a last page of 1, so neither direction has anywhere to go.
            EXPECT_EQ(preview.GetLastPage(), 1u);
            EXPECT_FALSE(driver.Click(preview, AFX_ID_PREVIEW_NEXT));
            EXPECT_FALSE(driver.Click(preview, AFX_ID_PREVIEW_PREV));
            // Closing the window itself, without the toolbar's button, also runs the end step.
            EXPECT_TRUE(driver.Close(preview));
        });
        EXPECT_TRUE(DoPrintPreview(IDD_PREVIEW_TOOLBAR, &view));
        EXPECT_EQ(view.m_steps, Steps({"prepare preview", "begin 200", "page 1", "end"}));
    }
}

TEST(PrintPreview, PrintClosesThePreviewAndRunsTheJob)
{
    CTestDriver driver;
    CStepView view(2);
    // The click ends the preview, and the print dialog comes up after that, so its answer is
    // queued behind the callback.
    driver.Then([&] { EXPECT_TRUE(driver.Click(Preview(), AFX_ID_PREVIEW_PRINT)); }).AnswerPrint(IDOK);
    EXPECT_TRUE(DoPrintPreview(IDD_PREVIEW_TOOLBAR, &view));
    // The preview ends before the job prepares, so begin and end never nest on the same view. The
    // job starts again from "prepare" and prints both pages, though the preview had drawn only the
    // first.
    EXPECT_EQ(view.m_steps, Steps({"prepare preview", "begin 200", "page 1", "end", "prepare", "begin 200",
                                   "page 1", "page 2", "end"}));
    EXPECT_EQ(PrintedTexts(driver.Printer().LastPages()), std::vector<std::string>({"页码:1", "页码:2"}));
}

TEST(PrintPreview, WithoutAPrinterItDoesNotStart)
{
    CTestDriver driver;
    driver.Printer().SetPresent(FALSE);
    CStepView view(2);
    // A preview that cannot start reports it in a box, whereas FilePrint without a printer stays
    // silent and leaves the message to its caller.
    driver.AnswerBox(IDOK);
    EXPECT_FALSE(DoPrintPreview(IDD_PREVIEW_TOOLBAR, &view));
    EXPECT_EQ(view.m_steps, Steps({"prepare preview"}));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "命令失败。");
}

TEST(PrintPreview, TheToolbarHasItsSixButtons)
{
    const DialogTemplate* pTemplate = FindDialogTemplate(IDD_PREVIEW_TOOLBAR);
    ASSERT_NE(pTemplate, nullptr);
    std::vector<std::pair<UINT, std::string>> buttons;
    for (const DialogControl& c : pTemplate->controls)
        buttons.emplace_back(c.id, c.text);
    // The ids are written as numbers, so a changed constant fails here, and comparing whole
    // vectors checks the order of the buttons as well.
    EXPECT_EQ(buttons, (std::vector<std::pair<UINT, std::string>>{{58116, "打印(&P)"},
                                                                   {58114, "下一页(&N)"},
                                                                   {58115, "前一页(&V)"},
                                                                   {58117, "放大(&I)"},
                                                                   {58118, "缩小(&O)"},
                                                                   {58112, "关闭(&C)"}}));
}

// The destination part of the print dialog: the printers and the PDF file in one list, starting at
// the destination the job would go to; a choice there is this job's and the next jobs' start.
TEST(PrintDialog, ListsThePrintersAndTheFileAndKeepsTheChoiceForTheNextJobs)
{
    CTestDriver driver;
    driver.Printer().AddPrinter("Second Printer");
    CStepView view(2);
    driver.OnDialog(AFX_IDD_PRINT, [&](CDialog& dlg) {
        auto* pList = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_PRINT_DESTINATION));
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->GetCount(), 3);
        EXPECT_EQ(pList->GetLBText(0), "Virtual Printer");
        EXPECT_EQ(pList->GetLBText(1), "Second Printer");
        EXPECT_EQ(pList->GetLBText(2), "PDF 文件");
        EXPECT_EQ(pList->GetCurSel(), 0);
        // The file's name and its browse button only while the file is chosen.
        EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINT_FILE_NAME)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINT_BROWSE)->IsWindowEnabled());
        // Index 1 is the second printer; the PDF entry comes after the printers, so its index
        // grows with their number.
        EXPECT_TRUE(driver.Select(dlg, IDC_PRINT_DESTINATION, 1));
        EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINT_FILE_NAME)->IsWindowEnabled());
        driver.Click(dlg, IDOK);
    });
    ASSERT_TRUE(FilePrint(&view));
    ASSERT_EQ(driver.Printer().Jobs().size(), 1u);
    EXPECT_EQ(driver.Printer().Jobs()[0].device.strName, "Second Printer");

    // The next job's dialog starts there; a direct job goes there too.
    driver.OnDialog(AFX_IDD_PRINT, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Second Printer");
        driver.Click(dlg, IDOK);
    });
    ASSERT_TRUE(FilePrint(&view));
    EXPECT_EQ(driver.Printer().Jobs().back().device.strName, "Second Printer");
    // A direct job shows no dialog, so it can only take its destination from the choice kept by
    // the earlier jobs.
    ASSERT_TRUE(FilePrint(&view, TRUE));
    EXPECT_EQ(driver.Printer().Jobs().back().device.strName, "Second Printer");
    EXPECT_EQ(driver.Printer().Jobs().size(), 3u);

    // A printer that has gone since: the default again, and the dialog starts at it.
    driver.Printer().RemovePrinter("Second Printer");
    driver.OnDialog(AFX_IDD_PRINT, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Virtual Printer");
        driver.Click(dlg, IDCANCEL);
    });
    // Cancelling prints nothing, so the count stays at the three jobs before.
    EXPECT_FALSE(FilePrint(&view));
    EXPECT_EQ(driver.Printer().Jobs().size(), 3u);
}

TEST(PrintDialog, AFileNeedsItsNameAndTheBrowseButtonGivesIt)
{
    CTestDriver driver;
    CStepView view(1);
    driver.OnDialog(AFX_IDD_PRINT, [&](CDialog& dlg) {
              // With a single printer the PDF entry is at index 1.
              EXPECT_TRUE(driver.Select(dlg, IDC_PRINT_DESTINATION, 1));
              EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "PDF 文件");
              EXPECT_TRUE(dlg.GetDlgItem(IDC_PRINT_FILE_NAME)->IsWindowEnabled());
              EXPECT_TRUE(dlg.GetDlgItem(IDC_PRINT_BROWSE)->IsWindowEnabled());
              driver.Click(dlg, IDOK);  // no name yet
          })
        .AnswerBox(IDOK)
        .Then([&] {
            CDialog* pDialog = CTestDriver::ModalDialog();
            ASSERT_NE(pDialog, nullptr);
            EXPECT_EQ(pDialog->GetTemplateId(), UINT(AFX_IDD_PRINT));
            driver.Click(*pDialog, IDC_PRINT_BROWSE);
            EXPECT_EQ(pDialog->GetDlgItemText(IDC_PRINT_FILE_NAME), "/tmp/参数表.pdf");
            driver.Click(*pDialog, IDOK);
        })
        .AnswerFile(GbkToUtf8("/tmp/参数表.pdf"));
    ASSERT_TRUE(FilePrint(&view));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "请输入 PDF 文件的名称。");
    ASSERT_EQ(driver.FileDialogs().size(), 1u);
    // The browse button asks for a file to save, not one to open.
    EXPECT_FALSE(driver.FileDialogs()[0].bOpen);
    EXPECT_EQ(driver.FileDialogs()[0].defaultExt, "pdf");
    ASSERT_EQ(driver.Printer().Jobs().size(), 1u);
    const PrinterDevice& device = driver.Printer().Jobs()[0].device;
    EXPECT_TRUE(device.bFile);
    EXPECT_EQ(device.strPath, GbkToUtf8("/tmp/参数表.pdf"));
}

// The framework's print setup: the destination part alone; OK makes its choice the start of every
// later job, Cancel changes nothing.
TEST(PrintSetup, ChoosesWhereTheNextJobsGo)
{
    CTestDriver driver;
    driver.Printer().AddPrinter("Second Printer");
    CStepView view(1);
    driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "打印设置");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Virtual Printer");
        // The setup dialog has no page range controls at all, so code shared with the print dialog
        // must cope with their absence.
        EXPECT_EQ(dlg.GetDlgItem(IDC_PRINT_ALL), nullptr);
        EXPECT_EQ(dlg.GetDlgItem(IDC_PRINT_FROM), nullptr);
        EXPECT_TRUE(driver.Select(dlg, IDC_PRINT_DESTINATION, 1));
        driver.Click(dlg, IDCANCEL);
    });
    EXPECT_FALSE(DoPrintSetup(nullptr));
    ASSERT_TRUE(FilePrint(&view, TRUE));
    EXPECT_EQ(driver.Printer().Jobs().back().device.strName, "Virtual Printer");

    driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        EXPECT_TRUE(driver.Select(dlg, IDC_PRINT_DESTINATION, 1));
        driver.Click(dlg, IDOK);
    });
    EXPECT_TRUE(DoPrintSetup(nullptr));
    PrinterDevice device;
    // After OK the default is the chosen printer, so code that asks for the default follows the
    // setup too.
    ASSERT_TRUE(GetDefaultPrinter(&device));
    EXPECT_EQ(device.strName, "Second Printer");
    ASSERT_TRUE(FilePrint(&view, TRUE));
    EXPECT_EQ(driver.Printer().Jobs().back().device.strName, "Second Printer");

    // The file: the setup starts at the printer chosen, and its file name is what a job writes.
    driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "Second Printer");
        // Two printers come first, so the PDF entry is at index 2 here.
        EXPECT_TRUE(driver.Select(dlg, IDC_PRINT_DESTINATION, 2));
        EXPECT_TRUE(driver.Type(dlg, IDC_PRINT_FILE_NAME, "/tmp/setup.pdf"));
        driver.Click(dlg, IDOK);
    });
    EXPECT_TRUE(DoPrintSetup(nullptr));
    driver.OnDialog(AFX_IDD_PRINT, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "PDF 文件");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_FILE_NAME), "/tmp/setup.pdf");
        EXPECT_TRUE(dlg.GetDlgItem(IDC_PRINT_FILE_NAME)->IsWindowEnabled());
        // The name from the setup is already filled in, so OK goes straight through without the
        // message about a missing name.
        driver.Click(dlg, IDOK);
    });
    ASSERT_TRUE(FilePrint(&view));
    EXPECT_TRUE(driver.Printer().Jobs().back().device.bFile);
    EXPECT_EQ(driver.Printer().Jobs().back().device.strPath, "/tmp/setup.pdf");

    // Forgetting the choice (a new run) leaves the default.
    ResetPrinterStartState();
    // The second printer is still in the list; only the choice is gone, so the default is the
    // virtual printer again.
    ASSERT_TRUE(GetDefaultPrinter(&device));
    EXPECT_EQ(device.strName, "Virtual Printer");
}

TEST(PrintSetup, WithoutAnyDestinationOffersTheFile)
{
    CTestDriver driver;
    driver.Printer().SetPresent(FALSE);
    EXPECT_FALSE(HasDefaultPrinter());
    driver.OnDialog(AFX_IDD_PRINTSETUP, [&](CDialog& dlg) {
        auto* pList = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_PRINT_DESTINATION));
        ASSERT_NE(pList, nullptr);
        // The PDF entry needs no printer, so it is the whole list and is already selected. The
        // test can type a name without choosing anything first.
        ASSERT_EQ(pList->GetCount(), 1);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_DESTINATION), "PDF 文件");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PRINT_FILE_NAME), "");
        EXPECT_TRUE(driver.Type(dlg, IDC_PRINT_FILE_NAME, "/tmp/only.pdf"));
        driver.Click(dlg, IDOK);
    });
    EXPECT_TRUE(DoPrintSetup(nullptr));
    PrinterDevice device;
    // The chosen file now counts as the default destination, although there is still no printer.
    ASSERT_TRUE(GetDefaultPrinter(&device));
    EXPECT_TRUE(device.bFile);
    EXPECT_EQ(device.strPath, "/tmp/only.pdf");
}
