#pragma once
// The multi-station monitor on the virtual clock: simulated drives on the virtual line behind
// "COM1:", the link open on it as after a connect, every request recorded with the time it went
// out, and what the panels show read back from their controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monitor/multi/MultiMonitorDlg.h"
#include "platform/core/MessageLoop.h"
#include "tests/monitor/single/MonitorFixture.h"

// The terminals S1 to S8, relay, DO1, DO2 of a panel: '1' lit, '0' unlit, '-' no picture.
inline std::string Terminals(CMultiMonitorDlg& dlg, MonitorPanel& panel)
{
    std::string strShown;
    for (int n = TERMINAL_S1; n < TERMINAL_COUNT; ++n) {
        const HBITMAP hShown = dlg.TerminalButton(panel, PanelTerminal(n)).GetBitmap();
        const CBitmap* pOn = n == TERMINAL_RA    ? &dlg.m_bmpRelayOn
                             : n == TERMINAL_DO1 ? &dlg.m_bmpDO1On
                             : n == TERMINAL_DO2 ? &dlg.m_bmpDO2On
                                                 : &dlg.m_bmpInputOn[n];
        const CBitmap* pOff = n == TERMINAL_RA    ? &dlg.m_bmpRelayOff
                              : n == TERMINAL_DO1 ? &dlg.m_bmpDO1Off
                              : n == TERMINAL_DO2 ? &dlg.m_bmpDO2Off
                                                  : &dlg.m_bmpInputOff[n];
        strShown += !hShown                        ? '-'
                    : hShown == pOn->GetSafeHandle()  ? '1'
                    : hShown == pOff->GetSafeHandle() ? '0'
                                                      : '?';
    }
    return strShown;
}

class MultiMonitorFixture : public ::testing::Test {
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
        g_modbusLink.Close();
        ResetProcessState();
    }

    // The series and the link open to its drives, as the connect command leaves them.
    void Connect(const std::string& strSeries, const std::string& strStations)
    {
        g_strSeries = strSeries;
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = strStations.empty() ? 0 : 1;
        g_strConnectedStations = strStations;
    }
    // A fresh line of the series: drives at stations 1 and 5 (as AddDrive makes them), both
    // connected, no boxes shown, the link's slots as at start. Station 5's drive, to set up.
    CSimDrive& FreshLineOf1And5(const MonitorSeriesCase& series)
    {
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        m_bus.RemoveStation(5);
        m_driver.ClearBoxes();
        ResetMonitorValuesStartState();
        Connect(series.series, "01 05 ");
        AddDrive(1, series.sim);
        return AddDrive(5, series.sim);
    }
    // A drive the monitor can start on: the start conditions read 0.0, the maximum frequency is
    // 60.0 Hz.
    CSimDrive& AddDrive(int nStation, ESimSeries series, const std::string& strModel = {})
    {
        CSimDrive& drive = m_bus.AddStation(nStation, series, strModel);
        if (series == ESimSeries::KR4600) {
            drive.SetParameter("Cn", 27, 0);
            drive.SetParameter("Cn", 2, 600);
        }
        if (series == ESimSeries::HL4700)
            drive.SetParameter("Cn", 31, 0);
        if (series == ESimSeries::VT4600)
            drive.SetParameter("Pn", 2, 600);
        return drive;
    }

    // Runs the monitor modally with the activity set as the monitor command sets it; actions run
    // inside it once it has opened, and must end it (CloseMonitor).
    int RunMonitor(const std::function<void(CMultiMonitorDlg&)>& actions)
    {
        g_strActivity = ACTIVITY_MULTI_MONITOR;
        m_startMs = m_driver.Clock().NowMs();
        m_requests.clear();
        CMultiMonitorDlg dlg;
        m_driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog&) { actions(dlg); });
        return dlg.DoModal();
    }
    void CloseMonitor(CMultiMonitorDlg& dlg) { EXPECT_TRUE(m_driver.Close(dlg)); }
    // Moves the clock to ms after the monitor's start.
    void AdvanceTo(std::uint64_t ms)
    {
        const std::uint64_t now = m_driver.Clock().NowMs() - m_startMs;
        ASSERT_GE(ms, now);
        m_driver.Advance(DWORD(ms - now));
    }
    std::uint64_t NowMs() { return m_driver.Clock().NowMs() - m_startMs; }
    // The polling ring at rest, so that what a handler leaves stays on display for the test.
    static void StopRing(CMultiMonitorDlg& dlg)
    {
        for (UINT nID = CMultiMonitorDlg::IDT_POLL_PANEL1; nID <= CMultiMonitorDlg::IDT_POLL_PANEL4; ++nID)
            dlg.KillTimer(nID);
    }

    Frames SentFrames(size_t nFrom = 0) const
    {
        Frames frames;
        for (size_t i = nFrom; i < m_requests.size(); ++i)
            frames.push_back(m_requests[i].frame);
        return frames;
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
};
