// Cell edits through the pages of the running program: a document read from the drive at station
// 1 shown in the view, the value typed into a page's grid, and what the drive, the cell with its
// modified mark, the store, g_bModified and the boxes then hold. The drives are simulated on the
// virtual line behind "COM1:".
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/DriveContext.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "pages/ListGridCtrl.h"
#include "pages/ParameterTable.h"
#include "pages/ParameterRegisters.h"
#include "tests/pages/DriveLineFixture.h"
#include "tests/support/SimLine.h"
#include "StartedApp.h"

namespace {

class CellEditTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        ASSERT_TRUE(Start());
        m_line.SetRemote(SimBusRemote(m_bus));
        // 9600 baud, 8 data bits, no parity, one stop bit.
        g_nBaudIndex = 3;
        g_nDataBitsIndex = 1;
        g_nParityIndex = 2;
        g_nStopBitsIndex = 0;
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        StartedAppTest::TearDown();
    }

    // The drive at station 1 and a document of its series and model read from it, shown in the
    // view; the store holds values as given before the pages fill. Online editing as the read job
    // leaves it (enabled), switched on or not.
    CSimDrive& OpenReadDocument(const SeriesDocument& doc, bool bOnline = true,
                                const std::vector<std::pair<ParameterId, std::string>>& values = {})
    {
        CSimDrive& drive = m_bus.AddStation(1, doc.simSeries, doc.pszModel);
        g_strSeries = doc.pszSeries;
        g_strModel = doc.pszModel;
        if (doc.simSeries == ESimSeries::DN4600)
            g_strSnValues[12] = "00";
        for (const auto& [id, text] : values)
            g_paramStore.Values(id.nGroup).SetAt(id.Index(), text);
        g_nDocKind = DOC_PARAMETERS;
        g_bNewDocument = 0;
        g_strDocStation = "01";
        EXPECT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr) << m_driver.Dump();
        g_strActivity = ACTIVITY_READ_FROM_DRIVE;
        Main()->m_bOnlineEditEnabled = 1;
        Main()->m_bOnlineEdit = bOnline ? 1 : 0;
        g_bModified = 0;
        EXPECT_EQ(g_modbusLink.Open("COM1:"), 0);
        m_nRequestsSeen = m_line.Writes().size();
        return drive;
    }

    // The page of the group in the view, its tab shown.
    CParameterPage& ShowPage(ParameterGroup nGroup)
    {
        CParvituneView* pView = View();
        for (int nTab = 0; nTab < pView->m_tabPages.GetPageCount(); ++nTab) {
            if (Page(nTab)->GetGroup() == nGroup) {
                ClickTab(nTab);
                EXPECT_EQ(g_nCurrentPage, nTab);
                return *Page(nTab);
            }
        }
        ADD_FAILURE() << "no page of " << GroupKey(nGroup);
        return *Page(0);
    }

    // Clicks the parameter's value cell and types the text over it; nEndKey ends the edit. Without
    // a text the edit ends at once: Escape, or any end, leaves the cell's own text.
    void TypeValue(CParameterPage& page, ParameterId id, const char* pszText, UINT nEndKey = VK_RETURN)
    {
        page.m_grid.EnsureVisible(id.Row(), 4);
        ClickCell(page, id.Row(), 4);
        ASSERT_TRUE(page.m_grid.IsEditing()) << id.Code();
        if (pszText) {
            ASSERT_TRUE(m_driver.Type(page.m_grid, IDC_INPLACE_CONTROL, pszText));
        }
        m_driver.PressKey(nEndKey);
    }

    std::string Cell(CParameterPage& page, ParameterId id) { return page.m_grid.GetItemText(id.Row(), 4); }
    static std::string Stored(ParameterId id) { return g_paramStore.Values(id.nGroup).GetAt(id.Index()); }

    // Every request that went on the line since the last call.
    std::vector<std::string> TakeRequests() { return TakeLineRequests(m_line, m_nRequestsSeen); }
    // Every box shown since the last call: its text, buttons and icon.
    std::vector<ShownBox> TakeBoxes()
    {
        std::vector<ShownBox> boxes;
        for (const auto& box : m_driver.Boxes())
            boxes.push_back({box.text, box.buttons | box.icon});
        m_driver.ClearBoxes();
        return boxes;
    }

    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM1:"};
    size_t m_nRequestsSeen = 0;
};

