#pragma once
// The single-station monitor on the virtual clock: simulated drives on the virtual line behind
// "COM1:", the link open on it as after a connect, every request recorded with the time it went
// out, and what the monitor window shows read back from its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/FrameMessages.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "comm/TextHelpers.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "platform/core/Edit.h"
#include "platform/core/MessageLoop.h"
#include "platform/test/TestDriver.h"
#include "res/Resource.h"
#include "sim/SimRegisterMap.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/ShownBoxes.h"
#include "tests/support/SimLine.h"

struct MonitorSeriesCase {
    const char* series;
    ESimSeries sim;
};

inline const MonitorSeriesCase kMonitorSeries[] = {
    {"4600KR", ESimSeries::KR4600},
    {"4600DN", ESimSeries::DN4600},
    {"4700HL", ESimSeries::HL4700},
    {"4600VT", ESimSeries::VT4600},
};

// A request as it went on the wire, with its time in milliseconds from the monitor's start.
struct SentRequest {
    std::uint64_t ms;
    std::string frame;
    bool operator==(const SentRequest&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SentRequest& r)
{
    return os << r.ms << " ms: " << r.frame;
}

// The read of count registers from reg at a station, as it goes on the wire.
inline std::string ReadFrame(int nStation, int nRegister, int nCount)
{
    return Bytes(WithCrc({BYTE(nStation), 0x03, BYTE(nRegister >> 8), BYTE(nRegister & 0xFF), BYTE(nCount >> 8),
                          BYTE(nCount & 0xFF)}));
}

// The write of one word to a register, as it goes on the wire.
inline std::string WriteFrame(int nStation, int nRegister, WORD nWord)
{
    return Bytes(WithCrc({BYTE(nStation), 0x10, BYTE(nRegister >> 8), BYTE(nRegister & 0xFF), 0x00, 0x01, 0x02,
                          BYTE(nWord >> 8), BYTE(nWord & 0xFF)}));
}

using Frames = std::vector<std::string>;

// Moves the clock ms on, dispatching one message or tick at a time as the loops do; the most
// timers armed at once meanwhile, at every dispatch and at every request (onRequest, called by a
// drive's behaviour, takes the count then).
inline int MostTimersArmed(CTestDriver& driver, DWORD ms)
{
    int nMost = GetTimerCount();
    const std::uint64_t target = driver.Clock().NowMicros() + std::uint64_t(ms) * 1000;
    // Bounded by the clock too: two chains would keep a tick due after every poll.
    for (;;) {
        while (driver.Clock().NowMicros() < target && PumpMessage())
            nMost = std::max(nMost, GetTimerCount());
        if (driver.Clock().NowMicros() >= target)
            break;
        std::uint64_t due = 0;
        if (!GetNextTimerDue(due) || due > target)
            break;
        if (due > driver.Clock().NowMicros())
            driver.Clock().SetMicros(due);
    }
    if (driver.Clock().NowMicros() < target)
        driver.Clock().SetMicros(target);
    return nMost;
}

// A click on a button given now and left in the queue, as input the user gave while the program
// waited on the line: the loop takes it once the handler under way returns.
inline void PostHeldClick(CWnd* pButton)
{
    ASSERT_NE(pButton, nullptr);
    PostInputMessage(MSG{pButton->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0});
    PostInputMessage(MSG{pButton->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5), 0});
}

// A drive that tells of its requests: before each read and after each write, with the drive's
// own behaviour kept.
class CWatchedDrive : public CSimDriveBehaviour {
public:
    using Watch = std::function<void(CSimDrive&, std::uint16_t first, std::uint16_t count, bool bRead)>;
    explicit CWatchedDrive(Watch watch) : m_watch(std::move(watch)) {}
    void BeforeRead(CSimDrive& drive, std::uint16_t first, std::uint16_t count) override
    {
        m_watch(drive, first, count, true);
        CSimDriveBehaviour::BeforeRead(drive, first, count);
    }
    void AfterWrite(CSimDrive& drive, std::uint16_t first, std::uint16_t count) override
    {
        CSimDriveBehaviour::AfterWrite(drive, first, count);
        m_watch(drive, first, count, false);
    }

private:
    Watch m_watch;
};

