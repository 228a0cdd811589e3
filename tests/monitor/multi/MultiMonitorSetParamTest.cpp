// A panel's parameter setting against simulated drives: the frames of each series' set with its
// reads, write and enter command, what the drive then holds, the refusals in their order with
// nothing sent after them, a failed model refresh, the panel's model following its drive between
// two sets (and no other panel's), the document's model after 4700HL On and 4600VT Pn, the 4600DN
// list after Sn-13, and the 4600KR An and Bn values confirmed by the panel's own drive mode.
#include "MultiMonitorFixture.h"

#include <memory>

#include "monitor/MonitorParamLists.h"
#include "state/DocumentState.h"

namespace {
const char kStationAddress[] = "正在监控变频器，站别号不能修改！";
const char kPn76[] = "参数Pn-76，Pn-77无法写入！";

std::string Enter(int nStation = 1)
{
    return WriteFrame(nStation, 0x0900, 0);
}

std::string VTEnter(int nStation = 1)
{
    return WriteFrame(nStation, 0x0400, 0);
}

std::string Status(int nStation = 1)
{
    return ReadFrame(nStation, 0x0020, 1);
}

class MultiMonitorSetParamTest : public MultiMonitorFixture {
protected:
    // The panels have had their first turns; the ring then stops, so that only a set's own frames
    // go out.
    void StopRingAfterFirstTurns(CMultiMonitorDlg& dlg)
    {
        AdvanceTo(2000);
        for (UINT nID = CMultiMonitorDlg::IDT_POLL_PANEL1; nID <= CMultiMonitorDlg::IDT_POLL_PANEL4; ++nID)
            dlg.KillTimer(nID);
    }
    // Chooses the parameter on panel k, types the value and presses its "设置"; the frames sent.
    Frames SetParam(CMultiMonitorDlg& dlg, int k, const char* pszCode, const char* pszValue)
    {
        MonitorPanel& panel = dlg.Panel(k);
        const int nItem = panel.m_comboParam.FindStringExact(-1, pszCode);
        EXPECT_GE(nItem, 0) << pszCode;
        EXPECT_TRUE(m_driver.Select(dlg, panel.Ids().nParamCombo, nItem));
        EXPECT_TRUE(m_driver.Type(dlg, panel.Ids().nSetValue, pszValue));
        const size_t nFrom = m_requests.size();
        EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nSetParam));
        return SentFrames(nFrom);
    }
    // One drive at station 1 on panel 1.
    CSimDrive& StartOne(const MonitorSeriesCase& series, const std::string& strModel)
    {
        Connect(series.series, "01 ");
        return AddDrive(1, series.sim, strModel);
    }
};

struct WriteCase {
    MonitorSeriesCase series;
    const char* pszModel;
    std::function<void(CSimDrive&)> setUp;
    const char* pszCode;
    const char* pszValue;
    Frames frames;
    const char* pszGroup;
    int nNumber;
    WORD nWord;
    const char* pszMaxFreq;  // the panel's maximum frequency after the set
    const char* pszModelAfter;  // the panel's model after the set
    const char* pszDocModel;    // g_strModel after the set (it is "" before)
};

