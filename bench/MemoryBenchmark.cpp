// The program's resident memory with the same windows (its main window as it starts) on X and as a
// native Wayland client, on desktops of its own: Xvfb with openbox, and weston inside it. Each run
// starts the program, waits until it waits for its display with nothing due, reads its resident
// set once it holds and the OpenGL drivers it has mapped, and ends it. Then what the program costs
// as a Wayland client while nobody does anything: its processor time as a share of one core and
// the commits it asks of the compositor, with its main window alone and with a box waiting for the
// user (F1's: the help file is not in the build's folder), each for the given seconds.
//
//   bench_memory [runs] [seconds]     (3 runs on each display, 30 seconds each, by default)
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/LaggingWaylandProxy.h"
#include "tests/support/VirtualDesktop.h"
#include "tests/support/WestonCompositor.h"

namespace {
long ResidentKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// The OpenGL drivers and their helpers among what pid has mapped, by file name.
std::set<std::string> OpenGlDrivers(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        const size_t slash = line.rfind('/');
        if (slash == std::string::npos)
            continue;
        const std::string name = line.substr(slash + 1);
        for (const char* driver : {"_dri.so", "libLLVM", "libEGL_mesa", "libGLX_mesa", "libgallium"}) {
            if (name.find(driver) != std::string::npos)
                names.insert(name);
        }
    }
    return names;
}

struct Run {
    long kb = -1;
    std::set<std::string> drivers;
};

// One run of the program with env; kb -1 when it did not settle.
Run RunProgram(const std::string& program, const std::vector<std::string>& env)
{
    Run run;
    CChildProcess child(SIGTERM);
    if (!child.Start({program}, true, &env))
        return run;
    const long long deadline = MonotonicMs() + 60000;
    while (!WaitsLong(child.Pid())) {
        if (MonotonicMs() >= deadline) {
            std::fprintf(stderr, "the program did not settle:\n%s\n", child.Output().c_str());
            return run;
        }
        child.WaitFor("\x01", 20);
    }
    // The window's first paints may come after the first long wait: the figure is taken once it
    // holds for a second.
    long kb = ResidentKb(child.Pid());
    for (int still = 0; still < 4 && MonotonicMs() < deadline;) {
        child.WaitFor("\x01", 250);
        const long now = ResidentKb(child.Pid());
        still = now == kb ? still + 1 : 0;
        kb = now;
    }
    run.kb = kb;
    run.drivers = OpenGlDrivers(child.Pid());
    child.Stop(SIGTERM);
    return run;
}

