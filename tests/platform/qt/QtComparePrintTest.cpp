// Compare documents of every series and kind, made by the comparisons on the screen (two
// documents, documents with the factory defaults, a simulated drive at its factory settings with
// changes), printed through the file target: the PDF's text holds the differing parameters in
// the list's order. The preview of a kind 3 list is saved as a picture for a person to check.
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <QTimer>
#include <QtTest/QTest>
#include <regex>
#include <sstream>

#include "app/MainFrame.h"
#include "compare/CompareDefaultsDlg.h"
#include "compare/CompareDocsDlg.h"
#include "compare/FactoryDefaults.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameworkIds.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/serial/VirtualSerialDevice.h"
#include "res/Resource.h"
#include "sim/SimRegisterSettings.h"
#include "QtProgramTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimLine.h"

namespace {

std::string Tool(const std::vector<std::string>& args)
{
    CChildProcess child;
    if (!child.Start(args, true))
        return {};
    child.Wait(20000);
    return child.Output();
}

struct SeriesCase {
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
    std::vector<std::pair<std::string, std::string>> changes;  // code, value; the drive's register
    std::vector<std::string> printed;                          // the codes printed, in order
    const char* pszAddress;  // the drive's own address, which holds its station, not its default
};

const SeriesCase kCases[] = {
    {"4600KR", ESimSeries::KR4600, "QXWKLPZC0015UW",
     {{"Sn-02", "004D"}, {"Cn-05", "03E7"}, {"Bn-03", "0058"}, {"On-01", "0037"}},
     {"Sn-02", "Cn-05", "Bn-03"}, "Sn-36"},
    {"4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW",
     {{"Sn-02", "004D"}, {"Cn-05", "03E7"}, {"Bn-03", "0058"}, {"On-01", "0037"}},
     {"Sn-02", "Cn-05", "Bn-03"}, "Sn-36"},
    {"4700HL", ESimSeries::HL4700, "QXWHLPZE0040UW",
     {{"Sn-02", "004D"}, {"An-02", "270F"}, {"Bn-03", "0058"}, {"On-01", "0037"}},
     {"Sn-02", "An-02", "Bn-03", "On-01"}, "Sn-23"},
    {"4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", {{"Pn-10", "03E7"}, {"Pn-78", "0037"}}, {"Pn-10", "Pn-78"},
     "Pn-69"},
};

ParameterGroup GroupOf(const std::string& code)
{
    return GroupFromKey(code.substr(0, 2));
}
int IndexOf(const std::string& code)
{
    const ParameterGroup nGroup = GroupOf(code);
    return std::stoi(code.substr(3)) - GroupFirstNumber(nGroup);
}

// A document slot at the comparison's defaults of the model (keyed by the slot's own values).
void FillDefaults(CCompareDocSlot& slot, const SeriesCase& c, const char* pszTitle)
{
    slot.m_strPath = std::string("/home/engineer/") + pszTitle + "." + ParameterDocumentExtension(SeriesFromText(c.pszSeries));
    slot.m_strTitle = pszTitle;
    slot.m_strSeries = c.pszSeries;
    slot.m_strModel = c.pszModel;
    for (int nPass = 0; nPass < 2; ++nPass) {
        DriveContext ctx{SeriesFromText(c.pszSeries), c.pszModel, slot.m_strValues[GROUP_SN][0],
                         slot.m_strValues[GROUP_SN][12], slot.m_strValues[GROUP_SN][60],
                         slot.m_strValues[GROUP_CN][33]};
        for (int g = 0; g < GROUP_COUNT; ++g) {
            DriveContext own = ctx;
            if (g == GROUP_ON)
                own.nSeries = SERIES_4700HL;
            const std::vector<std::string> texts = GetCompareDefaultTexts(own, ParameterGroup(g));
            for (int i = 0; i < int(texts.size()) && i < MAX_GROUP_SIZE; ++i)
                slot.m_strValues[g][i] = texts[size_t(i)];
        }
    }
}

class QtComparePrintTest : public QtProgramTest {
protected:
    // The open document previewed (which keeps the grids' widths for the printout; the first page
    // saved as a picture when named), then printed through the file target; the codes of its
    // PDF's text, in order.
    std::vector<std::string> PrintedCodes(const std::string& pdf, const QString& strPicture = QString())
    {
        bool bShown = false;
        QTimer::singleShot(0, [&] {
            Settle();
            CPreviewWnd* pPreview = CPreviewWnd::Current();
            ASSERT_NE(pPreview, nullptr);
            ASSERT_NE(pPreview->GetShownPage(), nullptr);
            if (!strPicture.isEmpty()) {
                EXPECT_TRUE(W(pPreview)->grab().save(strPicture));
            }
            bShown = true;
            QTest::mouseClick(qobject_cast<QPushButton*>(W(pPreview->GetDlgItem(AFX_ID_PREVIEW_CLOSE))), Qt::LeftButton);
        });
        m_pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        EXPECT_TRUE(bShown);
        std::filesystem::remove(pdf);
        m_pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        Settle();
        const std::string text = Tool({FindInPath("pdftotext"), "-layout", pdf, "-"});
        static const std::regex code("(Sn|Cn|An|Bn|On|Pn)-[0-9]{2}");
        std::vector<std::string> codes;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), code); it != std::sregex_iterator(); ++it)
            codes.push_back(it->str());
        EXPECT_FALSE(codes.empty()) << text;
        return codes;
    }
    void NewDocument()
    {
        theApp.OnIdle(0);
        Settle();
        ASSERT_NE(m_pMain->MDIGetActive(), nullptr);
    }

    CMainFrame* m_pMain = nullptr;
};