// Each series' set: the frames in order, the value the drive holds, confirmed; the panel shows
// the entry. The longest is 4600KR Cn-02: status, V/F curve, the two capacity reads of the model
// refresh, write, enter and the maximum frequency read again.
TEST_F(MultiMonitorSetParamTest, FramesOfEachSeriesAndGroup)
{
    const auto freeCurve = [](CSimDrive& drive) { drive.SetParameter("Sn", 2, 15); };
    const auto driveMode = [](CSimDrive& drive) { drive.Control().SetDriveMode(true); };
    const WriteCase kCases[] = {
        {kMonitorSeries[0], "QXWKLPZC0002UW", {}, "Sn-05", "2",
         {Status(), WriteFrame(1, 0x0105, 2), Enter()}, "Sn", 5, 2, "60.0", "", ""},
        {kMonitorSeries[0], "QXWKLPZC0002UW", freeCurve, "Cn-02", "50.0",
         {Status(), ReadFrame(1, 0x0102, 1), ReadFrame(1, 0x0101, 1), ReadFrame(1, 0x013D, 1),
          WriteFrame(1, 0x0201, 500), Enter(), ReadFrame(1, 0x0201, 1)},
         "Cn", 2, 500, "50.0", "QXWKLPZC0002UW", ""},
        // Cn-10 is no V/F point: written whatever the curve.
        {kMonitorSeries[0], "QXWKLPZC0002UW", {}, "Cn-10", "45",
         {Status(), ReadFrame(1, 0x0102, 1), ReadFrame(1, 0x0101, 1), ReadFrame(1, 0x013D, 1),
          WriteFrame(1, 0x0209, 45), Enter()},
         "Cn", 10, 45, "60.0", "QXWKLPZC0002UW", ""},
        {kMonitorSeries[0], "QXWKLPZC0002UW", {}, "An-01", "50.00", {WriteFrame(1, 0x0400, 5000), Enter()}, "An", 1,
         5000, "60.0", "", ""},
        // In Drive mode the drive takes An and Bn at once: no enter command.
        {kMonitorSeries[0], "QXWKLPZC0002UW", driveMode, "Bn-01", "20.5", {WriteFrame(1, 0x0500, 205)}, "Bn", 1,
         205, "60.0", "", ""},
        {kMonitorSeries[1], "", {}, "Cn-10", "1.5", {WriteFrame(1, 0x0209, 15), Enter()}, "Cn", 10, 15, "", "", ""},
        {kMonitorSeries[1], "", {}, "An-09", "6.00", {WriteFrame(1, 0x0408, 600), Enter()}, "An", 9, 600, "", "", ""},
        {kMonitorSeries[2], "QXWHLPZE0025UW", {}, "Cn-05", "30.0",
         {ReadFrame(1, 0x0101, 1), WriteFrame(1, 0x0204, 300), Enter()}, "Cn", 5, 300, "", "QXWHLPZE0025UW", ""},
        {kMonitorSeries[2], "QXWHLPZE0025UW", {}, "On-20", "1.2345",
         {ReadFrame(1, 0x0101, 1), WriteFrame(1, 0x0313, 0x3039), Enter()}, "On", 20, 0x3039, "", "QXWHLPZE0025UW",
         "QXWHLPZE0025UW"},
        {kMonitorSeries[2], "QXWHLPZE0025UW", {}, "Bn-21", "-1.000", {WriteFrame(1, 0x0514, 0xFC18), Enter()}, "Bn",
         21, 0xFC18, "", "", ""},
        // A 400 V drive's Pn-27 ("42") names its own class's model.
        {kMonitorSeries[3], "QXWVLRZE0002YR", {}, "Pn-02", "50.0",
         {ReadFrame(1, 0x011C, 1), WriteFrame(1, 0x0103, 500), VTEnter(), ReadFrame(1, 0x0103, 1)}, "Pn", 2, 500,
         "50.0", "QXWVLRZE0002YR", "QXWVLRZE0002YR"},
    };
    for (const WriteCase& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode + " " + c.pszValue);
        m_bus.RemoveStation(1);
        g_modbusLink.Close();
        m_driver.ClearBoxes();
        g_strModel.clear();
        CSimDrive& drive = StartOne(c.series, c.pszModel);
        if (c.setUp)
            c.setUp(drive);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            StopRingAfterFirstTurns(dlg);
            EXPECT_EQ(SetParam(dlg, 1, c.pszCode, c.pszValue), c.frames);
            MonitorPanel& panel = dlg.Panel(1);
            EXPECT_EQ(drive.Parameter(c.pszGroup, c.nNumber), c.nWord);
            EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);
            EXPECT_EQ(panel.m_editParamValue.GetWindowText(), c.pszValue);
            EXPECT_EQ(panel.m_strMaxFreq, c.pszMaxFreq);
            EXPECT_EQ(panel.m_strModel, c.pszModelAfter);
            EXPECT_EQ(g_strModel, c.pszDocModel);
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    }
}

struct RefusalCase {
    MonitorSeriesCase series;
    const char* pszModel;
    std::function<void(CSimDrive&)> setUp;
    const char* pszCode;
    const char* pszValue;
    Frames frames;
    const char* pszText;
    UINT nIcon;
};

