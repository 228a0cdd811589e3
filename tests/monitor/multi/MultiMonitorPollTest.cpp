// The polling ring on the virtual clock: each panel's frames in order at their times (100 ms after
// the opening, 50 ms between panels, the link's waits), nothing for stations not connected, and
// what a panel shows after its turn; the fault path to the lock-out, the failed reads, the last
// scroll position.
#include "MultiMonitorFixture.h"

#include "state/ParameterStore.h"

namespace {
using MultiMonitorPollTest = MultiMonitorFixture;

// What a panel shows: state labels, set-point, rows 1 to 7, chosen parameter, fault text and
// its terminals S1 to S8, RA, DO1, DO2 ('1' lit, '0' unlit, '-' none).
struct PanelView {
    std::string run, mode, dir, setFreq;
    std::vector<std::string> rows;
    std::string param, fault, terminals;
    bool operator==(const PanelView&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PanelView& v)
{
    os << "{" << v.run << " | " << v.mode << " | " << v.dir << " | set " << v.setFreq << " | rows";
    for (const std::string& row : v.rows)
        os << " [" << row << "]";
    return os << " | param " << v.param << " | fault " << v.fault << " | " << v.terminals << "}";
}

PanelView View(CMultiMonitorDlg& dlg, int k)
{
    MonitorPanel& p = dlg.Panel(k);
    PanelView v{p.m_wndRunState.GetWindowText(), p.m_wndMode.GetWindowText(), p.m_wndDirection.GetWindowText(),
                p.m_editSetFrequency.GetWindowText(), {}, p.m_editParamValue.GetWindowText(),
                p.m_editFault.GetWindowText(), Terminals(dlg, p)};
    for (CEdit& edit : p.m_editValue)
        v.rows.push_back(edit.GetWindowText());
    return v;
}

// The link's fixed wait of a read of count registers.
std::uint64_t ReadWait(int nCount)
{
    return nCount == 1 ? 250 : nCount == 12 ? 430 : nCount == 16 ? 530 : 370;
}

struct Read {
    int nRegister;
    int nCount;
};

struct RingCase {
    MonitorSeriesCase series;
    const char* model;
    int nBlock;
    std::vector<std::uint16_t> words;  // from nBlock on
    std::vector<Read> opening;         // of each connected station, at the opening
    std::vector<Read> turn;            // of each connected station, in its turn
    PanelView shown;
};

const RingCase kRingCases[] = {
    {kMonitorSeries[0], "QXWKLPZC0010UW", 0x0020,
     // Running in reverse in Drive mode; set-point 25000 and output 15000 of 30000 x 60.0 Hz, PG
     // 500 of 1000, 12.3 A, 311 V, the analog inputs, terminals S1 S3 S6 S8, RA and DO2.
     {0x0015, 0, 0, 0, 25000, 15000, 500, 123, 311, 456, 789, 12, 0x00A5, 0, 0, 0x0005},
     {{0x021A, 1}, {0x0201, 1}},
     {{0x0020, 16}, {0x0101, 1}},
     {"运转", "DRV", "反转>>", "50.00", {"30.00", "12.3", "30.0", "45.6", "78.9", "1.2", "311"}, "006", "",
      "10100101101"}},
    // Sn-01 is the panel's own: not read.
    {kMonitorSeries[1], "", 0x0020,
     {0x0003, 0, 0, 5000, 3000, 0, 0, 123, 220, 512, 1023, 0x0081, 0, 0x0002, 0, 0, 0, 311, 2706},
     {},
     {{0x0020, 16}, {0x0031, 2}},
     {"运转", "", "反转>>", "50.00", {"30.00", "12.3", "220", "270.6", "5.0", "10.0", "311"}, "", "", "10000001010"}},
    // The bus voltage with the status, once a turn; the output power is current times voltage.
    {kMonitorSeries[2], "QXWHLPZE0010UW", 0x0020,
     {0x0001, 0, 0, 6000, 4500, 0, 0, 100, 380, 0, 0, 0x0003, 0, 0x0007, 0, 0, 0, 540},
     {{0x021E, 1}},
     {{0x0020, 16}, {0x0031, 1}, {0x0101, 1}},
     {"运转", "", "正转>>", "60.00", {"45.00", "10.0", "380", "3800.0", "0.0", "0.0", "540"}, "06", "",
      "11000000111"}},
    // Rows 1 to 3 only; S1 to S8 stay as they were, RA and DO1 from the status word.
    {kMonitorSeries[3], "QXWVLRZE0001UW", 0x0010, {0x01C3, 0, 0, 0, 15000, 7500, 55, 311},
     {{0x0103, 1}},
     {{0x0010, 8}, {0x0101, 1}},
     {"运转", "DRV", "反转>>", "30.00", {"15.00", "5.5", "311", "", "", "", ""}, "3", "", "0000000011-"}},
};

class MultiMonitorRingTest : public MultiMonitorFixture, public ::testing::WithParamInterface<RingCase> {};

// Stations 1 and 3 connected, 2 and 4 not: two rounds of the ring.
TEST_P(MultiMonitorRingTest, PanelsInTurnWithTheirFramesAndDisplay)
{
    const RingCase& c = GetParam();
    Connect(c.series.series, "01 03 ");
    for (int nStation : {1, 3}) {
        CSimDrive& drive = AddDrive(nStation, c.series.sim, c.model);
        drive.SetLive(false);
        for (size_t i = 0; i < c.words.size(); ++i)
            drive.SetRegister(std::uint16_t(c.nBlock + int(i)), c.words[i]);
        drive.SetParameter("Pn", 0, 3);
    }
    // The opening's reads, then from 100 ms on one panel a turn, 50 ms apart.
    std::vector<SentRequest> expected;
    std::uint64_t t = 0;
    for (int nStation : {1, 3})
        for (const Read& read : c.opening) {
            expected.push_back({t, ReadFrame(nStation, read.nRegister, read.nCount)});
            t += ReadWait(read.nCount);
        }
    t += 100;
    std::vector<std::uint64_t> turnEnds;
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (int k = 1; k <= 4; ++k) {
            if (k == 1 || k == 3)
                for (const Read& read : c.turn) {
                    expected.push_back({t, ReadFrame(k, read.nRegister, read.nCount)});
                    t += ReadWait(read.nCount);
                }
            turnEnds.push_back(t);
            t += 50;
        }
    }
    // Before its first turn, or never polled: no drive state.
    const PanelView idle{"", "", "", "",
                         {"", "", "", "", "", "", ""}, "", "",
                         c.series.sim == ESimSeries::VT4600 ? "0000000000-" : "00000000000"};
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        AdvanceTo(turnEnds[0]);
        EXPECT_EQ(View(dlg, 1), c.shown);
        EXPECT_EQ(View(dlg, 3), idle);
        EXPECT_EQ(GetTimerCount(), 1);
        AdvanceTo(turnEnds[2]);
        EXPECT_EQ(View(dlg, 3), c.shown);
        EXPECT_EQ(View(dlg, 2), idle);
        AdvanceTo(turnEnds.back());
        EXPECT_EQ(View(dlg, 4), idle);
        CloseMonitor(dlg);
    });
    EXPECT_EQ(m_requests, expected);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MultiMonitorRingTest, ::testing::ValuesIn(kRingCases),
                         [](const auto& info) { return std::string("S") + info.param.series.series; });
}  // namespace

