// bench_monitor_screen: the monitors as a user has them, their windows on a desktop of their own
// (Xvfb and openbox, started here, where the lists' and the other controls' widgets do their
// work), with 31 running drives of one series from the drive simulator program on a
// pseudo-terminal, on the real clock. Figures to read, not a test.
//
// scroll [SERIES]: stations 5 to 31 connected, the multi-station monitor opened at position 0 and
// a user who clicks the scroll bar's arrows: 20 scrolls each way, over positions whose panels
// fill their parameter lists (0 to 1 takes four blank panels up; 4600DN and 4700HL refill a list
// at every position) and positions that fill none. For each pair of positions: the scrolls, the
// lists filled, the requests and their fixed waits, and the scroll's own work (from the start of
// its handling to its end, which is its last exchange or what follows it, less those waits),
// median and largest, with the part of it by which the waits ran over their length, and the
// program thread's processor time from the scroll's start to its end (serving the screen during
// the waits included, the simulated user's looks at the screen held meanwhile), which a loaded
// machine does not stretch.
//
// idle [SECONDS] [SERIES]: every station connected, each monitor left open for SECONDS (60
// unless given) with nothing to do but poll: the single-station monitor on station 1, then the
// multi-station monitor at position 0; the program's processor time as a share of one core.
//
// Without a mode, both. SERIES is 4600KR (unless given), 4600VT, 4600DN or 4700HL.
//
//   build/release/bench_monitor_screen [scroll [SERIES] | idle [SECONDS] [SERIES]]
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "bench/BenchClock.h"
#include "bench/BenchDesktop.h"
#include "bench/MonitorBenchLine.h"
#include "bench/MonitorScreenDesk.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "platform/core/MessageBox.h"
#include "res/ProgramResources.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "tests/support/ChildProcess.h"

