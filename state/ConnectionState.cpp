/*
 * Holds the connection's shared flag and texts, constant-initialised so that they are valid before
 * any constructor runs.
 */
#include "state/ConnectionState.h"

constinit int g_bConnected = 0;
constinit std::string g_strConnectedStations;
constinit std::string g_strFailedStations;
constinit std::string g_strProbeStation;

void ResetConnectionStartState()
{
    g_bConnected = 0;
    g_strConnectedStations.clear();
    g_strFailedStations.clear();
    g_strProbeStation.clear();
}
