// Printing on Qt's devices: a PDF file read back with poppler's tools, a private CUPS server
// with a file queue as the default printer and a second queue chosen in the print setup, and the
// preview window on the screen.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/FrameworkIds.h"
#include "platform/core/View.h"
#include "platform/core/WinApp.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/gdi/PrintJob.h"
#include "platform/qt/QtPrint.h"
#include "QtTestSupport.h"
#include "PrintTestSupport.h"
#include "res/Resource.h"

namespace {
CFont MakeFont(int nHeight, int nWidth, int nWeight, const char* pszFace)
{
    CFont font;
    font.CreateFont(-nHeight, nWidth, 0, 0, nWeight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, pszFace);
    return font;
}

// A page in the printed lists' manner: header line, frame, headings, rows and a title block.
class CListView : public CView {
public:
    explicit CListView(UINT nPages) : m_nPages(nPages)
    {
        m_fontTitle = MakeFont(33, 17, FW_BOLD, "Arial");
        m_fontCell = MakeFont(36, 21, FW_NORMAL, "Courier New");
        m_fontHead = MakeFont(49, 27, FW_BOLD, "Courier New");
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return DoPreparePrinting(this, pInfo); }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override { pInfo->SetMaxPage(m_nPages); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(MM_LOMETRIC);
        const int W = pDC->GetDeviceCaps(HORZSIZE) * 10, H = pDC->GetDeviceCaps(VERTSIZE) * 10;
        const int L = W / 50, R = W - W / 50, y0 = -(H / 70), yB = H / 80 - H, D = H - H / 70 - H / 80;
        CFont* pOld = pDC->SelectObject(&m_fontTitle);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        const int yTop = y0 - D / 1000 - int(tm.tmHeight), hb = D / 25, tb = D / 11, rh = (D - 2 * tb) / 35;
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(L, y0, G("      参数"));
        pDC->TextOut(L, y0, "Sn");
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(R, y0, "KR_01.KR2");
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->MoveTo(L, yTop), pDC->LineTo(R, yTop), pDC->LineTo(R, yB), pDC->LineTo(L, yB), pDC->LineTo(L, yTop);
        const int yT = yB + tb;
        pDC->MoveTo(L, yT), pDC->LineTo(R, yT);
        pDC->TextOut(L + 10, yT - 10, G("标题:"));
        pDC->TextOut(L + 2 * ((W - W / 25) / 11) + 10, yT - 10, G("变频器参数表"));
        pDC->TextOut(R - (W - W / 25) / 5 + 10, yT - 10, std::to_string(pInfo->m_nCurPage));
        pDC->SelectObject(&m_fontCell);
        const int x1 = L + 1000;
        int y = yTop - hb;
        for (int i = 0; i < 6; ++i, y -= rh) {
            pDC->MoveTo(L, y), pDC->LineTo(R, y);
            pDC->TextOut(L + 10, y - 10, G(i % 2 ? "主回路直流电压" : "频率指令"));
            pDC->TextOut(x1 + 10, y - 10, "Sn-0" + std::to_string(i + 1));
        }
        pDC->MoveTo(L, y), pDC->LineTo(R, y);
        pDC->MoveTo(x1, yTop), pDC->LineTo(x1, y);
        pDC->SelectObject(&m_fontHead);
        pDC->TextOut(L + 300, yTop - (hb - 49) / 2, G("名称描述"));
        pDC->TextOut(x1 + 20, yTop - (hb - 49) / 2, G("参数No."));
        pDC->SelectObject(pOld);
    }

    UINT m_nPages;
    CFont m_fontTitle, m_fontCell, m_fontHead;
};

class CPrintFileScope {
public:
    explicit CPrintFileScope(const std::string& path) { setenv("PARVITUNE_PRINT_FILE", path.c_str(), 1); }
    ~CPrintFileScope() { unsetenv("PARVITUNE_PRINT_FILE"); }
};
}  // namespace