// ---- What the page shows after each outcome

void DriveMode(CSimDrive& drive)
{
    drive.Control().SetDriveMode(true);
}

// One edit in a page of a document read from the drive at station 1: the parameter's cell
// showing pszCell, pszText typed over it (nullptr: the edit ended with Escape). Then the boxes,
// the cell with its modified mark, the store, g_bModified, and the drive's register.
struct PageCase {
    const char* pszWhat;
    const SeriesDocument* pDoc;
    bool bOnline;
    ParameterGroup nGroup;
    int nNumber;
    const char* pszCell;
    const char* pszText;
    std::function<void(CSimDrive&)> prepare;
    std::vector<ShownBox> boxes;
    bool bTaken;     // the cell and the store take the text
    int bModified;   // g_bModified after
    int nDriveWord;  // the word the drive's register holds after; -1: the word it held before
    bool bConfirmed; // the written word confirmed by the enter command
};
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.pszWhat;
}

class CellEditPageTable : public CellEditTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CellEditPageTable, TheCellItsMarkTheStoreTheDocumentAndTheDriveAfterTheEdit)
{
    const PageCase& c = GetParam();
    const ParameterId id{c.nGroup, c.nNumber};
    CSimDrive& drive = OpenReadDocument(*c.pDoc, c.bOnline, {{id, c.pszCell}});
    if (c.prepare)
        c.prepare(drive);
    const DriveSeries nSeries = SeriesFromText(c.pDoc->pszSeries);
    const std::uint16_t nRegister = std::uint16_t(GetParameterRegister(nSeries, c.nGroup, c.nNumber));
    const std::uint16_t nWordBefore = drive.Register(nRegister);
    CParameterPage& page = ShowPage(c.nGroup);
    ASSERT_EQ(Cell(page, id), c.pszCell);
    for (size_t i = 0; i < c.boxes.size(); ++i)
        m_driver.AnswerBox(IDOK);

    TypeValue(page, id, c.pszText, c.pszText ? VK_RETURN : VK_ESCAPE);

    const std::string strText = c.pszText ? c.pszText : c.pszCell;
    EXPECT_EQ(TakeBoxes(), c.boxes);
    EXPECT_EQ(Cell(page, id), c.bTaken ? strText : c.pszCell);
    EXPECT_EQ(page.m_grid.GetModified(id.Row(), 4), strText != c.pszCell);
    EXPECT_EQ(Stored(id), c.bTaken ? strText : c.pszCell);
    EXPECT_EQ(g_bModified, c.bModified);
    const std::vector<std::string> requests = TakeRequests();
    if (c.nDriveWord < 0) {
        EXPECT_EQ(drive.Register(nRegister), nWordBefore);
    } else {
        // Written over the line, also where the drive held that word already.
        char szWrite[16];
        snprintf(szWrite, sizeof szWrite, "0110%04X", unsigned(nRegister));
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                                [&](const std::string& r) { return r.starts_with(szWrite); }));
        EXPECT_EQ(drive.Register(nRegister), c.nDriveWord);
        EXPECT_EQ(drive.Control().IsConfirmed(nRegister), c.bConfirmed);
    }
    if (!c.bOnline) {
        EXPECT_TRUE(requests.empty());
    }
    // The edit is over and the page's grid keeps the focus, boxes or not.
    EXPECT_FALSE(page.m_grid.IsEditing());
    EXPECT_EQ(g_bCellEditing, 0);
    EXPECT_EQ(CWnd::GetFocus(), &page.m_grid);
}

