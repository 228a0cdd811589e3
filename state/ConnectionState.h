#pragma once
// The serial connection, as the connect dialogs and the multi-station panels leave it.
#include <string>

// CConnectionState
extern int g_bConnected;                   // the port is open and at least one station answered
// The connected stations, one "%02d " item each (two decimal digits and a blank), each station at
// most once, in the order they were added (not sorted).
extern std::string g_strConnectedStations;
extern std::string g_strFailedStations;    // "%02d " items of stations that did not answer
extern std::string g_strProbeStation;      // "%02X" station being probed by the connect dialog

// Every value of this file back to its start value (ResetProcessState calls it).
void ResetConnectionStartState();
