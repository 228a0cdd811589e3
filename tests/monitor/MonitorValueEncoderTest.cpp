#include <gtest/gtest.h>

#include "monitor/MonitorValueEncoder.h"
#include "pages/ParameterTable.h"

namespace {
DriveContext Context(DriveSeries nSeries, const std::string& strModel = "", const std::string& strSn13 = "")
{
    DriveContext ctx;
    ctx.nSeries = nSeries;
    ctx.strModel = strModel;
    ctx.strSn13 = strSn13;
    return ctx;
}

struct EncodeCase {
    DriveContext ctx;
    const char* pszText;
    int nIndex;
    const char* pszKey;
    const char* pszWord;  // "": refused, nothing to write
};

void ExpectWords(std::initializer_list<EncodeCase> cases)
{
    for (const EncodeCase& c : cases) {
        const ParameterEncoding encoding = EncodeMonitorValue(c.pszText, c.nIndex, c.pszKey, c.ctx);
        const std::string strWhat = std::string(SeriesText(c.ctx.nSeries)) + " " + c.pszKey + "[" +
                                    std::to_string(c.nIndex) + "] \"" + c.pszText + "\"";
        EXPECT_EQ(encoding.strWord, c.pszWord) << strWhat;
        EXPECT_EQ(encoding.IsEncoded(), *c.pszWord != 0) << strWhat;
    }
}

const DriveContext KR = Context(SERIES_4600KR);
const DriveContext DN = Context(SERIES_4600DN);
const DriveContext HL = Context(SERIES_4700HL);
const DriveContext VT = Context(SERIES_4600VT);
}  // namespace

TEST(MonitorValueEncoder, ParameterValuesByTheirKinds)
{
    ExpectWords({
        {KR, "12.3", 0, "Cn", "007B"},   // Cn-01, one decimal
        {KR, "5", 4, "Sn", "0005"},      // Sn-05
        {KR, "0.50", 0, "An", "0032"},   // every An: two decimals
        {DN, "0.50", 8, "An", "0032"},
        {HL, "0.50", 3, "An", "0032"},
        {KR, "-5.0", 0, "Bn", "FFCE"},   // Bn-01: signed, one decimal
        {KR, "5.0", 0, "Bn", "0032"},
        {KR, "-0.0", 0, "Bn", "0000"},
        {HL, "300.0", 22, "Bn", "0BB8"},  // Bn-23
        {DN, "0F", 0, "Sn", "000F"},      // Sn-01: hexadecimal text
        {DN, "0101", 2, "Sn", "0005"},    // Sn-03: bit text
        {HL, "122.90", 57, "Cn", "3002"}, // Cn-58: two decimals
        {HL, "0B", 59, "Cn", "000B"},     // Cn-60: hexadecimal text
        {HL, "0101", 0, "On", "0005"},    // On-01: bit text
        {HL, "1.25", 6, "On", "007D"},    // On-07: two decimals
        {HL, "0.684", 16, "On", "02AC"},  // On-17: three decimals
        {KR, "0.041", 11, "Cn", "0029"},  // Cn-12: three decimals
        {DN, "11.760", 30, "Cn", "2DF0"}, // Cn-31: three decimals
    });
}

TEST(MonitorValueEncoder, KindsThatFollowTheModelAndTheControlMode)
{
    ExpectWords({
        {Context(SERIES_4700HL, "QXWHLPZE0075UW"), "1.25", 19, "On", "30D4"},  // On-20, four decimals
        {Context(SERIES_4700HL, "QXWHLPZE0020UW"), "1.25", 19, "On", "04E2"},  // three
        {Context(SERIES_4700HL, ""), "1.25", 19, "On", "04E2"},
        {Context(SERIES_4700HL, "QXWHLPZE0075UW"), "1.25", 23, "On", "04E2"},  // On-24: three for the large models
        {Context(SERIES_4700HL, "QXWHLPZE0020UW"), "1.25", 23, "On", "007D"},  // else two
        // 0060UW counts its motor constants in ten-thousandths, as its table's defaults do.
        {Context(SERIES_4700HL, "QXWHLPZE0060UW"), "1.2345", 19, "On", "3039"},
        {Context(SERIES_4600DN, "", "01"), "1.50", 31, "Cn", "0096"},  // Cn-32
        {Context(SERIES_4600DN, "", "00"), "1.50", 31, "Cn", "0001"},
        {Context(SERIES_4600DN, "", ""), "1.50", 31, "Cn", "0001"},
    });
}