const char LAST_STATUS_PROGRAM_MODE[] = "0000000000000000";
const ShownBox DRIVE_MODE_SN = {EXCLAMATION_SN, MB_ICONEXCLAMATION};
const ShownBox DRIVE_MODE_CN = {EXCLAMATION_CN, MB_ICONEXCLAMATION};
const ShownBox DRIVE_MODE_PN = {EXCLAMATION_PN, MB_ICONEXCLAMATION};
const ShownBox SL_MODE = {EXCLAMATION_SL, MB_ICONEXCLAMATION};
const ShownBox STATION_ADDRESS = {EXCLAMATION_STATION, MB_ICONEXCLAMATION};
const ShownBox NO_ANSWER = {"发送命令错误！", MB_ICONSTOP};

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryPageAndOutcome, CellEditPageTable, ::testing::Values(
    // Written, on every page of every series.
    PageCase{"KR Sn", &KR, true, GROUP_SN, 5, "0", "1", nullptr, {}, true, 1, 1, true},
    PageCase{"KR Cn", &KR, true, GROUP_CN, 10, "30", "40", nullptr, {}, true, 1, 40, true},
    PageCase{"KR An, no status ever read: not confirmed", &KR, true, GROUP_AN, 1, "0.00", "5.00", nullptr,
             {}, true, 1, 500, false},
    PageCase{"KR Bn, last status in program mode", &KR, true, GROUP_BN, 1, "10.0", "20.0",
             [](CSimDrive&) { SetBitText(g_szStatusWord, LAST_STATUS_PROGRAM_MODE); }, {}, true, 1, 200, true},
    PageCase{"DN Sn", &DN, true, GROUP_SN, 5, "0000", "0101", nullptr, {}, true, 1, 5, true},
    PageCase{"DN Cn", &DN, true, GROUP_CN, 10, "1.5", "2.0", nullptr, {}, true, 1, 20, true},
    PageCase{"DN An", &DN, true, GROUP_AN, 1, "0.00", "5.00", nullptr, {}, true, 1, 500, true},
    PageCase{"DN Bn", &DN, true, GROUP_BN, 9, "80", "90", nullptr, {}, true, 1, 90, true},
    PageCase{"HL Sn", &HL, true, GROUP_SN, 2, "2", "3", nullptr, {}, true, 1, 3, true},
    PageCase{"HL Cn", &HL, true, GROUP_CN, 10, "1.5", "2.0", nullptr, {}, true, 1, 20, true},
    PageCase{"HL An", &HL, true, GROUP_AN, 1, "0.00", "5.00", nullptr, {}, true, 1, 500, true},
    PageCase{"HL Bn", &HL, true, GROUP_BN, 1, "10.0", "20.0", nullptr, {}, true, 1, 200, true},
    PageCase{"HL On", &HL, true, GROUP_ON, 7, "0.10", "0.20", nullptr, {}, true, 1, 20, true},
    PageCase{"VT Pn", &VT, true, GROUP_PN, 0, "1", "2", nullptr, {}, true, 1, 2, true},

    // Sent again: Escape ends the edit with the cell's own text, which goes to the drive again.
    PageCase{"KR Cn sent again", &KR, true, GROUP_CN, 10, "35", nullptr, nullptr, {}, true, 1, 35, true},
    PageCase{"KR Sn-36 sent again", &KR, true, GROUP_SN, 36, "01", nullptr, nullptr, {}, true, 1, 1, true},
    PageCase{"DN Sn-02 sent again", &DN, true, GROUP_SN, 2, "01", nullptr, nullptr, {SL_MODE}, false, 1, -1, false},

    // Refused: the box, the old text back in the cell, nothing written.
    PageCase{"KR Sn, Drive mode", &KR, true, GROUP_SN, 5, "0", "1", DriveMode, {DRIVE_MODE_SN}, false, 1, -1, false},
    PageCase{"KR Cn, Drive mode", &KR, true, GROUP_CN, 10, "30", "40", DriveMode, {DRIVE_MODE_CN}, false, 1, -1, false},
    PageCase{"VT Pn, Drive mode", &VT, true, GROUP_PN, 0, "1", "2", DriveMode, {DRIVE_MODE_PN}, false, 1, -1, false},
    PageCase{"KR Sn-36 changed", &KR, true, GROUP_SN, 36, "01", "02", nullptr, {STATION_ADDRESS}, false, 0, -1, false},
    PageCase{"HL Sn-23 changed", &HL, true, GROUP_SN, 23, "01", "02", nullptr, {STATION_ADDRESS}, false, 0, -1, false},
    PageCase{"VT Pn-69 changed", &VT, true, GROUP_PN, 69, "1", "2", nullptr, {STATION_ADDRESS}, false, 0, -1, false},
    PageCase{"the input check", &HL, true, GROUP_SN, 2, "2", "5", nullptr,
             {{"Sn-02设定值只能在 0 到 4范围内", 0}}, false, 0, -1, false},

    // The link's failures: its box, the old text in the cell, the document modified.
    PageCase{"status read unanswered", &KR, true, GROUP_SN, 5, "0", "1",
             [](CSimDrive& drive) { drive.InjectFault(CSimFault::MakeSilence()); }, {NO_ANSWER}, false, 1, -1, false},
    PageCase{"value write unanswered", &HL, true, GROUP_CN, 10, "1.5", "2.0",
             [](CSimDrive& drive) { drive.InjectFault(CSimFault::MakeSilence()); }, {NO_ANSWER}, false, 1, -1, false},
    PageCase{"enter command refused: the drive holds the word unconfirmed", &HL, true, GROUP_CN, 10, "1.5", "2.0",
             [](CSimDrive& drive) { drive.SetBehaviour(std::make_shared<CRefuseEnter>()); },
             {{"资料写入错误！", MB_ICONSTOP}}, false, 1, 20, false},

    // Offline: the store and the cell, never the drive.
    PageCase{"offline KR Cn, the drive in Drive mode", &KR, false, GROUP_CN, 10, "30", "40", DriveMode, {}, true, 1, -1, false},
    PageCase{"offline VT Pn", &VT, false, GROUP_PN, 0, "1", "2", nullptr, {}, true, 1, -1, false},
    PageCase{"offline, refused by the input check", &KR, false, GROUP_SN, 5, "0", "3", nullptr,
             {{"Sn-05设定值只能在 0 到 2范围内", 0}}, false, 0, -1, false},
    PageCase{"offline, unchanged: nothing at all", &DN, false, GROUP_BN, 9, "80", nullptr, nullptr, {}, false, 0, -1,
             false}
));
// clang-format on