namespace {
constexpr int kStations = 31;
constexpr int kScrollRounds = 10;  // down, down, up, up: 20 scrolls each way

// A model of each series, and the parameter its monitors want at 0.0 before they start.
struct BenchSeries {
    const char* pszSeries;
    const char* pszModel;
    const char* pszZero;  // nullptr: none
};
const BenchSeries kSeries[] = {
    {"4600KR", "QXWKLPZC0010UW", "Cn-27"},
    {"4600VT", "QXWVLRZE0002YR", nullptr},
    {"4600DN", "QXWDLPZE0010UW", nullptr},
    {"4700HL", "QXWHLPZE0025UW", "Cn-31"},
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Largest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

std::string StationsFrom(int nFirst)
{
    std::string strList;
    for (int nStation = nFirst; nStation <= kStations; ++nStation) {
        char szItem[16];
        std::snprintf(szItem, sizeof szItem, "%02d ", nStation);
        strList += szItem;
    }
    return strList;
}

// Measures a monitor's processor time once it has run for a few seconds, then ends it.
class CIdleWatch : public CWnd {
public:
    enum : UINT { IDT_START = 1, IDT_END = 2 };
    CIdleWatch(CDialog& dlg, int nSeconds) : m_dlg(dlg)
    {
        CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        // The opening's reads and first paints are behind it by then.
        SetTimer(IDT_START, 3000);
        SetTimer(IDT_END, UINT(3 + nSeconds) * 1000);
    }
    double m_dWall = 0, m_dCpu = 0;

protected:
    void OnTimer(UINT nIDEvent) override
    {
        KillTimer(nIDEvent);
        if (nIDEvent == IDT_START) {
            m_dWall = -WallSeconds();
            m_dCpu = -ProcessorSeconds();
            return;
        }
        m_dWall += WallSeconds();
        m_dCpu += ProcessorSeconds();
        m_dlg.EndDialog(IDCANCEL);
    }

private:
    CDialog& m_dlg;
};

// Leaves one monitor open for the given time and prints the share of a core it took.
template <typename Dialog>
void WatchIdle(const char* pszName, int nSeconds)
{
    Dialog dlg;
    CIdleWatch watch(dlg, nSeconds);
    dlg.DoModal();
    watch.DestroyWindow();
    std::printf("%-16s %25.2f  %s\n", pszName, 100.0 * watch.m_dCpu / watch.m_dWall,
                g_strMonitorValues.GetAt(1).c_str());
    std::fflush(stdout);
}

bool MeasureIdle(int nSeconds, const char* pszSeries)
{
    int nBoxes = 0;
    MessageBoxHandler screenBoxes = SetMessageBoxHandler([&](const MessageBoxRequest&) {
        ++nBoxes;
        return IDOK;
    });
    g_strConnectedStations = StationsFrom(1);
    std::printf("%s monitors left open, every station connected, %d s each\n", pszSeries, nSeconds);
    std::printf("monitor          processor (%% of one core)  last output frequency (Hz)\n");
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    MainFrameState().m_strMonitorStation = "01";
    WatchIdle<CSingleMonitorDlg>("single-station", nSeconds);
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    WatchIdle<CMultiMonitorDlg>("multi-station", nSeconds);
    if (nBoxes > 0)
        std::printf("%d boxes came up: the figures are not those of a monitor that only polls\n", nBoxes);
    std::fflush(stdout);
    SetMessageBoxHandler(screenBoxes);
    return nBoxes == 0;
}

bool MeasureScrolls(const char* pszSeries)
{
    g_strConnectedStations = StationsFrom(5);
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    std::vector<ScrollRecord> records;
    int nBoxes = 0;
    const bool bOk = ClickScrolls(kScrollRounds, records, nBoxes);
    std::printf("the multi-station monitor's scrolls, %s drives, stations 5 to %d connected\n", pszSeries, kStations);
    std::printf("                   lists            fixed      own work (ms)   of which waits    processor (ms)\n");
    std::printf("positions scrolls filled requests waits (ms) median largest  overran: median largest median largest\n");
    // By the positions, in the order the user went.
    std::map<std::pair<int, int>, std::vector<ScrollRecord>> byMove;
    std::vector<std::pair<int, int>> order;
    for (const ScrollRecord& r : records) {
        const std::pair<int, int> move(r.nFrom, r.nTo);
        if (byMove[move].empty())
            order.push_back(move);
        byMove[move].push_back(r);
    }
    std::vector<double> filledOwn;
    for (const std::pair<int, int>& move : order) {
        const std::vector<ScrollRecord>& rs = byMove[move];
        std::vector<double> own, overrun, cpu;
        int nListsLeast = 4, nListsMost = 0, nRequests = 0;
        double dWait = 0;
        for (const ScrollRecord& r : rs) {
            own.push_back(r.dOwnMs);
            overrun.push_back(r.dOverrunMs);
            cpu.push_back(r.dProcessorMs);
            nListsLeast = std::min(nListsLeast, r.nListsFilled);
            nListsMost = std::max(nListsMost, r.nListsFilled);
            nRequests = std::max(nRequests, r.nExchanges);
            dWait = std::max(dWait, r.dWaitMs);
            if (r.nListsFilled == 4)
                filledOwn.push_back(r.dOwnMs);
        }
        const std::string strLists = nListsLeast == nListsMost ? std::to_string(nListsMost)
                                                               : std::to_string(nListsLeast) + "-" + std::to_string(nListsMost);
        std::printf("%4d -> %d %7zu %6s %8d %10.0f %6.1f %7.1f %15.1f %7.1f %6.1f %7.1f\n", move.first, move.second,
                    rs.size(), strLists.c_str(), nRequests, dWait, Median(own), Largest(own), Median(overrun),
                    Largest(overrun), Median(cpu), Largest(cpu));
    }
    if (!filledOwn.empty())
        std::printf("four lists filled: own work median %.1f ms, largest %.1f ms (target at most 10 and 25)\n",
                    Median(filledOwn), Largest(filledOwn));
    if (nBoxes > 0)
        std::printf("%d boxes came up: a station did not answer as a running drive\n", nBoxes);
    std::fflush(stdout);
    return bOk && nBoxes == 0;
}

const BenchSeries* FindSeries(const char* pszName)
{
    for (const BenchSeries& s : kSeries) {
        if (std::strcmp(s.pszSeries, pszName) == 0)
            return &s;
    }
    return nullptr;
}
}  // namespace

int main(int argc, char** argv)
{
    // The mode and its arguments.
    const std::string strMode = argc > 1 ? argv[1] : "";
    const bool bScroll = strMode.empty() || strMode == "scroll";
    const bool bIdle = strMode.empty() || strMode == "idle";
    int nSeconds = 60;
    const char* pszSeries = "4600KR";
    int nArg = 2;
    if (strMode == "idle" && argc > nArg && std::atoi(argv[nArg]) > 0)
        nSeconds = std::atoi(argv[nArg++]);
    if (!strMode.empty() && argc > nArg)
        pszSeries = argv[nArg++];
    const BenchSeries* pSeries = FindSeries(pszSeries);
    if ((!bScroll && !bIdle) || !pSeries || argc > nArg) {
        std::fprintf(stderr, "usage: %s [scroll [SERIES] | idle [SECONDS] [SERIES]]\n"
                             "SERIES: 4600KR (the default), 4600VT, 4600DN or 4700HL\n",
                     argv[0]);
        return 2;
    }
    MonitorBenchLine line;
    char* pszProgram[] = {argv[0], nullptr};
    if (!line.Make(1, pszProgram))  // the folder and the link only: the seconds are this program's
        return 2;

    // 31 drives running at 50 Hz, their start checks' parameter at 0.0.
    const std::string strSim = ProgramDir() + "/parvitune-drivesim";
    std::vector<std::string> simArgs = {strSim, "--link", line.strLink, "--station",
                                        "1-31:" + std::string(pSeries->pszSeries) + ":" + pSeries->pszModel,
                                        "--run", "1-31:50", "--quiet"};
    for (int nStation = 1; pSeries->pszZero && nStation <= kStations; ++nStation) {
        simArgs.push_back("--reg");
        simArgs.push_back(std::to_string(nStation) + ":" + pSeries->pszZero + "=0");
    }
    CChildProcess sim(SIGTERM);
    if (!sim.Start(simArgs, true) || !sim.WaitForPath(line.strLink)) {
        std::fprintf(stderr, "bench_monitor_screen: the drive simulator did not start:\n%s", sim.Output().c_str());
        return 1;
    }

    RegisterProgramResources();
    ResetProcessState();
    g_strSeries = pSeries->pszSeries;
    MonitorBenchLine::UseLineSettings();
    if (g_modbusLink.Open("COM1:") != 0) {
        std::fprintf(stderr, "bench_monitor_screen: cannot open %s\n", line.strLink.c_str());
        sim.Stop(SIGTERM);
        return 1;
    }
    g_bConnected = 1;
    const bool bOk = RunOnDesktop("bench_monitor_screen", argc, argv, [&] {
        bool bAll = true;
        if (bScroll)
            bAll = MeasureScrolls(pSeries->pszSeries) && bAll;
        if (bIdle)
            bAll = MeasureIdle(nSeconds, pSeries->pszSeries) && bAll;
        return bAll;
    });
    g_modbusLink.Close();
    sim.Stop(SIGTERM);
    return bOk ? 0 : 1;
}
