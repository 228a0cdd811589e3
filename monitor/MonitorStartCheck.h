#pragma once
// The rules both monitors apply before they watch a station: the start condition (4600KR Cn-27
// and 4700HL Cn-31 must read exactly "0.0"; the other series have none) and the read of the
// maximum frequency that scales the drive's frequencies (4600KR Cn-02, 4600VT Pn-02). Each
// monitor reads them for its own station into its own slot: the single-station monitor slot 0,
// the panels of the multi-station monitor slots 1 to 4.
#include <string>

#include "platform/core/Types.h"
#include "state/DriveIdentity.h"

// Where the start condition's value lands: the store's Cn text of the parameter (the
// single-station monitor), or the slot's text of the register key (the panels).
enum StartConditionStore { START_INTO_STORE, START_INTO_SLOT };

enum StartConditionResult {
    START_READ_FAILED = 0,  // the link's text in g_strCommError
    START_HOLDS = 1,        // also for a series without a condition: nothing is read
    START_NOT_ZERO = 2,     // read, but not "0.0": StartConditionMessage says why
};

StartConditionResult CheckStartCondition(DriveSeries nSeries, const std::string& strStation, int nSlot,
                                         StartConditionStore nStore);
// The text of a condition that does not hold: 32979 (Cn-27) or 32980 (Cn-31); 0 for the others.
UINT StartConditionMessage(DriveSeries nSeries);

// Whether the series scales with a maximum frequency read from the drive.
bool HasMaxFrequency(DriveSeries nSeries);
// Reads the station's maximum frequency into the slot's text (g_strMaxFreq<slot>), emptied first
// so that a failed read leaves no other station's value to scale with. 1 read, or nothing to read
// for the series; 0 failed (the link's text in g_strCommError).
int ReadMaxFrequency(DriveSeries nSeries, const std::string& strStation, int nSlot);
