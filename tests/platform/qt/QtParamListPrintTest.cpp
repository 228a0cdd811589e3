// Parameter lists printed on the screen: documents of each series read from a simulated drive or
// made by File New, printed through the file target with and without the title block, each page
// read back from the PDF with poppler's tools; the preview of a 4700HL list turned to its On page (saved as a picture for
// a person to check).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameworkIds.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/sys/Gbk.h"
#include "platform/core/Resources.h"
#include "state/DocumentState.h"
#include "print/PrintTables.h"
#include "res/Resource.h"
#include "platform/serial/VirtualSerialDevice.h"
#include "QtProgramTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimLine.h"

namespace {

class QtParamListPrintTest : public QtProgramTest {
protected:
    static std::string Tool(const std::vector<std::string>& args)
    {
        CChildProcess child;
        if (!child.Start(args, true))
            return {};
        child.Wait(20000);
        return child.Output();
    }
    static bool HaveTools() { return !FindInPath("pdftotext").empty() && !FindInPath("pdfinfo").empty(); }

    // The program on the screen with a document read from a simulated drive of the series.
    CMainFrame* StartWithReadDocument(const char* pszSeries, ESimSeries nSim, const char* pszModel)
    {
        auto* pMain = dynamic_cast<CMainFrame*>(Start());
        if (!pMain)
            return nullptr;
        pMain->ShowWindow(SW_RESTORE);
        pMain->MoveWindow(0, 0, 1100, 900);
        Settle();
        m_clock = std::make_unique<CVirtualClockScope>();
        m_bus.AddStation(3, nSim, pszModel);
        m_line = std::make_unique<CVirtualSerialDevice>("COM1:", SimBusRemote(m_bus));
        g_strSeries = pszSeries;
        g_nBaudIndex = 3;
        g_nDataBitsIndex = 1;
        g_nParityIndex = 2;
        EXPECT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_strDocStation = "03";
        g_strActivity = ACTIVITY_READ_PARAMS;
        CMainFrameState& frame = MainFrameState();
        frame.m_bGroupSn = frame.m_bGroupCn = frame.m_bGroupAn = frame.m_bGroupBn = 1;
        frame.m_bGroupOn = nSim == ESimSeries::HL4700 ? 1 : 0;
        pMain->ReadDriveParams();
        Settle();
        theApp.OnIdle(0);
        Settle();
        return pMain;
    }
    // The print preview, with fnShown run once it shows its first page; the preview saves the
    // pages' column widths that the printed lists lay their columns out on.
    bool Preview(CMainFrame* pMain, const std::function<void(CPreviewWnd&)>& fnShown)
    {
        bool bShown = false;
        QTimer::singleShot(0, [&] {
            Settle();
            CPreviewWnd* pPreview = CPreviewWnd::Current();
            if (!pPreview)
                return;
            bShown = true;
            fnShown(*pPreview);
            QTest::mouseClick(qobject_cast<QPushButton*>(W(pPreview->GetDlgItem(AFX_ID_PREVIEW_CLOSE))), Qt::LeftButton);
        });
        pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        return bShown;
    }
    CParvituneView* View(CMainFrame* pMain)
    {
        CMDIChildWnd* pChild = pMain->MDIGetActive();
        return pChild ? dynamic_cast<CParvituneView*>(pChild->GetActiveView()) : nullptr;
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        unsetenv("PARVITUNE_PRINT_FILE");
        QtProgramTest::TearDown();
    }

    std::unique_ptr<CVirtualClockScope> m_clock;
    CSimBus m_bus;
    std::unique_ptr<CVirtualSerialDevice> m_line;
};

std::string Code(const char* pszGroup, int n)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, n < 10 ? "%s-0%d" : "%s-%d", pszGroup, n);
    return sz;
}

// A document of a series, read from a simulated drive or made by File New, and the pages of its
// list with and without the title block.
struct ListCase {
    const char* pszSeries;
    ESimSeries nSim;
    const char* pszModel;
    bool bFileNew;
    int nPagesWithTitle, nPagesWithout;
};
std::ostream& operator<<(std::ostream& os, const ListCase& c)
{
    return os << c.pszSeries << ' ' << c.pszModel << (c.bFileNew ? " new" : " read");
}

class QtParamListFileTest : public QtParamListPrintTest, public ::testing::WithParamInterface<ListCase> {
protected:
    // A new document of the model, as File New makes it once the model selection is closed with
    // OK (the command itself, with its dialog, is driven in tests/print).
    CMainFrame* StartWithNewDocument(const char* pszSeries, const char* pszModel)
    {
        auto* pMain = dynamic_cast<CMainFrame*>(Start());
        if (!pMain)
            return nullptr;
        g_strSeries = pszSeries;
        g_strModel = pszModel;
        g_bNewDocument = 1;
        g_nDocKind = DOC_PARAMETERS;
        g_strActivity = LoadStringResource(IDS_ACTIVITY_NEW_DOCUMENT);
        g_bModified = 0;
        EXPECT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        Settle();
        theApp.OnIdle(0);
        Settle();
        return pMain;
    }
};