// The refusals in the order of the checks, each with its box: nothing is written after it, the
// drive holds nothing new and the panel keeps showing what it showed.
TEST_F(MultiMonitorSetParamTest, RefusalsSendNothingAfterTheirBox)
{
    const auto driveMode = [](CSimDrive& drive) { drive.Control().SetDriveMode(true); };
    const std::string vfCurve = ReadFrame(1, 0x0102, 1);
    const RefusalCase kCases[] = {
        {kMonitorSeries[0], "", {}, "Sn-05", "", {}, "请先输入一数值！", MB_ICONINFORMATION},
        {kMonitorSeries[3], "", {}, "Pn-05", "", {}, "请先输入一数值！", MB_ICONINFORMATION},
        // The station address, before anything else is looked at.
        {kMonitorSeries[0], "", driveMode, "Sn-36", "x", {}, kStationAddress, MB_ICONWARNING},
        {kMonitorSeries[2], "", {}, "Sn-23", "5", {}, kStationAddress, MB_ICONWARNING},
        {kMonitorSeries[3], "", {}, "Pn-69", "5", {}, kStationAddress, MB_ICONWARNING},
        // Pn-76 and Pn-77 before any register is read.
        {kMonitorSeries[3], "", {}, "Pn-76", "5", {}, kPn76, MB_ICONINFORMATION},
        {kMonitorSeries[3], "", {}, "Pn-77", "5", {}, kPn76, MB_ICONINFORMATION},
        // The check of a 4600KR Sn value comes before its status read.
        {kMonitorSeries[0], "", driveMode, "Sn-05", "9", {}, "Sn-05 can only be between 0 and 2", 0},
        // An entry of the wrong form for its kind, before any frame.
        {kMonitorSeries[0], "", {}, "An-01", "5x", {}, "An-01设定值只能为数字", 0},
        {kMonitorSeries[1], "", {}, "Cn-10", "1.5.", {}, "Cn-10设定值只能为数字", 0},
        {kMonitorSeries[0], "", driveMode, "Sn-05", "1", {Status()}, "Drive模式，Sn参数无法写入！", MB_ICONWARNING},
        {kMonitorSeries[0], "", driveMode, "Cn-10", "45", {Status()}, "Drive模式，Cn参数无法写入！", MB_ICONWARNING},
        {kMonitorSeries[0], "", {}, "Cn-05", "2.5", {Status(), vfCurve}, "V/F曲线不等于15，请检查！", MB_ICONWARNING},
        // A 4600KR Cn value is checked after the model refresh, against the rebuilt texts.
        {kMonitorSeries[0], "QXWKLPZC0002UW", {}, "Cn-10", "100",
         {Status(), vfCurve, ReadFrame(1, 0x0101, 1), ReadFrame(1, 0x013D, 1)}, "Cn-10 can only be between 0 and 99",
         0},
        {kMonitorSeries[3], "QXWVLRZE0002UW", {}, "Pn-03", "abc", {ReadFrame(1, 0x011C, 1)}, "Pn-03设定值只能为数字",
         0},
    };
    for (const RefusalCase& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode + " " + c.pszValue);
        m_bus.RemoveStation(1);
        g_modbusLink.Close();
        m_driver.ClearBoxes();
        CSimDrive& drive = StartOne(c.series, c.pszModel);
        if (c.setUp)
            c.setUp(drive);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            StopRingAfterFirstTurns(dlg);
            MonitorPanel& panel = dlg.Panel(1);
            panel.m_editParamValue.SetWindowText("earlier");
            const int nEnters = drive.Control().EnterCount();
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(SetParam(dlg, 1, c.pszCode, c.pszValue), c.frames);
            EXPECT_EQ(panel.m_editParamValue.GetWindowText(), "earlier");
            EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);
            EXPECT_EQ(drive.Control().EnterCount(), nEnters);
            CloseMonitor(dlg);
        });
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{c.pszText});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{c.nIcon});
    }
}

