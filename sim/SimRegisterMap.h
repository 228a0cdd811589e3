#pragma once
// Where a drive of each series keeps its holding registers, what it does with them, and the
// exception codes it answers with.
//
// Parameters sit in the high byte of the address: Sn 01, Cn 02, On 03, An 04, Bn 05 (4600VT: Pn in
// 01, Pn-00 at 0101H; 4600DN counts Sn from 0100H). A drive has only the parameters of its own
// series; the gaps of a group are no registers at all. Below the parameters lie the command word,
// the frequency set-point and the output word, and the read-only status block; the enter command
// is a write of 0000 to 0900H (4600VT 0400H).
#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimSeries.h"

struct SimRegisterRange {
    std::uint16_t first;
    std::uint16_t count;
    bool writable;
};

// The registers a drive of the series has.
const std::vector<SimRegisterRange>& SimRegisterRanges(ESimSeries series);

// The register of parameter number of group ("Sn", "Cn", "On", "An", "Bn", "Pn") by the address
// rule of the series, whether or not the drive has that parameter; -1 when the series has no such
// group.
int SimParameterRegister(ESimSeries series, const std::string& group, int number);
// Whether a drive of the series has the parameter.
bool SimHasParameter(ESimSeries series, const std::string& group, int number);
// The parameter kept at address; false when the address holds none of the series' parameters.
bool SimParameterAt(ESimSeries series, std::uint16_t address, std::string& group, int& number);
// "Sn-05", "Pn-00".
std::string SimParameterName(const std::string& group, int number);

// The registers and bits by which a drive of the series is run and shows its state.
struct SimSeriesLayout {
    // Command side.
    std::uint16_t command;            // bit 0 run, bit 1 reverse
    std::uint16_t resetBit;           // fault reset, in the command word
    std::uint16_t terminalBits;       // command bits that are the input terminals S3 to S8
    std::uint16_t modeRequests;       // the word holding the DRV and PRG requests
    std::uint16_t driveRequestBit;    // 0: the series takes no mode requests
    std::uint16_t programRequestBit;
    std::uint16_t setPoint;
    bool ratioFrequency;              // frequencies as a share of the maximum x 30000, else 0.01 Hz
    std::uint16_t output;             // bit 0 relay RA, bit 1 DO1, bit 2 DO2
    std::uint16_t outputBits;         // the output word's terminal bits
    std::uint16_t enter;
    // Status side.
    std::uint16_t status;
    std::uint16_t runBit;
    std::uint16_t reverseBit;
    std::uint16_t faultBit;
    std::uint16_t modeBit;            // 0: the series has no Drive mode
    bool modeBitSetInDriveMode;       // 4600KR: set in Drive mode; 4600VT: set in program mode
    std::uint16_t relayStatusBit;     // 4600VT shows its relay and DO1 in the status word
    std::uint16_t do1StatusBit;
    std::uint16_t faultWord1;
    std::uint16_t faultWord2;
    std::uint16_t setFrequencyWord;
    std::uint16_t outputFrequencyWord;
    std::uint16_t speedFeedbackWord;  // share of the maximum x 1000 (0: none)
    std::uint16_t currentWord;        // 0.1 A
    std::uint16_t voltageWord;        // output voltage, V (0: none)
    std::uint16_t busVoltageWord;     // main circuit, V
    std::uint16_t powerWord;          // output power, 0.1 W (0: none)
    std::uint16_t inputTerminalWord;  // S1 to S8 in bits 0 to 7 (0: none)
    std::uint16_t outputTerminalWord; // the output word's terminals as they stand (0: none)
    // Parameters the drive works with.
    std::uint16_t maxFrequency;       // 0.1 Hz
    std::uint16_t accelTime;          // 0.1 s from 0 to the maximum frequency
    std::uint16_t decelTime;
    std::uint16_t ratedCurrent;       // 0.1 A
    std::uint16_t vfCurve;            // 15 opens the V/F points Cn-02 to Cn-08 (0: no such rule)
    std::uint16_t capacity;
    std::uint16_t loadFlag;           // 4600KR Sn-61 (0: none)
    std::uint16_t stationAddress;     // the drive's own station (0: none)
    std::uint16_t controlMode;        // 4600DN Sn-13 (0: none)
};

const SimSeriesLayout& SimLayout(ESimSeries series);

// 4600DN: whether control mode (0 to 3, Sn-13 "00" to "11") leaves the parameter at address out.
bool SimHiddenByControlMode(int mode, std::uint16_t address);

// Exception codes.
constexpr std::uint8_t SIM_EXCEPTION_FUNCTION = 0x01;
// A register the drive does not have, or cannot write: 02, on 4600VT 04.
std::uint8_t SimAddressException(ESimSeries series);
// A register count, byte count or frame length that does not fit: 03.
std::uint8_t SimCountException(ESimSeries series);
// A diagnostics sub-function other than 0000H: 4600VT 02, else 03.
std::uint8_t SimDiagnosticException(ESimSeries series);
// A word the register does not take: 4600KR 03, 4600DN 21, 4700HL 22, 4600VT 06.
std::uint8_t SimValueException(ESimSeries series);
// A write the drive refuses in its present mode: 4600KR 04, 4600DN 22, 4700HL 21, 4600VT 04.
std::uint8_t SimRefusalException(ESimSeries series);
