// bench_read: a full read of a 4600KR, 4600DN, 4700HL and 4600VT drive (every group) by the read
// job, against parvitune-drivesim on a pseudo-terminal with the real clock. For each it prints
// the job's wall time, the sum of the fixed waits its requests call for, and their ratio: the
// waits are the floor, so the ratio says what the job adds of its own (target: at most 1.02).
// The requests are taken from the simulator's own log, and their waits from the table below, so
// a wait the job or the link adds beyond them shows in the ratio; the time slept on the clock is
// printed as well.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "bench/LinkWaits.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "res/ProgramResources.h"
#include "tests/support/ChildProcess.h"
#include "transfer/ReadJob.h"

namespace {
// The real clock, adding up what is slept on it.
class CCountingClock : public CRealClock {
public:
    void Sleep(DWORD ms) override
    {
        m_nSleptMs += ms;
        CRealClock::Sleep(ms);
    }
    std::uint64_t m_nSleptMs = 0;
};

struct BenchCase {
    const char* pszSeries;
    const char* pszModel;
};

const BenchCase kCases[] = {
    {"4600KR", "QXWKLPZC0050YR"},
    {"4600DN", "QXWDLPZE0010UW"},
    {"4700HL", "QXWHLPZE0025UW"},
    {"4600VT", "QXWVLRZE0002YR"},
};

// One full read of the case's drive; false when it could not be made or did not succeed.
bool RunCase(const BenchCase& c, const std::string& strDir, double& wallMs, double& waitMs, double& sleptMs,
             int& nRequests)
{
    const std::string strLink = strDir + "/com1";
    CChildProcess sim(SIGTERM);
    const std::string strStation = std::string("1:") + c.pszSeries + ":" + c.pszModel;
    if (!sim.Start({ProgramDir() + "/parvitune-drivesim", "--link", strLink, "--station", strStation}, true) ||
        !sim.WaitForPath(strLink)) {
        std::fprintf(stderr, "bench_read: the drive simulator did not start:\n%s", sim.Output().c_str());
        return false;
    }
    setenv("PARVITUNE_COM1", strLink.c_str(), 1);
    ResetProcessState();
    g_strSeries = c.pszSeries;
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    g_nStopBitsIndex = 0;
    if (g_modbusLink.Open("COM1:") != 0) {
        std::fprintf(stderr, "bench_read: cannot open %s\n", strLink.c_str());
        return false;
    }
    g_strDocStation = "01";
    g_strActivity = ACTIVITY_READ_PARAMS;
    CMainFrameState& frame = MainFrameState();
    frame.m_bGroupSn = frame.m_bGroupCn = frame.m_bGroupAn = frame.m_bGroupBn = frame.m_bGroupOn = 1;

    CCountingClock clock;
    CClock* pPrevious = SetClock(&clock);
    const std::uint64_t nStart = clock.NowMicros();
    if (g_strSeries == "4600VT")
        CReadJob::ReadDriveParamsVT();
    else
        CReadJob::ReadDriveParams();
    const std::uint64_t nEnd = clock.NowMicros();
    SetClock(pPrevious);

    wallMs = double(nEnd - nStart) / 1000.0;
    sleptMs = double(clock.m_nSleptMs);
    g_modbusLink.Close();
    sim.Stop(SIGTERM);
    waitMs = LoggedWaitMs(sim.Output(), nRequests);
    const bool bDone = g_strActivity == ACTIVITY_READ_FROM_DRIVE && frame.m_bReadFailed == 0;
    if (!bDone)
        std::fprintf(stderr, "bench_read: the read of %s failed: %s\n", c.pszSeries, g_strCommError.c_str());
    ResetProcessState();
    unsetenv("PARVITUNE_COM1");
    return bDone;
}
}  // namespace

int main()
{
    RegisterProgramResources();
    // A failed read's box would wait for nobody.
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    std::string strDir = "/tmp/bench_readXXXXXX";
    if (const char* pszTmp = std::getenv("TMPDIR"))
        strDir = std::string(pszTmp) + "/bench_readXXXXXX";
    if (!mkdtemp(strDir.data())) {
        std::perror("bench_read: mkdtemp");
        return 1;
    }
    std::printf("%-8s %-16s %8s %10s %10s %10s %8s\n", "series", "model", "requests", "wall [s]", "waits [s]",
                "slept [s]", "ratio");
    int nExit = 0;
    for (const BenchCase& c : kCases) {
        double wallMs = 0, waitMs = 0, sleptMs = 0;
        int nRequests = 0;
        if (!RunCase(c, strDir, wallMs, waitMs, sleptMs, nRequests)) {
            nExit = 1;
            continue;
        }
        std::printf("%-8s %-16s %8d %10.3f %10.3f %10.3f %8.4f\n", c.pszSeries, c.pszModel, nRequests,
                    wallMs / 1000.0, waitMs / 1000.0, sleptMs / 1000.0, waitMs > 0 ? wallMs / waitMs : 0.0);
        std::fflush(stdout);
    }
    rmdir(strDir.c_str());
    return nExit;
}
