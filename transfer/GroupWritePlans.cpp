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

// 4700HL: every parameter the drive has, Sn-28, Sn-29 and the On parameters a read marks "----"
// among them; the Cn parameters the drive lacks are left out.
const GroupWritePlan kHLSn = {37, nullptr, nullptr, Blocks(0, 38), {}};
const GroupWritePlan kHLCn = {62, nullptr, nullptr,
                              Join({Blocks(0, 28), Blocks(29, 4), Blocks(35, 17), Blocks(57, 3), Blocks(61, 2)}), {}};
const GroupWritePlan kHLAn = {8, nullptr, nullptr, Blocks(0, 9), {}};
const GroupWritePlan kHLBn = {25, nullptr, nullptr, Blocks(0, 26), {}};
const GroupWritePlan kHLOn = {23, nullptr, nullptr, Blocks(0, 24), {}};

// 4600DN, by the control mode: only the parameters the mode has (those a read in the mode
// fills), never Sn-24, Sn-29, Cn-43 on or Bn-13 on. Mode "01" leaves the drive its capacity code
// and V/F curve, mode "11" its Sn-09. The V/F points as for 4600KR, the curve read at 0101H.
const char kDNCurveRequest[] = "01010001";
const char kDNCurveKey[] = "0101H";
const std::vector<WriteFrame> kDNCn11Tail = {{32, 1}, {35, 2}, {39, 1}, {41, 1}};

const GroupWritePlan kDNSn = {28, nullptr, nullptr, {{0, 8}, {8, 8}, {16, 7}, {24, 4}}, {}};  // "00", "10"
const GroupWritePlan kDNSn01 = {28, nullptr, nullptr, {{2, 7}, {9, 7}, {16, 7}, {24, 4}}, {}};
const GroupWritePlan kDNSn11 = {28, nullptr, nullptr, {{0, 8}, {9, 8}, {17, 6}, {24, 4}}, {}};
const GroupWritePlan kDNCn0 = {41, kDNCurveRequest, kDNCurveKey,  // "00", "01"
                               Blocks(0, 42), Join({{{0, 1, 0}}, Blocks(8, 34)})};
const GroupWritePlan kDNCn10 = {59, kDNCurveRequest, kDNCurveKey,
                                {{0, 4}, {6, 8}, {14, 2}, {18, 8}, {26, 7}, {35, 7}},
                                {{0, 1, 0}, {8, 8}, {18, 8}, {26, 7}, {35, 7}}};
const GroupWritePlan kDNCn11 = {59, kDNCurveRequest, kDNCurveKey, Join({Blocks(0, 32), kDNCn11Tail}),
                                Join({{{0, 1, 0}}, Blocks(8, 24), kDNCn11Tail})};
const GroupWritePlan kDNAn0 = {8, nullptr, nullptr, Blocks(0, 9), {}};       // "00", "01"
const GroupWritePlan kDNAn1 = {8, nullptr, nullptr, {{0, 4}, {8, 1}}, {}};  // "10", "11"
const GroupWritePlan kDNBn0 = {11, nullptr, nullptr, Blocks(0, 12), {}};    // "00", "01"
const GroupWritePlan kDNBn10 = {16, nullptr, nullptr, {{0, 7}, {9, 3}}, {}};
const GroupWritePlan kDNBn11 = {11, nullptr, nullptr, {{0, 7}, {8, 4}}, {}};
// The write to every station sends a drive in mode "01" its capacity code as well, alone, first.
const GroupWritePlan kDNSn01All = {28, nullptr, nullptr, Join({{{0, 1}}, kDNSn01.frames}), {}};
// A mode text that is none of the four: the groups send nothing (Cn still reads the curve),
// their windows come and go.
const GroupWritePlan kDNSnNone = {28, nullptr, nullptr, {}, {}};
const GroupWritePlan kDNCnNone = {59, kDNCurveRequest, kDNCurveKey, {}, {}};
const GroupWritePlan kDNAnNone = {8, nullptr, nullptr, {}, {}};

struct DNModePlans {
    const char* pszMode;  // null: any other text
    const GroupWritePlan* plans[4];  // Sn, Cn, An, Bn
};
const DNModePlans kDNModePlans[] = {
    {"00", {&kDNSn, &kDNCn0, &kDNAn0, &kDNBn0}},
    {"01", {&kDNSn01, &kDNCn0, &kDNAn0, &kDNBn0}},
    {"10", {&kDNSn, &kDNCn10, &kDNAn1, &kDNBn10}},
    {"11", {&kDNSn11, &kDNCn11, &kDNAn1, &kDNBn11}},
    {nullptr, {&kDNSnNone, &kDNCnNone, &kDNAnNone, nullptr}},
};

const GroupWritePlan* DNPlan(ParameterGroup nGroup, const std::string& strMode)
{
    if (nGroup < GROUP_SN || nGroup > GROUP_BN)
        return nullptr;
    for (const DNModePlans& mode : kDNModePlans)
        if (!mode.pszMode || strMode == mode.pszMode)
            return mode.plans[nGroup];
    return nullptr;
}

// 4600VT: the capacity code Pn-27 alone; Pn-76 and Pn-77, which the drive does not take, left
// out, so the last frame's position lies past the bar's range and fills it.
const GroupWritePlan kVTPn = {76, nullptr, nullptr,
                              Join({Blocks(0, 27), Blocks(27, 1), Blocks(28, 48), Blocks(78, 1)}), {}};
}  // namespace

const GroupWritePlan* FindGroupWritePlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string& strDNMode)
{
    switch (nSeries) {
    case SERIES_4600KR: {
        const GroupWritePlan* plans[] = {&kKRSn, &kKRCn, &kKRAn, &kKRBn};
        return nGroup >= GROUP_SN && nGroup <= GROUP_BN ? plans[nGroup] : nullptr;
    }
    case SERIES_4700HL: {
        const GroupWritePlan* plans[] = {&kHLSn, &kHLCn, &kHLAn, &kHLBn, &kHLOn};
        return nGroup >= GROUP_SN && nGroup <= GROUP_ON ? plans[nGroup] : nullptr;
    }
    case SERIES_4600DN: return DNPlan(nGroup, strDNMode);
    case SERIES_4600VT: return nGroup == GROUP_PN ? &kVTPn : nullptr;
    default: return nullptr;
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

const GroupWritePlan* FindWriteAllPlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string& strDNMode)
{
    if (nSeries == SERIES_4600DN && nGroup == GROUP_SN && strDNMode == "01")
        return &kDNSn01All;
    return FindGroupWritePlan(nSeries, nGroup, strDNMode);
}