// A drive that refuses the nth write to a register (only that one), as a drive refuses a write its
// mode does not take.
class CRefuseWrite : public CSimDriveBehaviour {
public:
    CRefuseWrite(WORD nRegister, int nWhich) : m_nRegister(nRegister), m_nWhich(nWhich) {}
    std::uint8_t CheckWrite(CSimDrive& drive, std::uint16_t first, const std::vector<std::uint16_t>&) override
    {
        return first == m_nRegister && ++m_nSeen == m_nWhich ? SimRefusalException(drive.Series()) : 0;
    }

private:
    WORD m_nRegister;
    int m_nWhich;
    int m_nSeen = 0;
};

// Stands for the main window: counts the model announcements it is sent.
class CModelListener : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (wParam == 0 && lParam == 0) {
            if (message == WM_MODEL_CHANGED)
                ++m_nModelChanged;
            if (message == WM_MONITOR_MODEL_CHANGED)
                ++m_nMonitorModelChanged;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nModelChanged = 0;
    int m_nMonitorModelChanged = 0;
};

// What the window shows, from its controls: the state texts, the set-point, rows 1 to 7, the
// chosen parameter's value and the fault text.
struct MonitorView {
    std::string run, mode, dir, setFreq;
    std::vector<std::string> rows;
    std::string param, fault;
    bool operator==(const MonitorView&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const MonitorView& v)
{
    os << "{" << v.run << " | " << v.mode << " | " << v.dir << " | set " << v.setFreq << " | rows";
    for (const std::string& row : v.rows)
        os << " [" << row << "]";
    return os << " | param " << v.param << " | fault " << v.fault << "}";
}

class MonitorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        UseTestLineSettings(0);
        m_line.SetRemote([this](const std::vector<BYTE>& request, std::uint64_t atMicros) {
            m_requests.push_back({m_driver.Clock().NowMs() - m_startMs, Bytes(request)});
            if (m_onRequest)
                m_onRequest();
            return SimBusRemote(m_bus)(request, atMicros);
        });
    }
    void TearDown() override
    {
        if (AfxGetMainWnd() == &m_main) {
            AfxSetMainWnd(nullptr);
            m_main.DestroyWindow();
        }
        g_modbusLink.Close();
        ResetProcessState();
    }

    // The series and the link open to its drives, as the connect command leaves them.
    void Connect(const std::string& strSeries, const std::string& strStations)
    {
        g_strSeries = strSeries;
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = 1;
        g_strConnectedStations = strStations;
    }
    // A drive the monitor can start on: the start checks' parameters read 0.0.
    CSimDrive& AddDrive(int nStation, ESimSeries series, const std::string& strModel = {})
    {
        CSimDrive& drive = m_bus.AddStation(nStation, series, strModel);
        if (series == ESimSeries::KR4600)
            drive.SetParameter("Cn", 27, 0);
        if (series == ESimSeries::HL4700)
            drive.SetParameter("Cn", 31, 0);
        return drive;
    }

    // A drive of the series at station 5 in place of the one before, with the link open to it
    // again and no boxes shown so far.
    CSimDrive& FreshDrive(const MonitorSeriesCase& series, const std::string& strModel = {})
    {
        m_bus.RemoveStation(5);
        g_modbusLink.Close();
        m_driver.ClearBoxes();
        Connect(series.series, "05 ");
        return AddDrive(5, series.sim, strModel);
    }

    // Runs the monitor of the station ("%02d") modally with the activity set as the monitor
    // command sets it; actions run inside it once it has started, and must end it.
    int RunMonitor(const std::string& strStation, const std::function<void(CSingleMonitorDlg&)>& actions)
    {
        g_strActivity = ACTIVITY_SINGLE_MONITOR;
        MainFrameState().m_strMonitorStation = strStation;
        m_startMs = m_driver.Clock().NowMs();
        m_requests.clear();
        CSingleMonitorDlg dlg;
        m_pDlg = &dlg;
        m_driver.OnDialog(IDD_SINGLE_MONITOR, [&](CDialog&) { actions(dlg); });
        const int nResult = dlg.DoModal();
        m_pDlg = nullptr;
        return nResult;
    }
    void Leave(CSingleMonitorDlg& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_EXIT)); }
    // Moves the clock to ms after the monitor's start.
    void AdvanceTo(std::uint64_t ms)
    {
        const std::uint64_t now = m_driver.Clock().NowMs() - m_startMs;
        ASSERT_GE(ms, now);
        m_driver.Advance(DWORD(ms - now));
    }

    std::string Text(CDialog& dlg, UINT nID) const { return dlg.GetDlgItemText(nID); }
    MonitorView View(CDialog& dlg) const
    {
        MonitorView v{Text(dlg, IDC_MONITOR_RUN_TEXT), Text(dlg, IDC_MONITOR_MODE_TEXT),
                      Text(dlg, IDC_MONITOR_DIR_TEXT), Text(dlg, IDC_MONITOR_SET_FREQ), {},
                      Text(dlg, IDC_MONITOR_PARAM_VALUE), Text(dlg, IDC_MONITOR_FAULT_TEXT)};
        v.rows.push_back(Text(dlg, IDC_MONITOR_VALUE1));
        for (UINT id = IDC_MONITOR_VALUE2; id <= IDC_MONITOR_VALUE7; ++id)
            v.rows.push_back(Text(dlg, id));
        return v;
    }
    // The LEDs S1 to S8, RA, DO1, DO2: '1' lit, '0' unlit, '-' no picture.
    std::string Leds(CSingleMonitorDlg& dlg) const
    {
        static const UINT kIds[LED_COUNT] = {IDC_MONITOR_S1, IDC_MONITOR_S2, IDC_MONITOR_S3, IDC_MONITOR_S4,
                                             IDC_MONITOR_S5, IDC_MONITOR_S6, IDC_MONITOR_S7, IDC_MONITOR_S8,
                                             IDC_MONITOR_RA, IDC_MONITOR_DO1, IDC_MONITOR_DO2};
        std::string strLeds;
        for (int i = 0; i < LED_COUNT; ++i) {
            HBITMAP hShown = static_cast<CButton*>(dlg.GetDlgItem(kIds[i]))->GetBitmap();
            strLeds += !hShown                                        ? '-'
                       : hShown == dlg.m_bmpLedOn[i].GetSafeHandle()  ? '1'
                       : hShown == dlg.m_bmpLedOff[i].GetSafeHandle() ? '0'
                                                                      : '?';
        }
        return strLeds;
    }
    // The frames sent from request nFrom on.
    Frames SentFrames(size_t nFrom = 0) const
    {
        Frames frames;
        for (size_t i = nFrom; i < m_requests.size(); ++i)
            frames.push_back(m_requests[i].frame);
        return frames;
    }
    // A click, and the frames it sent.
    Frames ClickFrames(CDialog& dlg, UINT nID)
    {
        const size_t nFrom = m_requests.size();
        EXPECT_TRUE(m_driver.Click(dlg, nID)) << nID;
        return SentFrames(nFrom);
    }
    // The main window that the monitor tells of a model change.
    void ListenAsMainWindow()
    {
        ASSERT_TRUE(m_main.CreateEx(nullptr, 0, "main", WS_POPUP, CRect(0, 0, 400, 300)));
        AfxSetMainWnd(&m_main);
    }
    std::vector<std::string> BoxTexts() const { return ShownBoxTexts(m_driver); }
    std::vector<UINT> BoxIcons() const { return ShownBoxIcons(m_driver); }

    CTestDriver m_driver;
    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM1:"};
    // Runs as each request goes on the line (the user acting while the program waits).
    std::function<void()> m_onRequest;
    std::vector<SentRequest> m_requests;
    std::uint64_t m_startMs = 0;
    CSingleMonitorDlg* m_pDlg = nullptr;
    CModelListener m_main;
};
