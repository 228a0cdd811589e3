/*
 * Storage for the values read from the drives, and the operations that find, set and clear them.
 * The per-slot texts are separate globals, tied together by a table of pointers that both
 * MonitorSlotText and the reset walk, so a text is reachable by name or by family and slot. The
 * status block and terminal words live in one private struct behind two CTextArray objects, while
 * the bit texts are plain character arrays filled through SetBitText.
 */
#include "comm/MonitorValues.h"

#include <cstring>

// constinit rules out initialization at run time, so these texts are valid before any other file's
// static initializers run.
constinit std::string g_strMaxFreq0, g_strMaxFreq1, g_strMaxFreq2, g_strMaxFreq3, g_strMaxFreq4;
constinit std::string g_strKRCapacity1, g_strKRCapacity2, g_strKRCapacity3, g_strKRCapacity4;
constinit std::string g_strKRLoadDuty1, g_strKRLoadDuty2, g_strKRLoadDuty3, g_strKRLoadDuty4;
constinit std::string g_strKRCommFaultTime1, g_strKRCommFaultTime2, g_strKRCommFaultTime3, g_strKRCommFaultTime4;
constinit std::string g_strDNControlMode1, g_strDNControlMode2, g_strDNControlMode3, g_strDNControlMode4;
constinit std::string g_strDNCapacity1, g_strDNCapacity2, g_strDNCapacity3, g_strDNCapacity4;
constinit std::string g_strHLCapacity1, g_strHLCapacity2, g_strHLCapacity3, g_strHLCapacity4;
constinit std::string g_strHLCommFaultTime1, g_strHLCommFaultTime2, g_strHLCommFaultTime3, g_strHLCommFaultTime4;
constinit std::string g_strVTCapacity1, g_strVTCapacity2, g_strVTCapacity3, g_strVTCapacity4;

namespace {
// Wrapped in a struct: GCC 12 leaves a constinit array of strings at namespace scope
// zero-filled, which is no valid string.
struct CMonitorTexts {
    std::string strValues[MONITOR_VALUE_COUNT];
    std::string strIO[MONITOR_IO_COUNT];
};
constinit CMonitorTexts s_texts;

// Rows stand in the order of MonitorSlotFamily, whose value is the row index; inserting a family
// in one place only would hand out another family's text. Families without a slot 0 hold null
// there.
std::string* const kSlotTexts[][MONITOR_SLOT_COUNT] = {
    {&g_strMaxFreq0, &g_strMaxFreq1, &g_strMaxFreq2, &g_strMaxFreq3, &g_strMaxFreq4},
    {nullptr, &g_strKRCapacity1, &g_strKRCapacity2, &g_strKRCapacity3, &g_strKRCapacity4},
    {nullptr, &g_strKRLoadDuty1, &g_strKRLoadDuty2, &g_strKRLoadDuty3, &g_strKRLoadDuty4},
    {nullptr, &g_strKRCommFaultTime1, &g_strKRCommFaultTime2, &g_strKRCommFaultTime3, &g_strKRCommFaultTime4},
    {nullptr, &g_strDNControlMode1, &g_strDNControlMode2, &g_strDNControlMode3, &g_strDNControlMode4},
    {nullptr, &g_strDNCapacity1, &g_strDNCapacity2, &g_strDNCapacity3, &g_strDNCapacity4},
    {nullptr, &g_strHLCapacity1, &g_strHLCapacity2, &g_strHLCapacity3, &g_strHLCapacity4},
    {nullptr, &g_strHLCommFaultTime1, &g_strHLCommFaultTime2, &g_strHLCommFaultTime3, &g_strHLCommFaultTime4},
    {nullptr, &g_strVTCapacity1, &g_strVTCapacity2, &g_strVTCapacity3, &g_strVTCapacity4},
};
}  // namespace

constinit CTextArray g_strMonitorValues(s_texts.strValues, MONITOR_VALUE_COUNT, "monitor values");
constinit CTextArray g_strMonitorIO(s_texts.strIO, MONITOR_IO_COUNT, "monitor terminal words");

constinit char g_szStatusWord[BIT_TEXT_SIZE] = {};
constinit char g_szFaultWord1[BIT_TEXT_SIZE] = {};
constinit char g_szFaultWord2[BIT_TEXT_SIZE] = {};
constinit char g_szCommandWord[BIT_TEXT_SIZE] = {};
constinit char g_szOutputWord[BIT_TEXT_SIZE] = {};
constinit int g_nVFCurve = 0;

std::string* MonitorSlotText(MonitorSlotFamily family, int nSlot)
{
    // The upper bound names the last enumerator, so a family added after it needs this test
    // changed along with a new row.
    if (family < MSF_MAX_FREQ || family > MSF_VT_CAPACITY || nSlot < 0 || nSlot >= MONITOR_SLOT_COUNT)
        return nullptr;
    return kSlotTexts[family][nSlot];
}

void SetBitText(char (&szBits)[BIT_TEXT_SIZE], const std::string& strBits)
{
    const size_t nLength = strBits.size() < BIT_TEXT_SIZE - 1 ? strBits.size() : BIT_TEXT_SIZE - 1;
    std::memcpy(szBits, strBits.data(), nLength);
    // Fills the rest with zeros, which sets the terminator and removes digits of an earlier,
    // longer text: "101" is followed by 14 zero bytes.
    std::memset(szBits + nLength, 0, BIT_TEXT_SIZE - nLength);
}

void ResetMonitorValuesStartState()
{
    for (auto& family : kSlotTexts)
        for (std::string* pText : family)
            if (pText)
                pText->clear();
    g_strMonitorValues.EmptyAll();
    g_strMonitorIO.EmptyAll();
    // The loop sees plain pointers, so the size must be BIT_TEXT_SIZE; sizeof would give the size
    // of a pointer.
    for (char* pszBits : {g_szStatusWord, g_szFaultWord1, g_szFaultWord2, g_szCommandWord, g_szOutputWord})
        std::memset(pszBits, 0, BIT_TEXT_SIZE);
    g_nVFCurve = 0;
}
