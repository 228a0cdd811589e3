#include "sim/SimBus.h"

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
    auto& drive = m_drives[station];
    drive = std::make_unique<CSimDrive>(station, series, model);
    return *drive;
}

CSimDrive* CSimBus::Station(int station)
{
    auto it = m_drives.find(station);
    return it == m_drives.end() ? nullptr : it->second.get();
}

void CSimBus::RemoveStation(int station)
{
    m_drives.erase(station);
}

std::vector<int> CSimBus::Stations() const
{
    std::vector<int> stations;
    for (const auto& entry : m_drives)
        stations.push_back(entry.first);
    return stations;
}

CSimReply CSimBus::Serve(const std::vector<std::uint8_t>& request, std::uint64_t atMicros)
{
    CSimReply reply;
    CSimRequestRecord record{atMicros, request, {}};
    bool valid = request.size() >= 4 &&
                 SimCrc16(request.data(), request.size() - 2) ==
                     std::uint16_t(request[request.size() - 2] | (request[request.size() - 1] << 8));
    CSimDrive* drive = valid && request[0] != 0 ? Station(request[0]) : nullptr;
    if (valid && request[0] == 0) {
        for (auto& entry : m_drives)
            entry.second->ApplyBroadcast(request);
    }
    if (drive) {
        CSimFault fault;
        bool faulty = drive->TakeFault(fault);
        std::vector<std::uint8_t> answer;
        if (faulty && fault.kind == ESimFault::Exception)
            answer = drive->ExceptionReply(request[1], fault.code);
        else if (!(faulty && fault.kind == ESimFault::Silence))
            answer = drive->Answer(request);
        if (faulty && fault.kind == ESimFault::BadCrc && !answer.empty())
            answer.back() ^= 0xFF;
        if (faulty && fault.kind == ESimFault::ShortReply && fault.keep < answer.size())
            answer.resize(fault.keep);
        if (!answer.empty()) {
            if (faulty && fault.kind == ESimFault::LateBytes && fault.keep < answer.size()) {
                reply.bursts.push_back({m_responseDelayMicros,
                                        std::vector<std::uint8_t>(answer.begin(), answer.begin() + std::ptrdiff_t(fault.keep))});
                reply.bursts.push_back({fault.delayMicros,
                                        std::vector<std::uint8_t>(answer.begin() + std::ptrdiff_t(fault.keep), answer.end())});
            } else {
                reply.bursts.push_back({m_responseDelayMicros, answer});
            }
        }
        record.reply = answer;
    }
    m_log.push_back(std::move(record));
    return reply;
}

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
