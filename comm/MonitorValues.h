#pragma once
// CMonitorValues: what the monitors and transfer jobs read from the drives, written only by
// CModbusLink::ReadRegisters under register keys. A slot is the monitor a value belongs to:
// 0 the single-station monitor, 1 to 4 the panels of the multi-station monitor. The status
// block, the terminal words, the bit texts and the V/F curve are shared by every slot: each read
// overwrites them and the caller uses them before its next read.
#include <string>

#include "state/TextArray.h"

inline constexpr int MONITOR_SLOT_COUNT = 5;
inline constexpr int MONITOR_VALUE_COUNT = 8;
inline constexpr int MONITOR_IO_COUNT = 4;
// A bit text: 16 characters '0'/'1', most significant bit first, and a terminator.
inline constexpr int BIT_TEXT_SIZE = 17;

// Maximum output frequency of each slot 0 to 4 (4600KR Cn-02, 4600VT Pn-02), word / 10.
extern std::string g_strMaxFreq0, g_strMaxFreq1, g_strMaxFreq2, g_strMaxFreq3, g_strMaxFreq4;
// Per panel, slots 1 to 4.
extern std::string g_strKRCapacity1, g_strKRCapacity2, g_strKRCapacity3, g_strKRCapacity4;  // 4600KR Sn-01
extern std::string g_strKRLoadDuty1, g_strKRLoadDuty2, g_strKRLoadDuty3, g_strKRLoadDuty4;  // 4600KR Sn-61
extern std::string g_strKRCommFaultTime1, g_strKRCommFaultTime2, g_strKRCommFaultTime3,
    g_strKRCommFaultTime4;  // 4600KR Cn-27
extern std::string g_strDNControlMode1, g_strDNControlMode2, g_strDNControlMode3,
    g_strDNControlMode4;                                                                     // 4600DN Sn-13
extern std::string g_strDNCapacity1, g_strDNCapacity2, g_strDNCapacity3, g_strDNCapacity4;  // 4600DN Sn-01
extern std::string g_strHLCapacity1, g_strHLCapacity2, g_strHLCapacity3, g_strHLCapacity4;  // 4700HL Sn-01
extern std::string g_strHLCommFaultTime1, g_strHLCommFaultTime2, g_strHLCommFaultTime3,
    g_strHLCommFaultTime4;                                                                   // 4700HL Cn-31
extern std::string g_strVTCapacity1, g_strVTCapacity2, g_strVTCapacity3, g_strVTCapacity4;  // 4600VT Pn-27

// The value words of the status block (and of "0031H"), 8 texts.
extern CTextArray g_strMonitorValues;
// Terminal words as bit texts: [0] inputs, [3] outputs; [1] and [2] only for 4600KR.
extern CTextArray g_strMonitorIO;

extern char g_szStatusWord[BIT_TEXT_SIZE];
extern char g_szFaultWord1[BIT_TEXT_SIZE];
extern char g_szFaultWord2[BIT_TEXT_SIZE];
extern char g_szCommandWord[BIT_TEXT_SIZE];
extern char g_szOutputWord[BIT_TEXT_SIZE];
// The raw word of Sn-02 (V/F curve), not decoded.
extern int g_nVFCurve;

// The families of slot texts above.
enum MonitorSlotFamily {
    MSF_MAX_FREQ,          // slots 0 to 4
    MSF_KR_CAPACITY,       // the others: slots 1 to 4
    MSF_KR_LOAD_DUTY,
    MSF_KR_COMM_FAULT_TIME,
    MSF_DN_CONTROL_MODE,
    MSF_DN_CAPACITY,
    MSF_HL_CAPACITY,
    MSF_HL_COMM_FAULT_TIME,
    MSF_VT_CAPACITY,
};

// The family's text of a slot, or null for a slot the family has not.
std::string* MonitorSlotText(MonitorSlotFamily family, int nSlot);

// Sets a bit text from a 16-character text (shorter texts are cut there, longer ones at 16).
void SetBitText(char (&szBits)[BIT_TEXT_SIZE], const std::string& strBits);

// Every value of this file back to its start value (ResetProcessState calls it).
void ResetMonitorValuesStartState();