namespace {
const std::string kFaultBox02 = "变频器 02 没有准备好或发生错误,请检查...";

// A drive fault stops the panel with its text and one box; a stopped panel is not read and shows
// the reset display; the fifth fault locks the panel out, a fault reset or not.
TEST_F(MultiMonitorPollTest, FaultsStopThePanelAndTheFifthLocksItOut)
{
    Connect("4600KR", "02 ");
    CSimDrive& drive = AddDrive(2, ESimSeries::KR4600, "QXWKLPZC0010UW");
    drive.Control().Trip(0x0004);  // OV
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        for (int i = 0; i < 5; ++i)
            m_driver.AnswerBox(IDOK);
        MonitorPanel& panel = dlg.Panel(2);
        panel.m_editFault.SetWindowText("earlier");
        for (int nFault = 1; nFault <= 5; ++nFault) {
            SCOPED_TRACE(nFault);
            const size_t nFrom = m_requests.size();
            // As the fault reset leaves it.
            panel.m_bStopped = 0;
            m_driver.Advance(800);
            // The status block only; the rest of the display as it was.
            EXPECT_EQ(SentFrames(nFrom), Frames{ReadFrame(2, 0x0020, 16)});
            EXPECT_EQ(panel.m_nFaultCount, nFault);
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_editFault.GetWindowText(), "OV Error");
            EXPECT_EQ(BoxTexts().size(), size_t(nFault));
            // Stopped: the reset display, with no drive state, nothing sent.
            panel.m_wndMode.SetWindowText("PRG");
            panel.m_editValue[6].SetWindowText("311");
            m_driver.Advance(800);
            EXPECT_EQ(m_requests.size(), nFrom + 1);
            EXPECT_EQ(View(dlg, 2), (PanelView{"", "", "", "", {"", "", "", "", "", "", ""}, "", "OV Error",
                                               "00000000000"}));
        }
        // Locked out: not read again.
        drive.Control().ResetFault();
        panel.m_bStopped = 0;
        const size_t nLocked = m_requests.size();
        m_driver.Advance(3000);
        EXPECT_EQ(m_requests.size(), nLocked);
        EXPECT_EQ(panel.m_bStopped, 0);
        CloseMonitor(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(5, kFaultBox02));
    EXPECT_EQ(BoxIcons(), std::vector<UINT>(5, UINT(MB_ICONWARNING)));
}

