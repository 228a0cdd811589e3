// The single-parameter setting from the monitor: the frames of each series' write with its enter
// command, what the drive then holds, the refusals in their order, failures and restarts, and
// what a write changes in the monitor itself (the maximum frequency, the model and its rows, the
// 4600DN list).
#include "MonitorFixture.h"

#include <functional>

namespace {
const char kNoReply[] = "发送命令错误！";

std::string Enter(int nStation = 5)
{
    return WriteFrame(nStation, 0x0900, 0);
}

class ParamSettingTest : public MonitorFixture {
protected:
    // A drive of the series at station 5 (again), the model as the station choice left it.
    CSimDrive& Start(const MonitorSeriesCase& series, const char* pszModel = "")
    {
        g_strModel = pszModel;
        return FreshDrive(series, pszModel);
    }
    // Chooses the parameter, types the value and presses "设置"; the frames it sent.
    Frames SetParam(CSingleMonitorDlg& dlg, const char* pszCode, const char* pszValue)
    {
        const int nItem = dlg.m_comboFunction.FindStringExact(-1, pszCode);
        EXPECT_GE(nItem, 0) << pszCode;
        EXPECT_TRUE(m_driver.Select(dlg, IDC_MONITOR_FUNCTION, nItem));
        if (*pszValue) {
            EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_SET_VALUE, pszValue));
        }
        return ClickFrames(dlg, IDC_MONITOR_SET_PARAM);
    }
    // The polling resumes nDelay ms after the command, with a status poll.
    void ExpectPollAfter(CSingleMonitorDlg& dlg, DWORD nDelay)
    {
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(GetTimerCount(), 1);
        const size_t nSent = m_requests.size();
        m_driver.Advance(nDelay - 1);
        EXPECT_EQ(m_requests.size(), nSent);
        m_driver.Advance(1);
        EXPECT_GT(m_requests.size(), nSent);
    }
};

// Each series' write: the parameter's register with the word of its kind, then the enter command;
// 4600KR reads its status first (Sn, Cn) and its V/F curve (Cn). The drive holds the value, and
// the function-value field shows it.
TEST_F(ParamSettingTest, WritesOfEachSeries)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszCode;
        const char* pszValue;
        bool bDriveMode;  // the drive in Drive mode, as the status poll shows
        Frames frames;
        const char* pszGroup;
        int nNumber;
        WORD nWord;
    };
    const std::string status = ReadFrame(5, 0x0020, 1);
    const std::string vfCurve = ReadFrame(5, 0x0102, 1);
    const Case kCases[] = {
        {kMonitorSeries[0], "Sn-05", "2", false, {status, WriteFrame(5, 0x0105, 2), Enter()}, "Sn", 5, 2},
        // Cn-10 is no V/F point: written whatever the curve (1 here).
        {kMonitorSeries[0], "Cn-10", "45", false, {status, vfCurve, WriteFrame(5, 0x0209, 45), Enter()}, "Cn", 10, 45},
        {kMonitorSeries[0], "An-01", "50.00", false, {WriteFrame(5, 0x0400, 5000), Enter()}, "An", 1, 5000},
        // In Drive mode 4600KR takes An and Bn at once, without the enter command.
        {kMonitorSeries[0], "Bn-01", "20.5", true, {WriteFrame(5, 0x0500, 205)}, "Bn", 1, 205},
        {kMonitorSeries[1], "Cn-10", "1.5", false, {WriteFrame(5, 0x0209, 15), Enter()}, "Cn", 10, 15},
        {kMonitorSeries[1], "An-09", "6.00", false, {WriteFrame(5, 0x0408, 600), Enter()}, "An", 9, 600},
        {kMonitorSeries[1], "Bn-12", "1.50", false, {WriteFrame(5, 0x050B, 150), Enter()}, "Bn", 12, 150},
        {kMonitorSeries[2], "Cn-05", "30.0", false, {WriteFrame(5, 0x0204, 300), Enter()}, "Cn", 5, 300},
        {kMonitorSeries[2], "On-18", "65535", false, {WriteFrame(5, 0x0311, 0xFFFF), Enter()}, "On", 18, 0xFFFF},
        // Negative values as the word's two's complement.
        {kMonitorSeries[2], "Bn-21", "-1.000", false, {WriteFrame(5, 0x0514, 0xFC18), Enter()}, "Bn", 21, 0xFC18},
        {kMonitorSeries[3], "Pn-05", "1.5", false, {WriteFrame(5, 0x0106, 15), WriteFrame(5, 0x0400, 0)}, "Pn", 5, 15},
        {kMonitorSeries[3], "Pn-43", "-5", false, {WriteFrame(5, 0x012C, 0xFFFB), WriteFrame(5, 0x0400, 0)}, "Pn", 43, 0xFFFB},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode);
        CSimDrive& drive = Start(c.series);
        drive.Control().SetDriveMode(c.bDriveMode);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            // After the first status poll, whose status word the 4600KR An and Bn writes go by.
            m_driver.Advance(1800);
            EXPECT_EQ(SetParam(dlg, c.pszCode, c.pszValue), c.frames);
            EXPECT_EQ(drive.Parameter(c.pszGroup, c.nNumber), c.nWord);
            EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), c.pszValue);
            ExpectPollAfter(dlg, 50);
            Leave(dlg);
        });
        EXPECT_TRUE(m_driver.Boxes().empty());
    }
}