TEST_F(QtComparePrintTest, EachSeriesAndKindPrintsItsRowsInOrderToTheFileTarget)
{
    if (FindInPath("pdftotext").empty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/deps.sh installs it)";
    const std::string pdf = m_dir + "/compare.pdf";
    setenv("PARVITUNE_PRINT_FILE", pdf.c_str(), 1);
    m_pMain = dynamic_cast<CMainFrame*>(Start());
    ASSERT_NE(m_pMain, nullptr);
    m_pMain->ShowWindow(SW_RESTORE);
    m_pMain->MoveWindow(0, 0, 1100, 900);
    Settle();

    for (const SeriesCase& c : kCases) {
        SCOPED_TRACE(c.pszSeries);
        const DriveSeries nSeries = SeriesFromText(c.pszSeries);
        g_strSeries = c.pszSeries;

        // Documents with the defaults: one changed, one not.
        ASSERT_EQ(m_pMain->CloseDocumentWindow(), 1);
        {
            auto dlg = std::make_unique<CCompareDefaultsDlg>();
            ASSERT_TRUE(dlg->Create(IDD_COMPARE_DEFAULTS));
            FillDefaults(dlg->m_slots[0], c, "one");
            FillDefaults(dlg->m_slots[1], c, "two");
            for (const auto& [code, value] : c.changes)
                dlg->m_slots[0].m_strValues[GroupOf(code)][IndexOf(code)] = "x" + value;
            dlg->UpdateData(FALSE);
            dlg->OnOK();
            Settle();
            dlg->DestroyWindow();
        }
        NewDocument();
        ASSERT_EQ(g_nDocKind, DOC_DOC_VS_DEFAULTS);
        // The preview of a 4700HL list's first page is looked at by a person.
        const QString strPicture = nSeries == SERIES_4700HL ? TestPicture(QStringLiteral("qt_compare_print_preview.png")) : QString();
        EXPECT_EQ(PrintedCodes(pdf, strPicture), c.printed) << "documents with the defaults";

        // Two documents.
        ASSERT_EQ(m_pMain->CloseDocumentWindow(), 1);
        {
            auto dlg = std::make_unique<CCompareDocsDlg>();
            ASSERT_TRUE(dlg->Create(IDD_COMPARE_DOCS));
            for (int k = 0; k < 2; ++k) {
                CCompareDocSlot& slot = dlg->m_slots[k];
                slot.m_strPath = std::string("/home/engineer/pump") + char('A' + k) + "." + ParameterDocumentExtension(nSeries);
                slot.m_strTitle = std::string("pump") + char('A' + k);
                slot.m_strSeries = c.pszSeries;
                slot.m_strModel = c.pszModel;
                for (const auto& [code, value] : c.changes)
                    slot.m_strValues[GroupOf(code)][IndexOf(code)] = value + std::string(size_t(k), '0');
            }
            dlg->UpdateData(FALSE);
            dlg->OnOK();
            Settle();
            dlg->DestroyWindow();
        }
        NewDocument();
        ASSERT_EQ(g_nDocKind, DOC_DOC_VS_DOC);
        EXPECT_EQ(PrintedCodes(pdf), c.printed) << "two documents";

        // A drive at its factory settings with changes, at station 10.
        ASSERT_EQ(m_pMain->CloseDocumentWindow(), 1);
        {
            CVirtualClockScope clock;
            CSimBus bus;
            bus.AddStation(10, c.sim, c.pszModel);
            CChildProcess tool;
            ASSERT_TRUE(tool.Start({ProgramDir() + "/parvitune-factoryregs", std::string("10:") + c.pszSeries + ":" + c.pszModel}, true));
            ASSERT_EQ(tool.Wait(), 0);
            std::istringstream in(tool.Output());
            std::string error;
            for (std::string line; std::getline(in, line);)
                ASSERT_TRUE(SimApplyRegisterSetting(bus, line, error)) << error;
            for (const auto& [code, value] : c.changes) {
                if (SeriesHasGroup(nSeries, GroupOf(code))) {
                    ASSERT_TRUE(SimApplyRegisterSetting(bus, "10:" + code + "=" + value, error)) << error;
                }
            }
            CVirtualSerialDevice line("COM1:", SimBusRemote(bus));
            g_nBaudIndex = 3;
            g_nDataBitsIndex = 1;
            g_nParityIndex = 2;
            ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
            MainFrameState().m_strCompareStation = "10";
            MainFrameState().m_strCompareStationHex = "0A";
            g_strModel = nSeries == SERIES_4600DN ? c.pszModel : "";
            g_strActivity = ACTIVITY_READ_PARAMS;
            m_pMain->ReadDriveForCompare();
            Settle();
            g_modbusLink.Close();
        }
        NewDocument();
        ASSERT_EQ(g_nDocKind, DOC_DRIVE_VS_DEFAULTS);
        std::vector<std::string> codes = PrintedCodes(pdf);
        codes.erase(std::remove(codes.begin(), codes.end(), std::string(c.pszAddress)), codes.end());
        EXPECT_EQ(codes, c.printed) << "a drive";
    }
    unsetenv("PARVITUNE_PRINT_FILE");
}

}  // namespace
