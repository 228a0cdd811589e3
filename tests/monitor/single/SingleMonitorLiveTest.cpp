// The monitor on drives that run: the output frequency follows the drive's ramp from poll to
// poll, and a fault that trips the drive shows its text and stops the monitor once.
#include "MonitorFixture.h"

namespace {
struct LiveCase {
    MonitorSeriesCase series;
    const char* pszModel;
    const char* pszProgramMode;  // what it shows for the drive in program mode
    WORD nFaultWord1;
    const char* pszFaultText;
};

const LiveCase kLiveCases[] = {
    {kMonitorSeries[0], "QXWKLPZC0010UW", "PRG", 1u << 14, "GF Error"},
    {kMonitorSeries[1], "QXWDLPZE0010UW", "", 1u << 7, "External Fault"},
    {kMonitorSeries[2], "QXWHLPZE0010UW", "", 1u << 12, "UVx Error"},
    // The 4600VT drive sets bit 8 of its status word in program mode: the display names the
    // bit's state as the status word gives it.
    {kMonitorSeries[3], "QXWVLRZE0001UW", "DRV", 1u << 13, "F05 Error"},
};

class LiveTest : public MonitorFixture, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveTest, FollowsARunningDriveAndStopsOnItsFault)
{
    const LiveCase& c = GetParam();
    Connect(c.series.series, "07 ");
    CSimDrive& drive = AddDrive(7, c.series.sim, c.pszModel);
    // 30 Hz forward; the motor ramps at 6 Hz a second.
    drive.Control().SetSetPoint(3000);
    drive.Control().Run(false);
    RunMonitor("07", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(2000);
        const double dFirst = TextToDouble(Text(dlg, IDC_MONITOR_VALUE1));
        EXPECT_GT(dFirst, 0.0);
        EXPECT_LT(dFirst, 30.0);
        // Longer than a cycle of any series.
        AdvanceTo(4100);
        EXPECT_GT(TextToDouble(Text(dlg, IDC_MONITOR_VALUE1)), dFirst);
        AdvanceTo(8000);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "运转");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_DIR_TEXT), "正转>>");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), c.pszProgramMode);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_SET_FREQ), "30.00");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "30.00");
        EXPECT_NE(Text(dlg, IDC_MONITOR_VALUE2), "");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), "");

        drive.Control().Trip(c.nFaultWord1);
        m_driver.AnswerBox(IDOK);
        AdvanceTo(12000);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"变频器没有准备好或发生错误,请检查......"});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONWARNING});
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), c.pszFaultText);
        // Stopped, the monitor no longer knows the drive's state.
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), "");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "");
        EXPECT_EQ(dlg.m_bFaultSeen, 0);
        EXPECT_EQ(GetTimerCount(), 0);
        Leave(dlg);
    });
}

INSTANTIATE_TEST_SUITE_P(EverySeries, LiveTest, ::testing::ValuesIn(kLiveCases),
                         [](const auto& info) { return std::string("S") + info.param.series.series; });
}  // namespace
