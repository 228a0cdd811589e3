#pragma once
// What the Pn family tells beyond its descriptors (see ParameterTable.h for the rows themselves).
// Numbers are parameter numbers: Pn-00 is 0, Pn-78 is 78 (row r of the table is Pn-(r-1)).

const int PN_LAST_NUMBER = 78;
const int PN_STATION_ADDRESS = 69;   // the drive's own station address: never written online
const int PN_LAST_FAULT = 76;        // read-only: the last fault the drive recorded
const int PN_SOFTWARE_VERSION = 77;  // read-only: the drive's software version

// Whether a live comparison of a drive with the factory defaults checks Pn-nNumber: every
// parameter but the last fault and the software version, which no drive ever holds at "----".
bool IsPnInLiveComparison(int nNumber);
