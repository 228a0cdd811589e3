// Why the monitor stops, and what it shows then: the start checks, a failed read in any step, a
// drive fault. The stop step resets the display, says why once, and reads nothing more.
#include "MonitorFixture.h"

namespace {
const char kNotReady[] = "变频器没有准备好或发生错误,请检查......";
const char kNoReply[] = "发送命令错误！";
// Nothing of the drive's state either: nothing more is read of it.
const MonitorView kStopped{"", "", "", "", {"", "", "", "", "", "", ""}, "", ""};

class StopTest : public MonitorFixture {
protected:
    // After a stop: no timer, nothing more read however long the monitor stays open.
    void ExpectNothingMore()
    {
        EXPECT_EQ(GetTimerCount(), 0);
        const size_t nSent = m_requests.size();
        m_driver.Advance(5000);
        EXPECT_EQ(m_requests.size(), nSent);
    }
};

TEST_F(StopTest, KRStartCheckFailsWhenCn27IsNotZero)
{
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600);
    drive.SetParameter("Cn", 27, 10);  // 1.0 s
    // Another station's maximum frequency from before: nothing may scale with it.
    g_strMaxFreq0 = "400.0";
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        EXPECT_EQ(dlg.m_bBusy, 1);
        EXPECT_EQ(g_strMaxFreq0, "");
        EXPECT_EQ(dlg.m_bMaxFreqRead, 0);
        m_driver.AnswerBox(IDOK);
        AdvanceTo(1000);
        EXPECT_EQ(m_driver.Boxes().size(), 1u);
        EXPECT_EQ(View(dlg), kStopped);
        EXPECT_EQ(Leds(dlg), "00000000000");
        ExpectNothingMore();
        Leave(dlg);
    });
    // No maximum frequency is read, no status polled.
    EXPECT_EQ(SentFrames(), (std::vector<std::string>{ReadFrame(5, 0x013D, 1), ReadFrame(5, 0x021A, 1)}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！"});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
}

TEST_F(StopTest, HLStartCheckFailsWhenCn31IsNotZero)
{
    Connect("4700HL", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::HL4700);
    drive.SetParameter("Cn", 31, 5);  // 0.5 s
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        m_driver.AnswerBox(IDOK);
        AdvanceTo(749);
        EXPECT_TRUE(m_driver.Boxes().empty());
        AdvanceTo(750);
        EXPECT_EQ(View(dlg), kStopped);
        ExpectNothingMore();
        Leave(dlg);
    });
    EXPECT_EQ(SentFrames(), std::vector<std::string>{ReadFrame(5, 0x021E, 1)});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"时间检出参数Cn-31值不等于0.0 s\n请调整其参数并重新开始监控！"});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
}

// A failed start read: 4600VT says so at once and again when the stop runs, 4600KR only then.
TEST_F(StopTest, FailedMaximumFrequencyRead)
{
    struct Case {
        MonitorSeriesCase series;
        int nRegister;
        const char* pszReason;
        size_t nBoxesAtStart;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], 0x0201, "资料位址错误！", 0},
        {kMonitorSeries[3], 0x0103, "暂存器位址错误", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.series.series);
        m_bus.RemoveStation(5);
        m_driver.ClearBoxes();
        g_modbusLink.Close();
        Connect(c.series.series, "05 ");
        AddDrive(5, c.series.sim).RemoveRegisters(WORD(c.nRegister), 1);
        g_strMaxFreq0 = "400.0";
        if (c.nBoxesAtStart)
            m_driver.AnswerBox(IDOK);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            EXPECT_EQ(m_driver.Boxes().size(), c.nBoxesAtStart);
            EXPECT_EQ(dlg.m_bMaxFreqRead, 0);
            EXPECT_EQ(g_strMaxFreq0, "");
            m_driver.AnswerBox(IDOK);
            AdvanceTo(1500);
            ExpectNothingMore();
            Leave(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>(c.nBoxesAtStart + 1, c.pszReason));
        EXPECT_EQ(BoxIcons(), std::vector<UINT>(c.nBoxesAtStart + 1, MB_ICONERROR));
    }
}

// A status read that fails stops the monitor with the link's reason. The status words still
// held are another station's: they are not decoded, so no fault of theirs is reported.
TEST_F(StopTest, FailedStatusReadStopsWithTheLinksText)
{
    for (const MonitorSeriesCase& c : kMonitorSeries) {
        SCOPED_TRACE(c.series);
        m_bus.RemoveStation(5);
        m_driver.ClearBoxes();
        g_modbusLink.Close();
        Connect(c.series, "05 ");
        CSimDrive& drive = AddDrive(5, c.sim);
        SetBitText(g_szStatusWord, "1111111111111111");
        SetBitText(g_szFaultWord1, "1111111111111111");
        SetBitText(g_szFaultWord2, "1111111111111111");
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            drive.InjectFault(CSimFault::MakeSilence());
            m_driver.AnswerBox(IDOK);
            AdvanceTo(3000);
            EXPECT_EQ(dlg.m_bFaultSeen, 0);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), "");
            EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "");
            EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "");
            ExpectNothingMore();
            Leave(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoReply});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
    }
}

