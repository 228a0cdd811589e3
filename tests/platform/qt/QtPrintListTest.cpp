// A document read from a simulated drive, printed on the screen: the preview of its first page
// (saved as a picture for a person to check) and the whole list printed through the file target,
// read back from the PDF with poppler's tools.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>

#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameworkIds.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/serial/VirtualSerialDevice.h"
#include "QtProgramTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimLine.h"

namespace {
using QtPrintListTest = QtProgramTest;

// Reads a simulated drive into a document, previews it and prints it to a PDF, then checks the PDF
// with external tools. Tool runs one of them and returns its output, or an empty string if the
// program cannot be started, which the searches in the test then report as missing text. The print
// target comes from an environment variable, set before the program starts and removed at the end.
// Preview and print work on the same document, so both must come to seven pages.
std::string Tool(const std::vector<std::string>& args)
{
    CChildProcess child;
    if (!child.Start(args, true))
        return {};
    child.Wait(20000);
    return child.Output();
}

TEST_F(QtPrintListTest, AReadDocumentPreviewsAndPrintsToTheFileTarget)
{
    if (FindInPath("pdftotext").empty() || FindInPath("pdfinfo").empty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/deps.sh installs it)";
    const std::string pdf = m_dir + "/list.pdf";
    setenv("PARVITUNE_PRINT_FILE", pdf.c_str(), 1);
    auto* pMain = dynamic_cast<CMainFrame*>(Start());
    ASSERT_NE(pMain, nullptr);
    pMain->ShowWindow(SW_RESTORE);
    pMain->MoveWindow(0, 0, 1100, 900);
    Settle();

    // The clock is virtual from here on, after the window has settled, and covers the whole
    // exchange with the drive.
    CVirtualClockScope clock;
    CSimBus bus;
    bus.AddStation(3, ESimSeries::HL4700, "QXWHLPZE0025UW");
    CVirtualSerialDevice line("COM1:", SimBusRemote(bus));
    g_strSeries = "4700HL";
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    // Must match the station added to the bus above, as this is the drive the document is read
    // from.
    g_strDocStation = "03";
    g_strActivity = ACTIVITY_READ_PARAMS;
    CMainFrameState& frame = MainFrameState();
    frame.m_bGroupSn = frame.m_bGroupCn = frame.m_bGroupAn = frame.m_bGroupBn = frame.m_bGroupOn = 1;
    pMain->ReadDriveParams();
    Settle();
    theApp.OnIdle(0);
    Settle();
    ASSERT_NE(pMain->MDIGetActive(), nullptr);
    g_strPrintTitle[0] = G("三号机参数表");
    g_strPrintTitle[2] = G("示例公司");

    bool bShown = false;
    // Armed before the command is sent, because the preview keeps the SendMessage call busy until
    // it is closed. The callback runs inside that call and presses the close button; bShown then
    // proves that it got past its ASSERTs.
    QTimer::singleShot(0, [&] {
        Settle();
        CPreviewWnd* pPreview = CPreviewWnd::Current();
        ASSERT_NE(pPreview, nullptr);
        EXPECT_EQ(pPreview->GetLastPage(), 7u);
        ASSERT_NE(pPreview->GetShownPage(), nullptr);
        EXPECT_NE(pPreview->GetShownPage()->FindText(G("三号机参数表")), nullptr);
        EXPECT_TRUE(W(pPreview)->grab().save(TestPicture(QStringLiteral("qt_print_list_preview.png"))));
        bShown = true;
        QTest::mouseClick(qobject_cast<QPushButton*>(W(pPreview->GetDlgItem(AFX_ID_PREVIEW_CLOSE))), Qt::LeftButton);
    });
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(bShown);

    // The framework's direct print: every page to the file, no dialog.
    pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    Settle();
    const std::string info = Tool({FindInPath("pdfinfo"), pdf});
    const size_t nPages = info.find("Pages:");
    ASSERT_NE(nPages, std::string::npos) << info;
    // The 6 skips the length of "Pages:", and atoi passes over the blanks before the number.
    EXPECT_EQ(std::atoi(info.c_str() + nPages + 6), 7) << info;
    const std::string text = Tool({FindInPath("pdftotext"), "-layout", pdf, "-"});
    // Labels of the title block are looked for along with the two texts entered above, so an empty
    // block would not pass.
    for (const char* piece : {"参数", "标题:", "三号机参数表", "公司名称:", "示例公司", "程序员:", "页码:", "备注:", "版本:", "日期:"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    // Kept beside the pictures for a person to look at.
    std::filesystem::copy_file(pdf, TestPicture(QStringLiteral("qt_print_list.pdf")).toStdString(),
                               std::filesystem::copy_options::overwrite_existing);
    g_modbusLink.Close();
    unsetenv("PARVITUNE_PRINT_FILE");
}
}  // namespace