// What is refused, in the order of the checks: nothing entered; the parameters the monitor does
// not write; the input check, and an entry the parameter's word cannot hold; a 4600KR drive in
// Drive mode; the 4600KR V/F points while the curve is not the free one. Nothing is written, the
// function-value field keeps its text, and the polling resumes 50 ms on.
TEST_F(ParamSettingTest, Refusals)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszCode;
        const char* pszValue;
        std::function<void(CSimDrive&)> setUp;
        Frames frames;
        const char* pszText;
        UINT nIcon;
    };
    const char kStation[] = "正在监控变频器，站别号不能修改！";
    const char kPn76[] = "参数Pn-76，Pn-77无法写入！";
    const auto driveMode = [](CSimDrive& drive) { drive.Control().SetDriveMode(true); };
    const std::string status = ReadFrame(5, 0x0020, 1);
    const Case kCases[] = {
        {kMonitorSeries[0], "Sn-05", "", {}, {}, "请先输入一数值！", MB_ICONINFORMATION},
        {kMonitorSeries[3], "Pn-05", "", {}, {}, "请先输入一数值！", MB_ICONINFORMATION},
        {kMonitorSeries[0], "Sn-36", "5", {}, {}, kStation, MB_ICONWARNING},
        {kMonitorSeries[2], "Sn-23", "x", {}, {}, kStation, MB_ICONWARNING},
        {kMonitorSeries[3], "Pn-69", "5", {}, {}, kStation, MB_ICONWARNING},
        {kMonitorSeries[3], "Pn-76", "5", {}, {}, kPn76, MB_ICONINFORMATION},
        {kMonitorSeries[3], "Pn-77", "5", {}, {}, kPn76, MB_ICONINFORMATION},
        // The input check comes before the drive is asked anything.
        {kMonitorSeries[0], "Cn-10", "100", driveMode, {}, "Cn-10设定值只能在 0 到 99范围内", 0},
        {kMonitorSeries[1], "Sn-13", "05", {}, {}, "输入值与Sn-13格式不符！", 0},
        // Texts without a range are still refused when the word cannot take them.
        {kMonitorSeries[1], "Sn-01", "ZZ", {}, {}, "输入值与Sn-01格式不符！", 0},
        {kMonitorSeries[2], "On-18", "65536", {}, {}, "On-18设定值只能在 0 到 65535范围内", 0},
        {kMonitorSeries[0], "Sn-05", "1", driveMode, {status}, "Drive模式，Sn参数无法写入！", MB_ICONWARNING},
        {kMonitorSeries[0], "Cn-10", "45", driveMode, {status}, "Drive模式，Cn参数无法写入！", MB_ICONWARNING},
        {kMonitorSeries[0], "Cn-05", "2.5", {}, {status, ReadFrame(5, 0x0102, 1)}, "V/F曲线不等于15，请检查！",
         MB_ICONWARNING},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode + " " + c.pszValue);
        CSimDrive& drive = Start(c.series);
        if (c.setUp)
            c.setUp(drive);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            dlg.SetDlgItemText(IDC_MONITOR_PARAM_VALUE, "earlier");
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(SetParam(dlg, c.pszCode, c.pszValue), c.frames);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "earlier");
            EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);
            ExpectPollAfter(dlg, 50);
            Leave(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.pszText});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{c.nIcon});
    }
}