// A failed read of the model refresh: its error box, then nothing checked or written; the panel's
// model and texts stay as they were (a 4600KR capacity read before the failure is kept).
TEST_F(MultiMonitorSetParamTest, AFailedRefreshReadEndsTheSet)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszModel;
        const char* pszCode;
        WORD nRemoved;
        Frames frames;
        ParameterGroup nGroup;
    };
    const auto freeCurve = [](CSimDrive& drive) { drive.SetParameter("Sn", 2, 15); };
    const Case kCases[] = {
        {kMonitorSeries[0], "QXWKLPZC0002UW", "Cn-10", 0x013D,
         {Status(), ReadFrame(1, 0x0102, 1), ReadFrame(1, 0x0101, 1), ReadFrame(1, 0x013D, 1)}, GROUP_CN},
        {kMonitorSeries[2], "QXWHLPZE0025UW", "Cn-05", 0x0101, {ReadFrame(1, 0x0101, 1)}, GROUP_CN},
        {kMonitorSeries[2], "QXWHLPZE0025UW", "On-20", 0x0101, {ReadFrame(1, 0x0101, 1)}, GROUP_ON},
        {kMonitorSeries[3], "QXWVLRZE0002UW", "Pn-02", 0x011C, {ReadFrame(1, 0x011C, 1)}, GROUP_PN},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode);
        m_bus.RemoveStation(1);
        g_modbusLink.Close();
        m_driver.ClearBoxes();
        CSimDrive& drive = StartOne(c.series, c.pszModel);
        freeCurve(drive);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            StopRingAfterFirstTurns(dlg);
            MonitorPanel& panel = dlg.Panel(1);
            // The panel's texts as an earlier set left them, for another model.
            panel.m_strModel = "earlier";
            const PanelDescriptorBlock before = panel.m_descriptors;
            panel.m_editParamValue.SetWindowText("earlier");
            drive.RemoveRegisters(c.nRemoved, 1);
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(SetParam(dlg, 1, c.pszCode, "1"), c.frames);
            EXPECT_EQ(panel.m_strModel, "earlier");
            for (int i = 0; i < GroupSize(c.nGroup); ++i)
                EXPECT_EQ(panel.m_descriptors.Range(c.nGroup, i), before.Range(c.nGroup, i)) << i;
            EXPECT_EQ(panel.m_editParamValue.GetWindowText(), "earlier");
            if (c.series.sim == ESimSeries::KR4600) {
                EXPECT_EQ(g_strKRCapacity1, "002");
            }
            CloseMonitor(dlg);
        });
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], g_strCommError);
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
    }
}

// A write or an enter command the drive refuses: the link's error in its box, and the entry is not
// shown as set; a value written but not confirmed stays so.
TEST_F(MultiMonitorSetParamTest, AFailedWriteOrEnterCommandShowsTheLinksError)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszModel;
        const char* pszCode;
        const char* pszValue;
        WORD nRefused;
        Frames frames;
        size_t nUnconfirmed;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], "QXWKLPZC0002UW", "An-01", "50.00", 0x0400, {WriteFrame(1, 0x0400, 5000)}, 0},
        {kMonitorSeries[3], "QXWVLRZE0002UW", "Pn-05", "1.5", 0x0400,
         {ReadFrame(1, 0x011C, 1), WriteFrame(1, 0x0106, 15), VTEnter()}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode);
        m_bus.RemoveStation(1);
        g_modbusLink.Close();
        m_driver.ClearBoxes();
        CSimDrive& drive = StartOne(c.series, c.pszModel);
        drive.SetBehaviour(std::make_shared<CRefuseWrite>(c.nRefused, 1));
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            StopRingAfterFirstTurns(dlg);
            MonitorPanel& panel = dlg.Panel(1);
            panel.m_editParamValue.SetWindowText("earlier");
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(SetParam(dlg, 1, c.pszCode, c.pszValue), c.frames);
            EXPECT_EQ(panel.m_editParamValue.GetWindowText(), "earlier");
            EXPECT_EQ(drive.Control().UnconfirmedCount(), c.nUnconfirmed);
            CloseMonitor(dlg);
        });
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], g_strCommError);
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
    }
}