// ---- Ends of edits the page's keys and clicks make

TEST_F(CellEditTest, AnArrowChainWritesEachCellAndTheNextEditorOpensAfterARefusalsBox)
{
    CSimDrive& drive = OpenReadDocument(KR, true, {{{GROUP_CN, 14}, "1.5"}, {{GROUP_CN, 15}, "50"}, {{GROUP_CN, 16}, "0.5"}});
    drive.Control().SetDriveMode(true);
    CParameterPage& page = ShowPage(GROUP_CN);
    // Typed over the current cell, so that the arrows end the edit.
    ClickCell(page, 14, 3);
    m_driver.PressKey(VK_RIGHT);
    m_driver.PressKey('2');
    ASSERT_TRUE(page.m_grid.IsEditing());
    std::vector<int> flags;
    m_driver.Then([&] { flags.push_back(g_bCellEditing); }).AnswerBox(IDOK);
    m_driver.PressKey(VK_DOWN);

    EXPECT_EQ(TakeBoxes(), (std::vector<ShownBox>{DRIVE_MODE_CN}));
    EXPECT_EQ(flags, std::vector<int>{1}) << "the box comes while the edit is still open";
    EXPECT_EQ(Cell(page, {GROUP_CN, 14}), "1.5");
    EXPECT_EQ(g_bModified, 1);
    // The next value's editor is open and has the focus.
    CInPlaceEdit* pEdit = page.m_grid.GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetRow(), 15);
    EXPECT_EQ(CWnd::GetFocus(), pEdit);
    EXPECT_EQ(g_bCellEditing, 1);

    // Out of Drive mode the next arrow sends that value again and moves on once more.
    drive.Control().SetDriveMode(false);
    drive.SetParameter("Cn", 15, 0);
    m_driver.PressKey(VK_DOWN);
    EXPECT_EQ(drive.Parameter("Cn", 15), 50);
    ASSERT_TRUE(page.m_grid.IsEditing());
    EXPECT_EQ(page.m_grid.GetInPlaceEdit()->GetRow(), 16);
    EXPECT_EQ(TakeRequests(),
              FrameTexts({"010300200001", "010300200001", "0110020E0001020032", "011009000001020000"}));
    // Tab from the value column goes on to the next row's name, which opens no editor: the chain
    // ends there, the last value written once more.
    m_driver.PressKey(VK_TAB);
    EXPECT_FALSE(page.m_grid.IsEditing());
    EXPECT_EQ(g_bCellEditing, 0);
    EXPECT_EQ(TakeRequests().size(), 3u);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CellEditTest, AnEditLeftForAnotherTabGoesToItsOwnPagesGroup)
{
    CSimDrive& drive = OpenReadDocument(HL, true, {{{GROUP_AN, 3}, "0.00"}, {{GROUP_SN, 3}, "0"}});
    CParameterPage& page = ShowPage(GROUP_AN);
    ClickCell(page, 3, 4);
    ASSERT_TRUE(m_driver.Type(page.m_grid, IDC_INPLACE_CONTROL, "12.50"));
    ClickTab(0);
    EXPECT_EQ(g_nCurrentPage, 0);
    EXPECT_FALSE(page.m_grid.IsEditing());
    EXPECT_EQ(drive.Parameter("An", 3), 1250);
    EXPECT_EQ(Stored({GROUP_AN, 3}), "12.50");
    EXPECT_EQ(Stored({GROUP_SN, 3}), "0");
    EXPECT_EQ(Cell(page, {GROUP_AN, 3}), "12.50");
}

