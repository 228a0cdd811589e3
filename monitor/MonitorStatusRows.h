#pragma once
// What both monitors show of a drive's status, per series: the status block and the read of
// 0031H that follows it, the bits of the state labels, the value rows with their labels, units
// and sources, and where the terminal lamps come from. The single-station monitor and the panels
// of the multi-station monitor read this one table; where a monitor shows something else, the
// difference is named at that monitor.
#include <string>

#include "platform/core/Types.h"
#include "state/DriveIdentity.h"

// The texts of the run, direction and mode labels, in both monitors.
namespace monitor_labels {
inline constexpr char kStopped[] = "停止";
inline constexpr char kRunning[] = "运转";
inline constexpr char kForward[] = "正转>>";
inline constexpr char kReverse[] = "反转>>";
inline constexpr char kDrv[] = "DRV";
inline constexpr char kPrg[] = "PRG";
}  // namespace monitor_labels

// Where a value row comes from: an entry of g_strMonitorValues, or one of these.
enum : int { VALUE_NOT_SHOWN = -1, VALUE_OUTPUT_POWER = -2 };

struct MonitorStatusRows {
    DriveSeries nSeries;
    // The status block.
    const char* pszStatusRequest;
    const char* pszStatusKey;
    int nStatusCount;
    // The read of 0031H (and 0032H) that follows a fault-free status, or none; it stores values
    // 6 and 7.
    const char* pszSecondRequest;
    int nSecondCount;
    int nModeBit;  // of the status word: set "DRV", clear "PRG"; -1 no mode label (shown empty)
    int nDirectionBit;
    // Rows 1 to 7: label string (0: none) and unit.
    UINT nLabels[7];
    const char* pszUnits[7];
    // The set-point field and rows 1 to 7.
    int nValues[8];
    // 4600VT: the relay and DO1 lamps from bits 6 and 7 of the status word, the inputs untouched;
    // the other series light them from the terminal words.
    bool bLampsFromStatusWord;
};

// The rows of a series; null for another.
const MonitorStatusRows* MonitorStatusRowsOf(DriveSeries nSeries);

// Bit n of a bit text (character 15-n), set unless it is '0'; a missing character is clear.
bool IsStatusBitSet(const std::string& strBits, int nBit);

// Output current times output voltage (values 2 and 3), held in single precision as the drive's
// own display does, with one decimal; empty texts count as 0.
std::string OutputPowerText();
