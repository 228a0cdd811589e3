// The panels' frequency set-point: per series a table of entries with the word each writes to the
// drive (its set-point in the series' unit) or the box that refuses it, the entry shown as typed
// after a good write, and a failed write's box.
#include "MultiMonitorFixture.h"

#include "platform/core/Resources.h"

namespace {
using PanelSetFrequencyTest = MultiMonitorFixture;

const char kFormatError[] = "输入值格式错误！";
const char kEnterFirst[] = "请先输入频率值！";

struct EntryCase {
    const char* entry;
    const char* maxFreq;  // the panel's maximum frequency text
    int nWord;            // written; -1 refused with the box
    const char* box;
};

struct SeriesEntries {
    MonitorSeriesCase series;
    int nRegister;
    std::vector<EntryCase> entries;
};

const SeriesEntries kEntryTables[] = {
    {kMonitorSeries[0], 0x0001,
     {
         {"30", "60.0", 15000, ""},
         // No bound against the maximum frequency, but the word's own.
         {"120", "60.0", 0xEA60, ""},
         {"131.07", "60.0", 0xFFFF, ""},
         {"131.072", "60.0", -1, kFormatError},
         {"5.", "60.0", 2500, ""},
         {"050", "60.0", 25000, ""},
         // From the decimal digits: 50.01 of 60.0 is 25005.
         {"50.01", "60.0", 25005, ""},
         {"25", "50.0", 15000, ""},
         // Without a positive maximum frequency nothing is sent.
         {"30", "", -1, kFormatError},
         {"30", "0.0", -1, kFormatError},
         {"", "60.0", -1, kEnterFirst},
         {".5", "60.0", -1, kFormatError},
         {"-5", "60.0", -1, kFormatError},
         {"5,0", "60.0", -1, kFormatError},
         {"1.2.3", "60.0", -1, kFormatError},
         {" 5", "60.0", -1, kFormatError},
     }},
    {kMonitorSeries[3], 0x0002,
     {
         {"45", "60.0", 22500, ""},
         {"0", "60.0", 0, ""},
         {"10", "", -1, kFormatError},
     }},
    // Hundredths of a hertz, digits beyond them cut off; no maximum frequency is needed.
    {kMonitorSeries[1], 0x0002,
     {
         {"50", "", 5000, ""},
         {"12.345", "", 1234, ""},
         {"1.15", "", 115, ""},
         {"0.29", "", 29, ""},
         {"655.35", "", 0xFFFF, ""},
         {"700", "", -1, kFormatError},
         {"abc", "", -1, kFormatError},
     }},
    {kMonitorSeries[2], 0x0002,
     {
         {"12.345", "60.0", 1234, ""},
         {"60", "60.0", 6000, ""},
         {"655.36", "60.0", -1, kFormatError},
     }},
};

// Each entry of the table on panel 3: the one write, the drive's set-point after it, the display
// as typed; or the one box and nothing sent, the display as it was.
TEST_F(PanelSetFrequencyTest, EntriesWriteTheSeriesWordOrAreRefused)
{
    for (const SeriesEntries& table : kEntryTables) {
        SCOPED_TRACE(table.series.series);
        g_modbusLink.Close();
        m_bus.RemoveStation(3);
        m_driver.ClearBoxes();
        Connect(table.series.series, "03 ");
        CSimDrive& drive = AddDrive(3, table.series.sim);
        std::vector<std::string> boxes;
        std::vector<UINT> icons;
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(3);
            m_driver.Advance(1000);
            StopRing(dlg);
            for (const EntryCase& e : table.entries) {
                SCOPED_TRACE(e.entry);
                SCOPED_TRACE(e.maxFreq);
                panel.m_strMaxFreq = e.maxFreq;
                panel.m_editFrequencyEntry.SetWindowText(e.entry);
                panel.m_editSetFrequency.SetWindowText("before");
                const size_t nFrom = m_requests.size();
                if (e.nWord < 0) {
                    boxes.push_back(e.box);
                    icons.push_back(e.box == kEnterFirst ? UINT(MB_ICONINFORMATION) : UINT(MB_ICONWARNING));
                    m_driver.AnswerBox(IDOK);
                }
                dlg.OnSetFrequency(panel);
                if (e.nWord < 0) {
                    EXPECT_EQ(SentFrames(nFrom), Frames{});
                    EXPECT_EQ(panel.m_editSetFrequency.GetWindowText(), "before");
                    continue;
                }
                EXPECT_EQ(SentFrames(nFrom), Frames{WriteFrame(3, table.nRegister, WORD(e.nWord))});
                EXPECT_EQ(drive.Register(std::uint16_t(table.nRegister)), WORD(e.nWord));
                EXPECT_EQ(panel.m_editSetFrequency.GetWindowText(), e.entry);
            }
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), boxes);
        EXPECT_EQ(BoxIcons(), icons);
    }
}

// The drive takes the set-point in its unit; the next poll shows the drive's own in place of the
// entry as typed.
TEST_F(PanelSetFrequencyTest, TheDriveRunsToTheSetPointAndThePollShowsIt)
{
    for (const MonitorSeriesCase& series : kMonitorSeries) {
        SCOPED_TRACE(series.series);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        Connect(series.series, "01 ");
        CSimDrive& drive = AddDrive(1, series.sim);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            m_driver.Advance(1000);
            panel.m_editFrequencyEntry.SetWindowText("25.5");
            dlg.OnSetFrequency(panel);
            EXPECT_EQ(panel.m_editSetFrequency.GetWindowText(), "25.5");
            EXPECT_EQ(drive.Control().SetPoint(), 2550);
            m_driver.Advance(1500);
            EXPECT_EQ(panel.m_editSetFrequency.GetWindowText(), "25.50");
            CloseMonitor(dlg);
        });
    }
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// A stopped panel ignores the button; a failed write shows the link's text once and leaves the
// display and the panel as they were.
TEST_F(PanelSetFrequencyTest, StoppedPanelAndFailedWrite)
{
    Connect("4600DN", "02 ");
    CSimDrive& drive = AddDrive(2, ESimSeries::DN4600);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel = dlg.Panel(2);
        m_driver.Advance(1000);
        panel.m_editFrequencyEntry.SetWindowText("30");
        panel.m_editSetFrequency.SetWindowText("before");
        panel.m_bStopped = 1;
        size_t nFrom = m_requests.size();
        dlg.OnSetFrequency(panel);
        EXPECT_EQ(SentFrames(nFrom), Frames{});
        panel.m_bStopped = 0;

        drive.SetBehaviour(std::make_shared<CRefuseWrite>(WORD(0x0002), 1));
        StopRing(dlg);
        nFrom = m_requests.size();
        m_driver.AnswerBox(IDOK);
        dlg.OnSetFrequency(panel);
        EXPECT_EQ(SentFrames(nFrom), Frames{WriteFrame(2, 0x0002, 3000)});
        EXPECT_EQ(panel.m_editSetFrequency.GetWindowText(), "before");
        EXPECT_EQ(panel.m_bStopped, 0);
        CloseMonitor(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{LoadStringResource(IDS_DN_WRITE_MODE_ERROR)});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
}
}  // namespace
