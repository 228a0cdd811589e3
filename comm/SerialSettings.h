#pragma once
// The serial settings the connect dialog chooses; in memory only, all 0 at start.
#include "state/DriveIdentity.h"
#include "platform/core/Types.h"

extern int g_nPortIndex;      // 0 to 3: "COM1:" to "COM4:"
extern int g_nBaudIndex;      // 0 to 3, by series (SerialBaudRate)
extern int g_nDataBitsIndex;  // 0: 7 data bits, 1: 8
extern int g_nStopBitsIndex;  // 0: one stop bit, 1: two
extern int g_nParityIndex;    // 0: even, 1: odd, 2: none

// The baud rate of index 0 to 3 for a series, or 0 when the index is out of range.
DWORD SerialBaudRate(DriveSeries nSeries, int baudIndex);

// Every setting back to 0, as at start (ResetProcessState calls it).
void ResetSerialSettingsStartState();
