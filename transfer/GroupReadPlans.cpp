/*
 * Holds, for each series and parameter group, the runs of parameters to read, and turns them into
 * single requests. FindGroupReadPlan picks the plan, ExpandReadPlan cuts its runs into blocks, and
 * ReadRequestBody writes one request as hexadecimal text. The plans are constants and are handed
 * out by pointer, so callers must neither free nor change them. Only 4600DN plans depend on the
 * control mode.
 */
#include "transfer/GroupReadPlans.h"

#include <algorithm>
#include <cstdio>

namespace {
// The largest number of parameters one request of a Read run asks for.
constexpr int kBlock = 8;

ReadRun Read(int nFirst, int nCount)
{
    return {nFirst, nCount, kBlock};
}
// Each parameter a request of its own.
ReadRun ReadSingly(int nFirst, int nCount)
{
    return {nFirst, nCount, 1};
}
// A block size of 0 makes ExpandReadPlan give one request per index with a count of 0, which holds
// a place in the sequence but asks for no register.
ReadRun Mark(int nFirst, int nCount = 1)
{
    return {nFirst, nCount, 0};
}

// Store indexes: element i is parameter i+1 (Sn-28 is 27), Pn-i for Pn.
const GroupReadPlan kKRSn = {66, {Read(0, 67)}};
const GroupReadPlan kKRCn = {60, {Read(0, 61)}};
const GroupReadPlan kKRAn = {16, {Read(0, 17)}};
// The first 32 go in four requests of eight and the last seven one by one, eleven requests in all.
const GroupReadPlan kKRBn = {38, {Read(0, 32), ReadSingly(32, 7)}};

const GroupReadPlan kHLSn = {37, {Read(0, 32), Mark(27, 2), Read(32, 6)}};
// The marks here stand at indexes that no run reads: 28, 33, 34, 52 to 56 and 60. In kHLSn, by
// contrast, the marked 27 and 28 are read as well.
const GroupReadPlan kHLCn = {62, {Read(0, 24), Read(24, 4), Mark(28), Read(29, 4), Mark(33, 2), Read(35, 16),
                                  Read(51, 1), Mark(52, 5), Read(57, 3), Mark(60), Read(61, 2)}};
const GroupReadPlan kHLAn = {8, {Read(0, 9)}};
const GroupReadPlan kHLBn = {25, {Read(0, 26)}};
const GroupReadPlan kHLOn = {23, {Read(0, 24), Mark(3, 3), Mark(9), Mark(12, 2)}};

// 4600DN Sn-29 is never read.
const GroupReadPlan kDNSn = {28, {Read(0, 24), Mark(23), Read(24, 4)}};
const GroupReadPlan kDNCn0 = {41, {Read(0, 42)}};
// Indexes 4, 5, 16, 17, 33 and 34 are left out, and the runs are split there so that no request
// spans them.
const GroupReadPlan kDNCn10 = {59, {Read(0, 4), Read(6, 8), Read(14, 2), Read(18, 8), Read(26, 7), Read(35, 7)}};
const GroupReadPlan kDNCn11 = {59, {Read(0, 33), Read(35, 2), Read(39, 1), Read(41, 1)}};
const GroupReadPlan kDNAn0 = {8, {Read(0, 9)}};
const GroupReadPlan kDNAn1 = {8, {Read(0, 4), Read(8, 1)}};
const GroupReadPlan kDNBn0 = {11, {Read(0, 12)}};
const GroupReadPlan kDNBn10 = {16, {Read(0, 7), Read(9, 3)}};
const GroupReadPlan kDNBn11 = {11, {Read(0, 7), Read(8, 4)}};

const GroupReadPlan kVTPn = {78, {Read(0, 79)}};

// 0 for "00" and "01", 2 for "10", 3 for "11", -1 for any other text.
int DNModeColumn(const std::string& strMode)
{
    if (strMode == "00" || strMode == "01")
        return 0;
    if (strMode == "10")
        return 2;
    if (strMode == "11")
        return 3;
    return -1;
}

const GroupReadPlan* DNPlan(ParameterGroup nGroup, const std::string& strMode)
{
    // Sn has one plan for every mode, so it is chosen before the mode text is looked at and is
    // found even when that text is unknown.
    if (nGroup == GROUP_SN)
        return &kDNSn;
    const int nMode = DNModeColumn(strMode);
    if (nMode < 0)
        return nullptr;
    switch (nGroup) {
    case GROUP_CN: return nMode == 0 ? &kDNCn0 : nMode == 2 ? &kDNCn10 : &kDNCn11;
    case GROUP_AN: return nMode == 0 ? &kDNAn0 : &kDNAn1;
    case GROUP_BN: return nMode == 0 ? &kDNBn0 : nMode == 2 ? &kDNBn10 : &kDNBn11;
    default: return nullptr;
    }
}
}  // namespace

const GroupReadPlan* FindGroupReadPlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string& strDNMode)
{
    switch (nSeries) {
    case SERIES_4600KR: {
        // Indexed by the group's value, so the order must match the ParameterGroup enumerators;
        // the range test comes before the access.
        const GroupReadPlan* plans[] = {&kKRSn, &kKRCn, &kKRAn, &kKRBn};
        return nGroup >= GROUP_SN && nGroup <= GROUP_BN ? plans[nGroup] : nullptr;
    }
    case SERIES_4700HL: {
        const GroupReadPlan* plans[] = {&kHLSn, &kHLCn, &kHLAn, &kHLBn, &kHLOn};
        return nGroup >= GROUP_SN && nGroup <= GROUP_ON ? plans[nGroup] : nullptr;
    }
    case SERIES_4600DN: return DNPlan(nGroup, strDNMode);
    case SERIES_4600VT: return nGroup == GROUP_PN ? &kVTPn : nullptr;
    default: return nullptr;
    }
}

std::vector<ReadRequest> ExpandReadPlan(const GroupReadPlan& plan)
{
    std::vector<ReadRequest> requests;
    for (const ReadRun& run : plan.runs) {
        for (int k = 0; k < run.nCount;) {
            // Read(0, 67) gives eight requests of eight and a last one of {64, 3}. For a mark n is
            // 1, not 0, or the loop would never advance.
            const int n = run.nBlock == 0 ? 1 : std::min(run.nBlock, run.nCount - k);
            requests.push_back({run.nFirst + k, run.nBlock == 0 ? 0 : n});
            k += n;
        }
    }
    return requests;
}

std::string ReadRequestBody(DriveSeries nSeries, ParameterGroup nGroup, const ReadRequest& request)
{
    const int nRegister = ParameterId::FromIndex(nGroup, request.nFirst).Register(nSeries);
    char sz[16];
    // The masks hold each number to four digits, so the text is always eight characters: register
    // 0x0123 with a count of 8 gives "01230008".
    std::snprintf(sz, sizeof sz, "%04X%04X", unsigned(nRegister) & 0xFFFF, unsigned(request.nCount) & 0xFFFF);
    return sz;
}
