// The monitor's polling cycle on drives of each series: the requests of each step at their times
// (which are the timers' order and intervals plus the link's fixed waits), and what the window
// shows after each step, LEDs included. The drives hold set words here, so that every text is
// known; SingleMonitorLiveTest watches drives that run.
#include "MonitorFixture.h"

namespace {
using PollTest = MonitorFixture;

// One timer of the cycle armed at any time.
void ExpectOneTimer()
{
    EXPECT_EQ(GetTimerCount(), 1);
}

TEST_F(PollTest, KRStatusBlockThenTheChosenParameter)
{
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600, "QXWKLPZC0010UW");
    drive.SetLive(false);
    // Running in reverse in Drive mode; set-point 25000 and output 15000 of 30000 x 60.0 Hz, PG
    // 500 of 1000, 12.3 A, 311 V, the analog inputs, terminals S1 S3 S6 S8, RA and DO2.
    drive.SetRegisters(0x0020, {0x0015, 0, 0, 0, 25000, 15000, 500, 123, 311, 456, 789, 12, 0x00A5, 0, 0, 0x0005});
    const MonitorView shown{"运转", "DRV", "反转>>", "50.00", {"30.00", "12.3", "30.0", "45.6", "78.9", "1.2", "311"}, "", ""};
    const int nResult = RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        // Nothing is shown before the first poll, 500 ms after the start's reads: not even a
        // run state, direction or mode.
        AdvanceTo(1249);
        EXPECT_EQ(View(dlg), (MonitorView{"", "", "", "", {"", "", "", "", "", "", ""}, "", ""}));
        EXPECT_EQ(Leds(dlg), "00000000000");
        ExpectOneTimer();
        AdvanceTo(1250);
        EXPECT_EQ(View(dlg), shown);
        EXPECT_EQ(Leds(dlg), "10100101101");
        ExpectOneTimer();
        AdvanceTo(2030);
        MonitorView withParam = shown;
        withParam.param = "006";
        EXPECT_EQ(View(dlg), withParam);
        // Program mode, stopped, forward; PG 0, no terminals.
        drive.SetRegisters(0x0020, {0x0000, 0, 0, 0, 25000, 0, 0, 0, 311, 0, 0, 0, 0, 0, 0, 0});
        AdvanceTo(2530);
        EXPECT_EQ(View(dlg), (MonitorView{"停止", "PRG", "正转>>", "50.00", {"0.00", "0.0", "0.0", "0.0", "0.0", "0.0", "311"}, "006", ""}));
        EXPECT_EQ(Leds(dlg), "00000000000");
        ExpectOneTimer();
        Leave(dlg);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(m_requests, (std::vector<SentRequest>{
                              {0, ReadFrame(5, 0x013D, 1)},    // Sn-61, for the tables
                              {250, ReadFrame(5, 0x021A, 1)},  // Cn-27, the start check
                              {500, ReadFrame(5, 0x0201, 1)},  // Cn-02, the maximum frequency
                              {1250, ReadFrame(5, 0x0020, 16)},
                              {2030, ReadFrame(5, 0x0101, 1)},  // Sn-01, the list's first entry
                              {2530, ReadFrame(5, 0x0020, 16)},
                          }));
    EXPECT_TRUE(m_driver.Boxes().empty());
}

TEST_F(PollTest, DNStatusBlockAndItsSecondRead)
{
    Connect("4600DN", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::DN4600);
    drive.SetLive(false);
    // Running in reverse; 50.00 and 30.00 Hz, 12.3 A, 220 V, the two A/D words, S1 S8 and DO1;
    // 0031H the bus voltage, 0032H the output power.
    drive.SetRegisters(0x0020, {0x0003, 0, 0, 5000, 3000, 0, 0, 123, 220, 512, 1023, 0x0081, 0, 0x0002, 0, 0, 0,
                                311, 2706});
    const MonitorView shown{"运转", "", "反转>>", "50.00", {"30.00", "12.3", "220", "270.6", "5.0", "10.0", "311"}, "", ""};
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(500);
        EXPECT_EQ(View(dlg), shown);
        EXPECT_EQ(Leds(dlg), "10000001010");
        // Sn-01 is not read: the field keeps its text.
        AdvanceTo(1650);
        EXPECT_EQ(View(dlg), shown);
        ExpectOneTimer();
        AdvanceTo(1900);
        Leave(dlg);
    });
    EXPECT_EQ(m_requests, (std::vector<SentRequest>{
                              {500, ReadFrame(5, 0x0020, 16)},
                              {1030, ReadFrame(5, 0x0031, 2)},
                              {1900, ReadFrame(5, 0x0020, 16)},
                              {2430, ReadFrame(5, 0x0031, 2)},
                          }));
}