// A new maximum frequency written and entered, but its read after fails: the panel has none to
// scale its frequencies by, and stops with the link's box as after a failed poll: no poll, no
// set-point. The fault reset reads the new value and takes the panel up; the set-point then scales
// by it.
TEST_F(MultiMonitorSetParamTest, AFailedReadOfTheNewMaximumFrequencyStopsThePanelUntilTheReset)
{
    // The drive takes the enter command and then falls silent for one request.
    class CSilentAfterEnter : public CSimDriveBehaviour {
    public:
        explicit CSilentAfterEnter(std::uint16_t nMaxFreq) : m_nMaxFreq(nMaxFreq) {}
        void AfterWrite(CSimDrive& drive, std::uint16_t first, std::uint16_t count) override
        {
            CSimDriveBehaviour::AfterWrite(drive, first, count);
            if (m_bWritten && !m_bSilent && first != m_nMaxFreq) {
                drive.InjectFault(CSimFault::MakeSilence());
                m_bSilent = true;
            }
            m_bWritten = m_bWritten || first == m_nMaxFreq;
        }

    private:
        std::uint16_t m_nMaxFreq;
        bool m_bWritten = false;
        bool m_bSilent = false;
    };
    struct Case {
        MonitorSeriesCase series;
        const char* pszModel;
        const char* pszCode;
        const char* pszGroup;
        std::uint16_t nRegister;
        Frames setFrames;
        int nSetPointRegister;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], "QXWKLPZC0002UW", "Cn-02", "Cn", 0x0201,
         {Status(), ReadFrame(1, 0x0102, 1), ReadFrame(1, 0x0101, 1), ReadFrame(1, 0x013D, 1),
          WriteFrame(1, 0x0201, 500), Enter(), ReadFrame(1, 0x0201, 1)},
         0x0001},
        {kMonitorSeries[3], "QXWVLRZE0002YR", "Pn-02", "Pn", 0x0103,
         {ReadFrame(1, 0x011C, 1), WriteFrame(1, 0x0103, 500), VTEnter(), ReadFrame(1, 0x0103, 1)}, 0x0002},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszCode);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        m_driver.ClearBoxes();
        ResetMonitorValuesStartState();
        CSimDrive& drive = StartOne(c.series, c.pszModel);
        drive.SetParameter("Sn", 2, 15);  // 4600KR: Cn-02 is written on the free V/F curve only
        drive.SetBehaviour(std::make_shared<CSilentAfterEnter>(c.nRegister));
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            StopRingAfterFirstTurns(dlg);
            MonitorPanel& panel = dlg.Panel(1);
            EXPECT_EQ(panel.m_strMaxFreq, "60.0");
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(SetParam(dlg, 1, c.pszCode, "50.0"), c.setFrames);
            EXPECT_EQ(drive.Parameter(c.pszGroup, 2), 500);
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_strMaxFreq, "");
            EXPECT_EQ(g_strMaxFreq1, "");

            // Stopped: the ring polls nothing, the set-point sends nothing and says nothing.
            size_t nFrom = m_requests.size();
            dlg.SetTimer(CMultiMonitorDlg::IDT_POLL_PANEL1, 50);
            m_driver.Advance(2000);
            panel.m_editFrequencyEntry.SetWindowText("30");
            dlg.OnSetFrequency(panel);
            EXPECT_EQ(SentFrames(nFrom), Frames{});

            // The reset reads the new maximum frequency and takes the panel up: 30 Hz of 50.0 Hz.
            StopRing(dlg);
            dlg.OnFaultReset(panel);
            EXPECT_EQ(panel.m_bStopped, 0);
            EXPECT_EQ(panel.m_strMaxFreq, "50.0");
            nFrom = m_requests.size();
            dlg.OnSetFrequency(panel);
            EXPECT_EQ(SentFrames(nFrom), Frames{WriteFrame(1, c.nSetPointRegister, 18000)});
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{g_strCommError});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
    }
}

