/*
 * Describes the registers of each drive series and translates between parameter names and
 * addresses. MapOf holds what a series has, as group spans, gaps and read-only parameters, and
 * SimParameterRegister holds the address rule; BuildRanges joins the two into the ranges that
 * SimRegisterRanges keeps, and SimParameterAt uses the same two for the way back. SimLayout lists
 * separately the words and bits by which a drive is run, so its addresses have to agree with the
 * map. The functions at the end give the exception codes by series.
 */
#include "sim/SimRegisterMap.h"

#include <algorithm>
#include <cstdio>

namespace {
// Both ends belong to the group. A group has a single span per series, and holes inside it go into
// the gaps.
struct GroupSpan {
    const char* group;
    int first;
    int last;
};

// Gaps and read-only parameters differ in effect: a gap gets no register at all, a read-only
// parameter gets one in a range that is not writable.
struct SeriesMap {
    std::vector<GroupSpan> groups;
    std::vector<std::pair<std::string, int>> gaps;      // parameters a group skips
    std::vector<std::pair<std::string, int>> readOnly;  // parameters that cannot be set
    // These come first in the range list, ahead of the parameters.
    std::vector<SimRegisterRange> fixed;                // command, set-point, output, status, enter
};

// The parameters each drive has are those its own transfers read: the 4700HL Cn rows named
// "unused" are no registers, and 4600DN has no Sn-29, Cn-43 on, or Bn-13 on.
const SeriesMap& MapOf(ESimSeries series)
{
    // The status block is 0x10 words from 0x0020, so it ends at 0x002F, the last status word
    // SimLayout names for this series. A status word added there beyond the block would be no
    // register.
    static const SeriesMap kKR = {
        {{"Sn", 1, 67}, {"Cn", 1, 61}, {"An", 1, 17}, {"Bn", 1, 39}},
        {},
        {},
        {{0x0000, 2, true}, {0x0007, 1, true}, {0x0020, 0x10, false}, {0x0900, 1, true}},
    };
    static const SeriesMap kDN = {
        {{"Sn", 1, 28}, {"Cn", 1, 42}, {"An", 1, 9}, {"Bn", 1, 12}},
        {},
        {{"Sn", 24}},
        {{0x0001, 2, true}, {0x0009, 1, true}, {0x0020, 0x13, false}, {0x0900, 1, true}},
    };
    static const SeriesMap kHL = {
        {{"Sn", 1, 38}, {"Cn", 1, 63}, {"On", 1, 24}, {"An", 1, 9}, {"Bn", 1, 26}},
        {{"Cn", 29}, {"Cn", 34}, {"Cn", 35}, {"Cn", 53}, {"Cn", 54}, {"Cn", 55}, {"Cn", 56}, {"Cn", 57}, {"Cn", 61}},
        {},
        {{0x0001, 2, true}, {0x0009, 1, true}, {0x0020, 0x12, false}, {0x0900, 1, true}},
    };
    static const SeriesMap kVT = {
        {{"Pn", 0, 78}},
        {},
        {{"Pn", 76}, {"Pn", 77}},
        {{0x0001, 3, true}, {0x0010, 0x08, false}, {0x0400, 1, true}},
    };
    // The order here is 4600KR, 4600VT, 4600DN, 4700HL, which is not the order in which the maps
    // stand above.
    return SimOfSeries(series, kKR, kVT, kDN, kHL);
}

bool Listed(const std::vector<std::pair<std::string, int>>& list, const std::string& group, int number)
{
    return std::find(list.begin(), list.end(), std::make_pair(group, number)) != list.end();
}

// Walks the parameters in address order and lengthens the last range while the address follows on
// and the access is the same. On 4600DN the read-only Sn-24 splits its group into 0100H with 23
// registers, 0117H with 1 and 0118H with 4.
std::vector<SimRegisterRange> BuildRanges(ESimSeries series)
{
    const SeriesMap& map = MapOf(series);
    std::vector<SimRegisterRange> ranges = map.fixed;
    for (const GroupSpan& span : map.groups) {
        for (int number = span.first; number <= span.last; ++number) {
            if (Listed(map.gaps, span.group, number))
                continue;
            // The cast is sound only because each group in a map is one its series has; a -1 would
            // become the address FFFFH.
            auto address = std::uint16_t(SimParameterRegister(series, span.group, number));
            bool writable = !Listed(map.readOnly, span.group, number);
            // Taken anew on each pass, since push_back may move the ranges and leave an older
            // reference dangling.
            SimRegisterRange& last = ranges.back();
            if (last.writable == writable && last.first + last.count == address)
                ++last.count;
            else
                ranges.push_back({address, 1, writable});
        }
    }
    return ranges;
}
}  // namespace