TEST_P(QtParamListFileTest, TheListPrintsToTheFileTargetPageByPage)
{
    const ListCase& c = GetParam();
    if (!HaveTools())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/deps.sh installs it)";
    const std::string pdf = m_dir + "/list.pdf";
    setenv("PARVITUNE_PRINT_FILE", pdf.c_str(), 1);
    CMainFrame* pMain = c.bFileNew ? StartWithNewDocument(c.pszSeries, c.pszModel)
                                   : StartWithReadDocument(c.pszSeries, c.nSim, c.pszModel);
    ASSERT_NE(pMain, nullptr);
    CParvituneView* pView = View(pMain);
    ASSERT_NE(pView, nullptr);
    // A read 4600DN drive never tells its model: its list prints without the model's texts.
    if (c.bFileNew || c.nSim != ESimSeries::DN4600) {
        ASSERT_EQ(g_strModel, c.pszModel);
    }
    const DriveSeries nSeries = SeriesFromText(c.pszSeries);

    ASSERT_TRUE(Preview(pMain, [](CPreviewWnd&) {}));
    for (int bTitle : {1, 0}) {
        SCOPED_TRACE(bTitle ? "with the title block" : "without the title block");
        pView->m_bPrintTitle = bTitle;
        pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        Settle();
        const std::string info = Tool({FindInPath("pdfinfo"), pdf});
        const size_t nAt = info.find("Pages:");
        ASSERT_NE(nAt, std::string::npos) << info;
        const int nPages = std::atoi(info.c_str() + nAt + 6);
        EXPECT_EQ(nPages, bTitle ? c.nPagesWithTitle : c.nPagesWithout) << info;

        // Page by page, the rows of its group page in order, each with its value on its line.
        const int nPerPage = bTitle ? 35 : 40;
        int nPage = 0;
        for (int g = GROUP_SN; g <= GROUP_ON; ++g) {
            const ParameterGroup nGroup = ParameterGroup(g);
            const int nRows = GetPrintRowCount(nSeries, nGroup);
            const char* pszKey = GroupKey(nGroup);
            for (int nFirst = 1; nFirst <= nRows; nFirst += nPerPage) {
                ++nPage;
                SCOPED_TRACE("page " + std::to_string(nPage));
                const std::string text = Tool({FindInPath("pdftotext"), "-f", std::to_string(nPage), "-l",
                                               std::to_string(nPage), "-layout", pdf, "-"});
                EXPECT_NE(text.find(std::string(pszKey) + " 参数"), std::string::npos) << text;
                size_t nPos = 0;
                for (int n = nFirst; n < nFirst + nPerPage && n <= nRows; ++n) {
                    const size_t nCode = text.find(Code(pszKey, n), nPos);
                    ASSERT_NE(nCode, std::string::npos) << Code(pszKey, n) << "\n" << text;
                    const std::string strValue = g_paramStore.Values(nGroup).GetAt(n - 1);
                    const size_t nEnd = text.find('\n', nCode);
                    if (!strValue.empty()) {
                        EXPECT_NE(text.substr(nCode, nEnd - nCode).find(GbkToUtf8(strValue)), std::string::npos)
                            << Code(pszKey, n) << " value " << strValue << "\n" << text;
                    }
                    nPos = nEnd;
                }
                EXPECT_EQ(text.find(Code(pszKey, nFirst + nPerPage)), std::string::npos);
                EXPECT_EQ(text.find("页码:") != std::string::npos, bTitle == 1);
            }
        }
        EXPECT_EQ(nPage, nPages);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReadAndNew, QtParamListFileTest,
    ::testing::Values(ListCase{"4600KR", ESimSeries::KR4600, "QXWKLPZC0010UW", false, 7, 6},
                      ListCase{"4600DN", ESimSeries::DN4600, "QXWDLPZE0002UW", false, 5, 5},
                      ListCase{"4700HL", ESimSeries::HL4700, "QXWHLPZE0040UW", false, 7, 6},
                      ListCase{"4600KR", ESimSeries::KR4600, "QXWKLPZC0050YR", true, 7, 6},
                      ListCase{"4600DN", ESimSeries::DN4600, "QXWDLPZE0100UW", true, 5, 5},
                      ListCase{"4700HL", ESimSeries::HL4700, "QXWHLPZE0100UW", true, 7, 6}));

TEST_F(QtParamListPrintTest, ThePreviewTurnsToThe4700HLOnPage)
{
    setenv("PARVITUNE_PRINT_FILE", (m_dir + "/hl.pdf").c_str(), 1);  // a printer to preview for
    CMainFrame* pMain = StartWithReadDocument("4700HL", ESimSeries::HL4700, "QXWHLPZE0060UW");
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(View(pMain), nullptr);
    g_strPrintTitle[0] = G("二号机参数表");
    EXPECT_TRUE(Preview(pMain, [&](CPreviewWnd& preview) {
        EXPECT_EQ(preview.GetLastPage(), 7u);
        auto button = [&](UINT nID) { return qobject_cast<QPushButton*>(W(preview.GetDlgItem(nID))); };
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(button(AFX_ID_PREVIEW_NEXT), Qt::LeftButton);
            Settle();
        }
        EXPECT_EQ(preview.GetCurPage(), 7u);
        EXPECT_FALSE(button(AFX_ID_PREVIEW_NEXT)->isEnabled());
        const CRecordedPage* pPage = preview.GetShownPage();
        ASSERT_NE(pPage, nullptr);
        EXPECT_NE(pPage->FindText("On"), nullptr);
        EXPECT_NE(pPage->FindText("On-24"), nullptr);
        EXPECT_NE(pPage->FindText("0.0000 - 6.5535 mH"), nullptr);
        EXPECT_TRUE(W(&preview)->grab().save(TestPicture(QStringLiteral("qt_print_hl_on_preview.png"))));
    }));
}

}  // namespace