TEST_F(CellEditTest, OnlineOnlyTheValueCellsOfParametersOpenAnEditor)
{
    CSimDrive& drive = OpenReadDocument(HL, true, {{{GROUP_ON, 7}, "0.10"}});
    CParameterPage& sn = ShowPage(GROUP_SN);
    for (int nCol = 0; nCol < 4; ++nCol)
        ClickCell(sn, 3, nCol);
    ClickCell(sn, 28, 4);  // 未使用
    EXPECT_FALSE(sn.m_grid.IsEditing());
    CParameterPage& on = ShowPage(GROUP_ON);
    ClickCell(on, 4, 4);  // 未使用
    EXPECT_FALSE(on.m_grid.IsEditing());
    EXPECT_EQ(g_bCellEditing, 0);
    EXPECT_TRUE(TakeRequests().empty());
    ClickCell(on, 7, 4);
    EXPECT_TRUE(on.m_grid.IsEditing());
    drive.SetParameter("On", 7, 0);
    m_driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(drive.Parameter("On", 7), 10);
}

TEST_F(CellEditTest, CloseWithAnOnlineEditOpenWritesItBeforeTheSavePrompt)
{
    CSimDrive& drive = OpenReadDocument(DN, true, {{{GROUP_BN, 9}, "80"}});
    CParameterPage& page = ShowPage(GROUP_BN);
    ClickCell(page, 9, 4);
    ASSERT_TRUE(m_driver.Type(page.m_grid, IDC_INPLACE_CONTROL, "95"));
    std::vector<std::string> log;
    m_driver.Then([&] { log.push_back("prompt, drive Bn-09 " + std::to_string(drive.Parameter("Bn", 9))); })
        .AnswerBox(IDNO);
    Main()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(log, std::vector<std::string>{"prompt, drive Bn-09 95"});
    EXPECT_EQ(Child(), nullptr);
    EXPECT_TRUE(drive.Control().IsConfirmed(0x0508));
}