// A failed read stops the panel with the link's text in one box. A failed status read decodes
// nothing of the texts an earlier read left (another station's here), counts no fault and sends
// nothing more that turn; a failed 0031H read empties the rows it feeds; a failed parameter read
// keeps the value shown.
TEST_F(MultiMonitorPollTest, FailedReadsStopThePanelWithOneBox)
{
    struct Case {
        const char* name;
        MonitorSeriesCase series;
        std::vector<std::uint16_t> block;
        int nFailing;  // the request of the turn that gets no answer, from 0
        Frames turn;   // sent in the turn
        PanelView shown;
    };
    // Never read: no drive state.
    const PanelView untouched{"", "", "", "", {"", "", "", "", "", "", ""}, "before", "", "00000000000"};
    const Case kCases[] = {
        {"KR status", kMonitorSeries[0], {0x0015, 0, 0, 0, 25000, 15000, 500, 123, 311, 0, 0, 0, 0x00A5, 0, 0, 0x0005}, 0, {ReadFrame(2, 0x0020, 16)}, untouched},
        {"VT status", kMonitorSeries[3], {0x01C3, 0, 0, 0, 15000, 7500, 55, 311}, 0, {ReadFrame(2, 0x0010, 8)},
         {"", "", "", "", {"", "", "", "", "", "", ""}, "before", "", "0000000000-"}},
        {"DN 0031H", kMonitorSeries[1],
         {0x0003, 0, 0, 5000, 3000, 0, 0, 123, 220, 512, 1023, 0x0081, 0, 0x0002, 0, 0, 0, 311, 2706}, 1,
         {ReadFrame(2, 0x0020, 16), ReadFrame(2, 0x0031, 2)},
         {"运转", "", "反转>>", "50.00", {"30.00", "12.3", "220", "", "5.0", "10.0", ""}, "before", "", "10000001010"}},
        {"HL parameter", kMonitorSeries[2],
         {0x0001, 0, 0, 6000, 4500, 0, 0, 100, 380, 0, 0, 0x0003, 0, 0x0007, 0, 0, 0, 540}, 2,
         {ReadFrame(2, 0x0020, 16), ReadFrame(2, 0x0031, 1), ReadFrame(2, 0x0101, 1)},
         {"运转", "", "正转>>", "60.00", {"45.00", "10.0", "380", "3800.0", "0.0", "0.0", "540"}, "before", "",
          "11000000111"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        m_bus.RemoveStation(2);
        m_driver.ClearBoxes();
        Connect(c.series.series, "01 02 ");
        // Both drives hold the case's words; station 1, polled first, answers.
        for (int nStation : {1, 2}) {
            CSimDrive& drive = AddDrive(nStation, c.series.sim);
            drive.SetLive(false);
            const int nBlock = c.series.sim == ESimSeries::VT4600 ? 0x0010 : 0x0020;
            for (size_t i = 0; i < c.block.size(); ++i)
                drive.SetRegister(std::uint16_t(nBlock + int(i)), c.block[i]);
        }
        CSimDrive& drive = *m_bus.Station(2);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(2);
            panel.m_editParamValue.SetWindowText("before");
            const size_t nOpening = m_requests.size();
            // The answers before the failing one of panel 2's turn come as they are.
            for (int i = 0; i < c.nFailing; ++i)
                drive.InjectFault(CSimFault::MakeShortReply(1000));
            drive.InjectFault(CSimFault::MakeSilence());
            // What the panel shows once the box is answered, before its next turn.
            m_driver.AnswerBox(IDOK);
            for (int i = 0; i < 300 && m_driver.Boxes().empty(); ++i)
                m_driver.Advance(10);
            Frames turn;
            for (size_t i = nOpening; i < m_requests.size(); ++i)
                if (m_requests[i].frame.rfind("02 ", 0) == 0)
                    turn.push_back(m_requests[i].frame);
            EXPECT_EQ(turn, c.turn);
            EXPECT_EQ(View(dlg, 2), c.shown);
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_nFaultCount, 0);
            // From its next turn on the panel is not read.
            const size_t nAfter = m_requests.size();
            m_driver.Advance(3000);
            for (size_t i = nAfter; i < m_requests.size(); ++i)
                EXPECT_NE(m_requests[i].frame.rfind("02 ", 0), 0u) << m_requests[i];
            EXPECT_EQ(View(dlg, 2).run, "");
            EXPECT_EQ(View(dlg, 2).rows[0], "");
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"发送命令错误！"});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
    }
}
}  // namespace

