/*
 * Turns stored value texts into register words and joins each run of them into one write body.
 * BuildBlockWrites takes the texts from g_paramStore and passes each through EncodeFrameWord; it
 * only prepares the bodies and sends nothing itself.
 */
#include "transfer/BlockWrite.h"

#include "state/ParameterStore.h"
#include "pages/ParameterRegisters.h"
#include "pages/ParameterValidator.h"
#include "transfer/GroupReadPlans.h"

ParameterEncoding EncodeFrameWord(const std::string& strText, ParameterId id, const DriveContext& context)
{
    const std::string strKey = GroupKey(id.nGroup);
    ParameterEncoding encoding = EncodeParameterValue(strText, id.Index(), strKey, context);
    const bool bBlank = strText.empty() || (strText == NOT_AVAILABLE && encoding.kind != VK_HEX2);
    // A blank of kind VK_NONE keeps the encoder's own result; for the other kinds 0000 replaces
    // whatever the encoder made of the blank.
    if (bBlank && encoding.kind != VK_NONE) {
        encoding.nResult = ENCODE_OK;
        encoding.strWord = "0000";
    }
    return encoding;
}

int BuildBlockWrites(std::span<const BlockWrite> blocks, const DriveContext& context,
                     std::vector<std::string>& bodies)
{
    bodies.clear();
    for (const BlockWrite& block : blocks) {
        const CTextArray values = g_paramStore.Values(block.nGroup);
        std::vector<std::string> words;
        for (int i = block.nFirst; i < block.nFirst + block.nCount; ++i) {
            const ParameterId id = ParameterId::FromIndex(block.nGroup, i);
            const ParameterEncoding encoding = EncodeFrameWord(values.GetAt(i), id, context);
            if (!encoding.IsEncoded()) {
                // Bodies finished for earlier blocks are dropped too, so the caller cannot send
                // part of the set by mistake.
                bodies.clear();
                AfxMessageBox(CheckEncodedInput(id.Code(), encoding).strMessage, MB_OK | MB_ICONEXCLAMATION);
                return 0;
            }
            words.push_back(encoding.strWord);
        }
        const ParameterId first = ParameterId::FromIndex(block.nGroup, block.nFirst);
        bodies.push_back(RegisterWriteBody(first.Register(context.nSeries), words));
    }
    return 1;
}
