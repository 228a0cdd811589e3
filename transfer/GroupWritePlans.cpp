#include "transfer/GroupWritePlans.h"

#include <algorithm>

#include "app/state/ParameterStore.h"
#include "pages/ParameterRegisters.h"
#include "transfer/GroupReadPlans.h"

namespace {
constexpr int kBlock = 8;

// Frames for nCount parameters from store index nFirst: blocks of eight, the last one the rest.
std::vector<WriteFrame> Blocks(int nFirst, int nCount)
{
    std::vector<WriteFrame> frames;
    for (int k = 0; k < nCount; k += kBlock)
        frames.push_back({nFirst + k, std::min(kBlock, nCount - k)});
    return frames;
}
// A frame of its own for each parameter.
std::vector<WriteFrame> Singles(int nFirst, int nCount)
{
    std::vector<WriteFrame> frames;
    for (int k = 0; k < nCount; ++k)
        frames.push_back({nFirst + k, 1});
    return frames;
}
std::vector<WriteFrame> Join(std::initializer_list<std::vector<WriteFrame>> parts)
{
    std::vector<WriteFrame> frames;
    for (const std::vector<WriteFrame>& part : parts)
        frames.insert(frames.end(), part.begin(), part.end());
    return frames;
}

// 4600KR. Cn-02 to Cn-08 are the points of the V/F curve (Sn-02, read at 0102H): a drive on a
// fixed curve gets Cn-01 alone, which leaves the bar where it is.
const GroupWritePlan kKRSn = {66, nullptr, nullptr, Blocks(0, 67), {}};
const GroupWritePlan kKRCn = {60, "01020001", "0102H", Blocks(0, 61),
                              Join({{{0, 1, 0}}, Blocks(8, 53)})};
const GroupWritePlan kKRAn = {16, nullptr, nullptr, Blocks(0, 17), {}};
const GroupWritePlan kKRBn = {38, nullptr, nullptr, Join({Blocks(0, 32), Singles(32, 7)}), {}};
}  // namespace

const GroupWritePlan* FindGroupWritePlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string&)
{
    switch (nSeries) {
    case SERIES_4600KR: {
        const GroupWritePlan* plans[] = {&kKRSn, &kKRCn, &kKRAn, &kKRBn};
        return nGroup >= GROUP_SN && nGroup <= GROUP_BN ? plans[nGroup] : nullptr;
    }
    default:
        // The plans of 4600DN (by strDNMode) and 4700HL are still to come.
        return nullptr;
    }
}

const std::vector<WriteFrame>& WritePlanFrames(const GroupWritePlan& plan, int nVFCurve)
{
    return plan.pszCurveRequest && nVFCurve != FREE_VF_CURVE ? plan.framesFixedCurve : plan.frames;
}

ParameterEncoding EncodeFrameWord(const std::string& strText, int nIndex, ParameterGroup nGroup,
                                  const DriveContext& context)
{
    ParameterEncoding encoding = EncodeParameterValue(strText, nIndex, GroupKey(nGroup), context);
    if (encoding.nResult == ENCODE_NO_GROUP || encoding.IsEncoded())
        return encoding;
    if (strText.empty() || (strText == NOT_AVAILABLE && encoding.kind != VK_HEX2)) {
        encoding.nResult = ENCODE_OK;
        encoding.strWord = "0000";
    }
    return encoding;
}

GroupWords EncodeGroupWords(const GroupWritePlan& plan, ParameterGroup nGroup, const DriveContext& context)
{
    GroupWords result;
    result.words.resize(size_t(GroupSize(nGroup)));
    const CTextArray values = g_paramStore.Values(nGroup);
    for (const std::vector<WriteFrame>* pFrames : {&plan.frames, &plan.framesFixedCurve}) {
        for (const WriteFrame& frame : *pFrames) {
            for (int i = frame.nFirst; i < frame.nFirst + frame.nCount; ++i) {
                if (!result.words[size_t(i)].empty())
                    continue;
                const ParameterEncoding encoding = EncodeFrameWord(values.GetAt(i), i, nGroup, context);
                if (!encoding.IsEncoded()) {
                    result.refused = ParameterId::FromIndex(nGroup, i);
                    result.encoding = encoding;
                    return result;
                }
                result.words[size_t(i)] = encoding.strWord;
            }
        }
    }
    return result;
}

std::string WriteFrameBody(DriveSeries nSeries, ParameterGroup nGroup, const WriteFrame& frame,
                           const std::vector<std::string>& words)
{
    const std::vector<std::string> frameWords(words.begin() + frame.nFirst,
                                              words.begin() + frame.nFirst + frame.nCount);
    return RegisterWriteBody(ParameterId::FromIndex(nGroup, frame.nFirst).Register(nSeries), frameWords);
}