// 离开 or the close box given while the status read that fails, or finds the drive in fault, waits
// on the line: the monitor says why it stops before it closes, and reads nothing more.
TEST_F(StopTest, AnEndingGivenDuringAPollThatFailsSaysWhyBeforeTheMonitorCloses)
{
    struct Case {
        const char* pszWhat;
        bool bTrip;
        const char* pszBox;
    };
    const Case kCases[] = {{"no reply", false, kNoReply}, {"drive fault", true, kNotReady}};
    for (const Case& c : kCases) {
        for (bool bCloseBox : {false, true}) {
            SCOPED_TRACE(std::string(c.pszWhat) + (bCloseBox ? ", close box" : ", 离开"));
            CSimDrive& drive = FreshDrive(kMonitorSeries[0]);
            bool bArmed = false;
            size_t nEnding = 0;
            const int nResult = RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
                AdvanceTo(1000);
                m_onRequest = [&] {
                    if (!bArmed || m_requests.back().frame != ReadFrame(5, 0x0020, 16))
                        return;
                    bArmed = false;
                    nEnding = m_requests.size();
                    if (c.bTrip)
                        drive.Control().Trip(1u << 14);
                    else
                        drive.InjectFault(CSimFault::MakeSilence());
                    EXPECT_TRUE(bCloseBox ? m_driver.CloseDuringWait(dlg)
                                          : m_driver.ClickDuringWait(dlg, IDC_MONITOR_EXIT));
                };
                bArmed = true;
                m_driver.AnswerBox(IDOK);
                for (int i = 0; i < 100 && !GetInnermostModalFrame()->m_bEnded; ++i)
                    m_driver.Advance(10);
                if (!GetInnermostModalFrame()->m_bEnded)
                    Leave(dlg);
            });
            m_onRequest = nullptr;
            EXPECT_EQ(nResult, IDCANCEL);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.pszBox});
            EXPECT_EQ(m_requests.size(), nEnding);
        }
    }
}

// The selected parameter's read and the read after the status block stop the monitor as well;
// the step that failed still shows what it has.
TEST_F(StopTest, FailedReadsOfTheLaterSteps)
{
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600);
    drive.SetLive(false);
    drive.SetRegisters(0x0020, {0x0001, 0, 0, 0, 0, 15000});
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(1250);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "30.00");
        // Sn-01 answered with an exception: its text is the reason.
        drive.InjectFault(CSimFault::MakeException(2));
        m_driver.AnswerBox(IDOK);
        AdvanceTo(2030);
        EXPECT_EQ(dlg.m_bBusy, 1);
        EXPECT_TRUE(m_driver.Boxes().empty());
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "30.00");
        AdvanceTo(2530);
        EXPECT_EQ(View(dlg), kStopped);
        ExpectNothingMore();
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"资料位址错误！"});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});

    m_bus.RemoveStation(5);
    m_driver.ClearBoxes();
    g_modbusLink.Close();
    Connect("4600DN", "05 ");
    CSimDrive& dn = AddDrive(5, ESimSeries::DN4600);
    dn.SetLive(false);
    dn.SetRegisters(0x0020, {0x0001, 0, 0, 5000, 3000, 0, 0, 123});
    dn.RemoveRegisters(0x0031, 2);
    // What an earlier read of 0031H left, perhaps another station's.
    g_strMonitorValues.SetAt(6, "999");
    g_strMonitorValues.SetAt(7, "888.8");
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        m_driver.AnswerBox(IDOK);
        AdvanceTo(500);
        // The status block is shown all the same; the rows of the failed read show nothing.
        EXPECT_EQ(dlg.m_bBusy, 1);
        const MonitorView shown = View(dlg);
        EXPECT_EQ(shown.run, "运转");
        EXPECT_EQ(shown.setFreq, "50.00");
        EXPECT_EQ(shown.rows[0], "30.00");
        EXPECT_EQ(shown.rows[1], "12.3");
        EXPECT_EQ(shown.rows[3], "");
        EXPECT_EQ(shown.rows[6], "");
        AdvanceTo(1650);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "");
        ExpectNothingMore();
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"寄存器号错误！"});

    // The 4700HL bus voltage step: a failed read blanks the row it showed.
    m_bus.RemoveStation(5);
    m_driver.ClearBoxes();
    g_modbusLink.Close();
    Connect("4700HL", "05 ");
    CSimDrive& hl = AddDrive(5, ESimSeries::HL4700);
    hl.SetLive(false);
    hl.SetRegister(0x0031, 540);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(3400);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE7), "540");
        hl.InjectFault(CSimFault::MakeSilence());
        m_driver.AnswerBox(IDOK);
        AdvanceTo(3740);
        EXPECT_EQ(dlg.m_bBusy, 1);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE7), "");
        AdvanceTo(3910);
        ExpectNothingMore();
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoReply});
}
}  // namespace