// The environment without any display, platform or settings of the user's, plus extra.
std::vector<std::string> Environment(const std::string& dir, const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string e = *p;
        const std::string name = e.substr(0, e.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "HOME" &&
            name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR" && name.rfind("QT_WAYLAND_", 0) != 0)
            env.push_back(e);
    }
    env.push_back("HOME=" + dir + "/home");
    env.push_back("XDG_CONFIG_HOME=" + dir + "/config");
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

void Report(const char* pszWhere, const std::vector<Run>& runs)
{
    std::printf("%-8s", pszWhere);
    std::set<std::string> drivers;
    for (const Run& run : runs) {
        std::printf(" %6.1f", double(run.kb) / 1024.0);
        drivers.insert(run.drivers.begin(), run.drivers.end());
    }
    std::printf(" MB resident; OpenGL drivers mapped:");
    if (drivers.empty())
        std::printf(" none");
    for (const std::string& name : drivers)
        std::printf(" %s", name.c_str());
    std::printf("\n");
}

// The processor time pid has taken so far, all its threads, in seconds.
double ProcessorSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // After the command's name in brackets: the state (field 3), ..., utime and stime (14, 15).
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n >= 14)
            ticks += std::stoull(field);
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// The program as a Wayland client of weston (through a go-between that holds nothing, to see its
// windows and commits) left alone for nSeconds, with its main window, then with a box waiting:
// prints its processor time as a share of one core and its commits a second. False when it did
// not come up or the box did not.
bool MeasureCost(const std::string& program, const std::string& dir, const std::string& xDisplay,
                 const CWestonCompositor& weston, int nSeconds)
{
    CLaggingWaylandProxy display;
    if (!display.Start(weston.RuntimeDir(), weston.WaylandDisplay(), 0)) {
        std::fprintf(stderr, "bench_memory: %s\n", display.Why().c_str());
        return false;
    }
    auto shown = [&] {
        int n = 0;
        for (const CLaggingWaylandProxy::Toplevel& toplevel : display.Toplevels())
            n += !toplevel.bDestroyed;
        return n;
    };
    CChildProcess child(SIGTERM);
    const std::vector<std::string> env = Environment(
        dir, {"WAYLAND_DISPLAY=" + display.Display(), "XDG_RUNTIME_DIR=" + weston.RuntimeDir()});
    if (!child.Start({program}, true, &env))
        return false;
    // n windows shown for three seconds (their first paints behind them; a program that polls
    // never waits long).
    auto settle = [&](int n) {
        const long long deadline = MonotonicMs() + 60000;
        for (int still = 0; still < 12;) {
            if (MonotonicMs() >= deadline) {
                std::fprintf(stderr, "the program did not show %d windows:\n%s\n", n, child.Output().c_str());
                return false;
            }
            child.WaitFor("\x01", 250);
            still = shown() == n ? still + 1 : 0;
        }
        return true;
    };
    auto measure = [&](const char* pszWhat) {
        const long long nCommits = display.Commits();
        const double dCpu = ProcessorSeconds(child.Pid());
        const long long startMs = MonotonicMs();
        while (MonotonicMs() - startMs < nSeconds * 1000LL)
            child.WaitFor("\x01", 1000);
        const double dWall = double(MonotonicMs() - startMs) / 1000.0;
        std::printf("%-18s %6.2f %% of a core  %5.1f commits a second\n", pszWhat,
                    100.0 * (ProcessorSeconds(child.Pid()) - dCpu) / dWall, double(display.Commits() - nCommits) / dWall);
        std::fflush(stdout);
    };
    if (!settle(1))
        return false;
    std::printf("The program as a Wayland client left alone, %d s each:\n", nSeconds);
    measure("main window alone");
    // F1 on the main window, which has the keyboard.
    CChildProcess xdotool;
    const std::vector<std::string> xEnv = {"DISPLAY=" + xDisplay};
    if (!xdotool.Start({FindInPath("xdotool"), "key", "F1"}, true, &xEnv) || xdotool.Wait() != 0) {
        std::fprintf(stderr, "bench_memory: xdotool: %s\n", xdotool.Output().c_str());
        return false;
    }
    if (!settle(2))
        return false;
    measure("a box waiting");
    std::printf("(the box: \"%s\")\n", display.Toplevels().back().title.c_str());
    child.Stop(SIGTERM);
    return true;
}

long Median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.kb < b.kb; });
    return runs[runs.size() / 2].kb;
}
}  // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int nSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    const std::string program = ProgramDir() + "/parvitune";
    if (access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_memory: not found: %s\n", program.c_str());
        return 1;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "bench_memoryXXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "bench_memory: no temporary folder\n");
        return 1;
    }
    for (const char* sub : {"/home", "/config", "/run"})
        mkdir((dir + sub).c_str(), 0700);

    int result = 0;
    {
        CVirtualDesktop desk;
        CWestonCompositor weston;
        if (!desk.Start()) {
            std::fprintf(stderr, "bench_memory: no desktop: %s\n", desk.Why().c_str());
            result = 1;
        } else if (!weston.Start(desk.Display(), dir)) {
            std::fprintf(stderr, "bench_memory: no Wayland desktop: %s\n", weston.Why().c_str());
            result = 1;
        } else {
            const std::vector<std::string> onX =
                Environment(dir, {"DISPLAY=" + desk.Display(), "XDG_RUNTIME_DIR=" + dir + "/run"});
            const std::vector<std::string> onWayland = Environment(
                dir, {"WAYLAND_DISPLAY=" + weston.WaylandDisplay(), "XDG_RUNTIME_DIR=" + weston.RuntimeDir()});
            std::vector<Run> x, wayland;
            for (int i = 0; i < nRuns && result == 0; ++i) {
                x.push_back(RunProgram(program, onX));
                wayland.push_back(RunProgram(program, onWayland));
                if (x.back().kb < 0 || wayland.back().kb < 0)
                    result = 1;
            }
            if (result == 0) {
                std::printf("The program's main window as it starts, %d runs each:\n", nRuns);
                Report("X", x);
                Report("Wayland", wayland);
                std::printf("Wayland / X (medians): %.2f\n", double(Median(wayland)) / double(Median(x)));
                if (FindInPath("xdotool").empty()) {
                    std::fprintf(stderr, "bench_memory: xdotool is not installed (scripts/deps.sh installs it)\n");
                    result = 1;
                } else if (!MeasureCost(program, dir, desk.Display(), weston, nSeconds)) {
                    result = 1;
                }
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}