// Decimals are moved in the text, never through a binary fraction.
TEST(MonitorValueEncoder, DecimalsAreExact)
{
    ExpectWords({
        {KR, "2.30", 0, "An", "00E6"},   // 230, not 229
        {KR, "2.3", 0, "An", "00E6"},
        {KR, "1.15", 0, "An", "0073"},
        {KR, "4.35", 0, "An", "01B3"},
        {KR, "1.005", 11, "Cn", "03ED"},  // Cn-12: 1005
        {KR, "1.0059", 11, "Cn", "03ED"}, // further decimals drop
        {KR, "60", 1, "Cn", "0258"},      // missing decimals count 0
        {KR, "60.", 1, "Cn", "0258"},
        {KR, "-1.55", 4, "Bn", "FFF1"},   // Bn-05: -15.5, the second decimal dropped
    });
}

// The 4600VT kinds go by the true parameter number: Pn-n is at index n.
TEST(MonitorValueEncoder, VTParametersByTheirOwnNumber)
{
    ExpectWords({
        {VT, "0011", 1, "Pn", "0003"},   // Pn-01: bit text
        {VT, "60.0", 2, "Pn", "0258"},   // Pn-02: one decimal
        {VT, "10.0", 21, "Pn", "0064"},  // Pn-21
        {VT, "3", 22, "Pn", "0003"},     // Pn-22: integer
        {VT, "0101", 23, "Pn", "0005"},  // Pn-23: bit text
        {VT, "2.1", 26, "Pn", "0015"},   // Pn-26: one decimal
        {VT, "50", 36, "Pn", "0032"},    // Pn-36: integer
        {VT, "1.00", 42, "Pn", "0064"},  // Pn-42: two decimals
        {VT, "0000", 0, "Pn", "0000"},   // Pn-00: integer
        {VT, "-5", 43, "Pn", "FFFB"},    // Pn-43: negative, two's complement
        {VT, "99", 43, "Pn", "0063"},
    });
}

// Nothing goes to the drive that is not exactly one 16-bit word of the value typed.
TEST(MonitorValueEncoder, WhatHasNoWordIsRefused)
{
    ExpectWords({
        {HL, "-1.000", 20, "Bn", "FC18"},                        // Bn-21: negative, three decimals
        {HL, "65536", 17, "On", ""},                             // On-18: above the word
        {HL, "65535", 17, "On", "FFFF"},
        {Context(SERIES_4700HL, "QXWHLPZE0075UW"), "9.9999", 19, "On", ""},
        {KR, "-5", 4, "Sn", ""},                                 // an unsigned kind has no negative value
        {KR, "abc", 0, "Sn", ""},                                // Sn-01 has no range, its kind still reads digits
        {KR, "12abc", 4, "Sn", ""},
        {KR, "", 4, "Sn", ""},
        {KR, "-", 0, "Bn", ""},
        {DN, "ZZ", 0, "Sn", ""},                                 // hexadecimal: upper-case digits only
        {DN, "0f", 0, "Sn", ""},
        {DN, "12345", 0, "Sn", ""},
        {DN, "05", 12, "Sn", ""},                                // Sn-13: two bits
        {DN, "0200", 25, "Sn", ""},                              // Sn-26: bits
        {KR, "99999999999999999999", 4, "Sn", ""},
    });
}

TEST(MonitorValueEncoder, KeysAndSeries)
{
    ExpectWords({
        {KR, "5", 0, "On", ""},  // a group the series has not
        {KR, "5", 0, "Pn", ""},
        {VT, "5", 0, "Sn", ""},
        {Context(SERIES_NONE), "5", 0, "Sn", ""},
        {KR, "5", 0, "0020H", ""},
        {KR, "5", 0, "sn", ""},
    });
}