TEST_F(PollTest, HLStatusThenBusVoltageThenTheChosenParameter)
{
    Connect("4700HL", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::HL4700, "QXWHLPZE0010UW");
    drive.SetLive(false);
    // Running forward; 60.00 and 45.00 Hz, 10.0 A, 380 V, S1 S2, all three outputs; 0031H 540 V.
    drive.SetRegisters(0x0020, {0x0001, 0, 0, 6000, 4500, 0, 0, 100, 380, 0, 0, 0x0003, 0, 0x0007, 0, 0, 0, 540});
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(750);
        // The output power is current times voltage; the bus voltage is the next step's.
        EXPECT_EQ(View(dlg), (MonitorView{"运转", "", "正转>>", "60.00", {"45.00", "10.0", "380", "3800.0", "0.0", "0.0", ""}, "", ""}));
        EXPECT_EQ(Leds(dlg), "11000000111");
        AdvanceTo(1700);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE7), "540");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "");
        AdvanceTo(2120);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "06");
        ExpectOneTimer();
        AdvanceTo(2540);
        Leave(dlg);
    });
    EXPECT_EQ(m_requests, (std::vector<SentRequest>{
                              {0, ReadFrame(5, 0x021E, 1)},  // Cn-31, the start check
                              {750, ReadFrame(5, 0x0020, 16)},
                              {1280, ReadFrame(5, 0x0031, 1)},  // read with the status, not shown
                              {1700, ReadFrame(5, 0x0031, 1)},  // the bus voltage step
                              {2120, ReadFrame(5, 0x0101, 1)},
                              {2540, ReadFrame(5, 0x0020, 16)},
                              {3070, ReadFrame(5, 0x0031, 1)},
                          }));
}

TEST_F(PollTest, VTStatusBlockOfEightWords)
{
    Connect("4600VT", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::VT4600, "QXWVLRZE0001UW");
    drive.SetLive(false);
    // Running in reverse with bit 8 set, RA (bit 6) and DO1 (bit 7); 30.00 and 15.00 Hz of 60.0,
    // 5.5 A, 311 V.
    drive.SetRegisters(0x0010, {0x01C3, 0, 0, 0, 15000, 7500, 55, 311});
    drive.SetParameter("Pn", 1, 0x0005);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(750);
        // Rows 1 to 3 only; the LEDs S1 to S8 stay as they were and DO2 has none.
        EXPECT_EQ(View(dlg), (MonitorView{"运转", "DRV", "反转>>", "30.00", {"15.00", "5.5", "311", "", "", "", ""}, "", ""}));
        EXPECT_EQ(Leds(dlg), "0000000011-");
        AdvanceTo(1370);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), "0101");
        // Bit 8 clear: PRG.
        drive.SetRegisters(0x0010, {0x0000});
        AdvanceTo(1870);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), "PRG");
        EXPECT_EQ(Leds(dlg), "0000000000-");
        Leave(dlg);
    });
    EXPECT_EQ(m_requests, (std::vector<SentRequest>{
                              {0, ReadFrame(5, 0x0103, 1)},  // Pn-02, the maximum frequency
                              {750, ReadFrame(5, 0x0010, 8)},
                              {1370, ReadFrame(5, 0x0102, 1)},  // Pn-01
                              {1870, ReadFrame(5, 0x0010, 8)},
                          }));
}

// The 4600KR fault test: the code in the top four bits of the status word, or its bit 7. The
// fault text is the last word's that names one; none leaves the field as it was.
TEST_F(PollTest, KRFaultTestAndText)
{
    struct Case {
        WORD w0, w1, w2;
        bool bFault;
        const char* pszText;
    };
    const Case kCases[] = {
        {0x8000, 0, 0, true, "before"},             // code 8: no text of its own
        {0xF000, 0, 0, true, "before"},
        {0x1000, 0, 0, true, "Parameter Error"},    // code 1
        {0x0080, 0x0008, 0, true, "OH Error"},      // bit 7 with W1's text
        {0x3080, 0x0008, 0x0001, true, "PG Large Speed Deviation"},  // W2's text wins
        {0x0040, 0x0008, 0, false, "before"},       // bit 6 is no fault
        {0x0800, 0, 0, false, "before"},            // bit 11 neither
    };
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600);
    drive.SetLive(false);
    for (const Case& c : kCases) {
        drive.SetRegisters(0x0020, {c.w0, c.w1, c.w2});
        m_driver.ClearBoxes();
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            if (c.bFault)
                m_driver.AnswerBox(IDOK);
            dlg.SetDlgItemText(IDC_MONITOR_FAULT_TEXT, "before");
            AdvanceTo(1250);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), c.pszText) << c.w0;
            EXPECT_EQ(dlg.m_bFaultSeen, c.bFault ? 1 : 0) << c.w0;
            // A fault shows nothing else of the poll.
            EXPECT_EQ(Text(dlg, IDC_MONITOR_SET_FREQ), c.bFault ? "" : "0.00") << c.w0;
            AdvanceTo(2030);
            Leave(dlg);
        });
        EXPECT_EQ(BoxTexts(), c.bFault ? std::vector<std::string>{"变频器没有准备好或发生错误,请检查......"}
                                       : std::vector<std::string>{})
            << c.w0;
    }
}

// 4700HL counts a fault only when its fault word names one; otherwise the drive shows as usual.
TEST_F(PollTest, HLFaultNeedsANamedFaultBit)
{
    Connect("4700HL", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::HL4700);
    drive.SetLive(false);
    drive.SetRegisters(0x0020, {0x0009, 0x0010, 0, 0, 3000});
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(750);
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "运转");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "30.00");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), "");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), "");
        // Bit 12 of the fault word is named.
        drive.SetRegisters(0x0021, {0x1010});
        m_driver.AnswerBox(IDOK);
        AdvanceTo(2540);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), "UVx Error");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "30.00");
        AdvanceTo(3500);
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"变频器没有准备好或发生错误,请检查......"});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONWARNING});
}
}  // namespace
