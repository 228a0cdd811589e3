/*
 * Passes request frames to the simulated drives and puts what they send back on one line as timed
 * bursts. Serve checks length and CRC, picks the addressed drives, brings each up to the time of
 * the request and lets AnswerOf combine the drive's answer with at most one queued fault. Whatever
 * the outcome, the request is logged together with the bytes that went back.
 */
#include "sim/SimBus.h"

#include <algorithm>

#include "sim/SimCrc16.h"

bool CSimReply::IsSilent() const
{
    for (const CSimBurst& burst : bursts) {
        if (!burst.bytes.empty())
            return false;
    }
    return true;
}

std::vector<std::uint8_t> CSimReply::Bytes() const
{
    std::vector<std::uint8_t> all;
    for (const CSimBurst& burst : bursts)
        all.insert(all.end(), burst.bytes.begin(), burst.bytes.end());
    return all;
}

CSimDrive& CSimBus::AddStation(int station, ESimSeries series, const std::string& model)
{
    // Drives already at the station are destroyed, so references to them end here. The new drive
    // is held by pointer, so the returned reference survives later growth of the list.
    RemoveStation(station);
    m_drives.push_back(std::make_unique<CSimDrive>(station, series, model));
    return *m_drives.back();
}

CSimDrive* CSimBus::Station(int station)
{
    for (const auto& drive : m_drives) {
        if (drive->Station() == station)
            return drive.get();
    }
    return nullptr;
}

void CSimBus::RemoveStation(int station)
{
    m_drives.erase(std::remove_if(m_drives.begin(), m_drives.end(),
                                  [station](const auto& drive) { return drive->Station() == station; }),
                   m_drives.end());
}

std::vector<int> CSimBus::Stations() const
{
    std::vector<int> stations;
    for (const auto& drive : m_drives)
        stations.push_back(drive->Station());
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    return stations;
}

namespace {
// One drive's answer with its injected fault applied, as bursts on the line.
std::vector<CSimBurst> AnswerOf(CSimDrive& drive, const std::vector<std::uint8_t>& request,
                                std::uint64_t delayMicros, std::vector<std::uint8_t>& sent)
{
    CSimFault fault;
    // The fault is taken before the silence test, so a silent drive still uses up one fault for
    // each request addressed to it.
    bool faulty = drive.TakeFault(fault);
    std::vector<std::uint8_t> answer;
    if (drive.IsSilent())
        return {};
    if (faulty && fault.kind == ESimFault::Exception)
        answer = drive.ExceptionReply(request[1], fault.code);
    else if (!(faulty && fault.kind == ESimFault::Silence))
        answer = drive.Answer(request);
    // Inverting the last byte, the high half of the CRC, is enough to make the check fail while
    // the data stays readable.
    if (faulty && fault.kind == ESimFault::BadCrc && !answer.empty())
        answer.back() ^= 0xFF;
    // A keep of 0 empties the answer and so acts as silence; a keep at or above the length leaves
    // the answer whole.
    if (faulty && fault.kind == ESimFault::ShortReply && fault.keep < answer.size())
        answer.resize(fault.keep);
    sent = answer;
    std::vector<CSimBurst> bursts;
    if (answer.empty())
        return bursts;
    // With keep 3 an answer of 8 bytes goes out as bytes 0 to 2 after the normal delay, then bytes
    // 3 to 7 after a further gap of fault.delayMicros.
    if (faulty && fault.kind == ESimFault::LateBytes && fault.keep < answer.size()) {
        bursts.push_back({delayMicros, std::vector<std::uint8_t>(answer.begin(), answer.begin() + std::ptrdiff_t(fault.keep))});
        bursts.push_back({fault.delayMicros, std::vector<std::uint8_t>(answer.begin() + std::ptrdiff_t(fault.keep), answer.end())});
    } else {
        bursts.push_back({delayMicros, answer});
    }
    return bursts;
}
}  // namespace

CSimReply CSimBus::Serve(const std::vector<std::uint8_t>& request, std::uint64_t atMicros)
{
    CSimReply reply;
    CSimRequestRecord record{atMicros, request, {}};
    // The length is tested first because size() - 2 would wrap on a shorter frame. An invalid
    // frame addresses no drive, which also keeps the loops below from reading request[0] of an
    // empty one.
    bool valid = request.size() >= 4 &&
                 SimCrc16(request.data(), request.size() - 2) ==
                     std::uint16_t(request[request.size() - 2] | (request[request.size() - 1] << 8));
    // Collected first: an answer may move its drive to another station.
    std::vector<CSimDrive*> addressed;
    for (const auto& drive : m_drives) {
        if (valid && (request[0] == 0 || drive->Station() == request[0]))
            addressed.push_back(drive.get());
    }
    for (CSimDrive* drive : addressed) {
        drive->Advance(atMicros);
        if (request[0] == 0) {
            // A broadcast goes past AnswerOf, so queued faults stay for the next request to the
            // drive's own station.
            drive->ApplyBroadcast(request);
            continue;
        }
        std::vector<std::uint8_t> sent;
        std::vector<CSimBurst> bursts = AnswerOf(*drive, request, m_responseDelayMicros, sent);
        if (reply.IsSilent()) {
            reply.bursts = std::move(bursts);
            record.reply = std::move(sent);
        } else if (!sent.empty()) {
            // Two drivers on the line at once: the receiver sees the bits of both.
            std::vector<std::uint8_t> both = reply.Bytes();
            // The longer answer's tail stands alone. Where both have a byte the bits are joined,
            // 03H and 05H giving 07H, and the result leaves as one burst even if an answer was
            // split.
            both.resize(std::max(both.size(), sent.size()));
            for (size_t i = 0; i < sent.size(); ++i)
                both[i] |= sent[i];
            reply.bursts = {{m_responseDelayMicros, both}};
            record.reply = both;
        }
    }
    m_log.push_back(std::move(record));
    return reply;
}

// Lengths are those of requests, except for the 5 bytes of an exception reply. A write has 7 bytes
// before its data and 2 of CRC, so two registers, with data[6] at 4, make 13.
std::size_t CSimBus::FrameLength(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::uint8_t function = data[1];
    switch (function) {
    case 0x03:
    case 0x08: return 8;
    case 0x10: return size < 7 ? 0 : 9u + data[6];
    default: return (function & 0x80) ? 5 : FRAME_UNKNOWN;
    }
}