TEST(MonitorValueEncoder, CommandAndOutputWordsAsTheirBitTexts)
{
    ExpectWords({
        {DN, "0000000000000110", 0, "0001H", "0006"},
        {KR, "0000000000000110", 0, "0001H", ""},  // not a register of 4600KR
        {KR, "0000000000001001", 0, "0000H", "0009"},
        {KR, "1000000000000001", 0, "0007H", "8001"},
        {DN, "1111111111111111", 0, "0009H", "FFFF"},
        {HL, "0000000000000001", 0, "0009H", "0001"},
        {VT, "0000000000100000", 0, "0001H", "0020"},
        {VT, "0000000000001000", 0, "0003H", "0008"},
        {VT, "0000000000001000", 0, "0009H", ""},
        {DN, "000000000000011", 0, "0001H", ""},    // 15 characters: part of no word
        {DN, "", 0, "0001H", ""},
        {DN, "00000000000001101", 0, "0001H", "0006"},  // the first sixteen
        {DN, "000000000000011x", 0, "0001H", ""},
    });
}

namespace {
// The monitor's own description of how a parameter's text becomes its word.
enum MonitorKind { MK_INT, MK_DEC1, MK_DEC2, MK_DEC3, MK_DEC4, MK_SIGNED, MK_BITS, MK_HEX };

struct KindRows {
    DriveSeries nSeries;
    ParameterGroup nGroup;
    MonitorKind nKind;
    std::initializer_list<std::pair<int, int>> numbers;  // first and last of each run
};

// Every parameter not listed is an integer. 4600VT by the numbers the drive gives its parameters.
const KindRows kKinds[] = {
    {SERIES_4600KR, GROUP_CN, MK_DEC1, {{1, 9}, {11, 11}, {14, 14}, {16, 17}, {20, 23}, {27, 27}, {29, 31}, {33, 33},
                                        {36, 37}, {40, 45}, {48, 48}, {50, 52}, {56, 56}, {60, 60}}},
    {SERIES_4600KR, GROUP_CN, MK_DEC2, {{47, 47}, {49, 49}, {59, 59}, {61, 61}}},
    {SERIES_4600KR, GROUP_CN, MK_DEC3, {{12, 12}, {57, 58}}},
    {SERIES_4600KR, GROUP_BN, MK_DEC2, {{14, 19}}},
    {SERIES_4600KR, GROUP_BN, MK_SIGNED, {{1, 11}, {21, 38}}},
    {SERIES_4600DN, GROUP_SN, MK_HEX, {{1, 2}, {15, 22}}},
    {SERIES_4600DN, GROUP_SN, MK_BITS, {{3, 14}, {25, 28}}},
    {SERIES_4600DN, GROUP_CN, MK_DEC1, {{1, 10}, {12, 13}, {16, 19}, {21, 24}, {27, 27}, {35, 35}, {37, 37}, {39, 40}, {42, 42}}},
    {SERIES_4600DN, GROUP_CN, MK_DEC3, {{31, 31}}},
    {SERIES_4600DN, GROUP_BN, MK_DEC2, {{11, 13}, {16, 16}}},
    {SERIES_4600DN, GROUP_BN, MK_SIGNED, {{1, 8}, {14, 15}}},
    {SERIES_4700HL, GROUP_SN, MK_HEX, {{1, 1}, {15, 22}}},
    {SERIES_4700HL, GROUP_SN, MK_BITS, {{3, 14}, {24, 24}}},
    {SERIES_4700HL, GROUP_CN, MK_DEC1, {{1, 10}, {12, 13}, {16, 19}, {21, 24}, {27, 27}, {31, 33}, {37, 37}, {39, 40},
                                        {42, 42}, {44, 44}, {50, 52}, {63, 63}}},
    {SERIES_4700HL, GROUP_CN, MK_DEC2, {{58, 58}}},
    {SERIES_4700HL, GROUP_CN, MK_HEX, {{60, 60}}},
    {SERIES_4700HL, GROUP_BN, MK_DEC2, {{11, 13}, {16, 16}, {18, 18}, {20, 20}, {25, 25}}},
    {SERIES_4700HL, GROUP_BN, MK_DEC3, {{21, 22}}},
    {SERIES_4700HL, GROUP_BN, MK_SIGNED, {{1, 9}, {14, 15}, {19, 19}, {23, 24}, {26, 26}}},
    {SERIES_4700HL, GROUP_ON, MK_DEC2, {{7, 7}}},
    {SERIES_4700HL, GROUP_ON, MK_DEC3, {{17, 17}}},
    {SERIES_4700HL, GROUP_ON, MK_BITS, {{1, 3}}},
    {SERIES_4600VT, GROUP_PN, MK_DEC1, {{2, 21}, {26, 26}, {37, 38}, {46, 46}, {50, 50}, {52, 55}, {58, 65}, {68, 68}, {72, 72}}},
    {SERIES_4600VT, GROUP_PN, MK_DEC2, {{41, 42}}},
    {SERIES_4600VT, GROUP_PN, MK_BITS, {{1, 1}, {23, 23}, {25, 25}, {48, 48}, {66, 67}, {70, 71}}},
};

MonitorKind KindOf(const DriveContext& ctx, ParameterId id)
{
    if (id.nGroup == GROUP_AN)
        return MK_DEC2;
    if (ctx.nSeries == SERIES_4600DN && id.nGroup == GROUP_CN && id.nNumber == 32)
        return ctx.strSn13 == "01" ? MK_DEC2 : MK_INT;
    if (ctx.nSeries == SERIES_4700HL && id.nGroup == GROUP_ON && id.nNumber >= 20 && id.nNumber <= 24) {
        const bool bLarge = ctx.IsLargeModel();
        return id.nNumber == 24 ? (bLarge ? MK_DEC3 : MK_DEC2) : (bLarge ? MK_DEC4 : MK_DEC3);
    }
    for (const KindRows& rows : kKinds)
        if (rows.nSeries == ctx.nSeries && rows.nGroup == id.nGroup)
            for (const auto& [nFirst, nLast] : rows.numbers)
                if (id.nNumber >= nFirst && id.nNumber <= nLast)
                    return rows.nKind;
    return MK_INT;
}

// The codec's kind for a monitor kind. Where they differ in name, the words are the same or the
// codec's are the sound ones: the drive's 4600VT integers are signed words (but Pn-77, which the
// monitor never writes), the PID bias 4700HL
// Bn-21 runs below zero, and the long times of Bn read unsigned but still take a negative text
// as its signed word.
ValueKind CodecKind(const DriveContext& ctx, ParameterId id, MonitorKind nKind)
{
    switch (nKind) {
    case MK_INT: return ctx.nSeries == SERIES_4600VT && id.nNumber != 77 ? VK_SINT : VK_INT;
    case MK_DEC1: return VK_DEC1;
    case MK_DEC2: return VK_DEC2;
    case MK_DEC3: return ctx.nSeries == SERIES_4700HL && id.nGroup == GROUP_BN && id.nNumber == 21 ? VK_SDEC3 : VK_DEC3;
    case MK_DEC4: return VK_DEC4;
    case MK_SIGNED: {
        const bool bTime = id.nNumber <= 4 || (ctx.nSeries == SERIES_4600KR && id.nNumber >= 21);
        return bTime ? VK_DEC1 : VK_SDEC1;
    }
    case MK_BITS: return ctx.nSeries == SERIES_4600DN && id.nGroup == GROUP_SN && id.nNumber == 13 ? VK_BITS2 : VK_BITS4;
    case MK_HEX: return VK_HEX2;
    }
    return VK_NONE;
}
}  // namespace

// The monitor writes every parameter with the kind of the one value-format table.
TEST(MonitorValueEncoder, TheMonitorsKindsAreTheCodecs)
{
    std::vector<DriveContext> contexts = {
        Context(SERIES_4600KR), Context(SERIES_4600VT), Context(SERIES_4600DN, "", "00"),
        Context(SERIES_4600DN, "", "01"), Context(SERIES_4700HL, "QXWHLPZE0020UW"), Context(SERIES_4700HL, "QXWHLPZE0060UW"),
    };
    for (const DriveContext& ctx : contexts)
        for (int g = 0; g < GROUP_COUNT; ++g) {
            const ParameterGroup nGroup = static_cast<ParameterGroup>(g);
            if (!SeriesHasGroup(ctx.nSeries, nGroup))
                continue;
            for (int i = 0; i < GetGroupRowCounts(ctx.nSeries, nGroup).nTable; ++i) {
                const ParameterId id = ParameterId::FromIndex(nGroup, i);
                EXPECT_EQ(ParameterEncodeFormat(ctx, id), CodecKind(ctx, id, KindOf(ctx, id)))
                    << SeriesText(ctx.nSeries) << " " << ctx.strModel << " " << ctx.strSn13 << " " << id.Code();
            }
        }
}
