#pragma once
// The drive protocol over the serial port: Modbus RTU request frames built from hexadecimal
// text, one blocking transaction each (send, fixed wait, take what arrived, check it), and the
// register reads and writes that decode the words straight into the parameter store and the
// monitor values. Every exchange with a drive goes through the one object g_modbusLink.
#include <string>

#include "comm/GSMCom.h"
#include "platform/core/Types.h"

class CModbusLink : public CGSMCom {
public:
    // Fixed waits in milliseconds: whatever arrived within them is the reply.
    enum : DWORD {
        PROBE_WAIT_MS = 250,
        READ_ONE_WAIT_MS = 250,
        READ_TWELVE_WAIT_MS = 430,
        READ_SIXTEEN_WAIT_MS = 530,
        READ_OTHER_WAIT_MS = 370,
        WRITE_WAIT_MS = 360,
    };

    CModbusLink() = default;
    ~CModbusLink() override = default;

    // The byte of two upper-case hexadecimal digits; a character outside 0-9, A-F counts as 0.
    static BYTE HexPairToByte(const std::string& strPair);
    // The Modbus RTU CRC-16 (start FFFFH, polynomial A001H) of nLength bytes.
    static WORD CalcCrc16(int nLength, const BYTE* pData);
    // The wait of a read of nCount registers.
    static DWORD ReadWait(int nCount);

    // Discards what is queued, sends nLength bytes, sleeps nWaitMs on the program's clock, takes
    // what arrived and checks it is a valid reply of the station and function asked. 1 success;
    // 0 failure with the reason in m_strLastError.
    int Transact(const BYTE* pData, DWORD nWaitMs, int nLength);
    // 1 when the m_nReceived bytes at pReply are a valid reply; else 0 with the reason.
    int CheckReply(const BYTE* pReply);
    // 1 when the station ("%02X") answers the series' probe with a valid reply.
    int ProbeStation(const std::string& strStation);

    // Reads nCount registers (body: start and count, 8 hex digits) and stores the decoded words
    // by key: a group key ("Sn" ... "Pn") into the parameter store from position nIndex on, a
    // register key ("0020H" ...) into the monitor values of slot nIndex. 1 success; 0 failure,
    // after g_strCommError is set and, unless a monitor runs, the error is shown.
    int ReadRegisters(const std::string& strStation, const std::string& strBody, int nIndex,
                      const std::string& strKey, int nCount);
    // Writes registers (body: start, count, byte count, words). strUnused is not looked at.
    int WriteRegisters(const std::string& strStation, const std::string& strBody, const std::string& strUnused);

    // The display text of a register word (see comm/ValueFormat.h), for the open document's
    // context (CurrentDriveContext) and the link's maximum frequency.
    std::string FormatRegisterValue(unsigned nWord, int nIndex, const std::string& strKey) const;

    std::string m_strLastError;  // reason of the last failed transaction; never cleared
    std::string m_strMaxFreq;    // maximum-frequency text that scales the status block's speeds

private:
    // Turns station + function + body text into a frame with its CRC and transacts it; a text
    // that is not whole pairs of upper-case hex digits is refused before anything is sent.
    int SendRequest(const std::string& strText, DWORD nWaitMs);
    // Whether the received reply comes from the station of the nLength request bytes and
    // answers its function.
    bool IsReplyTo(const BYTE* pRequest, int nLength) const;
    void StoreOneRegister(unsigned nWord, int nIndex, const std::string& strKey);
    void StoreBlock(int nIndex, const std::string& strKey, int nCount);
    unsigned ReplyWord(int k) const;
};

// The one link of the process.
extern CModbusLink g_modbusLink;
// The error text of the last failed register read or write.
extern std::string g_strCommError;

// The link as at start: its port closed, no error text, no maximum frequency, nothing received;
// g_strCommError empty (ResetProcessState calls it).
void ResetLinkStartState();