namespace {
// The fault tests of the panels, series by series: which status words stop the panel with which
// text, and which are shown as a working drive (4700HL then decodes with the panel's own model).
TEST_F(MultiMonitorPollTest, FaultTestsAndTextsOfEachSeries)
{
    struct Case {
        const char* name;
        MonitorSeriesCase series;
        std::uint16_t w0, w1, w2;
        bool bFault;
        const char* pszText;  // the fault text shown ("earlier": kept)
    };
    const Case kCases[] = {
        {"KR code and W1", kMonitorSeries[0], 0x3080, 0x1000, 0, true, "EEPROM Error"},
        {"KR W2 wins", kMonitorSeries[0], 0x0080, 0x8001, 0x0008, true, "RS-485 Fault"},
        {"KR code without text", kMonitorSeries[0], 0x8000, 0, 0, true, "earlier"},
        {"DN W1 bit 12", kMonitorSeries[1], 0x0008, 0x1001, 0, true, "Power Loss Error"},
        {"DN bit 4 alone", kMonitorSeries[1], 0x0010, 0x0002, 0, false, "earlier"},
        {"HL bit 4 and OV", kMonitorSeries[2], 0x0010, 0x0002, 0, true, "OV Error"},
        {"HL bit 3 without a named bit", kMonitorSeries[2], 0x0008, 0x0020, 0, false, "earlier"},
        {"HL named bit without bit 3 or 4", kMonitorSeries[2], 0x0000, 0x0001, 0, false, "earlier"},
        {"VT E4", kMonitorSeries[3], 0x0008, 0x0100, 0, true, "E4 Error"},
        {"VT RS-485 wins", kMonitorSeries[3], 0x0008, 0x4000, 0x0010, true, "RS-485 framing Error"},
        {"VT without text", kMonitorSeries[3], 0x0008, 0x8000, 0, true, "earlier"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        m_driver.ClearBoxes();
        Connect(c.series.series, "01 ");
        CSimDrive& drive = AddDrive(1, c.series.sim);
        drive.SetLive(false);
        const std::uint16_t nBlock = c.series.sim == ESimSeries::VT4600 ? 0x0010 : 0x0020;
        drive.SetRegisters(nBlock, {c.w0, c.w1, 0});
        drive.SetRegister(std::uint16_t(nBlock + (c.series.sim == ESimSeries::VT4600 ? 3 : 2)), c.w2);
        g_strModel = "document";
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            panel.m_editFault.SetWindowText("earlier");
            panel.m_strModel = "QXWHLPZE0010UW";
            if (c.bFault)
                m_driver.AnswerBox(IDOK);
            m_driver.Advance(1500);
            EXPECT_EQ(panel.m_bStopped, c.bFault);
            EXPECT_EQ(panel.m_nFaultCount, c.bFault ? 1 : 0);
            EXPECT_EQ(panel.m_editFault.GetWindowText(), c.pszText);
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), c.bFault ? std::vector<std::string>{"变频器 01 没有准备好或发生错误,请检查..."}
                                       : std::vector<std::string>{});
        // 4700HL: a fault indication without a named bit shows the drive with the panel's model.
        const bool bCopied = std::string(c.name) == "HL bit 3 without a named bit";
        EXPECT_EQ(g_strModel, bCopied ? "QXWHLPZE0010UW" : "document");
    }
}