const std::vector<SimRegisterRange>& SimRegisterRanges(ESimSeries series)
{
    // Indexed by the enumerator's value, so the entries must stand in the order of ESimSeries.
    // Built once, on the first call.
    static const std::vector<SimRegisterRange> kRanges[] = {
        BuildRanges(ESimSeries::KR4600), BuildRanges(ESimSeries::VT4600), BuildRanges(ESimSeries::DN4600),
        BuildRanges(ESimSeries::HL4700)};
    return kRanges[int(series)];
}

int SimParameterRegister(ESimSeries series, const std::string& group, int number)
{
    // The upper limit keeps a parameter in its group's page: Pn-254 is 01FFH, and Pn-255 would
    // fall on 0200H.
    if (number < 0 || number > 0xFE)
        return -1;
    bool vt = series == ESimSeries::VT4600;
    if (group == "Pn")
        return vt ? 0x0100 + number + 1 : -1;
    if (vt)
        return -1;
    // Only Pn counts from 0. For the others 0 would slip below the page: Cn-00 would come out as
    // 01FFH.
    if (number < 1)
        return -1;
    if (group == "Sn")
        return series == ESimSeries::DN4600 ? 0x0100 + number - 1 : 0x0100 + number;
    if (group == "Cn")
        return 0x0200 + number - 1;
    if (group == "On")
        return series == ESimSeries::HL4700 ? 0x0300 + number - 1 : -1;
    if (group == "An")
        return 0x0400 + number - 1;
    if (group == "Bn")
        return 0x0500 + number - 1;
    return -1;
}

bool SimHasParameter(ESimSeries series, const std::string& group, int number)
{
    const SeriesMap& map = MapOf(series);
    for (const GroupSpan& span : map.groups) {
        // The first span of the group decides, which is enough as no group has a second one.
        if (group == span.group)
            return number >= span.first && number <= span.last && !Listed(map.gaps, group, number);
    }
    return false;
}

bool SimParameterAt(ESimSeries series, std::uint16_t address, std::string& group, int& number)
{
    for (const GroupSpan& span : MapOf(series).groups) {
        int first = SimParameterRegister(series, span.group, span.first);
        // The bounds test finds the span and SimHasParameter then drops the gaps: 021CH on 4700HL
        // lies in the Cn span but would be Cn-29, so the result is false. group and number are
        // left untouched in that case.
        if (address >= first && address <= first + (span.last - span.first) &&
            SimHasParameter(series, span.group, span.first + address - first)) {
            group = span.group;
            number = span.first + address - first;
            return true;
        }
    }
    return false;
}

std::string SimParameterName(const std::string& group, int number)
{
    char text[16];
    // Pads to two digits, so 5 gives "-05" and 100 keeps all three. A long group name is cut to
    // fit the 15 characters of the buffer.
    std::snprintf(text, sizeof text, "%s-%02d", group.c_str(), number);
    return text;
}