// A failed exchange shows the link's reason and stops the write there; the polling resumes
// 50 ms on, or 500 ms after a failed 4600KR status read for a Cn parameter.
TEST_F(ParamSettingTest, FailedExchanges)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszCode;
        const char* pszValue;
        std::function<void(CSimDrive&)> failure;
        Frames frames;
        DWORD nRestart;
        bool bWritten;  // the parameter reached the drive all the same
    };
    const auto silence = [](CSimDrive& drive) { drive.InjectFault(CSimFault::MakeSilence()); };
    const std::string status = ReadFrame(5, 0x0020, 1);
    const Case kCases[] = {
        {kMonitorSeries[0], "Sn-05", "2", silence, {status}, 50, false},
        {kMonitorSeries[0], "Cn-10", "45", silence, {status}, 500, false},
        // The V/F curve's read says why it failed as well.
        {kMonitorSeries[0], "Cn-10", "45", [](CSimDrive& drive) { drive.RemoveRegisters(0x0102, 1); },
         {status, ReadFrame(5, 0x0102, 1)}, 50, false},
        {kMonitorSeries[2], "Cn-05", "30.0", silence, {WriteFrame(5, 0x0204, 300)}, 50, false},
        {kMonitorSeries[3], "Pn-05", "1.5",
         [](CSimDrive& drive) { drive.SetBehaviour(std::make_shared<CRefuseWrite>(0x0400, 1)); },
         {WriteFrame(5, 0x0106, 15), WriteFrame(5, 0x0400, 0)}, 50, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode);
        CSimDrive& drive = Start(c.series);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            dlg.SetDlgItemText(IDC_MONITOR_PARAM_VALUE, "earlier");
            c.failure(drive);
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(SetParam(dlg, c.pszCode, c.pszValue), c.frames);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "earlier");
            EXPECT_EQ(drive.Control().UnconfirmedCount(), c.bWritten ? 1u : 0u);
            ExpectPollAfter(dlg, c.nRestart);
            Leave(dlg);
        });
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], g_strCommError);
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
    }
}