// The chosen parameter's read: its register by the series' rule, the value shown from the store;
// the 4600DN capacity and control mode and 4600VT Pn-76 are not read.
TEST_F(MultiMonitorPollTest, ChosenParameterReads)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszItem;
        int nRegister;  // 0: no read
        ParameterGroup nGroup;
        int nIndex;
        const char* pszShown;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], "Sn-36", 0x0124, GROUP_SN, 35, nullptr},
        {kMonitorSeries[0], "Cn-02", 0x0201, GROUP_CN, 1, "60.0"},
        {kMonitorSeries[0], "Bn-39", 0x0526, GROUP_BN, 38, nullptr},
        {kMonitorSeries[1], "Sn-05", 0x0104, GROUP_SN, 4, nullptr},
        {kMonitorSeries[1], "Cn-10", 0x0209, GROUP_CN, 9, nullptr},
        {kMonitorSeries[1], "Sn-13", 0, GROUP_SN, 12, "before"},
        {kMonitorSeries[2], "On-20", 0x0313, GROUP_ON, 19, nullptr},
        {kMonitorSeries[2], "Cn-31", 0x021E, GROUP_CN, 30, "0.0"},
        {kMonitorSeries[3], "Pn-76", 0, GROUP_PN, 76, "----"},
        {kMonitorSeries[3], "Pn-02", 0x0103, GROUP_PN, 2, "60.0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszItem);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        Connect(c.series.series, "01 ");
        AddDrive(1, c.series.sim);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            panel.m_editParamValue.SetWindowText("before");
            const int nItem = panel.m_comboParam.FindStringExact(-1, c.pszItem);
            EXPECT_TRUE(m_driver.Select(dlg, panel.Ids().nParamCombo, nItem));
            const size_t nFrom = m_requests.size();
            m_driver.Advance(1600);
            // The first turn: its frames up to the next status read.
            Frames turn = SentFrames(nFrom);
            for (size_t i = 1; i < turn.size(); ++i)
                if (turn[i] == turn[0])
                    turn.resize(i);
            const size_t nStatusReads = std::string(c.series.series) == "4600DN" ? 2u : 1u;
            if (c.nRegister == 0) {
                EXPECT_EQ(turn.size(), nStatusReads);
            } else {
                EXPECT_EQ(turn.size(), nStatusReads + (std::string(c.series.series) == "4700HL" ? 2u : 1u));
                EXPECT_EQ(turn.empty() ? std::string() : turn.back(), ReadFrame(1, c.nRegister, 1));
            }
            const std::string strStored = g_paramStore.Values(c.nGroup).GetAt(c.nIndex);
            EXPECT_EQ(panel.m_editParamValue.GetWindowText(), c.pszShown ? c.pszShown : strStored);
            if (c.nRegister) {
                EXPECT_NE(strStored, "");
            }
            CloseMonitor(dlg);
        });
    }
}