TEST(QtPrint, APdfFileHoldsTheTextsAndPagesWithEveryFontEmbedded)
{
    if (!HasTool("pdftotext") || !HasTool("pdffonts") || !HasTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/deps.sh installs it)";
    const std::string dir = MakeTempDir("parvitune_pdf");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/list.pdf";
    CPrintFileScope target(path);
    PrinterDevice device;
    ASSERT_TRUE(GetDefaultPrinter(&device));
    EXPECT_TRUE(device.bFile);
    EXPECT_EQ(device.strPath, path);
    EXPECT_EQ(device.nHorzSizeMM, 200);
    EXPECT_EQ(device.nVertSizeMM, 287);

    CListView view(2);
    ASSERT_TRUE(FilePrint(&view, TRUE));
    const std::string text = RunTool({FindInPath("pdftotext"), "-layout", path, "-"});
    EXPECT_NE(text.find("参数"), std::string::npos) << text;
    EXPECT_NE(text.find("KR_01.KR2"), std::string::npos) << text;
    EXPECT_NE(text.find("主回路直流电压"), std::string::npos) << text;
    EXPECT_NE(text.find("Sn-06"), std::string::npos) << text;
    EXPECT_NE(text.find("变频器参数表"), std::string::npos) << text;
    const std::string info = RunTool({FindInPath("pdfinfo"), path});
    const size_t nPages = info.find("Pages:");
    ASSERT_NE(nPages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + nPages + 6), 2) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    // Every font is embedded, the Chinese one among them.
    const std::string fonts = RunTool({FindInPath("pdffonts"), path});
    std::istringstream lines(fonts);
    std::string line;
    int nFonts = 0;
    bool bChinese = false, bPastHeader = false;
    while (std::getline(lines, line)) {
        if (line.rfind("----", 0) == 0) {
            bPastHeader = true;
            continue;
        }
        if (!bPastHeader || line.empty())
            continue;
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        ASSERT_GE(w.size(), 6u) << line;
        EXPECT_EQ(w[w.size() - 5], "yes") << line;
        bChinese = bChinese || line.find("WenQuanYi") != std::string::npos;
        ++nFonts;
    }
    EXPECT_GE(nFonts, 2) << fonts;
    EXPECT_TRUE(bChinese) << fonts;
    RemoveTree(dir);
}