// A busy or stopped monitor writes nothing; with no parameter chosen nothing is written and the
// entry is shown all the same.
TEST_F(ParamSettingTest, NothingChosen)
{
    Start(kMonitorSeries[2]);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        dlg.m_comboFunction.SetCurSel(-1);
        EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_SET_VALUE, "7"));
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_SET_PARAM), Frames{});
        EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "7");
        ExpectPollAfter(dlg, 50);
        Leave(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// The maximum frequency is read again after it was written (4600KR Cn-02, 4600VT Pn-02): the
// set-point then takes its share of the new one.
TEST_F(ParamSettingTest, TheMaximumFrequencyIsReadAgain)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszCode;
        Frames frames;
        int nSetPointRegister;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], "Cn-02",
         {ReadFrame(5, 0x0020, 1), ReadFrame(5, 0x0102, 1), WriteFrame(5, 0x0201, 500), Enter(), ReadFrame(5, 0x0201, 1)},
         0x0001},
        {kMonitorSeries[3], "Pn-02", {WriteFrame(5, 0x0103, 500), WriteFrame(5, 0x0400, 0), ReadFrame(5, 0x0103, 1)},
         0x0002},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.series.series);
        CSimDrive& drive = Start(c.series);
        drive.SetParameter("Sn", 2, 15);  // 4600KR: the free V/F curve, whose points may be written
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            EXPECT_EQ(g_strMaxFreq0, "60.0");
            EXPECT_EQ(SetParam(dlg, c.pszCode, "50.0"), c.frames);
            EXPECT_EQ(g_strMaxFreq0, "50.0");
            EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, "25"));
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{WriteFrame(5, c.nSetPointRegister, 15000)});
            EXPECT_EQ(drive.Control().SetPoint(), 2500);
            Leave(dlg);
        });
        EXPECT_TRUE(m_driver.Boxes().empty());
    }
}

// A write of a capacity parameter: 4600KR, 4700HL and 4600VT read it back and derive the model
// from it; the main window is told (not by 4600VT); the model rows of the tables are set for the
// model then known. A 4600DN drive tells nothing: its rows follow the model code as it stands.
TEST_F(ParamSettingTest, CapacityWritesSetTheModelRows)
{
    struct Row {
        ParameterGroup nGroup;
        int nNumber;
        bool bRange;  // else the default
        const char* pszText;
    };
    struct Case {
        MonitorSeriesCase series;
        const char* pszStartModel;
        const char* pszModelLater;  // the model code set while the monitor runs (null: none)
        const char* pszCode;
        const char* pszValue;
        Frames frames;
        const char* pszModelAfter;
        int nAnnounced;
        std::vector<Row> rows;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], "QXWKLPZC0010UW", nullptr, "Sn-01", "002",
         {ReadFrame(5, 0x0020, 1), WriteFrame(5, 0x0101, 2), Enter(), ReadFrame(5, 0x0101, 1)},
         "QXWKLPZC0002UW", 1,
         {{GROUP_CN, 1, true, "150.0 - 255.0 V"}, {GROUP_CN, 3, true, "0.1 - 255.0 V"},
          {GROUP_CN, 8, true, "0.1 - 255.0 V"}, {GROUP_CN, 9, true, "0.7 - 12.8 A"},
          {GROUP_CN, 39, true, "150 - 210 V"}}},
        // Sn-01 "012" with either Sn-61 names no model: the model stays, the main window is told.
        {kMonitorSeries[0], "QXWKLPZC0010UW", nullptr, "Sn-61", "1",
         {ReadFrame(5, 0x0020, 1), WriteFrame(5, 0x013D, 1), Enter(), ReadFrame(5, 0x013D, 1)},
         "QXWKLPZC0010UW", 1, {}},
        {kMonitorSeries[2], "QXWHLPZE0010UW", nullptr, "Sn-01", "04",
         {WriteFrame(5, 0x0101, 4), Enter(), ReadFrame(5, 0x0101, 1)},
         "QXWHLPZE0005UW", 1,
         {{GROUP_CN, 1, true, "150.0 - 255.0 V"}, {GROUP_CN, 9, true, "1.6 - 32.0 A"},
          {GROUP_CN, 24, true, "0.4 - 10.0 KHz"}, {GROUP_ON, 19, true, "0 - 50 V"},
          {GROUP_ON, 22, true, "0.000 - 65.535 mH"}, {GROUP_ON, 24, true, "0.00 - 655.35 mH"},
          {GROUP_ON, 8, false, "30"}, {GROUP_ON, 17, false, "0.684"}, {GROUP_ON, 23, false, "0.000"}}},
        {kMonitorSeries[3], "QXWVLRZE0001UW", nullptr, "Pn-27", "20",
         {WriteFrame(5, 0x011C, 20), WriteFrame(5, 0x0400, 0), ReadFrame(5, 0x011C, 1)},
         "QXWVLRZER500UW", 0,
         {{GROUP_PN, 3, true, "0.1 - 255.0 V"}, {GROUP_PN, 8, true, "0.1 - 50.0 V"},
          {GROUP_PN, 26, true, "0.3 - 3.6 A"}, {GROUP_PN, 27, true, "20 - 23 H"}}},
        {kMonitorSeries[1], "", "QXWDLPZE0040UW", "Sn-01", "05", {WriteFrame(5, 0x0100, 5), Enter()},
         "QXWDLPZE0040UW", 1,
         {{GROUP_CN, 9, true, "13.0 - 260.0 A"}, {GROUP_CN, 23, true, "0.4 - 10.0 KHz"},
          {GROUP_CN, 33, true, "0 - 50 V"}, {GROUP_CN, 9, false, ""}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszCode);
        Start(c.series, c.pszStartModel);
        if (!m_main.GetSafeHwnd())
            ListenAsMainWindow();
        m_main.m_nMonitorModelChanged = 0;
        // As the station choice leaves them.
        g_strSnValues.SetAt(0, c.series.sim == ESimSeries::KR4600 ? "012" : "");
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            if (c.pszModelLater)
                g_strModel = c.pszModelLater;
            EXPECT_EQ(SetParam(dlg, c.pszCode, c.pszValue), c.frames);
            EXPECT_EQ(g_strModel, c.pszModelAfter);
            for (const Row& row : c.rows) {
                const int nIndex = ParameterId{row.nGroup, row.nNumber}.Index();
                EXPECT_EQ(row.bRange ? dlg.m_paramTables.Range(row.nGroup, nIndex)
                                     : dlg.m_paramTables.Default(row.nGroup, nIndex),
                          row.pszText)
                    << GroupKey(row.nGroup) << row.nNumber;
            }
            EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), c.pszValue);
            Leave(dlg);
        });
        EXPECT_EQ(m_main.m_nMonitorModelChanged, c.nAnnounced);
        EXPECT_TRUE(m_driver.Boxes().empty());
    }
}

