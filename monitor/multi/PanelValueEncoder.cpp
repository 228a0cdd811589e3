/*
 * Sends the 4600KR input terminal word to the bit-text encoder and every other text to the
 * single-station monitor's encoder.
 */
#include "monitor/multi/PanelValueEncoder.h"

ParameterEncoding EncodePanelParameterValue(const std::string& strText, int nIndex, const std::string& strKey,
                                            const DriveContext& ctx)
{
    if (ctx.nSeries == SERIES_4600KR && strKey == KR_INPUT_TERMINAL_KEY)
        return EncodeRegisterWordText(strText);
    return EncodeMonitorValue(strText, nIndex, strKey, ctx);
}