const SimSeriesLayout& SimLayout(ESimSeries series)
{
    // command, reset, terminals, mode requests (word, DRV, PRG), set-point, ratio, output word and
    // bits, enter; status, run, reverse, fault, mode bit and its sense, VT relay and DO1 bits;
    // fault words, set and output frequency, speed, current, voltage, bus voltage, power, input
    // and output terminals; Fmax, accel, decel, rated current, V/F curve, capacity, load flag,
    // station address, control mode.
    static const SimSeriesLayout kKR = {
        0x0000, 1u << 3, 0,      0x0000, 1u << 8, 1u << 9, 0x0001, true, 0x0007, 0x0007, 0x0900,
        0x0020, 1u << 0, 1u << 2, 1u << 7, 1u << 4, true,   0,      0,
        0x0021, 0x0022, 0x0024, 0x0025, 0x0026, 0x0027, 0,      0x0028, 0,      0x002C, 0x002F,
        0x0201, 0x0500, 0x0501, 0x0208, 0x0102, 0x0101, 0x013D, 0x0124, 0,
    };
    static const SimSeriesLayout kDN = {
        0x0001, 1u << 3, 0x00FC, 0,      0,       0,       0x0002, false, 0x0009, 0x0007, 0x0900,
        0x0020, 1u << 0, 1u << 1, 1u << 3, 0,       false,  0,      0,
        0x0021, 0x0022, 0x0023, 0x0024, 0,      0x0027, 0x0028, 0x0031, 0x0032, 0x002B, 0x002D,
        0x0201, 0x0500, 0x0501, 0x0208, 0x0101, 0x0100, 0,      0,      0x010C,
    };
    static const SimSeriesLayout kHL = {
        0x0001, 1u << 3, 0x00FC, 0,      0,       0,       0x0002, false, 0x0009, 0x0007, 0x0900,
        0x0020, 1u << 0, 1u << 1, 1u << 3, 0,       false,  0,      0,
        0x0021, 0x0022, 0x0023, 0x0024, 0,      0x0027, 0x0028, 0x0031, 0,      0x002B, 0x002D,
        0x0201, 0x0500, 0x0501, 0x0208, 0,      0x0101, 0,      0x0117, 0,
    };
    // The mode requests share word 0003H with the output terminals: bits 2 and 3 are requests, and
    // outputBits 0x0003 covers only bits 0 and 1.
    static const SimSeriesLayout kVT = {
        0x0001, 1u << 5, 0x00FC, 0x0003, 1u << 3, 1u << 2, 0x0002, true, 0x0003, 0x0003, 0x0400,
        0x0010, 1u << 0, 1u << 1, 1u << 3, 1u << 8, false,  1u << 6, 1u << 7,
        0x0011, 0x0013, 0x0014, 0x0015, 0,      0x0016, 0,      0x0017, 0,      0,      0,
        0x0103, 0x0113, 0x0114, 0x011B, 0,      0x011C, 0,      0x0146, 0,
    };
    return SimOfSeries(series, kKR, kVT, kDN, kHL);
}

bool SimHiddenByControlMode(int mode, std::uint16_t address)
{
    // What the transfers of each mode leave out, by register (Cn-NN at 02(NN-1), An and Bn alike).
    static const std::vector<std::uint16_t> kMode10 = {0x0204, 0x0205, 0x0210, 0x0211, 0x0221, 0x0222,
                                                       0x0404, 0x0405, 0x0406, 0x0407, 0x0507, 0x0508};
    static const std::vector<std::uint16_t> kMode11 = {0x0221, 0x0222, 0x0225, 0x0226, 0x0228,
                                                       0x0404, 0x0405, 0x0406, 0x0407, 0x0507};
    // The list names are the binary Sn-13 settings, so "10" is mode 2 and "11" is mode 3. Modes 0
    // and 1 hide nothing.
    const std::vector<std::uint16_t>* hidden = mode == 2 ? &kMode10 : mode == 3 ? &kMode11 : nullptr;
    return hidden && std::find(hidden->begin(), hidden->end(), address) != hidden->end();
}

std::uint8_t SimAddressException(ESimSeries series)
{
    // On 4600VT this is also the refusal code, so the code alone does not tell a missing register
    // from a refused write.
    return series == ESimSeries::VT4600 ? 0x04 : 0x02;
}

std::uint8_t SimCountException(ESimSeries)
{
    return 0x03;
}

std::uint8_t SimDiagnosticException(ESimSeries series)
{
    return series == ESimSeries::VT4600 ? 0x02 : 0x03;
}

std::uint8_t SimValueException(ESimSeries series)
{
    // 4600DN and 4700HL use 21 and 22 the opposite way round: 21 is a bad value on 4600DN but a
    // refusal on 4700HL.
    return SimOfSeries<std::uint8_t>(series, 0x03, 0x06, 0x21, 0x22);
}

std::uint8_t SimRefusalException(ESimSeries series)
{
    return SimOfSeries<std::uint8_t>(series, 0x04, 0x04, 0x22, 0x21);
}
