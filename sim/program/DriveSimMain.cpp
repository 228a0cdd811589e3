// parvitune-drivesim: simulated drives on pseudo-terminals, for the program and its tests.
//
//   parvitune-drivesim --link /tmp/com1 --station 1:4600KR:QXWKLPZC0050YR [--station ...]
//                      [--reg 1:0101=0020[,...]] [--reg 1:Sn-61=0001] [--delay-ms N] [--quiet]
//
// Each --link makes one pseudo-terminal, reachable at that path, on which all stations answer.
// Each request served is logged on standard output with its time. SIGINT or SIGTERM ends the
// program, removing the links.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

#include "PtyLink.h"
#include "sim/SimBus.h"
#include "sim/SimRegisterMap.h"

namespace {
// Bytes that stop coming for this long end a frame whose length cannot be told from its head.
constexpr std::uint64_t kSilenceMicros = 20000;

std::uint64_t NowMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000000u + std::uint64_t(ts.tv_nsec) / 1000u;
}

std::string WallTime()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    char text[32];
    size_t n = strftime(text, sizeof text, "%H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03ld", ts.tv_nsec / 1000000L);
    return text;
}

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char pair[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", b);
        text += pair;
    }
    return text;
}

void Usage(FILE* out)
{
    std::fputs("usage: parvitune-drivesim --link PATH [--link PATH ...]\n"
               "                          --station N:SERIES[:MODEL] [--station ...]\n"
               "                          [--reg N:ADDR=WORD[,WORD...]] [--delay-ms MS] [--quiet]\n"
               "  SERIES  4600KR, 4600VT, 4600DN or 4700HL; N a station 1 to 255\n"
               "  ADDR    a register in hexadecimal (0101 or 0101H) or a parameter (Sn-01, Pn-27)\n"
               "  WORD    a register word in hexadecimal, set from ADDR on\n",
               out);
}

bool ParseNumber(const std::string& text, int base, long low, long high, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, base);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool AddStation(CSimBus& bus, const std::string& option, std::string& error)
{
    size_t first = option.find(':');
    size_t second = first == std::string::npos ? std::string::npos : option.find(':', first + 1);
    long station = 0;
    ESimSeries series;
    std::string seriesText = option.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (first == std::string::npos || !ParseNumber(option.substr(0, first), 10, 1, 255, station) ||
        !ParseSimSeries(seriesText, series)) {
        error = "bad station \"" + option + "\" (N:SERIES[:MODEL])";
        return false;
    }
    bus.AddStation(int(station), series, second == std::string::npos ? "" : option.substr(second + 1));
    return true;
}

bool SetRegisters(CSimBus& bus, const std::string& option, std::string& error)
{
    error = "bad register setting \"" + option + "\" (N:ADDR=WORD[,WORD...])";
    size_t colon = option.find(':');
    size_t equals = option.find('=');
    long station = 0;
    if (colon == std::string::npos || equals == std::string::npos || equals < colon ||
        !ParseNumber(option.substr(0, colon), 10, 1, 255, station))
        return false;
    CSimDrive* drive = bus.Station(int(station));
    if (!drive) {
        error = "register setting \"" + option + "\" names no station given with --station";
        return false;
    }
    std::string where = option.substr(colon + 1, equals - colon - 1);
    long address = -1;
    if (where.size() > 3 && where[2] == '-') {
        long number = 0;
        if (ParseNumber(where.substr(3), 10, 0, 255, number))
            address = SimParameterRegister(drive->Series(), where.substr(0, 2), int(number));
    } else {
        if (!where.empty() && (where.back() == 'H' || where.back() == 'h'))
            where.pop_back();
        if (!ParseNumber(where, 16, 0, 0xFFFF, address))
            address = -1;
    }
    if (address < 0)
        return false;
    std::string words = option.substr(equals + 1);
    size_t start = 0;
    while (start <= words.size()) {
        size_t comma = words.find(',', start);
        long word = 0;
        if (!ParseNumber(words.substr(start, comma == std::string::npos ? std::string::npos : comma - start), 16, 0,
                         0xFFFF, word) ||
            address > 0xFFFF)
            return false;
        drive->SetRegister(std::uint16_t(address++), std::uint16_t(word));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    error.clear();
    return true;
}

void Serve(CSimBus& bus, CPtyLink& link, const std::vector<std::uint8_t>& frame, bool quiet)
{
    std::uint64_t now = NowMicros();
    CSimReply reply = bus.Serve(frame, now);
    std::uint64_t due = now;
    for (const CSimBurst& burst : reply.bursts) {
        due += burst.gapMicros;
        link.Schedule(due, burst.bytes);
    }
    if (!quiet) {
        std::vector<std::uint8_t> bytes = reply.Bytes();
        std::printf("%s %s %s -> %s\n", WallTime().c_str(), link.LinkPath().c_str(), Hex(frame).c_str(),
                    bytes.empty() ? "(no answer)" : Hex(bytes).c_str());
        std::fflush(stdout);
    }
}

// Takes every complete frame from the link's input; a head that tells no length waits for silence.
void TakeFrames(CSimBus& bus, CPtyLink& link, bool quiet)
{
    std::vector<std::uint8_t>& in = link.m_input;
    while (!in.empty()) {
        size_t length = CSimBus::FrameLength(in.data(), in.size());
        bool silent = NowMicros() - link.m_lastInputMicros >= kSilenceMicros;
        if (length != 0 && length != CSimBus::FRAME_UNKNOWN && in.size() >= length) {
            std::vector<std::uint8_t> frame(in.begin(), in.begin() + std::ptrdiff_t(length));
            in.erase(in.begin(), in.begin() + std::ptrdiff_t(length));
            Serve(bus, link, frame, quiet);
        } else if (silent) {
            std::vector<std::uint8_t> frame;
            frame.swap(in);
            Serve(bus, link, frame, quiet);
        } else {
            break;
        }
    }
}
}  // namespace

