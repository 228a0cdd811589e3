// Printing on Qt's devices: a PDF file read back with poppler's tools, a private CUPS server
// with a file queue as the default printer, and the preview window on the screen.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/FrameworkIds.h"
#include "platform/core/View.h"
#include "platform/core/WinApp.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/PrintJob.h"
#include "platform/qt/QtPrint.h"
#include "QtTestSupport.h"
#include "res/Resource.h"
#include "tests/support/ChildProcess.h"

namespace {
std::string MakeTempDir(const char* name)
{
    std::string dir = ::testing::TempDir() + name + "XXXXXX";
    if (!mkdtemp(dir.data()))
        return {};
    return dir;
}

void RemoveTree(const std::string& dir)
{
    if (dir.empty())
        return;
    CChildProcess rm;
    if (rm.Start({"/bin/rm", "-rf", "--", dir}))
        rm.Wait();
}

// What a program of poppler's says about a file; "" when it is not installed.
std::string RunTool(const std::vector<std::string>& args, const std::vector<std::string>* pEnv = nullptr)
{
    CChildProcess child;
    if (!child.Start(args, true, pEnv))
        return {};
    child.Wait(20000);
    return child.Output();
}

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

bool HasTool(const char* name)
{
    return !FindInPath(name).empty();
}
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
        EXPECT_TRUE(pWindow->grab().save(QStringLiteral("qt_print_preview.png")));

        QTest::mouseClick(button(AFX_ID_PREVIEW_NEXT), Qt::LeftButton);
        Settle();
        EXPECT_EQ(pPreview->GetCurPage(), 2u);
        EXPECT_FALSE(button(AFX_ID_PREVIEW_NEXT)->isEnabled());
        EXPECT_TRUE(button(AFX_ID_PREVIEW_PREV)->isEnabled());
        QTest::mouseClick(button(AFX_ID_PREVIEW_ZOOMIN), Qt::LeftButton);
        Settle();
        EXPECT_EQ(pPreview->GetZoom(), 1);
        EXPECT_TRUE(button(AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());
        EXPECT_TRUE(pWindow->grab().save(QStringLiteral("qt_print_preview_zoom.png")));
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

// A private CUPS server: configuration, spool, logs, programs and its socket in the test's folder,
// no TCP, with a queue whose device writes what it gets to a file.
class CPrivateCups {
public:
    static constexpr const char* kCupsExec = "/usr/lib/cups/daemon/cups-exec";

    explicit CPrivateCups(const std::string& dir) : m_dir(dir), m_cupsd(SIGTERM) {}
    ~CPrivateCups() { m_cupsd.End(); }

    std::string Socket() const { return m_dir + "/cups.sock"; }

    // "" when it runs, else why not.
    std::string Start()
    {
        const std::string cupsd = FindInPath("cupsd").empty() ? "/usr/sbin/cupsd" : FindInPath("cupsd");
        if (access(cupsd.c_str(), X_OK) != 0)
            return "cupsd is not installed (scripts/deps.sh installs cups-daemon)";
        if (FindInPath("lpadmin").empty() && access("/usr/sbin/lpadmin", X_OK) != 0)
            return "lpadmin is not installed (cups-client)";
        if (getuid() != 0)
            return "cupsd runs its queues' programs as root only when started by root";
        if (access(kCupsExec, X_OK) != 0)
            return std::string(kCupsExec) + " is missing";
        for (const char* sub : {"/root", "/spool", "/tmp", "/cache", "/state", "/bin", "/bin/daemon", "/bin/backend", "/bin/filter"})
            mkdir((m_dir + sub).c_str(), 0755);
        chmod(m_dir.c_str(), 0755);
        // The queue's device: a backend that writes what it gets to the file its URI names.
        if (symlink(kCupsExec, (m_dir + "/bin/daemon/cups-exec").c_str()) != 0)
            return "no link to cups-exec";
        const std::string backend = m_dir + "/bin/backend/tofile";
        std::ofstream(backend) << "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nout=\"${DEVICE_URI#*:}\"\n"
                               << "if [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n";
        chmod(backend.c_str(), 0700);
        std::ofstream(m_dir + "/cupsd.conf") << "Listen " << Socket() << "\n"
                                             << "LogLevel warn\nBrowsing No\nWebInterface No\n"
                                             << "DefaultAuthType None\n"
                                             << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                             << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                             << "  </Limit>\n</Policy>\n";
        std::ofstream(m_dir + "/cups-files.conf") << "ServerRoot " << m_dir << "/root\n"
                                                  << "RequestRoot " << m_dir << "/spool\n"
                                                  << "TempDir " << m_dir << "/tmp\n"
                                                  << "CacheDir " << m_dir << "/cache\n"
                                                  << "StateDir " << m_dir << "/state\n"
                                                  << "ErrorLog " << m_dir << "/error_log\n"
                                                  << "AccessLog " << m_dir << "/access_log\n"
                                                  << "PageLog " << m_dir << "/page_log\n"
                                                  << "Printcap " << m_dir << "/printcap\n"
                                                  << "ServerBin " << m_dir << "/bin\n";
        if (!m_cupsd.Start({cupsd, "-f", "-c", m_dir + "/cupsd.conf", "-s", m_dir + "/cups-files.conf"}, true))
            return "cupsd does not start";
        if (!m_cupsd.WaitForPath(Socket(), 15000))
            return "cupsd does not come up here: " + m_cupsd.Output() + ReadLog();
        return {};
    }

    std::string Client(const std::string& program, std::vector<std::string> args)
    {
        std::string path = FindInPath(program);
        if (path.empty())
            path = "/usr/sbin/" + program;
        args.insert(args.begin(), {path, "-h", Socket()});
        return RunTool(args);
    }

    std::string ReadLog() const
    {
        std::ifstream in(m_dir + "/error_log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string m_dir;
    CChildProcess m_cupsd;
};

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

        // The queue finishes the job on its own time: wait, bounded, until it is gone.
        std::string pending = "?";
        for (int i = 0; i < 200 && !pending.empty(); ++i) {
            pending = cups.Client("lpstat", {"-o"});
            if (!pending.empty())
                poll(nullptr, 0, 50);
        }
        EXPECT_TRUE(pending.empty()) << pending << cups.ReadLog();
        if (HasTool("pdftotext")) {
            const std::string text = RunTool({FindInPath("pdftotext"), out, "-"});
            EXPECT_NE(text.find("主回路直流电压"), std::string::npos) << text << cups.ReadLog();
            EXPECT_NE(text.find("KR_01.KR2"), std::string::npos) << text;
        }
        unsetenv("PRINTER");
        unsetenv("CUPS_SERVER");
    }
    RemoveTree(dir);
}
