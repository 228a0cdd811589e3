// The '/p' start on the screen. The program itself, started with a document of each series and
// PARVITUNE_PRINT_FILE, prints full rows to the PDF file (read back with poppler's tools), as many
// pages as the preview of the same document shows. Started in this process, a '/p' without any
// destination, or with a file that cannot be written, says why in its box and ends with a failure
// status, the file target untouched. The print setup command (57606) on the screen: its dialog, a
// file chosen in it, and the next jobs going there.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "platform/core/FrameworkIds.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/gdi/Printer.h"
#include "platform/qt/QtPrint.h"
#include "print/PrintTables.h"
#include "print/VTParamListRows.h"
#include "PrintTestSupport.h"
#include "QtProgramTest.h"
#include "state/ParamFile.h"
#include "state/ParameterStore.h"

namespace {
struct SeriesDocument {
    const char* pszSeries;
    const char* pszModel;
    const char* pszFile;
    int nPages;  // with the title block, every group
};
void PrintTo(const SeriesDocument& c, std::ostream* os)
{
    *os << c.pszSeries << ' ' << c.pszModel;
}

// Every value of the document a text of its own.
std::string ValueText(int nGroup, int i)
{
    return std::to_string(nGroup + 1) + "." + std::to_string(i + 11);
}

// Runs of blanks as one: the columns of pdftotext's layout are padded with them.
std::string OneBlank(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += ch;
    }
    return out;
}

// The text of a cell as the PDF must hold it (UTF-8): as the preview drew it, and where the
// preview's column cut it, without its last character (a column of '/p', whose grids were never
// shown, can be one unit narrower and cut a byte sooner).
std::string ExpectedCell(const std::string& strDrawn, const std::string& strWhole)
{
    std::string text = strDrawn;
    if (text != strWhole && !text.empty()) {
        const bool bDouble = text.size() >= 2 && (unsigned char)text[text.size() - 2] >= 0x81 &&
                             (unsigned char)text.back() >= 0x40;
        text.resize(text.size() - (bDouble ? 2 : 1));
    }
    return OneBlank(GbkToUtf8(text));
}

class QtDirectPrintTest : public QtProgramTest {
protected:
    void TearDown() override
    {
        unsetenv("PARVITUNE_PRINT_FILE");
        QtProgramTest::TearDown();
    }

    // A document of the series and model, every value its own text, written to the test's folder.
    std::string WriteDocument(const SeriesDocument& c)
    {
        g_strSeries = c.pszSeries;
        g_strModel = c.pszModel;
        g_nDocKind = DOC_PARAMETERS;
        for (int g = GROUP_SN; g <= GROUP_PN; ++g)
            for (int i = 0; i < GroupSize(g); ++i)
                g_paramStore.Values(g)[i] = ValueText(g, i);
        const std::string path = m_dir + "/" + c.pszFile;
        EXPECT_EQ(CParamFile::Write(path, DOC_PARAMETERS), 1);
        CloseDocumentFile();
        g_strDocPath.clear();
        g_strDocTitle.clear();
        return path;
    }

    // The program itself with these arguments, on the offscreen platform, its settings, home and
    // runtime folder in the test's folder; its exit status.
    int RunProgram(const std::vector<std::string>& args, const std::string& printFile)
    {
        const std::string program = ProgramDir() + "/parvitune";
        if (access(program.c_str(), X_OK) != 0) {
            ADD_FAILURE() << "not found: " << program;
            return -1;
        }
        for (const char* sub : {"/home", "/config", "/run"})
            mkdir((m_dir + sub).c_str(), 0700);
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string e = *p;
            const std::string name = e.substr(0, e.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "HOME" &&
                name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR" && name != "PARVITUNE_PRINT_FILE")
                env.push_back(e);
        }
        env.insert(env.end(), {"QT_QPA_PLATFORM=offscreen", "HOME=" + m_dir + "/home",
                               "XDG_CONFIG_HOME=" + m_dir + "/config", "XDG_RUNTIME_DIR=" + m_dir + "/run",
                               "PARVITUNE_PRINT_FILE=" + printFile});
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        CChildProcess child;
        if (!child.Start(all, true, &env))
            return -1;
        const int status = child.Wait(120000);
        m_output = child.Output();
        return status;
    }