// The panel's model follows its drive from one set to the next, with its Cn texts; another
// panel's model and texts do not move. Capacity texts that name no model keep the model (or none,
// on a panel that never had one) and the texts are built for it.
TEST_F(MultiMonitorSetParamTest, ThePanelsModelFollowsItsDriveAlone)
{
    Connect("4600KR", "01 02 ");
    CSimDrive& drive1 = AddDrive(1, ESimSeries::KR4600, "QXWKLPZC0002UW");
    CSimDrive& drive2 = AddDrive(2, ESimSeries::KR4600, "QXWKLPZC0002UW");
    drive2.SetParameter("Sn", 1, 0);  // names no model
    const auto textsFor = [](int k, const char* pszModel) {
        PanelDescriptorBlock block;
        BuildKRCnTable(block, PanelDescriptorContext(GROUP_CN, k, pszModel));
        return block;
    };
    const auto expectCnTexts = [](const PanelDescriptorBlock& shown, const PanelDescriptorBlock& expected) {
        for (int i = 0; i < GroupSize(GROUP_CN); ++i) {
            EXPECT_EQ(shown.Range(GROUP_CN, i), expected.Range(GROUP_CN, i)) << i;
            EXPECT_EQ(shown.Default(GROUP_CN, i), expected.Default(GROUP_CN, i)) << i;
        }
    };
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        StopRingAfterFirstTurns(dlg);
        MonitorPanel& panel1 = dlg.Panel(1);
        MonitorPanel& panel2 = dlg.Panel(2);
        EXPECT_EQ(SetParam(dlg, 1, "Cn-10", "45").size(), 6u);
        EXPECT_EQ(panel1.m_strModel, "QXWKLPZC0002UW");
        const std::string strMotorCurrent = panel1.m_descriptors.Default(GROUP_CN, 8);
        expectCnTexts(panel1.m_descriptors, textsFor(1, "QXWKLPZC0002UW"));

        // The drive now reports the next model up.
        drive1.SetParameter("Sn", 1, 5);
        EXPECT_EQ(SetParam(dlg, 1, "Cn-10", "46").size(), 6u);
        EXPECT_EQ(panel1.m_strModel, "QXWKLPZC7R50UW");
        EXPECT_NE(panel1.m_descriptors.Default(GROUP_CN, 8), strMotorCurrent);
        expectCnTexts(panel1.m_descriptors, textsFor(1, "QXWKLPZC7R50UW"));
        EXPECT_EQ(panel2.m_strModel, "");
        for (int i = 0; i < GroupSize(GROUP_CN); ++i)
            EXPECT_EQ(panel2.m_descriptors.Range(GROUP_CN, i), "") << i;

        // Sn-01 "000" names none: the model stays, its texts are set again.
        drive1.SetParameter("Sn", 1, 0);
        EXPECT_EQ(SetParam(dlg, 1, "Cn-10", "47").size(), 6u);
        EXPECT_EQ(panel1.m_strModel, "QXWKLPZC7R50UW");
        EXPECT_EQ(g_strKRCapacity1, "000");

        // Panel 2's first refresh names none: no model, the texts of none.
        EXPECT_EQ(SetParam(dlg, 2, "Cn-10", "45").size(), 6u);
        EXPECT_EQ(panel2.m_strModel, "");
        expectCnTexts(panel2.m_descriptors, textsFor(2, ""));
        EXPECT_EQ(panel1.m_strModel, "QXWKLPZC7R50UW");
        CloseMonitor(dlg);
    });
    EXPECT_EQ(drive1.Parameter("Cn", 10), 47);
    EXPECT_EQ(drive2.Parameter("Cn", 10), 45);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// A 4600KR An or Bn value is confirmed by the panel's own drive mode as its poll last read it,
