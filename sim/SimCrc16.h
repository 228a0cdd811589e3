#pragma once
// The Modbus RTU CRC-16 (start FFFFH, reflected polynomial A001H); sent low byte first.
#include <cstddef>
#include <cstdint>

std::uint16_t SimCrc16(const std::uint8_t* data, std::size_t size);