    // The pages the preview of the document shows, first to last, in this process.
    std::vector<CRecordedPage> PreviewPages(const std::string& path)
    {
        std::vector<CRecordedPage> pages;
        CFrameWnd* pMain = Start();
        if (!pMain || !theApp.OpenDocumentFile(path.c_str()))
            return pages;
        Settle();
        QTimer::singleShot(0, [&] {
            Settle();
            CPreviewWnd* pPreview = CPreviewWnd::Current();
            if (!pPreview)
                return;
            auto button = [&](UINT nID) { return qobject_cast<QPushButton*>(W(pPreview->GetDlgItem(nID))); };
            for (UINT n = 1; n <= pPreview->GetLastPage(); ++n) {
                if (pPreview->GetShownPage())
                    pages.push_back(*pPreview->GetShownPage());
                if (n < pPreview->GetLastPage()) {
                    QTest::mouseClick(button(AFX_ID_PREVIEW_NEXT), Qt::LeftButton);
                    Settle();
                }
            }
            QTest::mouseClick(button(AFX_ID_PREVIEW_CLOSE), Qt::LeftButton);
        });
        pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        return pages;
    }

    std::string m_output;
};

class QtSlashPSeriesTest : public QtDirectPrintTest, public ::testing::WithParamInterface<SeriesDocument> {};

TEST_P(QtSlashPSeriesTest, TheProgramPrintsEveryRowWholeToTheFileTarget)
{
    const SeriesDocument& c = GetParam();
    if (!HasTool("pdftotext") || !HasTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/deps.sh installs it)";
    const std::string doc = WriteDocument(c);
    const std::string pdf = m_dir + "/list.pdf";
    ASSERT_EQ(RunProgram({"/p", doc}, pdf), 0) << m_output;
    const std::string info = RunTool({FindInPath("pdfinfo"), pdf});
    const size_t nAt = info.find("Pages:");
    ASSERT_NE(nAt, std::string::npos) << info << m_output;
    const int nPages = std::atoi(info.c_str() + nAt + 6);

    // The preview of the same document, here: as many pages, each row as it shows it.
    setenv("PARVITUNE_PRINT_FILE", (m_dir + "/preview.pdf").c_str(), 1);  // a printer to preview for
    const std::vector<CRecordedPage> preview = PreviewPages(doc);
    ASSERT_EQ(int(preview.size()), c.nPages);
    EXPECT_EQ(nPages, c.nPages) << info;

    // The whole texts of every row, by code: name, code, range and default (the page may cut them).
    std::map<std::string, std::vector<std::string>> whole;
    if (g_strSeries == "4600VT") {
        for (const std::vector<std::string>& row : BuildVTParamListRows())
            whole[row[1]] = {row[0], row[1], row[2], row[3]};
    } else {
        for (int g = GROUP_SN; g <= GROUP_ON; ++g)
            for (const ParameterDescriptor& row : BuildPrintTable(ParameterGroup(g)))
                whole[row.strCode] = {row.strName, row.strCode, row.strRange, row.strDefault};
    }

    int nRows = 0;
    for (int p = 0; p < nPages && p < int(preview.size()); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string text = RunTool({FindInPath("pdftotext"), "-f", std::to_string(p + 1), "-l",
                                          std::to_string(p + 1), "-layout", pdf, "-"});
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(OneBlank(line));
        // The rows of the preview's page: the texts at one height, left to right, that have a code.
        std::map<int, std::vector<const CRecordedItem*>> byHeight;
        for (const CRecordedItem* pItem : preview[size_t(p)].Texts())
            byHeight[pItem->y].push_back(pItem);
        for (auto& [y, cells] : byHeight) {
            std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->x < b->x; });
            if (cells.size() < 2 || !whole.count(cells[1]->text))
                continue;
            const std::string code = cells[1]->text;
            const std::vector<std::string>& row = whole[code];
            const int nGroup = GroupFromKey(code.substr(0, 2));
            const std::string value = ValueText(nGroup, std::stoi(code.substr(3)) - GroupFirstNumber(nGroup));
            // Name, code, the range and default where the row has them, and the document's value.
            std::vector<std::string> texts = {row[0], code};
            for (int k : {2, 3})
                if (!row[size_t(k)].empty())
                    texts.push_back(row[size_t(k)]);
            texts.push_back(value);
            ASSERT_EQ(cells.size(), texts.size()) << code;
            EXPECT_EQ(cells.back()->text, value) << code;
            const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.find(" " + code + " ") != std::string::npos;
            });
            ASSERT_NE(it, lines.end()) << code << "\n" << text;
            // In this order on the code's line.
            size_t nPos = 0;
            for (size_t k = 0; k < cells.size(); ++k) {
                const std::string expected = ExpectedCell(cells[k]->text, texts[k]);
                const size_t nFound = it->find(expected, nPos);
                ASSERT_NE(nFound, std::string::npos) << code << " cell " << k << " \"" << expected << "\"\n" << *it;
                nPos = nFound + expected.size();
            }
            ++nRows;
        }
    }
    EXPECT_GT(nRows, 75);

    // A page for a person to look at.
    if (HasTool("pdftoppm")) {
        RunTool({FindInPath("pdftoppm"), "-r", "60", "-f", "1", "-l", "1", "-png", pdf,
                 TestPicture(QStringLiteral("qt_slash_p_%1").arg(QString::fromLatin1(c.pszSeries))).toStdString()});
    }
}

