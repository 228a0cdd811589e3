/*
 * Holds the per-series layout of the status display and three small helpers: the lookup of a
 * layout, the test of one status bit, and the output power worked out from two monitor values.
 */
#include "monitor/MonitorStatusRows.h"

#include "comm/MonitorValues.h"
#include "comm/TextHelpers.h"
#include "res/Resource.h"

namespace {
// The last four digits of a request are the hexadecimal count repeated in the next field:
// "00200010" goes with 16. 4600VT fills only three rows; the rest carry id 0 and an empty unit.
const MonitorStatusRows kRows[] = {
    {SERIES_4600KR, "00200010", "0020H", 16, nullptr, 0, 4, 2,
     {IDS_ROW_OUTPUT_FREQUENCY, IDS_ROW_OUTPUT_CURRENT, IDS_ROW_PG_FEEDBACK, IDS_ROW_ANALOG_VIN, IDS_ROW_ANALOG_AIN,
      IDS_ROW_ANALOG_AUX, IDS_ROW_BUS_VOLTAGE},
     {"Hz", "A", "Hz", "%", "%", "%", "V"},
     {0, 1, 3, 2, 5, 6, 7, 4},
     false},
    {SERIES_4600DN, "00200010", "0020H", 16, "00310002", 2, -1, 1,
     {IDS_ROW_OUTPUT_FREQUENCY, IDS_ROW_OUTPUT_CURRENT, IDS_ROW_OUTPUT_VOLTAGE, IDS_ROW_OUTPUT_POWER,
      IDS_ROW_VIN_AIN_AD, IDS_ROW_AUX_AD, IDS_ROW_BUS_VOLTAGE},
     {"Hz", "A", "V", "W", "V", "V", "V"},
     {0, 1, 2, 3, 7, 4, 5, 6},
     false},
    {SERIES_4700HL, "00200010", "0020H", 16, "00310001", 1, -1, 1,
     {IDS_ROW_OUTPUT_FREQUENCY, IDS_ROW_OUTPUT_CURRENT, IDS_ROW_OUTPUT_VOLTAGE, IDS_ROW_OUTPUT_POWER,
      IDS_ROW_VIN_AIN_AD, IDS_ROW_AUX_AD, IDS_ROW_BUS_VOLTAGE},
     {"Hz", "A", "V", "W", "V", "V", "V"},
     {0, 1, 2, 3, VALUE_OUTPUT_POWER, 4, 5, 6},
     false},
    {SERIES_4600VT, "00100008", "0010H", 8, nullptr, 0, 8, 1,
     {IDS_ROW_OUTPUT_FREQUENCY, IDS_ROW_OUTPUT_CURRENT, IDS_ROW_BUS_VOLTAGE, 0, 0, 0, 0},
     {"Hz", "A", "V", "", "", "", ""},
     {0, 1, 2, 3, VALUE_NOT_SHOWN, VALUE_NOT_SHOWN, VALUE_NOT_SHOWN, VALUE_NOT_SHOWN},
     true},
};
}  // namespace

// Returns a pointer into the constant table, or null for a series without an entry, which callers
// must test for.
const MonitorStatusRows* MonitorStatusRowsOf(DriveSeries nSeries)
{
    for (const MonitorStatusRows& rows : kRows)
        if (rows.nSeries == nSeries)
            return &rows;
    return nullptr;
}

bool IsStatusBitSet(const std::string& strBits, int nBit)
{
    // Bit 15 is character 0 and bit 0 is character 15. A bit above 15 wraps to a huge position, so
    // it reads as not set, as does one beyond a short text.
    const size_t nAt = size_t(15 - nBit);
    return nAt < strBits.size() && strBits[nAt] != '0';
}

std::string OutputPowerText()
{
    // Multiplies entries 2 and 3 as they stand at the time of the call, so both must come from the
    // same poll.
    const float fPower = float(TextToDouble(g_strMonitorValues.GetAt(2)) * TextToDouble(g_strMonitorValues.GetAt(3)));
    return FormatFixed(fPower, 1);
}
