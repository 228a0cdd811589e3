#pragma once
// Where a drive of each series keeps its holding registers, and the exception codes it answers
// with. Parameter groups sit in the high byte of the address: Sn 01, Cn 02, On 03, An 04, Bn 05
// (4600VT: Pn in 01, Pn-00 at 0101H); the status block at 0020H (4600VT 0010H) is read-only;
// the command and output words sit below it; the enter command is a write of 0900H (4600VT 0400H).
#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimSeries.h"

struct SimRegisterRange {
    std::uint16_t first;
    std::uint16_t count;
    bool writable;
};

// The registers a drive of the series has when created.
const std::vector<SimRegisterRange>& SimRegisterRanges(ESimSeries series);

// The register of parameter number of group ("Sn", "Cn", "On", "An", "Bn", "Pn"); -1 when the
// series has no such group.
int SimParameterRegister(ESimSeries series, const std::string& group, int number);

std::uint16_t SimStatusRegister(ESimSeries series);      // 0020H, 4600VT 0010H
std::uint16_t SimCommandRegister(ESimSeries series);     // 0000H 4600KR, else 0001H
std::uint16_t SimOutputRegister(ESimSeries series);      // 0007H 4600KR, 0003H 4600VT, else 0009H
std::uint16_t SimEnterRegister(ESimSeries series);       // 0900H, 4600VT 0400H

// Exception codes.
constexpr std::uint8_t SIM_EXCEPTION_FUNCTION = 0x01;
// A register the drive does not have, or cannot write: 02, on 4600VT 04.
std::uint8_t SimAddressException(ESimSeries series);
// A register count, byte count or frame length that does not fit: 03.
std::uint8_t SimCountException(ESimSeries series);
// A diagnostics sub-function other than 0000H: 4600VT 02, else 03.
std::uint8_t SimDiagnosticException(ESimSeries series);
