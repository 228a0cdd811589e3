// How much processor time the single-station monitor takes while it watches one running drive on
// the real clock: the drive simulator program on a pseudo-terminal, the monitor polling it for a
// while (20 s unless the first argument says how many seconds), then the program's processor time
// over the time that passed. A figure to read, not a test.
//
//   build/release/bench_single_monitor [seconds]
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "bench/BenchClock.h"
#include "bench/MonitorBenchLine.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "res/ProgramResources.h"
#include "tests/support/ChildProcess.h"

namespace {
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

// User and system time of another process, in seconds, from /proc.
double ProcessorSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}
}  // namespace

int main(int argc, char** argv)
{
    MonitorBenchLine line;
    if (!line.Make(argc, argv))
        return 2;
    const int nSeconds = line.nSeconds;
    const std::string& strLink = line.strLink;

    // A 4600KR drive at station 1 running at 45 Hz, its start check's Cn-27 at 0.0.
    const std::string strSim = ProgramDir() + "/parvitune-drivesim";
    CChildProcess sim(SIGTERM);
    if (!sim.Start({strSim, "--link", strLink, "--station", "1:4600KR:QXWKLPZC0010UW", "--reg", "1:021A=0", "--run",
                    "1:45", "--quiet"},
                   true) ||
        !sim.WaitForPath(strLink)) {
        std::fprintf(stderr, "bench_single_monitor: the drive simulator did not start:\n%s", sim.Output().c_str());
        return 1;
    }

    RegisterProgramResources();
    ResetProcessState();
    g_strSeries = "4600KR";
    MonitorBenchLine::UseLineSettings();
    int nResult = 1;
    if (g_modbusLink.Open("COM1:") == 0) {
        g_bConnected = 1;
        g_strConnectedStations = "01 ";
        g_strActivity = ACTIVITY_SINGLE_MONITOR;
        MainFrameState().m_strMonitorStation = "01";

        CSingleMonitorDlg dlg;
        CTimeUp timeUp(dlg);
        timeUp.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        timeUp.SetTimer(1, UINT(nSeconds) * 1000);
        const double dSimBefore = ProcessorSecondsOf(sim.Pid());
        const double dCpuBefore = ProcessorSeconds();
        const double dWallBefore = WallSeconds();
        dlg.DoModal();
        const double dWall = WallSeconds() - dWallBefore;
        const double dCpu = ProcessorSeconds() - dCpuBefore;
        const double dSim = ProcessorSecondsOf(sim.Pid()) - dSimBefore;
        const std::string strShown = g_strMonitorValues.GetAt(1);
        timeUp.DestroyWindow();
        g_modbusLink.Close();
        std::printf("monitoring one 4600KR station for %.1f s (last output frequency %s Hz)\n", dWall,
                    strShown.c_str());
        std::printf("program:   %.3f s processor time, %.2f %% of one core\n", dCpu, 100.0 * dCpu / dWall);
        std::printf("simulator: %.3f s processor time, %.2f %% of one core\n", dSim, 100.0 * dSim / dWall);
        nResult = 0;
    } else {
        std::fprintf(stderr, "cannot open %s\n", strLink.c_str());
    }
    sim.Stop(SIGTERM);
    return nResult;
}