TEST_F(CellEditTest, CtrlSInAPageWithAnOnlineEditOpenWritesItThenSavesIt)
{
    CSimDrive& drive = OpenReadDocument(HL, true, {{{GROUP_ON, 7}, "0.10"}});
    g_strDocPath = m_dir + "/read.HL3";
    CParameterPage& page = ShowPage(GROUP_ON);
    ClickCell(page, 7, 4);
    ASSERT_TRUE(m_driver.Type(page.m_grid, IDC_INPLACE_CONTROL, "0.35"));
    m_driver.PressKey('S', MK_CONTROL);
    EXPECT_FALSE(page.m_grid.IsEditing());
    EXPECT_EQ(drive.Parameter("On", 7), 35);
    EXPECT_EQ(Cell(page, {GROUP_ON, 7}), "0.35");
    std::ifstream in(g_strDocPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\r\n0.35\r\n"), std::string::npos);
    EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace

namespace {
// A new 4600DN control mode, written online or stored offline, changes what Cn-32 is: the Cn page
// shows the new mode's name, range and default at once, and a value is checked by what it shows.
// The refilled pages keep their columns as laid out for the window.
class DNControlModeTest : public CellEditTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DNControlModeTest, RefillsTheOtherPages)
{
    OpenReadDocument(DN, GetParam());
    const ParameterId sn13{GROUP_SN, 13}, cn32{GROUP_CN, 32};
    auto widths = [this](ParameterGroup nGroup) {
        std::vector<int> w;
        for (CParameterPage* pPage : View()->GetPages())
            if (pPage->GetGroup() == nGroup && pPage->m_grid.GetSafeHwnd())
                for (int nCol = 0; nCol < pPage->m_grid.GetColumnCount(); ++nCol)
                    w.push_back(pPage->m_grid.GetColumnWidth(nCol));
        return w;
    };
    CParameterPage& cn = ShowPage(GROUP_CN);
    const std::string strRangeBefore = cn.m_grid.GetItemText(cn32.Row(), 2);
    // Kind 0 in units of a fortieth of the grid's width: name 16, code 5, range 7, default 6, value 6.
    CRect client;
    Child()->GetClientRect(&client);
    const int d = (client.Width() - 4) / 40;
    std::map<ParameterGroup, std::vector<int>> before;
    for (ParameterGroup nGroup : {GROUP_CN, GROUP_AN, GROUP_BN}) {
        before[nGroup] = widths(nGroup);
        ASSERT_GT(d, 0);
        EXPECT_EQ(before[nGroup], (std::vector<int>{16 * d, 5 * d, 7 * d, 6 * d, 6 * d})) << GroupKey(nGroup);
    }

    TypeValue(ShowPage(GROUP_SN), sn13, "01");
    ASSERT_EQ(Stored(sn13), "01");
    const ParameterDescriptor now = GetParameterDescriptor(CurrentDriveContext(), GROUP_CN, cn32.Row());
    EXPECT_NE(now.strRange, strRangeBefore);
    EXPECT_EQ(cn.m_grid.GetItemText(cn32.Row(), 0), now.strName);
    EXPECT_EQ(cn.m_grid.GetItemText(cn32.Row(), 2), now.strRange);
    EXPECT_EQ(cn.m_grid.GetItemText(cn32.Row(), 3), now.strDefault);
    for (ParameterGroup nGroup : {GROUP_CN, GROUP_AN, GROUP_BN})
        EXPECT_EQ(widths(nGroup), before[nGroup]) << GroupKey(nGroup);
}
INSTANTIATE_TEST_SUITE_P(OnlineAndOffline, DNControlModeTest, ::testing::Bool());
}  // namespace
