#include "comm/ModbusLink.h"

#include <algorithm>
#include <vector>

#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "comm/MonitorValues.h"
#include "comm/ValueFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

CModbusLink g_modbusLink;
constinit std::string g_strCommError;

namespace {
// The exception texts of the drives: separate entries per series even where they read alike.
struct ExceptionText {
    const char* szSeries;
    BYTE nCode;
    UINT nId;
};

const ExceptionText kExceptionTexts[] = {
    {"4600KR", 0x00, IDS_KR_CRC_ERROR},
    {"4600KR", 0x01, IDS_KR_FUNCTION_ERROR},
    {"4600KR", 0x02, IDS_KR_ADDRESS_ERROR},
    {"4600KR", 0x03, IDS_KR_VALUE_ERROR},
    {"4600KR", 0x04, IDS_KR_STORE_FAILED},
    {"4600KR", 0x06, IDS_KR_STORE_BUSY},
    {"4600DN", 0x01, IDS_DN_FUNCTION_ERROR},
    {"4600DN", 0x02, IDS_DN_REGISTER_ERROR},
    {"4600DN", 0x03, IDS_DN_COUNT_ERROR},
    {"4600DN", 0x21, IDS_DN_SETTING_ERROR},
    {"4600DN", 0x22, IDS_DN_WRITE_MODE_ERROR},
    {"4600DN", 0x31, IDS_DN_CPU_POWER_DOWN},
    {"4600DN", 0x32, IDS_DN_DPRAM_FAULT1},
    {"4600DN", 0x33, IDS_DN_DPRAM_FAULT2},
    {"4700HL", 0x00, IDS_HL_CRC_ERROR},
    {"4700HL", 0x01, IDS_HL_FUNCTION_ERROR},
    {"4700HL", 0x02, IDS_HL_ADDRESS_ERROR},
    {"4700HL", 0x03, IDS_HL_COUNT_ERROR},
    {"4700HL", 0x21, IDS_HL_WRITE_ERROR},
    {"4700HL", 0x22, IDS_HL_VALUE_MISMATCH},
    {"4600VT", 0x01, IDS_VT_FUNCTION_ERROR},
    {"4600VT", 0x02, IDS_VT_TEST_FUNCTION_ERROR},
    {"4600VT", 0x03, IDS_VT_LENGTH_ERROR},
    {"4600VT", 0x04, IDS_VT_ADDRESS_ERROR},
    {"4600VT", 0x06, IDS_VT_RANGE_ERROR},
};

// The value of an upper-case hexadecimal digit, or -1 for any other character.
int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Whole pairs of upper-case hexadecimal digits, the only text a frame is built from.
bool IsHexPairText(const std::string& strText)
{
    if (strText.size() % 2 != 0)
        return false;
    for (char ch : strText)
        if (HexDigitValue(ch) < 0)
            return false;
    return true;
}

// Where a one-register read under a register key goes, by series.
enum OneRegisterTarget { OT_SLOT_TEXT, OT_BIT_TEXT, OT_VF_CURVE, OT_MONITOR_VALUE };

struct OneRegisterRow {
    const char* szSeries;
    const char* szKey;
    OneRegisterTarget target;
    MonitorSlotFamily family;            // OT_SLOT_TEXT
    char (*pszBits)[BIT_TEXT_SIZE];      // OT_BIT_TEXT
    int nValue;                          // OT_MONITOR_VALUE: index into g_strMonitorValues
};

const OneRegisterRow kOneRegisterRows[] = {
    {"4600KR", "0020H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szStatusWord, 0},
    {"4600KR", "0000H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szCommandWord, 0},
    {"4600KR", "0007H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szOutputWord, 0},
    {"4600KR", "0102H", OT_VF_CURVE, MSF_MAX_FREQ, nullptr, 0},
    {"4600KR", "0201H", OT_SLOT_TEXT, MSF_MAX_FREQ, nullptr, 0},
    {"4600KR", "0101H", OT_SLOT_TEXT, MSF_KR_CAPACITY, nullptr, 0},
    {"4600KR", "013DH", OT_SLOT_TEXT, MSF_KR_LOAD_DUTY, nullptr, 0},
    {"4600KR", "021AH", OT_SLOT_TEXT, MSF_KR_COMM_FAULT_TIME, nullptr, 0},
    {"4600DN", "0001H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szCommandWord, 0},
    {"4600DN", "0009H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szOutputWord, 0},
    {"4600DN", "0101H", OT_VF_CURVE, MSF_MAX_FREQ, nullptr, 0},
    {"4600DN", "010CH", OT_SLOT_TEXT, MSF_DN_CONTROL_MODE, nullptr, 0},
    {"4600DN", "0100H", OT_SLOT_TEXT, MSF_DN_CAPACITY, nullptr, 0},
    {"4700HL", "0001H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szCommandWord, 0},
    {"4700HL", "0009H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szOutputWord, 0},
    {"4700HL", "0101H", OT_SLOT_TEXT, MSF_HL_CAPACITY, nullptr, 0},
    {"4700HL", "021EH", OT_SLOT_TEXT, MSF_HL_COMM_FAULT_TIME, nullptr, 0},
    {"4700HL", "0031H", OT_MONITOR_VALUE, MSF_MAX_FREQ, nullptr, 6},
    {"4600VT", "0010H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szStatusWord, 0},
    {"4600VT", "0001H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szCommandWord, 0},
    {"4600VT", "0003H", OT_BIT_TEXT, MSF_MAX_FREQ, &g_szOutputWord, 0},
    {"4600VT", "0103H", OT_SLOT_TEXT, MSF_MAX_FREQ, nullptr, 0},
    {"4600VT", "011CH", OT_SLOT_TEXT, MSF_VT_CAPACITY, nullptr, 0},
};

// Where word nWord of a status block goes. Value and terminal words are decoded with their
// format index; the status and fault words become bit texts.
enum BlockTarget { BT_STATUS, BT_FAULT1, BT_FAULT2, BT_VALUE, BT_IO };

struct BlockRow {
    const char* szSeries;
    const char* szKey;
    int nWord;
    BlockTarget target;
    int nIndex;   // BT_VALUE: g_strMonitorValues, BT_IO: g_strMonitorIO
    int nFormat;  // format index of the word
};

const BlockRow kBlockRows[] = {
    {"4600KR", "0020H", 0, BT_STATUS, 0, 0},
    {"4600KR", "0020H", 1, BT_FAULT1, 0, 1},
    {"4600KR", "0020H", 2, BT_FAULT2, 0, 2},
    {"4600KR", "0020H", 4, BT_VALUE, 0, 4},
    {"4600KR", "0020H", 5, BT_VALUE, 1, 5},
    {"4600KR", "0020H", 6, BT_VALUE, 2, 6},
    {"4600KR", "0020H", 7, BT_VALUE, 3, 7},
    {"4600KR", "0020H", 8, BT_VALUE, 4, 8},
    {"4600KR", "0020H", 9, BT_VALUE, 5, 9},
    {"4600KR", "0020H", 10, BT_VALUE, 6, 10},
    {"4600KR", "0020H", 11, BT_VALUE, 7, 11},
    {"4600KR", "0020H", 12, BT_IO, 0, 12},
    {"4600KR", "0020H", 13, BT_IO, 1, 13},
    {"4600KR", "0020H", 14, BT_IO, 2, 14},
    {"4600KR", "0020H", 15, BT_IO, 3, 15},

    {"4600DN", "0020H", 0, BT_STATUS, 0, 0},
    {"4600DN", "0020H", 1, BT_FAULT1, 0, 0},
    {"4600DN", "0020H", 2, BT_FAULT2, 0, 0},
    {"4600DN", "0020H", 3, BT_VALUE, 0, 0},
    {"4600DN", "0020H", 4, BT_VALUE, 1, 1},
    {"4600DN", "0020H", 7, BT_VALUE, 2, 2},
    {"4600DN", "0020H", 8, BT_VALUE, 3, 3},
    {"4600DN", "0020H", 9, BT_VALUE, 4, 4},
    {"4600DN", "0020H", 10, BT_VALUE, 5, 5},
    {"4600DN", "0020H", 11, BT_IO, 0, 6},
    {"4600DN", "0020H", 13, BT_IO, 3, 8},
    {"4600DN", "0031H", 0, BT_VALUE, 6, 6},
    {"4600DN", "0031H", 1, BT_VALUE, 7, 7},

    {"4700HL", "0020H", 0, BT_STATUS, 0, 0},
    {"4700HL", "0020H", 1, BT_FAULT1, 0, 0},
    {"4700HL", "0020H", 3, BT_VALUE, 0, 0},
    {"4700HL", "0020H", 4, BT_VALUE, 1, 1},
    {"4700HL", "0020H", 7, BT_VALUE, 2, 2},
    {"4700HL", "0020H", 8, BT_VALUE, 3, 3},
    {"4700HL", "0020H", 9, BT_VALUE, 4, 4},
    {"4700HL", "0020H", 10, BT_VALUE, 5, 5},
    {"4700HL", "0020H", 11, BT_IO, 0, 6},
    {"4700HL", "0020H", 13, BT_IO, 3, 8},

    {"4600VT", "0010H", 0, BT_STATUS, 0, 0},
    {"4600VT", "0010H", 1, BT_FAULT1, 0, 1},
    {"4600VT", "0010H", 3, BT_FAULT2, 0, 3},
    {"4600VT", "0010H", 4, BT_VALUE, 0, 4},
    {"4600VT", "0010H", 5, BT_VALUE, 1, 5},
    {"4600VT", "0010H", 6, BT_VALUE, 2, 6},
    {"4600VT", "0010H", 7, BT_VALUE, 3, 7},
};

std::string BitText(unsigned nWord)
{
    return FormatValueWord(VK_BITS16, nWord);
}

// The failure of a register operation: the error text goes to g_strCommError and, unless the
// activity is one that reports failures itself, into a box.
int ReportFailure(const std::string& strError, bool bWrite)
{
    g_strCommError = strError;
    if (g_strActivity == ACTIVITY_SINGLE_MONITOR || g_strActivity == ACTIVITY_MULTI_MONITOR ||
        (bWrite && g_strActivity == ACTIVITY_WRITE_ALL))
        return 0;
    AfxMessageBox(strError, MB_ICONSTOP | MB_OK);
    return 0;
}
}  // namespace

BYTE CModbusLink::HexPairToByte(const std::string& strPair)
{
    const int nHigh = strPair.size() > 0 ? std::max(HexDigitValue(strPair[0]), 0) : 0;
    const int nLow = strPair.size() > 1 ? std::max(HexDigitValue(strPair[1]), 0) : 0;
    return BYTE(nHigh << 4 | nLow);
}

WORD CModbusLink::CalcCrc16(int nLength, const BYTE* pData)
{
    WORD nCrc = 0xFFFF;
    for (int i = 0; i < nLength; ++i) {
        nCrc ^= pData[i];
        for (int nBit = 0; nBit < 8; ++nBit)
            nCrc = (nCrc & 1) ? WORD((nCrc >> 1) ^ 0xA001) : WORD(nCrc >> 1);
    }
    return nCrc;
}

DWORD CModbusLink::ReadWait(int nCount)
{
    switch (nCount) {
    case 1:
        return READ_ONE_WAIT_MS;
    case 12:
        return READ_TWELVE_WAIT_MS;
    case 16:
        return READ_SIXTEEN_WAIT_MS;
    default:
        return READ_OTHER_WAIT_MS;
    }
}

int CModbusLink::Transact(const BYTE* pData, DWORD nWaitMs, int nLength)
{
    // The reply is made only of what arrives after this request: the late tail of an earlier
    // reply, still queued, would stand in front of it. Nothing of this reply can be here yet.
    PurgeComm(m_hPort, PURGE_RXCLEAR);
    m_pSendData = pData;
    m_nSendLength = nLength;
    const int bWritten = WriteProc();
    // The bytes are the caller's and die with the transaction.
    m_pSendData = nullptr;
    m_nSendLength = 0;
    if (!bWritten) {
        m_strLastError = LoadStringResource(IDS_LINK_WRITE_ERROR);
        return 0;
    }
    // No polling and no time-out: whatever arrived within the wait is the reply.
    Sleep(nWaitMs);
    if (!ReadProc()) {
        m_strLastError = LoadStringResource(IDS_LINK_NO_REPLY);
        return 0;
    }
    if (!IsReplyTo(pData, nLength)) {
        m_strLastError = LoadStringResource(IDS_LINK_BAD_REPLY);
        return 0;
    }
    return CheckReply(m_szReceived);
}

bool CModbusLink::IsReplyTo(const BYTE* pRequest, int nLength) const
{
    // Too short to name anyone: the reply check fails it on its own.
    if (m_nReceived <= 4)
        return true;
    if (nLength < 2 || m_szReceived[0] != pRequest[0])
        return false;
    const BYTE nFunction = m_szReceived[1];
    // An exception (known by its length) carries the function, normally with the high bit set;
    // data comes only under the function asked.
    if (m_nReceived <= 6)
        return nFunction == pRequest[1] || nFunction == (pRequest[1] | 0x80);
    return nFunction == pRequest[1];
}

int CModbusLink::CheckReply(const BYTE* pReply)
{
    const int nReceived = m_nReceived;
    if (nReceived <= 4) {
        m_strLastError = "Uncertain Error!";
        return 0;
    }
    if (nReceived <= 6) {
        // An exception reply, known by its length; its CRC is not looked at.
        const BYTE nCode = pReply[2];
        UINT nId = IDS_TRANSFER_ERROR;
        for (const ExceptionText& row : kExceptionTexts) {
            if (g_strSeries == row.szSeries && nCode == row.nCode) {
                nId = row.nId;
                break;
            }
        }
        m_strLastError = LoadStringResource(nId);
        return 0;
    }
    const WORD nCrc = CalcCrc16(nReceived - 2, pReply);
    if (pReply[nReceived - 2] != BYTE(nCrc & 0xFF) || pReply[nReceived - 1] != BYTE(nCrc >> 8)) {
        m_strLastError = LoadStringResource(IDS_LINK_BAD_REPLY);
        return 0;
    }
    return 1;
}

int CModbusLink::SendRequest(const std::string& strText, DWORD nWaitMs)
{
    // A character that is no upper-case hex digit, or a lone last one, would go on the wire as a
    // byte nobody asked for: such a request is not sent at all.
    if (!IsHexPairText(strText)) {
        m_strLastError = LoadStringResource(IDS_TRANSFER_ERROR);
        return 0;
    }
    const int nLength = int(strText.size() / 2);
    std::vector<BYTE> frame(size_t(nLength) + 2);
    for (int i = 0; i < nLength; ++i)
        frame[size_t(i)] = HexPairToByte(strText.substr(size_t(2 * i), 2));
    const WORD nCrc = CalcCrc16(nLength, frame.data());
    frame[size_t(nLength)] = BYTE(nCrc & 0xFF);
    frame[size_t(nLength) + 1] = BYTE(nCrc >> 8);
    return Transact(frame.data(), nWaitMs, nLength + 2);
}

int CModbusLink::ProbeStation(const std::string& strStation)
{
    // The 4600DN drives have no echo: they are asked for one register instead.
    const std::string strRequest = g_strSeries == "4600DN" ? "0300010001" : "080000AA55";
    return SendRequest(strStation + strRequest, PROBE_WAIT_MS);
}

std::string CModbusLink::FormatRegisterValue(unsigned nWord, int nIndex, const std::string& strKey) const
{
    return ::FormatRegisterValue(nWord, nIndex, strKey, CurrentDriveContext(), m_strMaxFreq);
}

unsigned CModbusLink::ReplyWord(int k) const
{
    const int nHigh = 3 + 2 * k;
    if (k < 0 || nHigh + 1 >= m_nReceived)
        return 0;
    return unsigned(m_szReceived[nHigh]) << 8 | m_szReceived[nHigh + 1];
}

void CModbusLink::StoreOneRegister(unsigned nWord, int nIndex, const std::string& strKey)
{
    const ParameterGroup nGroup = GroupFromKey(strKey);
    if (nGroup != GROUP_NONE) {
        if (SeriesHasGroup(SeriesFromText(g_strSeries), nGroup))
            g_paramStore.Values(nGroup).SetAt(nIndex, FormatRegisterValue(nWord, nIndex, strKey));
        return;
    }
    for (const OneRegisterRow& row : kOneRegisterRows) {
        if (g_strSeries != row.szSeries || strKey != row.szKey)
            continue;
        switch (row.target) {
        case OT_SLOT_TEXT:
            if (std::string* pText = MonitorSlotText(row.family, nIndex))
                *pText = FormatRegisterValue(nWord, nIndex, strKey);
            break;
        case OT_BIT_TEXT:
            SetBitText(*row.pszBits, BitText(nWord));
            break;
        case OT_VF_CURVE:
            g_nVFCurve = int(nWord);
            break;
        case OT_MONITOR_VALUE:
            g_strMonitorValues.SetAt(row.nValue, FormatRegisterValue(nWord, row.nValue, strKey));
            break;
        }
        return;
    }
}

void CModbusLink::StoreBlock(int nIndex, const std::string& strKey, int nCount)
{
    const ParameterGroup nGroup = GroupFromKey(strKey);
    if (nGroup != GROUP_NONE) {
        if (!SeriesHasGroup(SeriesFromText(g_strSeries), nGroup))
            return;
        const CTextArray values = g_paramStore.Values(nGroup);
        for (int k = 0; k < nCount; ++k)
            values.SetAt(nIndex + k, FormatRegisterValue(ReplyWord(k), nIndex + k, strKey));
        return;
    }

    // The speeds of a status block scale with the maximum frequency of the monitor's slot.
    // The 4600VT panels poll with their own slot as the 4600KR ones do.
    if ((g_strSeries == "4600KR" && strKey == "0020H") || (g_strSeries == "4600VT" && strKey == "0010H")) {
        if (std::string* pMaxFreq = MonitorSlotText(MSF_MAX_FREQ, nIndex))
            m_strMaxFreq = *pMaxFreq;
        else if (g_strSeries == "4600VT")
            m_strMaxFreq = g_strMaxFreq0;
    }
    for (const BlockRow& row : kBlockRows) {
        if (g_strSeries != row.szSeries || strKey != row.szKey || row.nWord >= nCount)
            continue;
        const unsigned nWord = ReplyWord(row.nWord);
        switch (row.target) {
        case BT_STATUS:
            SetBitText(g_szStatusWord, BitText(nWord));
            break;
        case BT_FAULT1:
            SetBitText(g_szFaultWord1, BitText(nWord));
            break;
        case BT_FAULT2:
            SetBitText(g_szFaultWord2, BitText(nWord));
            break;
        case BT_VALUE:
            g_strMonitorValues.SetAt(row.nIndex, FormatRegisterValue(nWord, row.nFormat, strKey));
            break;
        case BT_IO:
            g_strMonitorIO.SetAt(row.nIndex, FormatRegisterValue(nWord, row.nFormat, strKey));
            break;
        }
    }
}

int CModbusLink::ReadRegisters(const std::string& strStation, const std::string& strBody, int nIndex,
                               const std::string& strKey, int nCount)
{
    int bDone = SendRequest(strStation + "03" + strBody, ReadWait(nCount));
    // Only a reply of exactly the words asked for is data: a shorter one would leave words to
    // be taken from an earlier reply's bytes.
    if (bDone && m_nReceived != 5 + 2 * nCount) {
        m_strLastError = LoadStringResource(IDS_LINK_BAD_REPLY);
        bDone = 0;
    }
    if (!bDone) {
        if (g_strActivity == ACTIVITY_READ_PARAMS)
            g_paramStore.EmptyValues();
        return ReportFailure(m_strLastError, false);
    }
    if (m_nReceived == 7)
        StoreOneRegister(ReplyWord(0), nIndex, strKey);
    else
        StoreBlock(nIndex, strKey, nCount);
    return 1;
}

int CModbusLink::WriteRegisters(const std::string& strStation, const std::string& strBody, const std::string&)
{
    if (!SendRequest(strStation + "10" + strBody, WRITE_WAIT_MS))
        return ReportFailure(m_strLastError, true);
    return 1;
}

void ResetLinkStartState()
{
    g_modbusLink.Close();
    g_modbusLink = CModbusLink();
    g_strCommError.clear();
}