INSTANTIATE_TEST_SUITE_P(EverySeries, QtSlashPSeriesTest,
                         ::testing::Values(SeriesDocument{"4600KR", "QXWKLPZC0010UW", "kr.KR2", 7},
                                           SeriesDocument{"4600DN", "QXWDLPZE0002UW", "dn.DN2", 5},
                                           SeriesDocument{"4700HL", "QXWHLPZE0040UW", "hl.HL3", 7},
                                           SeriesDocument{"4600VT", "QXWVLRZE0001UW", "vt.VT2", 3}),
                         [](const ::testing::TestParamInfo<SeriesDocument>& info) {
                             return std::string("Series") + info.param.pszSeries;
                         });

// The program's entry point in this process with '/p' and the document; the text of the one box it
// shows (answered with OK) in *pBox, and its picture in the file shot names; its exit status.
int StartPrinting(const std::string& doc, QString* pBox, const QString& shot = QString())
{
    int nBoxes = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* pMessage = CQtScreen::Get()->CurrentMessageBox();
        if (!pMessage || !pMessage->isVisible())
            return;
        ++nBoxes;
        *pBox = pMessage->text();
        if (!shot.isEmpty())
            pMessage->grab().save(shot);
        for (QAbstractButton* pButton : pMessage->buttons())
            if (pButton->text().contains(QString::fromUtf8("确定")))
                QTest::mouseClick(pButton, Qt::LeftButton);
    });
    poll.start();
    std::string program = "parvitune", flag = "/p", path = doc;
    char* argv[] = {program.data(), flag.data(), path.data(), nullptr};
    const int status = AfxWinMain(3, argv);
    poll.stop();
    EXPECT_EQ(nBoxes, 1);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    return status;
}

