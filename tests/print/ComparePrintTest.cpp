// Compare documents made by the three comparisons, printed as the user prints them (the print
// options, the preview, its print button): for each series and kind the printed pages hold the
// differing parameters in the list's order, 4600KR and 4600DN without their On rows, and a compare
// file the program saved prints the same rows when opened again.
#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "compare/FactoryDefaults.h"
#include "platform/gdi/PreviewWnd.h"
#include "print/PrintOptionsDlg.h"
#include "sim/SimRegisterSettings.h"
#include "tests/support/ChildProcess.h"
#include "tests/transfer/ReadFixture.h"

namespace {

struct SeriesCase {
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
    // Values of the two documents (and of the drive, as register settings) that differ.
    std::vector<std::pair<std::string, std::string>> changes;  // code, value in document A / the drive
    std::vector<std::string> printed;                          // the codes printed, in order
};

void PrintTo(const SeriesCase& c, std::ostream* os)
{
    *os << c.pszSeries;
}

const SeriesCase kCases[] = {
    {"4600KR", ESimSeries::KR4600, "QXWKLPZC0015UW",
     {{"Sn-02", "77"}, {"Cn-05", "99.9"}, {"Bn-03", "88"}, {"On-01", "55"}},
     {"Sn-02", "Cn-05", "Bn-03"}},
    {"4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW",
     {{"Sn-02", "77"}, {"Cn-05", "99.9"}, {"Bn-03", "88"}, {"On-01", "55"}},
     {"Sn-02", "Cn-05", "Bn-03"}},
    {"4700HL", ESimSeries::HL4700, "QXWHLPZE0040UW",
     {{"Sn-02", "77"}, {"An-02", "99.99"}, {"Bn-03", "88"}, {"On-01", "55"}},
     {"Sn-02", "An-02", "Bn-03", "On-01"}},
    {"4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", {{"Pn-10", "99.9"}, {"Pn-78", "55"}}, {"Pn-10", "Pn-78"}},
};

class ComparePrintTest : public ReadFixture, public ::testing::WithParamInterface<SeriesCase> {
protected:
    void SetUp() override
    {
        ReadFixture::SetUp();
        m_driver.Printer().SetPageSize(210, 297);
        m_driver.Printer().SetTmHeight(33);
    }