// At the last position panels 1 to 3 show stations 29 to 31 and panel 4 stays blank: no caption,
// its connect buttons disabled on every tick, never polled, whatever the list says.
TEST_F(MultiMonitorPollTest, LastPositionLeavesPanel4Blank)
{
    Connect("4600DN", "30 32 ");
    AddDrive(30, ESimSeries::DN4600);
    AddDrive(32, ESimSeries::DN4600);
    g_strStationTitles.SetAt(28, "Pump");
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        dlg.m_nScrollPos = CMultiMonitorDlg::LAST_SCROLL_POS;
        m_driver.Advance(100);
        const char* kCaptions[4] = {"Station :29-Pump", "Station :30-", "Station :31-", ""};
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(dlg.GetDlgItemText(dlg.Panel(k).Ids().nCaption), kCaptions[k - 1]) << k;
        EXPECT_EQ(dlg.Panel(2).m_strStation, "1E");
        EXPECT_FALSE(dlg.Panel(4).m_btnConnect.IsWindowEnabled());
        EXPECT_FALSE(dlg.Panel(4).m_btnDisconnect.IsWindowEnabled());
        m_driver.Advance(3000);
        CloseMonitor(dlg);
    });
    ASSERT_FALSE(m_requests.empty());
    for (const SentRequest& r : m_requests)
        EXPECT_EQ(r.frame.rfind("1E ", 0), 0u) << r;
}
}  // namespace

namespace {
// Each 4600VT panel scales its frequencies by its own drive's maximum frequency.
TEST_F(MultiMonitorPollTest, VTPanelsScaleByTheirOwnMaximumFrequency)
{
    Connect("4600VT", "01 02 ");
    for (int nStation : {1, 2}) {
        CSimDrive& drive = AddDrive(nStation, ESimSeries::VT4600);
        drive.SetLive(false);
        drive.SetParameter("Pn", 2, nStation == 1 ? 600 : 500);
        drive.SetRegisters(0x0010, {0x0101, 0, 0, 0, 15000, 15000, 55, 311});
    }
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        m_driver.Advance(2500);
        EXPECT_EQ(dlg.Panel(1).m_strMaxFreq, "60.0");
        EXPECT_EQ(dlg.Panel(2).m_strMaxFreq, "50.0");
        EXPECT_EQ(View(dlg, 1).rows[0], "30.00");
        EXPECT_EQ(View(dlg, 2).rows[0], "25.00");
        EXPECT_EQ(View(dlg, 2).setFreq, "25.00");
        CloseMonitor(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
}
}  // namespace

namespace {
// The ring looks stations up by their decimal number and addresses them in hexadecimal: with
// station 16 connected and station 10 not, the panel showing 10 sends nothing and the one showing
// 16 polls address 10.
TEST_F(MultiMonitorPollTest, ConnectedStationsAreFoundByNumberAndAddressedInHex)
{
    Connect("4600DN", "16 ");
    AddDrive(10, ESimSeries::DN4600);
    AddDrive(16, ESimSeries::DN4600);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        dlg.m_nScrollPos = 2;  // stations 9 to 12
        m_driver.Advance(1000);
        EXPECT_TRUE(m_requests.empty());
        EXPECT_EQ(dlg.Panel(2).m_strStation, "0A");
        dlg.m_nScrollPos = 3;  // stations 13 to 16
        m_driver.Advance(2000);
        EXPECT_EQ(dlg.Panel(4).m_strStation, "10");
        CloseMonitor(dlg);
    });
    ASSERT_FALSE(m_requests.empty());
    for (const SentRequest& r : m_requests)
        EXPECT_EQ(r.frame.rfind("10 ", 0), 0u) << r;
    EXPECT_TRUE(m_driver.Boxes().empty());
}
}  // namespace