// A 4600DN Sn-13 write changes the drive's control mode; the monitor stays in mode "00": its
// mode text, its Cn defaults for the model code as it stands, and its list with Sn-13 chosen.
TEST_F(ParamSettingTest, DNControlModeWrite)
{
    CSimDrive& drive = Start(kMonitorSeries[1]);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        const int nIndex = ParameterId{GROUP_CN, 9}.Index();
        const std::string strRange = dlg.m_paramTables.Range(GROUP_CN, nIndex);
        g_strModel = "QXWDLPZE0040UW";
        EXPECT_EQ(SetParam(dlg, "Sn-13", "11"), (Frames{WriteFrame(5, 0x010C, 3), Enter()}));
        EXPECT_EQ(drive.Control().ControlMode(), 3);
        EXPECT_EQ(g_strSnValues.GetAt(12), "00");
        EXPECT_EQ(dlg.m_paramTables.Default(GROUP_CN, nIndex), "96.7");
        EXPECT_EQ(dlg.m_paramTables.Default(GROUP_CN, ParameterId{GROUP_CN, 41}.Index()), "80");
        EXPECT_EQ(dlg.m_paramTables.Range(GROUP_CN, nIndex), strRange);
        ASSERT_EQ(dlg.m_comboFunction.GetCount(), 91);
        EXPECT_EQ(dlg.m_comboFunction.GetLBText(8), "Sn-09");
        EXPECT_EQ(dlg.m_comboFunction.GetCurSel(), 12);
        EXPECT_EQ(dlg.m_comboFunction.GetLBText(12), "Sn-13");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "11");
        // Sn-13 is not read in the cycle: the field keeps the value written.
        m_driver.Advance(1000);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "11");
        Leave(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
}
}  // namespace
