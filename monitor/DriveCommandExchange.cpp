/*
 * Reads one command or output register of a station as a bit text and writes edited texts back,
 * both through the shared g_modbusLink. The word read does not come back from the link call
 * itself: it lands in a global bit text, which is emptied before the read and checked after it.
 */
#include "monitor/DriveCommandExchange.h"

#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "monitor/DriveCommandWord.h"
#include "monitor/MonitorValueEncoder.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

int ReadDriveCommandRegister(const std::string& strStation, DriveSeries nSeries, int nRegister,
                             std::string& strBits)
{
    // Stays empty on each failure, and DriveCommandWord::EditBit gives no word for an empty text.
    strBits.clear();
    // The link stores the command register's word in one text and the output register's in the other.
    char(&szBits)[BIT_TEXT_SIZE] =
        nRegister == DriveCommandWord::CommandRegister(nSeries) ? g_szCommandWord : g_szOutputWord;
    SetBitText(szBits, "");
    if (!g_modbusLink.ReadRegisters(strStation, DriveCommandWord::ReadRequest(nRegister), 0,
                                    DriveCommandWord::RegisterKey(nRegister), 1))
        return 0;
    if (!DriveCommandWord::IsWholeWord(szBits)) {
        g_strCommError = LoadStringResource(IDS_LINK_BAD_REPLY);
        return 0;
    }
    strBits = szBits;
    return 1;
}

int WriteDriveCommandRegister(const std::string& strStation, int nRegister, const std::vector<std::string>& texts)
{
    const std::string strKey = DriveCommandWord::RegisterKey(nRegister);
    // Each text is checked just before its own write, so texts sent earlier stay written when a
    // later one is refused. An empty list sends nothing and returns 1.
    for (const std::string& strBits : texts) {
        const ParameterEncoding word =
            DriveCommandWord::IsWholeWord(strBits) ? EncodeRegisterWordText(strBits) : ParameterEncoding{};
        if (!word.IsEncoded()) {
            g_strCommError = LoadStringResource(IDS_LINK_BAD_REPLY);
            return 0;
        }
        if (!g_modbusLink.WriteRegisters(strStation, DriveCommandWord::WriteBody(nRegister, word.strWord), strKey))
            return 0;
    }
    return 1;
}
