#pragma once
// Puts a bus of simulated drives at the far end of a virtual serial device.
#include "platform/serial/VirtualSerialDevice.h"
#include "sim/SimBus.h"

inline CSerialRemote SimBusRemote(CSimBus& bus)
{
    return [&bus](const std::vector<BYTE>& request, std::uint64_t atMicros) {
        std::vector<CSerialBurst> bursts;
        for (const CSimBurst& burst : bus.Serve(request, atMicros).bursts)
            bursts.push_back({burst.gapMicros, burst.bytes});
        return bursts;
    };
}
