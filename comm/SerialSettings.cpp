#include "comm/SerialSettings.h"

int g_nPortIndex = 0;
int g_nBaudIndex = 0;
int g_nDataBitsIndex = 0;
int g_nStopBitsIndex = 0;
int g_nParityIndex = 0;

DWORD SerialBaudRate(DriveSeries nSeries, int baudIndex)
{
    static const DWORD kSlow[] = {1200, 2400, 4800, 9600};
    static const DWORD kFast[] = {2400, 4800, 9600, 19200};
    if (baudIndex < 0 || baudIndex > 3)
        return 0;
    // 4700HL and 4600VT run faster; every other series (no series too) takes the 4600KR table.
    return nSeries == SERIES_4700HL || nSeries == SERIES_4600VT ? kFast[baudIndex] : kSlow[baudIndex];
}

void ResetSerialSettingsStartState()
{
    g_nPortIndex = g_nBaudIndex = g_nDataBitsIndex = g_nStopBitsIndex = g_nParityIndex = 0;
}