// The PDF files of a folder and its folders, for "nothing was printed".
std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().extension() == ".pdf")
            names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(QtDirectPrintTest, WithoutADestinationItSaysSoAndFails)
{
    const std::string doc = WriteDocument({"4600KR", "QXWKLPZC0010UW", "kr.KR2", 7});
    // No file target in the environment or the settings, and a CUPS that is not there.
    unsetenv("PARVITUNE_PRINT_FILE");
    const char* pOldServer = std::getenv("CUPS_SERVER");
    const std::string oldServer = pOldServer ? pOldServer : "";
    setenv("CUPS_SERVER", (m_dir + "/no-cups.sock").c_str(), 1);
    ForgetCupsServer();
    auto restore = [&] {
        pOldServer ? setenv("CUPS_SERVER", oldServer.c_str(), 1) : unsetenv("CUPS_SERVER");
        ForgetCupsServer();
    };
    if (HasDefaultPrinter()) {
        restore();
        GTEST_SKIP() << "a default printer all the same";
    }
    const std::vector<std::string> before = FilesIn(m_dir);
    QString box;
    EXPECT_EQ(StartPrinting(doc, &box, TestPicture(QStringLiteral("qt_slash_p_no_printer.png"))), 1);
    EXPECT_EQ(box, QString::fromUtf8("打印前请先安装打印机！"));
    EXPECT_EQ(FilesIn(m_dir), before);
    restore();
}

TEST_F(QtDirectPrintTest, AFileThatCannotBeWrittenIsNamedWithTheSystemsReasonAndFails)
{
    const std::string doc = WriteDocument({"4700HL", "QXWHLPZE0040UW", "hl.HL3", 7});
    const std::string folder = m_dir + "/a folder";
    std::filesystem::create_directories(folder);
    const std::string readOnly = m_dir + "/read-only.pdf";
    std::ofstream(readOnly) << "kept";
    chmod(readOnly.c_str(), 0444);
    const struct {
        std::string path;
        int nError;
    } cases[] = {
        {folder, EISDIR},
        {m_dir + "/missing/list.pdf", ENOENT},
        {readOnly, EACCES},
        {"/dev/full", ENOSPC},  // a disk that is full
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        setenv("PARVITUNE_PRINT_FILE", c.path.c_str(), 1);
        QString box;
        EXPECT_EQ(StartPrinting(doc, &box, c.nError == ENOENT ? TestPicture(QStringLiteral("qt_slash_p_failed.png")) : QString()), 1);
        const QStringList lines = box.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 4) << box.toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8("打印未能完成。"));
        EXPECT_EQ(lines[1], QString());
        EXPECT_EQ(lines[2], QString::fromStdString(c.path));
        EXPECT_EQ(lines[3], QString::fromLocal8Bit(std::strerror(c.nError)));
    }
    // Each target as it was.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/missing"));
    std::ifstream in(readOnly);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "kept");
}

// The file is written in place, the room taken first: a file the disk has no room for keeps what it
// held, and a shorter list replaces a longer one whole.
TEST(QtPdfFile, ARefusedFileKeepsWhatItHeldAndAWrittenOneIsExactlyTheNewText)
{
    const std::string dir = MakeTempDir("parvitune_inplace");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/list.pdf";
    std::ofstream(path) << "a longer text than the next one";
    std::string error;
    ASSERT_TRUE(WriteFileInPlace(path, "short", 5, &error)) << error;
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "short");

    // More room than any disk has: refused before a byte is written (the data is never read).
    {
        const int fd = open((dir + "/probe").c_str(), O_WRONLY | O_CREAT, 0600);
        const bool bRoom = fd >= 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 1) == 0;
        if (fd >= 0)
            close(fd);
        if (!bRoom) {
            RemoveTree(dir);
            GTEST_SKIP() << "the test's folder cannot take room ahead (fallocate)";
        }
    }
    const size_t nHuge = size_t(1) << 62;
    EXPECT_FALSE(WriteFileInPlace(path, "x", nHuge, &error));
    EXPECT_FALSE(error.empty());
    std::ifstream again(path);
    std::stringstream kept;
    kept << again.rdbuf();
    EXPECT_EQ(kept.str(), "short");
    // A new file that could not be written is not left behind.
    EXPECT_FALSE(WriteFileInPlace(dir + "/new.pdf", "x", nHuge, &error));
    EXPECT_FALSE(std::filesystem::exists(dir + "/new.pdf"));
    RemoveTree(dir);
}

