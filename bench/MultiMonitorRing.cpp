// How the multi-station monitor's polling ring keeps time with 31 running drives: the drive
// simulator program on a pseudo-terminal, the monitor opened at each of the eight scroll positions
// in turn and polling for a while (20 s a position unless the first argument says how many
// seconds), on the real clock. For each position: the ring's mean cycle time, from one tick of
// panel 1 to the next, over the fixed waits a cycle is made of (four 50 ms arms and the link's
// waits of the polls that ran: the status block, 530 ms, and the chosen parameter, 250 ms, of
// each panel showing a station); and the program's processor time. Then, on a desktop of its own
// (Xvfb and openbox), 20 still clicks on a panel's set-point: from each click to its box, beside
// the poll that was under way (MultiMonitorClicks.cpp). Figures to read, not a test.
//
//   build/release/bench_multi_monitor [seconds]
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "bench/BenchClock.h"
#include "bench/MonitorBenchLine.h"
#include "bench/MultiMonitorClicks.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "res/ProgramResources.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "tests/support/ChildProcess.h"

namespace {
constexpr int kStillClicks = 20;

// The monitor, noting when each ring cycle begins (the tick of panel 1) and what it cost.
class CTimedMonitor : public CMultiMonitorDlg {
public:
    explicit CTimedMonitor(int nScrollPos) { m_nScrollPos = nScrollPos; }
    std::vector<double> m_cycleStarts;
    std::vector<double> m_cycleCpu;

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (nIDEvent == IDT_POLL_PANEL1) {
            m_cycleStarts.push_back(WallSeconds());
            m_cycleCpu.push_back(ProcessorSeconds());
        }
        CMultiMonitorDlg::OnTimer(nIDEvent);
    }
};

// Ends the monitor once its time is up.
class CTimeUp : public CWnd {
public:
    explicit CTimeUp(CDialog& dlg) : m_dlg(dlg) {}

protected:
    void OnTimer(UINT) override
    {
        KillTimer(1);
        m_dlg.EndDialog(IDCANCEL);
    }

private:
    CDialog& m_dlg;
};
}  // namespace

int main(int argc, char** argv)
{
    MonitorBenchLine line;
    if (!line.Make(argc, argv))
        return 2;
    const int nSeconds = line.nSeconds;
    const std::string& strLink = line.strLink;

    // 31 4600KR drives running at 50 Hz, their start checks' Cn-27 at 0.0.
    const std::string strSim = ProgramDir() + "/parvitune-drivesim";
    std::vector<std::string> simArgs = {strSim, "--link", strLink, "--station", "1-31:4600KR:QXWKLPZC0010UW",
                                        "--run", "1-31:50", "--quiet"};
    for (int nStation = 1; nStation <= 31; ++nStation) {
        simArgs.push_back("--reg");
        simArgs.push_back(std::to_string(nStation) + ":021A=0");
    }
    CChildProcess sim(SIGTERM);
    if (!sim.Start(simArgs, true) || !sim.WaitForPath(strLink)) {
        std::fprintf(stderr, "bench_multi_monitor: the drive simulator did not start:\n%s", sim.Output().c_str());
        return 1;
    }

    RegisterProgramResources();
    ResetProcessState();
    g_strSeries = "4600KR";
    MonitorBenchLine::UseLineSettings();
    int nResult = 1;
    if (g_modbusLink.Open("COM1:") == 0) {
        g_bConnected = 1;
        for (int nStation = 1; nStation <= 31; ++nStation) {
            char szItem[8];
            std::snprintf(szItem, sizeof szItem, "%02d ", nStation);
            g_strConnectedStations += szItem;
        }
        std::printf("31 running 4600KR drives, %d s at each scroll position\n", nSeconds);
        std::printf("position  panels  cycles  cycle (ms)  fixed waits (ms)  ratio   processor (%% of one core)\n");
        double dWorstRatio = 0;
        for (int nPos = 0; nPos <= CMultiMonitorDlg::LAST_SCROLL_POS; ++nPos) {
            g_strActivity = ACTIVITY_MULTI_MONITOR;
            CTimedMonitor dlg(nPos);
            CTimeUp timeUp(dlg);
            timeUp.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
            timeUp.SetTimer(1, UINT(nSeconds) * 1000);
            dlg.DoModal();
            timeUp.DestroyWindow();
            // Whole cycles only: from the first tick of panel 1 to the last.
            const size_t nTicks = dlg.m_cycleStarts.size();
            const int nPanels = nPos == CMultiMonitorDlg::LAST_SCROLL_POS ? 3 : 4;
            const double dFixed = 4 * 0.050 + nPanels * (0.530 + 0.250);
            if (nTicks < 2) {
                std::printf("%8d  %6d  too few cycles: give more seconds\n", nPos, nPanels);
                continue;
            }
            const double dCycle = (dlg.m_cycleStarts.back() - dlg.m_cycleStarts.front()) / double(nTicks - 1);
            const double dCpu = (dlg.m_cycleCpu.back() - dlg.m_cycleCpu.front()) /
                                (dlg.m_cycleStarts.back() - dlg.m_cycleStarts.front());
            const double dRatio = dCycle / dFixed;
            dWorstRatio = std::max(dWorstRatio, dRatio);
            std::printf("%8d  %6d  %6zu  %10.1f  %16.1f  %5.3f   %.2f\n", nPos, nPanels, nTicks - 1, dCycle * 1000,
                        dFixed * 1000, dRatio, 100.0 * dCpu);
            std::fflush(stdout);
        }
        std::printf("worst ratio %.3f (target at most 1.03); last output frequency %s Hz\n", dWorstRatio,
                    g_strMonitorValues.GetAt(1).c_str());
        std::fflush(stdout);
        // On a desktop: still clicks against the poll under way.
        g_strActivity = ACTIVITY_MULTI_MONITOR;
        if (!MeasureStillClicks(argc, argv, kStillClicks))
            std::printf("still clicks: not measured (see the standard error)\n");
        g_modbusLink.Close();
        nResult = 0;
    } else {
        std::fprintf(stderr, "cannot open %s\n", strLink.c_str());
    }
    sim.Stop(SIGTERM);
    return nResult;
}