int main(int argc, char** argv)
{
    CSimBus bus;
    std::vector<std::string> linkPaths;
    std::vector<std::string> registerSettings;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        std::string error;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--link" && hasValue) {
            linkPaths.push_back(argv[++i]);
        } else if (arg == "--station" && hasValue) {
            if (!AddStation(bus, argv[++i], error)) {
                std::fprintf(stderr, "parvitune-drivesim: %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--reg" && hasValue) {
            registerSettings.push_back(argv[++i]);
        } else if (arg == "--delay-ms" && hasValue) {
            long ms = 0;
            if (!ParseNumber(argv[++i], 10, 0, 10000, ms)) {
                std::fprintf(stderr, "parvitune-drivesim: bad --delay-ms \"%s\"\n", argv[i]);
                return 2;
            }
            bus.SetResponseDelayMicros(std::uint64_t(ms) * 1000);
        } else {
            std::fprintf(stderr, "parvitune-drivesim: unknown or incomplete option \"%s\"\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }
    for (const std::string& option : registerSettings) {
        std::string error;
        if (!SetRegisters(bus, option, error)) {
            std::fprintf(stderr, "parvitune-drivesim: %s\n", error.c_str());
            return 2;
        }
    }
    if (linkPaths.empty() || bus.Stations().empty()) {
        std::fputs("parvitune-drivesim: give at least one --link and one --station\n", stderr);
        Usage(stderr);
        return 2;
    }

    // The signals arrive as readable data, so the one poll below sees them with the ports.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (signals < 0) {
        std::fprintf(stderr, "parvitune-drivesim: signalfd: %s\n", std::strerror(errno));
        return 1;
    }

    std::vector<std::unique_ptr<CPtyLink>> links;
    for (const std::string& path : linkPaths) {
        auto link = std::make_unique<CPtyLink>();
        std::string error;
        if (!link->Create(path, error)) {
            std::fprintf(stderr, "parvitune-drivesim: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s %s -> %s\n", WallTime().c_str(), path.c_str(), link->SlavePath().c_str());
        links.push_back(std::move(link));
    }
    for (int station : bus.Stations()) {
        CSimDrive* drive = bus.Station(station);
        std::printf("%s station %d: %s %s\n", WallTime().c_str(), station, SimSeriesName(drive->Series()),
                    drive->Model().c_str());
    }
    std::printf("%s ready\n", WallTime().c_str());
    std::fflush(stdout);

    for (;;) {
        std::uint64_t now = NowMicros();
        std::uint64_t wake = 0;
        for (const auto& link : links) {
            std::uint64_t due = link->NextDueMicros();
            if (due && (!wake || due < wake))
                wake = due;
            if (!link->m_input.empty()) {
                std::uint64_t silenceEnd = link->m_lastInputMicros + kSilenceMicros;
                if (!wake || silenceEnd < wake)
                    wake = silenceEnd;
            }
        }
        int timeoutMs = -1;
        if (wake)
            timeoutMs = wake <= now ? 0 : int((wake - now + 999) / 1000);

        std::vector<pollfd> fds;
        fds.push_back({signals, POLLIN, 0});
        for (const auto& link : links)
            fds.push_back({link->Master(), POLLIN, 0});
        if (poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) {
            std::fprintf(stderr, "parvitune-drivesim: poll: %s\n", std::strerror(errno));
            return 1;
        }
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (read(signals, &info, sizeof info) > 0)
                std::printf("%s stopped by signal %u\n", WallTime().c_str(), info.ssi_signo);
            break;
        }
        now = NowMicros();
        for (size_t i = 0; i < links.size(); ++i) {
            if (fds[i + 1].revents & POLLIN)
                links[i]->ReadAvailable(now);
            TakeFrames(bus, *links[i], quiet);
            links[i]->FlushDue(NowMicros());
        }
    }
    std::fflush(stdout);
    links.clear();  // removes the links
    close(signals);
    return 0;
}