int PdfPages(const std::string& pdf)
{
    const std::string info = RunTool({FindInPath("pdfinfo"), pdf});
    const size_t nAt = info.find("Pages:");
    return nAt == std::string::npos ? 0 : std::atoi(info.c_str() + nAt + 6);
}

TEST_F(QtDirectPrintTest, ThePrintSetupCommandChoosesTheFileTheNextJobsWrite)
{
    if (!HasTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/deps.sh installs it)";
    const std::string doc = WriteDocument({"4600KR", "QXWKLPZC0010UW", "kr.KR2", 7});
    const std::string target = m_dir + "/env.pdf", chosen = m_dir + "/chosen.pdf";
    setenv("PARVITUNE_PRINT_FILE", target.c_str(), 1);
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(theApp.OpenDocumentFile(doc.c_str()), nullptr);
    Settle();

    // The dialog starts at the file target; the user types another file's name and says OK.
    QString startText, startName;
    bool bShown = false;
    QTimer::singleShot(0, [&] {
        Settle();
        CDialog* pSetup = OpenDialog(AFX_IDD_PRINTSETUP);
        ASSERT_NE(pSetup, nullptr);
        bShown = W(pSetup)->isVisible();
        auto* pList = qobject_cast<QComboBox*>(W(pSetup->GetDlgItem(IDC_PRINT_DESTINATION)));
        auto* pName = qobject_cast<QLineEdit*>(W(pSetup->GetDlgItem(IDC_PRINT_FILE_NAME)));
        ASSERT_NE(pList, nullptr);
        ASSERT_NE(pName, nullptr);
        startText = pList->currentText();
        startName = pName->text();
        pSetup->SetDlgItemText(IDC_PRINT_FILE_NAME, "");
        QTest::mouseClick(pName, Qt::LeftButton);
        Settle();
        QTest::keyClicks(pName, QString::fromStdString(chosen));
        Settle();
        EXPECT_EQ(pName->text(), QString::fromStdString(chosen));
        if (pName->text() != QString::fromStdString(chosen))
            pSetup->SetDlgItemText(IDC_PRINT_FILE_NAME, chosen);  // no box left waiting
        EXPECT_TRUE(W(pSetup)->grab().save(TestPicture(QStringLiteral("qt_print_setup_command.png"))));
        QTest::mouseClick(qobject_cast<QPushButton*>(W(pSetup->GetDlgItem(IDOK))), Qt::LeftButton);
    });
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    Settle();
    EXPECT_TRUE(bShown);
    EXPECT_EQ(OpenDialog(AFX_IDD_PRINTSETUP), nullptr);
    EXPECT_EQ(startText, QString::fromUtf8("PDF 文件"));
    EXPECT_EQ(startName, QString::fromStdString(target));

    // The next job, direct, writes the chosen file and not the file target.
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    Settle();
    EXPECT_EQ(PdfPages(chosen), 7);
    EXPECT_FALSE(std::filesystem::exists(target));

    // The print dialog of the next job starts there too.
    std::filesystem::remove(chosen);
    QString printName;
    QTimer::singleShot(0, [&] {
        Settle();
        CDialog* pPrint = OpenDialog(AFX_IDD_PRINT);
        ASSERT_NE(pPrint, nullptr);
        printName = qobject_cast<QLineEdit*>(W(pPrint->GetDlgItem(IDC_PRINT_FILE_NAME)))->text();
        QTest::mouseClick(qobject_cast<QPushButton*>(W(pPrint->GetDlgItem(IDOK))), Qt::LeftButton);
    });
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    Settle();
    EXPECT_EQ(printName, QString::fromStdString(chosen));
    EXPECT_EQ(PdfPages(chosen), 7);
    EXPECT_FALSE(std::filesystem::exists(target));
}
}  // namespace