TEST(QtPrint, TextsAreDrawnAcrossTheWidthTheModelGivesThem)
{
    CDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CFont title = MakeFont(33, 17, FW_BOLD, "Arial");
    CFont cell = MakeFont(36, 21, FW_NORMAL, "Courier New");
    CFont head = MakeFont(49, 27, FW_BOLD, "Courier New");
    dc.SelectObject(&title);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(1900, -100, "KR_01.KR2 Parameter List");
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SelectObject(&cell);
    dc.TextOut(100, -200, G("主回路直流电压 Sn-06"));
    dc.SelectObject(&head);
    dc.TextOut(300, -300, G("参数NoX"));
    ASSERT_EQ(dc.GetPages().size(), 1u);
    const CRecordedPage& page = dc.GetPages()[0];

    // One pixel a tenth of a millimetre.
    QImage image(2000, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReplayPage(painter, page, dc.GetDevice(), true);
    painter.end();
    for (const CRecordedItem* pText : page.Texts()) {
        SCOPED_TRACE(GbkToUtf8(pText->text));
        int left = image.width(), right = -1;
        for (int y = -pText->nTop; y < -pText->nTop + pText->nHeight; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    left = std::min(left, x), right = std::max(right, x);
        // Ink from the box's left edge to its right, but for the glyphs' own side bearings.
        EXPECT_NEAR(left, pText->nLeft, 8);
        EXPECT_NEAR(right + 1, pText->nLeft + pText->nWidth, 8);
    }
}

TEST(QtPrint, AFileThatCannotBeWrittenIsAFailedOutput)
{
    const std::string dir = MakeTempDir("parvitune_pdf");
    ASSERT_FALSE(dir.empty());
    const PrinterDevice device = PdfFileDevice(dir + "/missing/list.pdf");
    std::vector<CRecordedPage> pages(1);
    EXPECT_FALSE(WritePdf(device, "x", pages));
    RemoveTree(dir);
}

TEST(QtPrint, ThePreviewShowsTheRecordedPageAndKeepsItsButtonsInBounds)
{
    const std::string dir = MakeTempDir("parvitune_preview");
    ASSERT_FALSE(dir.empty());
    CPrintFileScope target(dir + "/preview.pdf");
    CListView view(2);
    bool bChecked = false;
    QTimer::singleShot(0, [&] {
        Settle();
        CPreviewWnd* pPreview = CPreviewWnd::Current();
        ASSERT_NE(pPreview, nullptr);
        QWidget* pWindow = W(pPreview);
        ASSERT_NE(pWindow, nullptr);
        EXPECT_TRUE(pWindow->isVisible());
        auto button = [&](UINT nID) { return qobject_cast<QPushButton*>(W(pPreview->GetDlgItem(nID))); };
        ASSERT_NE(button(AFX_ID_PREVIEW_PRINT), nullptr);
        EXPECT_EQ(button(AFX_ID_PREVIEW_PRINT)->text(), QString::fromUtf8("打印(&P)"));
        EXPECT_FALSE(button(AFX_ID_PREVIEW_PREV)->isEnabled());
        EXPECT_TRUE(button(AFX_ID_PREVIEW_NEXT)->isEnabled());
        EXPECT_FALSE(button(AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());
        QWidget* pPage = W(&pPreview->GetPageWnd());
        ASSERT_NE(pPage, nullptr);
        EXPECT_TRUE(pPage->isVisible());
        EXPECT_GT(pPage->height(), 300);
        EXPECT_TRUE(pWindow->grab().save(TestPicture(QStringLiteral("qt_print_preview.png"))));

        QTest::mouseClick(button(AFX_ID_PREVIEW_NEXT), Qt::LeftButton);
        Settle();
        EXPECT_EQ(pPreview->GetCurPage(), 2u);
        EXPECT_FALSE(button(AFX_ID_PREVIEW_NEXT)->isEnabled());
        EXPECT_TRUE(button(AFX_ID_PREVIEW_PREV)->isEnabled());
        QTest::mouseClick(button(AFX_ID_PREVIEW_ZOOMIN), Qt::LeftButton);
        Settle();
        EXPECT_EQ(pPreview->GetZoom(), 1);
        EXPECT_TRUE(button(AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());
        EXPECT_TRUE(pWindow->grab().save(TestPicture(QStringLiteral("qt_print_preview_zoom.png"))));
        bChecked = true;
        QTest::mouseClick(button(AFX_ID_PREVIEW_CLOSE), Qt::LeftButton);
    });
    EXPECT_TRUE(DoPrintPreview(IDD_PREVIEW_TOOLBAR, &view));
    EXPECT_TRUE(bChecked);
    EXPECT_EQ(CPreviewWnd::Current(), nullptr);
    struct stat st {};
    EXPECT_NE(stat((dir + "/preview.pdf").c_str(), &st), 0);  // a preview prints nothing
    RemoveTree(dir);
}

TEST(QtPrint, TheEnvironmentNamesTheFileTargetBeforeTheSettings)
{
    const std::string dir = MakeTempDir("parvitune_target");
    ASSERT_FALSE(dir.empty());
    const char* pOld = std::getenv("XDG_CONFIG_HOME");
    const std::string old = pOld ? pOld : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    {
        CWinApp app("Parvitune Print Test");
        app.SetRegistryKey("VORA KELTRA");
        EXPECT_EQ(PrintFileTarget(), "");
        ASSERT_TRUE(app.GetSettingsStore().WriteString("Print", "File", dir + "/settings.pdf"));
        PrinterDevice device;
        ASSERT_TRUE(GetDefaultPrinter(&device));
        EXPECT_TRUE(device.bFile);
        EXPECT_EQ(device.strPath, dir + "/settings.pdf");
        CPrintFileScope target(dir + "/env.pdf");
        ASSERT_TRUE(GetDefaultPrinter(&device));
        EXPECT_EQ(device.strPath, dir + "/env.pdf");
    }
    if (pOld)
        setenv("XDG_CONFIG_HOME", old.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    RemoveTree(dir);
}

TEST(QtPrint, PrintsThroughTheDefaultCupsDestination)
{
    const std::string dir = MakeTempDir("parvitune_cups");
    ASSERT_FALSE(dir.empty());
    {
        CPrivateCups cups(dir);
        if (std::string why = cups.Start(); !why.empty()) {
            RemoveTree(dir);
            GTEST_SKIP() << why;
        }
        setenv("CUPS_SERVER", cups.Socket().c_str(), 1);
        ForgetCupsServer();
        // No queue yet: no default printer, and printing opens nothing.
        EXPECT_FALSE(HasDefaultPrinter());
        CListView view(2);
        EXPECT_FALSE(FilePrint(&view, TRUE));

        const std::string out = dir + "/printed.pdf";
        const std::string added = cups.Client("lpadmin", {"-p", "parvitune-test", "-E", "-v", "tofile:" + out});
        const std::string chosen = cups.Client("lpadmin", {"-d", "parvitune-test"});
        setenv("PRINTER", "parvitune-test", 1);
        PrinterDevice device;
        ASSERT_TRUE(GetDefaultPrinter(&device)) << added << chosen << cups.ReadLog();
        EXPECT_FALSE(device.bFile);
        EXPECT_EQ(GbkToUtf8(device.strName), "parvitune-test");
        EXPECT_GT(device.nHorzSizeMM, 150);
        EXPECT_GT(device.nVertSizeMM, 200);
        ASSERT_TRUE(FilePrint(&view, TRUE));

        // The queue finishes a job on its own time: wait, bounded, until it is gone.
        auto waitForQueue = [&] {
            std::string pending = "?";
            for (int i = 0; i < 200 && !pending.empty(); ++i) {
                pending = cups.Client("lpstat", {"-o"});
                if (!pending.empty())
                    poll(nullptr, 0, 50);
            }
            EXPECT_TRUE(pending.empty()) << pending << cups.ReadLog();
        };
        waitForQueue();
        if (HasTool("pdftotext")) {
            const std::string text = RunTool({FindInPath("pdftotext"), out, "-"});
            EXPECT_NE(text.find("主回路直流电压"), std::string::npos) << text << cups.ReadLog();
            EXPECT_NE(text.find("KR_01.KR2"), std::string::npos) << text;
        }

        // A second queue: the print setup lists both destinations and the file, and what it
        // chooses is where the next jobs go, their print dialog starting there.
        const std::string other = dir + "/other.pdf";
        cups.Client("lpadmin", {"-p", "parvitune-other", "-E", "-v", "tofile:" + other});
        std::vector<std::string> names = GetPrinterNames();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"parvitune-other", "parvitune-test"})) << cups.ReadLog();
        QStringList listed;
        QTimer::singleShot(0, [&] {
            Settle();
            CDialog* pSetup = OpenDialog(AFX_IDD_PRINTSETUP);
            ASSERT_NE(pSetup, nullptr);
            auto* pList = qobject_cast<QComboBox*>(W(pSetup->GetDlgItem(IDC_PRINT_DESTINATION)));
            ASSERT_NE(pList, nullptr);
            for (int i = 0; i < pList->count(); ++i)
                listed << pList->itemText(i);
            const int nOther = pList->findText(QStringLiteral("parvitune-other"));
            pList->setCurrentIndex(nOther);
            emit pList->activated(nOther);
            Settle();
            QTest::mouseClick(qobject_cast<QPushButton*>(W(pSetup->GetDlgItem(IDOK))), Qt::LeftButton);
        });
        EXPECT_TRUE(DoPrintSetup(nullptr));
        EXPECT_EQ(listed.size(), 3);
        EXPECT_TRUE(listed.contains(QStringLiteral("parvitune-test")));
        EXPECT_EQ(listed.last(), QString::fromUtf8("PDF 文件"));
        QString shown;
        QTimer::singleShot(0, [&] {
            Settle();
            CDialog* pPrint = OpenDialog(AFX_IDD_PRINT);
            ASSERT_NE(pPrint, nullptr);
            shown = qobject_cast<QComboBox*>(W(pPrint->GetDlgItem(IDC_PRINT_DESTINATION)))->currentText();
            QTest::mouseClick(qobject_cast<QPushButton*>(W(pPrint->GetDlgItem(IDOK))), Qt::LeftButton);
        });
        ASSERT_TRUE(FilePrint(&view));
        EXPECT_EQ(shown, QStringLiteral("parvitune-other"));
        waitForQueue();
        if (HasTool("pdftotext")) {
            const std::string text = RunTool({FindInPath("pdftotext"), other, "-"});
            EXPECT_NE(text.find("KR_01.KR2"), std::string::npos) << text << cups.ReadLog();
        }
        ResetPrinterStartState();
        unsetenv("PRINTER");
        unsetenv("CUPS_SERVER");
        ForgetCupsServer();
    }
    RemoveTree(dir);
}
