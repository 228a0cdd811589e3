#include "transfer/GroupWritePlans.h"

#include <algorithm>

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

int IsFixedCurvePlan(const GroupWritePlan& plan, int nVFCurve)
{
    return plan.pszCurveRequest && nVFCurve != FREE_VF_CURVE;
}

int BuildGroupWrites(const std::vector<WriteFrame>& frames, ParameterGroup nGroup, const DriveContext& context,
                     std::vector<std::string>& bodies)
{
    std::vector<BlockWrite> blocks;
    for (const WriteFrame& frame : frames)
        blocks.push_back({nGroup, frame.nFirst, frame.nCount});
    return BuildBlockWrites(blocks, context, bodies);
}
