#pragma once
// A line of simulated drives. Serve takes one request frame as it arrived on the line and gives
// what the addressed drive sends back: nothing for a bad CRC, an unknown station or a broadcast,
// else its answer with any injected fault applied. Times are microseconds on the caller's clock;
// each drive is brought up to the time of a request before it answers. Two drives that came to
// share a station (a drive takes a new station address with its enter command) both act on a
// request to it and answer at once: the line carries the bits of both answers together.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimDrive.h"

struct CSimBurst {
    std::uint64_t gapMicros = 0;  // line silence before the burst (the first: after the request)
    std::vector<std::uint8_t> bytes;
};

struct CSimReply {
    std::vector<CSimBurst> bursts;
    bool IsSilent() const;
    std::vector<std::uint8_t> Bytes() const;
};

struct CSimRequestRecord {
    std::uint64_t atMicros = 0;
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> reply;  // every byte sent back; empty when silent
};

class CSimBus {
public:
    // Adds (or replaces) the drive at station 1 to 247.
    CSimDrive& AddStation(int station, ESimSeries series, const std::string& model = {});
    // The drive that answers at the station (the first added, when several do).
    CSimDrive* Station(int station);
    void RemoveStation(int station);
    // The stations drives answer at, ascending, each once.
    std::vector<int> Stations() const;

    // The drive's turnaround: silence between a request's end and its answer.
    void SetResponseDelayMicros(std::uint64_t micros) { m_responseDelayMicros = micros; }
    std::uint64_t ResponseDelayMicros() const { return m_responseDelayMicros; }

    CSimReply Serve(const std::vector<std::uint8_t>& request, std::uint64_t atMicros);

    const std::vector<CSimRequestRecord>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }

    // For a byte stream: the length of the frame that starts at data, once enough of it is there
    // to tell; 0 while more bytes are needed; FRAME_UNKNOWN when only silence can end it.
    static constexpr std::size_t FRAME_UNKNOWN = ~std::size_t(0);
    static std::size_t FrameLength(const std::uint8_t* data, std::size_t size);

private:
    std::vector<std::unique_ptr<CSimDrive>> m_drives;
    std::uint64_t m_responseDelayMicros = 3000;
    std::vector<CSimRequestRecord> m_log;
};