    // The store's value of a code ("Sn-02").
    static std::string& Value(const std::string& code)
    {
        const ParameterGroup nGroup = GroupFromKey(code.substr(0, 2));
        const int nNumber = std::stoi(code.substr(3));
        return g_paramStore.Values(nGroup)[nNumber - GroupFirstNumber(nGroup)];
    }
    // Every value at the comparison's factory default of the model; twice, so that the rows keyed
    // by other values (4600DN's control mode) follow the defaults of those.
    static void FillDefaults(DriveSeries nSeries, const std::string& model)
    {
        for (int nPass = 0; nPass < 2; ++nPass) {
            DriveContext ctx = CurrentDriveContext();
            ctx.nSeries = nSeries;
            ctx.strModel = model;
            for (int g = 0; g < GROUP_COUNT; ++g) {
                DriveContext own = ctx;
                if (g == GROUP_ON)
                    own.nSeries = SERIES_4700HL;
                const std::vector<std::string> texts = GetCompareDefaultTexts(own, ParameterGroup(g));
                for (int i = 0; i < int(texts.size()); ++i)
                    g_paramStore.Values(g).SetAt(i, texts[size_t(i)]);
            }
        }
    }
    // A parameter document the program writes into the test's folder; the store empty after.
    std::string WriteDoc(const std::string& name, const SeriesCase& c, const std::function<void()>& fill)
    {
        g_paramStore.EmptyAll();
        g_strSeries = c.pszSeries;
        g_strModel = c.pszModel;
        fill();
        const std::string path = WriteDocument(name);
        g_paramStore.EmptyAll();
        g_strModel.clear();
        return path;
    }
    // A document comparison through its command, each path picked by its slot's browse button.
    void RunCompare(UINT nCommand, const std::vector<std::string>& paths)
    {
        const UINT idd = nCommand == ID_COMPARE_DOCS ? IDD_COMPARE_DOCS : IDD_COMPARE_DEFAULTS;
        const UINT browse[] = {IDC_COMPARE_BROWSE1, IDC_COMPARE_BROWSE2, IDC_COMPARE_BROWSE3};
        m_driver.OnDialog(idd, [this, paths, browse](CDialog& dlg) {
            for (size_t k = 0; k < paths.size(); ++k) {
                EXPECT_TRUE(m_driver.Click(dlg, browse[k]));
            }
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        for (const std::string& path : paths)
            m_driver.AnswerFile(path);
        Main()->SendMessage(WM_COMMAND, nCommand);
    }
    // The print command: the options as they come (title block or not), the preview's print button.
    std::vector<CRecordedPage> Print(bool bTitle)
    {
        m_driver.OnDialog(IDD_PRINT_OPTIONS, [this, bTitle](CDialog& dlg) {
            if (!bTitle) {
                EXPECT_TRUE(m_driver.Click(dlg, IDC_PRINT_TITLE_BOX));
            }
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        m_driver.OnDialog(IDD_PREVIEW_TOOLBAR, [this](CDialog& dlg) {
            m_driver.AnswerPrint(IDOK);
            EXPECT_TRUE(m_driver.Click(dlg, AFX_ID_PREVIEW_PRINT));
        });
        const size_t nJobs = m_driver.Printer().Jobs().size();
        Main()->SendMessage(WM_COMMAND, ID_PRINT);
        EXPECT_EQ(m_driver.Printer().Jobs().size(), nJobs + 1) << m_driver.Dump();
        return m_driver.Printer().LastPages();
    }
    // The cell texts of every printed row, page after page, from the top; a row's from the left.
    static std::vector<std::vector<std::string>> PrintedRows(const std::vector<CRecordedPage>& pages)
    {
        std::vector<std::vector<std::string>> rows;
        for (const CRecordedPage& page : pages) {
            std::map<int, std::map<int, std::string>> byRow;
            for (const CRecordedItem* p : page.Texts())
                if (p->font.lfWeight == FW_NORMAL && std::string(p->font.lfFaceName) == "Courier New")
                    byRow[-p->y][p->x] = p->text;
            for (const auto& [y, cells] : byRow) {
                rows.emplace_back();
                for (const auto& [x, text] : cells)
                    rows.back().push_back(text);
            }
        }
        return rows;
    }
    static std::vector<std::string> PrintedCodes(const std::vector<CRecordedPage>& pages)
    {
        static const std::regex code("(Sn|Cn|An|Bn|On|Pn)-[0-9]{2}");
        std::vector<std::string> codes;
        for (const std::vector<std::string>& row : PrintedRows(pages))
            for (const std::string& text : row)
                if (std::regex_match(text, code))
                    codes.push_back(text);
        return codes;
    }
    // Saves the compare document, closes it and opens the file again.
    void SaveAndReopen(const std::string& name)
    {
        auto* pDoc = dynamic_cast<CParvituneDoc*>(Child()->GetActiveDocument());
        ASSERT_NE(pDoc, nullptr);
        const std::string path = m_dir + "/" + name;
        const int nKind = g_nDocKind;
        ASSERT_EQ(pDoc->WriteParamFile(path, nKind), 1);
        ASSERT_EQ(Main()->CloseDocumentWindow(), 1);
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(path.c_str()), nullptr) << m_driver.Dump();
        ASSERT_EQ(g_nDocKind, nKind);
    }
    // The document's rows printed with and without the title block, and again from its file.
    void ExpectPrinted(const SeriesCase& c, const std::string& strTitle, const std::vector<std::string>& headings)
    {
        const std::vector<CRecordedPage> pages = Print(true);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(PrintedCodes(pages), c.printed) << pages[0].Dump();
        ASSERT_NE(pages[0].FindText(strTitle), nullptr);
        for (const std::string& heading : headings)
            EXPECT_NE(pages[0].FindText(heading), nullptr) << heading;
        const std::vector<std::vector<std::string>> rows = PrintedRows(pages);
        EXPECT_EQ(PrintedCodes(Print(false)), c.printed);

        SaveAndReopen(std::string("saved.") + CompareDocumentExtension(SeriesFromText(c.pszSeries)));
        EXPECT_EQ(PrintedRows(Print(true)), rows);
        EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    }
};

// The register settings of a drive at its model's factory settings, from parvitune-factoryregs.
std::vector<std::string> FactoryRegisters(const std::string& strDrive)
{
    CChildProcess tool;
    EXPECT_TRUE(tool.Start({ProgramDir() + "/parvitune-factoryregs", strDrive}, true));
    EXPECT_EQ(tool.Wait(), 0);
    std::vector<std::string> lines;
    std::istringstream in(tool.Output());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST_P(ComparePrintTest, TwoDocumentsCompared)
{
    const SeriesCase& c = GetParam();
    ASSERT_TRUE(Start());
    const std::string ext = ParameterDocumentExtension(SeriesFromText(c.pszSeries));
    const std::string a = WriteDoc("pump.A." + ext, c, [&] {
        for (const auto& [code, value] : c.changes)
            Value(code) = value;
    });
    const std::string b = WriteDoc("pump.B." + ext, c, [&] {
        for (const auto& [code, value] : c.changes)
            Value(code) = value + "0";
    });
    RunCompare(ID_COMPARE_DOCS, {a, b});
    ASSERT_EQ(g_nDocKind, DOC_DOC_VS_DOC) << m_driver.Dump();
    ExpectPrinted(c, "文档与文档比较", {"pump.A", "pump.B"});
}

TEST_P(ComparePrintTest, DocumentsComparedWithTheDefaults)
{
    const SeriesCase& c = GetParam();
    ASSERT_TRUE(Start());
    const DriveSeries nSeries = SeriesFromText(c.pszSeries);
    const std::string ext = ParameterDocumentExtension(nSeries);
    const std::string one = WriteDoc("one." + ext, c, [&] {
        FillDefaults(nSeries, c.pszModel);
        for (const auto& [code, value] : c.changes)
            Value(code) = value;
    });
    const std::string two = WriteDoc("two." + ext, c, [&] { FillDefaults(nSeries, c.pszModel); });
    RunCompare(ID_COMPARE_DEFAULTS, {one, two});
    ASSERT_EQ(g_nDocKind, DOC_DOC_VS_DEFAULTS) << m_driver.Dump();
    ExpectPrinted(c, "文档与默认值比较", {"出厂设定", "one", "two"});
}

TEST_P(ComparePrintTest, ADriveComparedWithItsDefaults)
{
    const SeriesCase& c = GetParam();
    StartConnected(c.pszSeries, {3, 10});
    m_bus.AddStation(10, c.sim, c.pszModel);
    for (const std::string& line : FactoryRegisters(std::string("10:") + c.pszSeries + ":" + c.pszModel)) {
        std::string error;
        ASSERT_TRUE(SimApplyRegisterSetting(m_bus, line, error)) << error;
    }
    // The drive's registers: the values of document A in the drive's units.
    const std::map<std::string, std::string> registers = {
        {"Sn-02", "004D"}, {"Cn-05", "03E7"}, {"An-02", "270F"}, {"Bn-03", "0058"}, {"On-01", "0037"},
        {"Pn-10", "03E7"}, {"Pn-78", "0037"}};
    for (const auto& [code, value] : c.changes) {
        if (!SeriesHasGroup(SeriesFromText(c.pszSeries), GroupFromKey(code.substr(0, 2))))
            continue;  // no such register on the drive
        std::string error;
        ASSERT_TRUE(SimApplyRegisterSetting(m_bus, "10:" + code + "=" + registers.at(code), error)) << error;
    }
    if (SeriesFromText(c.pszSeries) == SERIES_4600DN)
        g_strModel = c.pszModel;
    m_driver.OnDialog(IDD_COMPARE_DRIVE, [this](CDialog& dlg) {
        auto* pCombo = dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, IDC_COMPARE_STATION));
        ASSERT_NE(pCombo, nullptr);
        EXPECT_TRUE(m_driver.Select(dlg, IDC_COMPARE_STATION, pCombo->FindStringExact(-1, "10")));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DRIVE);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    ASSERT_EQ(g_nDocKind, DOC_DRIVE_VS_DEFAULTS) << m_driver.Dump();

    // The drive's own address holds station 10, not its default: it is listed too, in its place.
    const std::vector<CRecordedPage> pages = Print(true);
    std::vector<std::string> expected;
    const std::string address = SeriesFromText(c.pszSeries) == SERIES_4600VT ? "Pn-69"
                                : SeriesFromText(c.pszSeries) == SERIES_4700HL ? "Sn-23" : "Sn-36";
    std::vector<std::string> printed = PrintedCodes(pages);
    printed.erase(std::remove(printed.begin(), printed.end(), address), printed.end());
    EXPECT_EQ(printed, c.printed) << (pages.empty() ? std::string() : pages[0].Dump());
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].FindText("变频器与默认值比较"), nullptr);
    EXPECT_NE(pages[0].FindText("站别_10"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachSeries, ComparePrintTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszSeries).substr(4); });
