#include "sim/SimRegisterMap.h"

namespace {
// Group sizes are the largest any series uses; a drive that has a register more than a table
// shows does no harm, one that lacks it fails a whole block read.
constexpr std::uint16_t kSn = 67, kCn = 63, kOn = 24, kAn = 17, kBn = 39, kPn = 79;
}

const std::vector<SimRegisterRange>& SimRegisterRanges(ESimSeries series)
{
    static const std::vector<SimRegisterRange> kKR = {
        {0x0000, 0x10, true}, {0x0020, 0x10, false}, {0x0101, kSn, true}, {0x0200, kCn, true},
        {0x0400, kAn, true},  {0x0500, kBn, true},   {0x0900, 1, true},
    };
    static const std::vector<SimRegisterRange> kDN = {
        {0x0000, 0x10, true}, {0x0020, 0x13, false}, {0x0100, kSn, true}, {0x0200, kCn, true},
        {0x0400, kAn, true},  {0x0500, kBn, true},   {0x0900, 1, true},
    };
    static const std::vector<SimRegisterRange> kHL = {
        {0x0000, 0x10, true}, {0x0020, 0x12, false}, {0x0101, kSn, true}, {0x0200, kCn, true},
        {0x0300, kOn, true},  {0x0400, kAn, true},   {0x0500, kBn, true}, {0x0900, 1, true},
    };
    static const std::vector<SimRegisterRange> kVT = {
        {0x0000, 0x10, true}, {0x0010, 0x08, false}, {0x0101, kPn, true}, {0x0400, 1, true},
    };
    switch (series) {
    case ESimSeries::KR4600: return kKR;
    case ESimSeries::DN4600: return kDN;
    case ESimSeries::HL4700: return kHL;
    case ESimSeries::VT4600: break;
    }
    return kVT;
}

int SimParameterRegister(ESimSeries series, const std::string& group, int number)
{
    if (number < 0 || number > 0xFE)
        return -1;
    bool vt = series == ESimSeries::VT4600;
    if (group == "Pn")
        return vt ? 0x0100 + number + 1 : -1;
    if (vt)
        return -1;
    if (number < 1)
        return -1;
    if (group == "Sn")
        return series == ESimSeries::DN4600 ? 0x0100 + number - 1 : 0x0100 + number;
    if (group == "Cn")
        return 0x0200 + number - 1;
    if (group == "On")
        return series == ESimSeries::HL4700 ? 0x0300 + number - 1 : -1;
    if (group == "An")
        return 0x0400 + number - 1;
    if (group == "Bn")
        return 0x0500 + number - 1;
    return -1;
}

std::uint16_t SimStatusRegister(ESimSeries series)
{
    return series == ESimSeries::VT4600 ? 0x0010 : 0x0020;
}

std::uint16_t SimCommandRegister(ESimSeries series)
{
    return series == ESimSeries::KR4600 ? 0x0000 : 0x0001;
}

std::uint16_t SimOutputRegister(ESimSeries series)
{
    switch (series) {
    case ESimSeries::KR4600: return 0x0007;
    case ESimSeries::VT4600: return 0x0003;
    default: return 0x0009;
    }
}

std::uint16_t SimEnterRegister(ESimSeries series)
{
    return series == ESimSeries::VT4600 ? 0x0400 : 0x0900;
}

std::uint8_t SimAddressException(ESimSeries series)
{
    return series == ESimSeries::VT4600 ? 0x04 : 0x02;
}

std::uint8_t SimCountException(ESimSeries)
{
    return 0x03;
}

std::uint8_t SimDiagnosticException(ESimSeries series)
{
    return series == ESimSeries::VT4600 ? 0x02 : 0x03;
}