// whatever another panel's drive shows.
TEST_F(MultiMonitorSetParamTest, KRAnAndBnAreConfirmedByThePanelsOwnDriveMode)
{
    Connect("4600KR", "01 02 ");
    CSimDrive& program = AddDrive(1, ESimSeries::KR4600, "QXWKLPZC0002UW");
    CSimDrive& driveMode = AddDrive(2, ESimSeries::KR4600, "QXWKLPZC0002UW");
    driveMode.Control().SetDriveMode(true);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        // Panel 2 was polled last: the dialog's last status word is the Drive-mode drive's.
        StopRingAfterFirstTurns(dlg);
        EXPECT_EQ(SetParam(dlg, 1, "An-01", "50.00"), (Frames{WriteFrame(1, 0x0400, 5000), Enter(1)}));
        EXPECT_EQ(SetParam(dlg, 1, "Bn-01", "20.5"), (Frames{WriteFrame(1, 0x0500, 205), Enter(1)}));
        EXPECT_EQ(program.Control().UnconfirmedCount(), 0u);
        // The program-mode drive's word is the last read now.
        EXPECT_EQ(SetParam(dlg, 1, "Sn-05", "2").front(), Status(1));
        EXPECT_EQ(SetParam(dlg, 2, "An-01", "40.00"), Frames{WriteFrame(2, 0x0400, 4000)});
        EXPECT_EQ(dlg.Panel(2).m_editParamValue.GetWindowText(), "40.00");
        CloseMonitor(dlg);
    });
    EXPECT_EQ(driveMode.Parameter("An", 1), 4000);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// 4600DN Sn-13 written: the panel's list is filled again and Sn-13 chosen again; other values
// leave the list alone.
TEST_F(MultiMonitorSetParamTest, DNControlModeRefillsTheList)
{
    CSimDrive& drive = StartOne(kMonitorSeries[1], "");
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        StopRingAfterFirstTurns(dlg);
        CComboBox& combo = dlg.Panel(1).m_comboParam;
        const int nCount = MonitorParamListCount(SERIES_4600DN, LIST_MONITOR_PANEL);
        combo.AddString("extra");
        EXPECT_EQ(SetParam(dlg, 1, "An-09", "6.00"), (Frames{WriteFrame(1, 0x0408, 600), Enter()}));
        EXPECT_EQ(combo.GetCount(), nCount + 1);
        EXPECT_EQ(SetParam(dlg, 1, "Sn-13", "00"), (Frames{WriteFrame(1, 0x010C, 0), Enter()}));
        EXPECT_EQ(combo.GetCount(), nCount);
        EXPECT_EQ(combo.GetCurSel(), 12);
        EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), "Sn-13");
        EXPECT_EQ(dlg.Panel(1).m_editParamValue.GetWindowText(), "00");
        CloseMonitor(dlg);
    });
    EXPECT_EQ(drive.Parameter("Sn", 13), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// A panel that is stopped, or not connected, sets nothing and says nothing.
TEST_F(MultiMonitorSetParamTest, AStoppedOrIdlePanelSetsNothing)
{
    StartOne(kMonitorSeries[0], "QXWKLPZC0002UW");
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        StopRingAfterFirstTurns(dlg);
        dlg.Panel(1).m_bStopped = 1;
        const size_t nFrom = m_requests.size();
        dlg.Panel(1).m_editSetValue.SetWindowText("3");
        dlg.OnSetParam(dlg.Panel(1));
        dlg.Panel(2).m_editSetValue.SetWindowText("3");
        dlg.OnSetParam(dlg.Panel(2));
        EXPECT_EQ(SentFrames(nFrom), Frames{});
        CloseMonitor(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The dialog's check, number reader and encoder forward to the panels' own: a register's bit text
// is encoded for the series alone.
TEST_F(MultiMonitorSetParamTest, TheDialogsCheckAndEncoder)
{
    StartOne(kMonitorSeries[0], "QXWKLPZC0002UW");
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        StopRingAfterFirstTurns(dlg);
        EXPECT_EQ(dlg.EncodeParameterValue("0000001000000001", 0, "0000H"), "0201");
        EXPECT_EQ(dlg.EncodeParameterValue("000000100000000", 0, "0000H"), "");
        EXPECT_EQ(dlg.EncodeParameterValue("60.0", 1, "Cn", 1), "0258");
        float f = 0;
        EXPECT_EQ(dlg.TextToFloat(&f, "12.5"), 1);
        EXPECT_FLOAT_EQ(f, 12.5f);
        EXPECT_EQ(dlg.ValidateParameterInput(5, "Sn", "2", 1), 1);
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(dlg.ValidateParameterInput(5, "Sn", "9", 1), 0);
        CloseMonitor(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sn-05 can only be between 0 and 2"});
}
}  // namespace
