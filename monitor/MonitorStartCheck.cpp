/*
 * Reads the one or two registers that decide whether and how a station can be watched.
 * CheckStartCondition finds the series' condition in a table, reads its value into the store or a
 * slot, and compares the text; StartConditionMessage takes the message from the same table.
 * ReadMaxFrequency works on slots only.
 */
#include "monitor/MonitorStartCheck.h"

#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "res/Resource.h"
#include "state/ParameterStore.h"

namespace {
// One series' condition. A read into the store uses nIndex, a read into a slot uses pszKey and
// nFamily.
struct StartCondition {
    DriveSeries nSeries;
    const char* pszRequest;
    const char* pszKey;  // register key of the slot texts
    MonitorSlotFamily nFamily;
    int nIndex;  // store index of the Cn parameter
    UINT nMessage;
};

// The request is the register followed by the count, both in hexadecimal: "021A0001" asks for one
// register at 021AH. Store indexes start at 0, so Cn-27 is 26.
const StartCondition kConditions[] = {
    {SERIES_4600KR, "021A0001", "021AH", MSF_KR_COMM_FAULT_TIME, 26, IDS_MONITOR_CN27_NOT_ZERO},  // Cn-27
    {SERIES_4700HL, "021E0001", "021EH", MSF_HL_COMM_FAULT_TIME, 30, IDS_MONITOR_CN31_NOT_ZERO},  // Cn-31
};

const StartCondition* ConditionOf(DriveSeries nSeries)
{
    for (const StartCondition& c : kConditions)
        if (c.nSeries == nSeries)
            return &c;
    return nullptr;
}
}  // namespace

StartConditionResult CheckStartCondition(DriveSeries nSeries, const std::string& strStation, int nSlot,
                                         StartConditionStore nStore)
{
    const StartCondition* pCondition = ConditionOf(nSeries);
    if (!pCondition)
        return START_HOLDS;
    const std::string* pValue = nullptr;
    if (nStore == START_INTO_STORE) {
        if (!g_modbusLink.ReadRegisters(strStation, pCondition->pszRequest, pCondition->nIndex, "Cn", 1))
            return START_READ_FAILED;
        pValue = &g_strCnValues.GetAt(pCondition->nIndex);
    } else {
        // The slot is looked up before the read, so a slot without a text fails with nothing sent.
        // The pointer is followed only after the read and therefore sees the new value.
        pValue = MonitorSlotText(pCondition->nFamily, nSlot);
        if (!pValue)
            return START_READ_FAILED;
        if (!g_modbusLink.ReadRegisters(strStation, pCondition->pszRequest, nSlot, pCondition->pszKey, 1))
            return START_READ_FAILED;
    }
    // This compares texts, not numbers: "0.00" or an empty text also counts as not zero.
    return *pValue == "0.0" ? START_HOLDS : START_NOT_ZERO;
}

UINT StartConditionMessage(DriveSeries nSeries)
{
    const StartCondition* pCondition = ConditionOf(nSeries);
    return pCondition ? pCondition->nMessage : 0;
}

bool HasMaxFrequency(DriveSeries nSeries)
{
    return nSeries == SERIES_4600KR || nSeries == SERIES_4600VT;
}

int ReadMaxFrequency(DriveSeries nSeries, const std::string& strStation, int nSlot)
{
    const char* pszRequest = nullptr;
    const char* pszKey = nullptr;
    switch (nSeries) {
    case SERIES_4600KR:  // Cn-02
        pszRequest = "02010001";
        pszKey = "0201H";
        break;
    case SERIES_4600VT:  // Pn-02
        pszRequest = "01030001";
        pszKey = "0103H";
        break;
    default:
        return 1;  // nothing of the other series scales with it
    }
    std::string* pMaxFreq = MonitorSlotText(MSF_MAX_FREQ, nSlot);
    if (!pMaxFreq)
        return 0;
    // Cleared only once the slot is known to exist, and before the read.
    pMaxFreq->clear();
    return g_modbusLink.ReadRegisters(strStation, pszRequest, nSlot, pszKey, 1);
}
