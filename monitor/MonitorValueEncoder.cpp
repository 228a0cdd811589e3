#include "monitor/MonitorValueEncoder.h"

#include "monitor/DriveCommandWord.h"

ParameterEncoding EncodeMonitorValue(const std::string& strText, int nIndex, const std::string& strKey,
                                     const DriveContext& context)
{
    if (!DriveCommandWord::IsRegisterKey(context.nSeries, strKey))
        return EncodeParameterValue(strText, nIndex, strKey, context);
    return EncodeRegisterWordText(strText);
}

ParameterEncoding EncodeRegisterWordText(const std::string& strText)
{
    // A register's word goes back whole, as its read stored it: a shorter text is part of no word.
    if (strText.size() < 16) {
        ParameterEncoding refused;
        refused.kind = VK_BITS16;
        refused.nResult = strText.empty() ? ENCODE_EMPTY : ENCODE_BAD_TEXT;
        return refused;
    }
    return EncodeValueText(strText.substr(0, 16), VK_BITS16);
}
