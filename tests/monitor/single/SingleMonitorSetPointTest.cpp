// The frequency set-point from the monitor: the word of each series written to its register and
// taken by the drive, the entries refused before anything is sent, and the set-point field.
#include "MonitorFixture.h"

namespace {
using SetPointTest = MonitorFixture;

TEST_F(SetPointTest, TheWordOfEachSeries)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszEntry;
        int nRegister;
        WORD nWord;
        int nSetPoint;       // what the drive then holds, 0.01 Hz
        const char* pszShown;  // the set-point field at once: as typed only while "DRV" is shown
    };
    const Case kCases[] = {
        // 4600KR and 4600VT as a share of the maximum frequency (60.0 Hz) x 30000, cut to a whole.
        {kMonitorSeries[0], "50", 0x0001, 25000, 5000, "50"},
        {kMonitorSeries[0], "50.01", 0x0001, 25005, 5001, "50.01"},
        {kMonitorSeries[0], "050", 0x0001, 25000, 5000, "050"},
        {kMonitorSeries[3], "30", 0x0002, 15000, 3000, "30"},
        // 4600DN and 4700HL in hundredths of a hertz; the field as the first poll showed it.
        {kMonitorSeries[1], "50", 0x0002, 5000, 5000, "0.00"},
        {kMonitorSeries[1], "50.", 0x0002, 5000, 5000, "0.00"},
        {kMonitorSeries[2], "0.29", 0x0002, 29, 29, "0.00"},
        {kMonitorSeries[2], "655.35", 0x0002, 65535, 65535, "0.00"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszEntry);
        CSimDrive& drive = FreshDrive(c.series);
        // "DRV" as the drive's status gives it: the 4600KR drive in Drive mode; the 4600VT drive
        // in program mode sets the bit that the display names DRV.
        if (c.series.sim == ESimSeries::KR4600)
            drive.Control().SetDriveMode(true);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            // After the first status poll.
            AdvanceTo(1300);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "停止");
            const bool bModes = c.series.sim == ESimSeries::KR4600 || c.series.sim == ESimSeries::VT4600;
            EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), bModes ? "DRV" : "");
            EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, c.pszEntry));
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{WriteFrame(5, c.nRegister, c.nWord)});
            EXPECT_EQ(drive.Control().SetPoint(), c.nSetPoint);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_SET_FREQ), c.pszShown);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_FREQ_ENTRY), c.pszEntry);
            EXPECT_EQ(GetTimerCount(), 1);
            Leave(dlg);
        });
    }
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// Refused before anything is sent: nothing entered, not a number, and a frequency the word cannot
// hold (or no maximum frequency to take a share of). The polling resumes 50 ms on.
TEST_F(SetPointTest, RefusedEntries)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszEntry;
        const char* pszMaxFreq;  // null: as read
        const char* pszText;
        UINT nIcon;
    };
    const char kEmpty[] = "请先输入频率值！";
    const char kFormat[] = "输入值格式错误！";
    const Case kCases[] = {
        {kMonitorSeries[1], "", nullptr, kEmpty, MB_ICONINFORMATION},
        {kMonitorSeries[1], ".5", nullptr, kFormat, MB_ICONWARNING},
        {kMonitorSeries[1], "-5", nullptr, kFormat, MB_ICONWARNING},
        {kMonitorSeries[1], "5.0.1", nullptr, kFormat, MB_ICONWARNING},
        {kMonitorSeries[2], "655.36", nullptr, kFormat, MB_ICONWARNING},
        // 2.1845 times the maximum frequency is beyond the word.
        {kMonitorSeries[0], "131.08", nullptr, kFormat, MB_ICONWARNING},
        {kMonitorSeries[3], "30", "", kFormat, MB_ICONWARNING},
        {kMonitorSeries[3], "30", "0.0", kFormat, MB_ICONWARNING},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszEntry);
        FreshDrive(c.series);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            if (c.pszMaxFreq)
                g_strMaxFreq0 = c.pszMaxFreq;
            EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, c.pszEntry));
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{});
            EXPECT_EQ(Text(dlg, IDC_MONITOR_FREQ_ENTRY), c.pszEntry);
            EXPECT_EQ(dlg.m_bBusy, 0);
            EXPECT_EQ(GetTimerCount(), 1);
            Leave(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.pszText});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{c.nIcon});
    }
}

// In program mode the field waits for the status poll; a failed write says why.
TEST_F(SetPointTest, ProgramModeAndAFailedWrite)
{
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        AdvanceTo(1250);
        ASSERT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), "PRG");
        EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, "45"));
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{WriteFrame(5, 0x0001, 22500)});
        EXPECT_EQ(Text(dlg, IDC_MONITOR_SET_FREQ), "0.00");
        m_driver.Advance(50);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_SET_FREQ), "45.00");

        drive.InjectFault(CSimFault::MakeSilence());
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{WriteFrame(5, 0x0001, 22500)});
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(GetTimerCount(), 1);
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"发送命令错误！"});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
}

// The polls rewrite the window's values every step; an entry typed across them keeps its caret,
// and a selection in a value box, with undo, stays as the user left it.
TEST_F(SetPointTest, WhatTheUserTypesOrSelectsSurvivesThePolls)
{
    struct Case {
        MonitorSeriesCase series;
        int nRegister;
        WORD nWord;  // 25 Hz
    };
    const Case kCases[] = {{kMonitorSeries[0], 0x0001, 12500}, {kMonitorSeries[2], 0x0002, 2500}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.series.series);
        FreshDrive(c.series);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            auto typeChar = [&](CWnd* pEdit, char ch) {
                PostInputMessage(MSG{pEdit->GetSafeHwnd(), WM_CHAR, WPARAM(ch), 1, 0});
                m_driver.Pump();
            };
            AdvanceTo(1500);
            CWnd* pEntry = dlg.GetDlgItem(IDC_MONITOR_FREQ_ENTRY);
            ASSERT_TRUE(m_driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, "2"));
            m_driver.Advance(3000);
            typeChar(pEntry, '5');
            m_driver.Advance(3000);
            EXPECT_EQ(Text(dlg, IDC_MONITOR_FREQ_ENTRY), "25");
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{WriteFrame(5, c.nRegister, c.nWord)});

            // Ctrl+Z after the polls takes back the last typing.
            ASSERT_TRUE(m_driver.Click(pEntry));
            m_driver.Advance(3000);
            ASSERT_TRUE(m_driver.PressKey('Z', MK_CONTROL));
            EXPECT_EQ(Text(dlg, IDC_MONITOR_FREQ_ENTRY), "");

            auto* pValue = static_cast<CEdit*>(dlg.GetDlgItem(IDC_MONITOR_VALUE1));
            const std::string strValue = pValue->GetWindowText();
            ASSERT_FALSE(strValue.empty());
            ASSERT_TRUE(m_driver.Click(pValue));
            pValue->SetSel(0, -1);
            m_driver.Advance(3000);
            ASSERT_EQ(pValue->GetWindowText(), strValue);
            int nStart = -1, nEnd = -1;
            pValue->GetSel(nStart, nEnd);
            EXPECT_EQ(nStart, 0);
            EXPECT_EQ(nEnd, int(strValue.size()));
            Leave(dlg);
        });
    }
    EXPECT_TRUE(m_driver.Boxes().empty());
}
}  // namespace
