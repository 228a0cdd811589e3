// parvitune-drivesim: simulated drives on pseudo-terminals, for the program and its tests, and
// for trials by hand. The options are in DriveSimOptions.cpp; --help describes them.
//
// Each request served is logged on standard output with its time, unless --quiet. SIGINT or
// SIGTERM ends the program, removing the links.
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

#include "DriveSimOptions.h"
#include "PtyLink.h"
#include "sim/SimBus.h"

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
    CDriveSimOptions options;
    int exitCode = 0;
    if (!options.Parse(argc, argv, bus, exitCode))
        return exitCode;
    const bool quiet = options.m_bQuiet;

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
    for (const std::string& path : options.m_links) {
        auto link = std::make_unique<CPtyLink>();
        std::string error;
        if (!link->Create(path, error)) {
            std::fprintf(stderr, "parvitune-drivesim: %s\n", error.c_str());
            return 1;
        }
        if (!quiet)
            std::printf("%s %s -> %s\n", WallTime().c_str(), path.c_str(), link->SlavePath().c_str());
        links.push_back(std::move(link));
    }
    // The drives' clocks start now: a drive started running reaches its set-point from here, and
    // the timed faults and silences count from here.
    const std::uint64_t startMicros = NowMicros();
    for (const CDriveSimOptions::TimedEvent& event : options.m_timedEvents) {
        CSimDrive* drive = bus.Station(event.nStation);
        if (event.bSilence)
            drive->ScheduleSilence(startMicros + event.afterMicros);
        else
            drive->ScheduleTrip(startMicros + event.afterMicros, event.faultWord1, event.faultWord2);
    }
    for (int station : bus.Stations()) {
        CSimDrive* drive = bus.Station(station);
        drive->Advance(startMicros);
        if (!quiet)
            std::printf("%s station %d: %s %s\n", WallTime().c_str(), station, SimSeriesName(drive->Series()),
                        drive->Model().c_str());
    }
    if (!quiet) {
        std::printf("%s ready\n", WallTime().c_str());
        std::fflush(stdout);
    }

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
            if (read(signals, &info, sizeof info) > 0 && !quiet)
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
