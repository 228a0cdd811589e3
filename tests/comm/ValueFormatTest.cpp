/*
 * Pins the rules that turn a 16-bit register word into the text shown for it. The layers are
 * tested from the inside out: FormatValueWord applies a given kind to a word, ParameterValueFormat
 * chooses the kind for a numbered parameter, and FormatRegisterValue goes from register key and
 * index to the finished text. The choice depends on a DriveContext with series, model and control
 * mode, which the tests build themselves, so no global state has to be prepared. Parameter numbers
 * go into the second layer but array indices into the third, and the two differ by one for most
 * groups.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "comm/ValueFormat.h"

namespace {
// Sets only the three fields that the format rules under test vary; the others keep their
// defaults. The series text goes through SeriesFromText, so "" stands for a drive whose series is
// not known. The control mode defaults to "00", which leaves the mode-dependent row Cn-32 of the
// 4600DN in its plain integer form.
DriveContext Series(const char* szSeries, const char* szModel = "", const char* szMode = "00")
{
    DriveContext context;
    context.nSeries = SeriesFromText(szSeries);
    context.strModel = szModel;
    context.strSn13 = szMode;
    return context;
}

// Expected kinds for one group of one series, listed at chosen parameter numbers rather than for
// the whole group.
struct GroupRows {
    const char* szSeries;
    const char* szGroup;
    // An initializer_list only refers to its elements. They stay alive here because the braces
    // initialise members of a named local array, which extends their life to that of the array. A
    // copy of a GroupRows kept beyond the test would refer to elements that are gone.
    std::initializer_list<std::pair<int, ValueKind>> rows;  // parameter number, kind
};
}  // namespace

TEST(FormatValueWord, EveryKindAtItsEdges)
{
    // The decimal kinds place the point by power of ten and keep trailing zeros: 230 with two
    // decimals is "2.30", and 5 is "0.05". The signed kinds treat words above 32768 as word minus
    // 65536, so 32769 becomes -32767, or "-3276.7" with one decimal. 32768 itself stays positive.
    // The fixed-width kinds pad with zeros and keep only the low digits: 291 is hex 123 and shows
    // as "23", 7 is binary 111 and shows as "11" in two bits, and 65535 shows as "5535" in four
    // decimal digits.
    struct Case {
        ValueKind kind;
        unsigned word;
        const char* text;
    } cases[] = {
        {VK_INT, 0, "0"},          {VK_INT, 1234, "1234"},       {VK_INT, 65535, "65535"},
        {VK_DEC1, 605, "60.5"},    {VK_DEC1, 0, "0.0"},          {VK_DEC1, 65535, "6553.5"},
        {VK_DEC2, 5, "0.05"},      {VK_DEC2, 230, "2.30"},       {VK_DEC2, 65535, "655.35"},
        {VK_DEC3, 1500, "1.500"},  {VK_DEC3, 7, "0.007"},        {VK_DEC3, 65535, "65.535"},
        {VK_DEC4, 12345, "1.2345"}, {VK_DEC4, 0, "0.0000"},      {VK_DEC4, 65535, "6.5535"},
        {VK_SDEC1, 65526, "-1.0"}, {VK_SDEC1, 65535, "-0.1"},    {VK_SDEC1, 32768, "3276.8"},
        {VK_SDEC1, 32769, "-3276.7"}, {VK_SDEC1, 0, "0.0"},
        {VK_SDEC3, 64536, "-1.000"}, {VK_SDEC3, 9999, "9.999"},  {VK_SDEC3, 55537, "-9.999"},
        {VK_SINT, 65531, "-5"},    {VK_SINT, 12, "12"},          {VK_SINT, 32768, "32768"},
        {VK_SINT, 32769, "-32767"}, {VK_SINT, 65535, "-1"},
        {VK_HEX2, 10, "0A"},       {VK_HEX2, 291, "23"},         {VK_HEX2, 255, "FF"},     {VK_HEX2, 0, "00"},
        {VK_BITS2, 1, "01"},       {VK_BITS2, 7, "11"},
        {VK_BITS4, 5, "0101"},     {VK_BITS4, 0x1F, "1111"},
        {VK_BITS16, 5, "0000000000000101"}, {VK_BITS16, 65535, "1111111111111111"},
        {VK_DIG2, 5, "05"},        {VK_DIG2, 123, "23"},
        {VK_DIG3, 5, "005"},       {VK_DIG3, 1234, "234"},
        {VK_DIG4, 5, "0005"},      {VK_DIG4, 65535, "5535"},
        {VK_NONE, 5, ""},
    };
    // The kind is printed as its enum number in a failure message, next to the word, which is
    // enough to find the row.
    for (const Case& c : cases)
        EXPECT_EQ(FormatValueWord(c.kind, c.word), c.text) << c.kind << " " << c.word;
}

TEST(ParameterValueFormat, EveryRowAtItsBoundaries)
{
    // The numbers are mostly the first and last of a run with one kind, so a range limit moved by
    // one shows up here. For the 4600KR, Sn-24 is still a plain integer, Sn-25 and Sn-34 are
    // two-digit texts and Sn-35 is an integer again. When a format range changes, change both of
    // its edge rows and the neighbours that touch it.
    const GroupRows groups[] = {
        {"4600KR", "Sn", {{1, VK_DIG3}, {2, VK_INT}, {24, VK_INT}, {25, VK_DIG2}, {34, VK_DIG2}, {35, VK_INT},
                          {36, VK_DIG2}, {37, VK_INT}, {67, VK_INT}}},
        {"4600KR", "Cn", {{1, VK_DEC1}, {9, VK_DEC1}, {10, VK_INT}, {11, VK_DEC1}, {12, VK_DEC3}, {13, VK_INT},
                          {14, VK_DEC1}, {15, VK_INT}, {16, VK_DEC1}, {17, VK_DEC1}, {18, VK_INT}, {19, VK_INT},
                          {20, VK_DEC1}, {23, VK_DEC1}, {24, VK_INT}, {26, VK_INT}, {27, VK_DEC1}, {28, VK_INT},
                          {29, VK_DEC1}, {31, VK_DEC1}, {32, VK_INT}, {33, VK_DEC1}, {34, VK_INT}, {35, VK_INT},
                          {36, VK_DEC1}, {37, VK_DEC1}, {38, VK_INT}, {39, VK_INT}, {40, VK_DEC1}, {45, VK_DEC1},
                          {46, VK_INT}, {47, VK_DEC2}, {48, VK_DEC1}, {49, VK_DEC2}, {50, VK_DEC1}, {52, VK_DEC1},
                          {53, VK_INT}, {55, VK_INT}, {56, VK_DEC1}, {57, VK_DEC3}, {58, VK_DEC3}, {59, VK_DEC2},
                          {60, VK_DEC1}, {61, VK_DEC2}, {62, VK_INT}}},
        {"4600KR", "An", {{1, VK_DEC2}, {17, VK_DEC2}}},
        // Bn-01 to Bn-04 and Bn-21 to Bn-38 are times up to 6000.0 s: unsigned.
        {"4600KR", "Bn", {{1, VK_DEC1}, {4, VK_DEC1}, {5, VK_SDEC1}, {11, VK_SDEC1}, {12, VK_INT}, {13, VK_INT},
                          {14, VK_DEC2}, {19, VK_DEC2}, {20, VK_INT}, {21, VK_DEC1}, {38, VK_DEC1}, {39, VK_INT}}},
        {"4600KR", "On", {{1, VK_NONE}}},
        {"4600KR", "Pn", {{1, VK_NONE}}},
        {"4600DN", "Sn", {{1, VK_HEX2}, {2, VK_HEX2}, {3, VK_BITS4}, {12, VK_BITS4}, {13, VK_BITS2}, {14, VK_BITS4},
                          {15, VK_HEX2}, {22, VK_HEX2}, {23, VK_INT}, {24, VK_INT}, {25, VK_BITS4}, {28, VK_BITS4},
                          {29, VK_INT}}},
        {"4600DN", "Cn", {{1, VK_DEC1}, {10, VK_DEC1}, {11, VK_INT}, {12, VK_DEC1}, {13, VK_DEC1}, {14, VK_INT},
                          {15, VK_INT}, {16, VK_DEC1}, {19, VK_DEC1}, {20, VK_INT}, {21, VK_DEC1}, {24, VK_DEC1},
                          {25, VK_INT}, {27, VK_DEC1}, {28, VK_INT}, {30, VK_INT}, {31, VK_DEC3}, {32, VK_INT},
                          {33, VK_INT}, {35, VK_DEC1}, {36, VK_INT}, {37, VK_DEC1}, {38, VK_INT}, {39, VK_DEC1},
                          {40, VK_DEC1}, {41, VK_INT}, {42, VK_DEC1}, {43, VK_INT}, {60, VK_INT}}},
        {"4600DN", "An", {{1, VK_DEC2}, {9, VK_DEC2}}},
        {"4600DN", "Bn", {{1, VK_DEC1}, {4, VK_DEC1}, {5, VK_SDEC1}, {8, VK_SDEC1}, {9, VK_INT}, {10, VK_INT},
                          {11, VK_DEC2}, {13, VK_DEC2}, {14, VK_SDEC1}, {15, VK_SDEC1}, {16, VK_DEC2}, {17, VK_INT}}},
        {"4600DN", "On", {{1, VK_NONE}}},
        {"4700HL", "Sn", {{1, VK_HEX2}, {2, VK_INT}, {3, VK_BITS4}, {14, VK_BITS4}, {15, VK_HEX2}, {22, VK_HEX2},
                          {23, VK_DIG2}, {24, VK_BITS4}, {25, VK_INT}, {38, VK_INT}}},
        {"4700HL", "Cn", {{1, VK_DEC1}, {10, VK_DEC1}, {11, VK_INT}, {12, VK_DEC1}, {13, VK_DEC1}, {14, VK_INT},
                          {16, VK_DEC1}, {19, VK_DEC1}, {20, VK_INT}, {21, VK_DEC1}, {24, VK_DEC1}, {25, VK_INT},
                          {27, VK_DEC1}, {28, VK_INT}, {30, VK_INT}, {31, VK_DEC1}, {33, VK_DEC1}, {34, VK_INT},
                          {37, VK_DEC1}, {38, VK_INT}, {39, VK_DEC1}, {40, VK_DEC1}, {41, VK_INT}, {42, VK_DEC1},
                          {43, VK_INT}, {44, VK_DEC1}, {45, VK_INT}, {49, VK_INT}, {50, VK_DEC1}, {52, VK_DEC1},
                          {53, VK_INT}, {57, VK_INT}, {58, VK_DEC2}, {59, VK_INT}, {60, VK_HEX2}, {61, VK_INT},
                          {62, VK_INT}, {63, VK_DEC1}}},
        {"4700HL", "An", {{1, VK_DEC2}, {9, VK_DEC2}}},
        {"4700HL", "Bn", {{1, VK_DEC1}, {4, VK_DEC1}, {5, VK_SDEC1}, {9, VK_SDEC1}, {10, VK_INT}, {11, VK_DEC2},
                          {13, VK_DEC2}, {14, VK_SDEC1}, {15, VK_SDEC1}, {16, VK_DEC2}, {17, VK_INT}, {18, VK_DEC2},
                          {19, VK_SDEC1}, {20, VK_DEC2}, {21, VK_SDEC3}, {22, VK_DEC3}, {23, VK_SDEC1},
                          {24, VK_SDEC1}, {25, VK_DEC2}, {26, VK_SDEC1}}},
        {"4700HL", "On", {{1, VK_BITS4}, {3, VK_BITS4}, {4, VK_INT}, {6, VK_INT}, {7, VK_DEC2}, {8, VK_INT},
                          {16, VK_INT}, {17, VK_DEC3}, {18, VK_INT}, {19, VK_INT}, {20, VK_DEC3}, {23, VK_DEC3},
                          {24, VK_DEC2}}},
        {"4700HL", "Pn", {{1, VK_NONE}}},
        {"4600VT", "Pn", {{0, VK_SINT}, {1, VK_BITS4}, {2, VK_DEC1}, {21, VK_DEC1}, {22, VK_SINT}, {23, VK_BITS4},
                          {24, VK_SINT}, {25, VK_BITS4}, {26, VK_DEC1}, {27, VK_SINT}, {36, VK_SINT}, {37, VK_DEC1},
                          {38, VK_DEC1}, {39, VK_SINT}, {40, VK_SINT}, {41, VK_DEC2}, {42, VK_DEC2}, {43, VK_SINT},
                          {45, VK_SINT}, {46, VK_DEC1}, {47, VK_SINT}, {48, VK_BITS4}, {49, VK_SINT}, {50, VK_DEC1},
                          {51, VK_SINT}, {52, VK_DEC1}, {55, VK_DEC1}, {56, VK_SINT}, {57, VK_SINT}, {58, VK_DEC1},
                          {65, VK_DEC1}, {66, VK_BITS4}, {67, VK_BITS4}, {68, VK_DEC1}, {69, VK_SINT},
                          {70, VK_BITS4}, {71, VK_BITS4}, {72, VK_DEC1}, {73, VK_SINT}, {76, VK_SINT},
                          {77, VK_DEC2}, {78, VK_SINT}}},
        // A group the series lacks reads as nothing, but An reads the same everywhere.
        {"4600VT", "Sn", {{1, VK_NONE}}},
        {"4600VT", "Bn", {{1, VK_NONE}}},
        {"4600VT", "An", {{1, VK_DEC2}}},
        {"", "An", {{1, VK_DEC2}}},
        {"", "Sn", {{1, VK_NONE}}},
        {"4600KR", "Xn", {{1, VK_NONE}}},
    };
    // The group text goes through GroupFromKey, so the "Xn" row also checks that an unknown key
    // leads to VK_NONE. The number passed on is the parameter number as printed, not an array
    // index.
    for (const GroupRows& g : groups)
        for (auto [nNumber, kind] : g.rows)
            EXPECT_EQ(ParameterValueFormat(Series(g.szSeries), {GroupFromKey(g.szGroup), nNumber}), kind)
                << g.szSeries << " " << g.szGroup << "-" << nNumber;
}

TEST(ParameterValueFormat, ControlModeAndModelDependentRows)
{
    // Control mode "01" gives Cn-32 two decimals, so a word of 150 reads "1.50" instead of "150".
    EXPECT_EQ(ParameterValueFormat(Series("4600DN", "", "01"), {GROUP_CN, 32}), VK_DEC2);
    // The mode is matched as a whole text: "1" does not count as "01", and an empty mode falls
    // back to the integer form.
    for (const char* szMode : {"00", "10", "11", "", "1"})
        EXPECT_EQ(ParameterValueFormat(Series("4600DN", "", szMode), {GROUP_CN, 32}), VK_INT) << szMode;
    // The neighbour Cn-33 must not follow the control mode.
    EXPECT_EQ(ParameterValueFormat(Series("4600DN", "", "01"), {GROUP_CN, 33}), VK_INT);

    // The large 4700HL models: every UW model from 0025 on, every YR model from 0075 on.
    for (const char* szModel : {"QXWHLPZE0025UW", "QXWHLPZE0060UW", "QXWHLPZE0125UW", "QXWHLPZE0075YR",
                                "QXWHLPZE0500YR"}) {
        // Large models show one more decimal in On-20 to On-23 and in On-24. The same word 1234 is
        // then "0.1234" instead of "1.234" in On-20, so a wrong model decision shifts the value by
        // a factor of ten. The two ends of the On-20 to On-23 run are checked, then the row after
        // it.
        EXPECT_EQ(ParameterValueFormat(Series("4700HL", szModel), {GROUP_ON, 20}), VK_DEC4) << szModel;
        EXPECT_EQ(ParameterValueFormat(Series("4700HL", szModel), {GROUP_ON, 23}), VK_DEC4) << szModel;
        EXPECT_EQ(ParameterValueFormat(Series("4700HL", szModel), {GROUP_ON, 24}), VK_DEC3) << szModel;
    }
    // These miss the large class narrowly: 0020 lies below the UW limit, and 0060 would be enough
    // for UW but not for YR. An empty model counts as small, and the lower-case code shows that
    // the comparison is case-sensitive.
    for (const char* szModel : {"QXWHLPZE0020UW", "QXWHLPZE0060YR", "QXWHLPZE0005YR", "", "qxwhlpze0025uw"}) {
        EXPECT_EQ(ParameterValueFormat(Series("4700HL", szModel), {GROUP_ON, 20}), VK_DEC3) << szModel;
        EXPECT_EQ(ParameterValueFormat(Series("4700HL", szModel), {GROUP_ON, 24}), VK_DEC2) << szModel;
    }
    // Both sizes lie between the two limits, so the ending decides: 30 is large for UW, while 50
    // is still small for YR.
    EXPECT_TRUE(IsLargeHLModel("QXWHLPZE0030UW"));
    EXPECT_FALSE(IsLargeHLModel("QXWHLPZE0050YR"));
}

TEST(FormatRegisterValue, GroupKeysCountFromTheValueArray)
{
    // The index is the position in the group's value array, counted from 0. For most groups the
    // parameter number is index plus one, so index 4 of Bn is Bn-05, a signed value, and 65535
    // reads "-0.1". Pn of the 4600VT starts at Pn-00, so there the index is the number itself:
    // index 1 is Pn-01, a four-bit text, and 3 reads "0011". Mixing the two up picks the format of
    // the neighbouring parameter.
    struct Case {
        DriveContext context;
        const char* key;
        int index;
        // Wider than a register on purpose, so that a row can carry bits above the low 16 and show
        // that they are dropped.
        unsigned word;
        const char* text;
    } cases[] = {
        {Series("4600KR"), "Sn", 0, 12, "012"},     // Sn-01
        {Series("4600KR"), "Sn", 35, 5, "05"},      // Sn-36
        {Series("4600KR"), "Sn", 1, 5, "5"},        // Sn-02
        {Series("4600KR"), "Bn", 4, 65535, "-0.1"}, // Bn-05
        {Series("4600KR"), "Bn", 4, 32768, "3276.8"},
        {Series("4600KR"), "Bn", 0, 40000, "4000.0"},  // Bn-01: a time, not a negative number
        {Series("4600KR"), "Bn", 20, 60000, "6000.0"}, // Bn-21
        {Series("4600VT"), "Pn", 43, 65531, "-5"},  // Pn-43
        {Series("4600VT"), "Pn", 43, 12, "12"},
        {Series("4600VT"), "Pn", 1, 3, "0011"},     // Pn-01
        {Series("4600DN", "", "01"), "Cn", 31, 150, "1.50"},  // Cn-32
        {Series("4600DN", "", "00"), "Cn", 31, 150, "150"},
        {Series("4700HL", "QXWHLPZE0025UW"), "On", 19, 1234, "0.1234"},  // On-20
        {Series("4700HL", "QXWHLPZE0005UW"), "On", 19, 1234, "1.234"},
        {Series("4700HL", "QXWHLPZE0025UW"), "On", 23, 1234, "1.234"},   // On-24
        {Series("4700HL", "QXWHLPZE0005UW"), "On", 23, 1234, "12.34"},
        {Series("4700HL"), "On", 0, 5, "0101"},       // On-01, a bit text as it is entered
        {Series("4700HL"), "Bn", 20, 64536, "-1.000"}, // Bn-21, -9.999 to +9.999
        {Series("4700HL"), "Bn", 20, 9999, "9.999"},
        {Series("4600DN"), "Sn", 0, 0x20, "20"},
        {Series("4700HL"), "Cn", 59, 255, "FF"},      // Cn-60
        {Series("4600VT"), "Sn", 0, 5, ""},
        {Series("4600KR"), "Pn", 0, 5, ""},
        {Series("4600KR"), "An", 0, 5, "0.05"},
        {Series("4600KR"), "sn", 0, 5, ""},           // keys compare exactly
        {Series("4600KR"), "Cn", -1, 5, "5"},         // a stray index finds the group's other row
        {Series("4600KR"), "Cn", 0, 0x10000 + 605, "60.5"},  // only the 16 bits of the word count
    };
    // The maximum frequency is left to its default argument, since none of these group values is
    // scaled by it.
    for (const Case& c : cases)
        EXPECT_EQ(FormatRegisterValue(c.word, c.index, c.key, c.context), c.text)
            << SeriesText(c.context.nSeries) << " " << c.key << " " << c.index << " " << c.word;
}

TEST(FormatRegisterValue, MonitorRegisters)
{
    // One key can mean different things by series: 0101H is three decimal digits on the 4600KR,
    // two hex digits on the 4700HL and empty on the 4600DN. Inside a block the index selects the
    // format too. In the 4600KR status block a frequency word is a share of 30000: 15000 at a
    // maximum of 60.0 gives 15000 x 60 / 30000 = 30.00. Index 6 is a share of 1000 instead, so 500
    // at 50.0 gives 25.0. On the 4600DN and 4700HL the first two words need no maximum: 6000 is
    // simply "60.00".
    struct Case {
        DriveContext context;
        const char* key;
        int index;
        unsigned word;
        const char* text;
        // Passed as text. Where it is empty or not a number, as with "Hz", the scaled result is
        // "0.00" rather than an error or an empty text. Rows that are not scaled leave it out.
        const char* maxFreq = "";  // of the slot being decoded
    } cases[] = {
        {Series("4600KR"), "0201H", 0, 600, "60.0"},
        {Series("4600VT"), "0103H", 3, 600, "60.0"},
        {Series("4700HL"), "011CH", 0, 21, "21"},
        {Series("4600KR"), "0101H", 0, 12, "012"},
        {Series("4700HL"), "0101H", 0, 0x2A, "2A"},
        {Series("4600DN"), "0101H", 0, 12, ""},
        {Series("4600KR"), "013DH", 0, 1, "1"},
        {Series("4700HL"), "013DH", 0, 1, ""},
        {Series("4600KR"), "021AH", 0, 55, "5.5"},
        {Series("4700HL"), "021EH", 0, 55, "5.5"},
        {Series("4600DN"), "010CH", 0, 1, "01"},
        {Series("4600DN"), "0100H", 0, 0x0F, "0F"},
        // The 4600KR status block: scaled by the slot's maximum frequency.
        {Series("4600KR", "", ""), "0020H", 4, 15000, "30.00", "60.0"},
        {Series("4600KR", "", ""), "0020H", 5, 30000, "60.00", "60.0"},
        {Series("4600KR", "", ""), "0020H", 4, 15000, "0.00", ""},
        {Series("4600KR", "", ""), "0020H", 5, 15000, "0.00", "Hz"},
        {Series("4600KR", "", ""), "0020H", 6, 500, "25.0", "50.0"},
        {Series("4600KR"), "0020H", 7, 123, "12.3"},
        {Series("4600KR"), "0020H", 8, 123, "123"},
        {Series("4600KR"), "0020H", 9, 123, "12.3"},
        {Series("4600KR"), "0020H", 11, 123, "12.3"},
        {Series("4600KR"), "0020H", 0, 5, "0000000000000101"},
        {Series("4600KR"), "0020H", 12, 5, "0000000000000101"},
        {Series("4600DN"), "0020H", 0, 6000, "60.00"},
        {Series("4700HL"), "0020H", 1, 6000, "60.00"},
        {Series("4600DN"), "0020H", 2, 600, "60.0"},
        {Series("4700HL"), "0020H", 3, 600, "600"},
        {Series("4600DN"), "0020H", 4, 1023, "10.0"},  // w x 10 / 1023
        {Series("4700HL"), "0020H", 5, 512, "5.0"},
        {Series("4700HL"), "0020H", 6, 5, "0000000000000101"},
        {Series("4600VT"), "0020H", 0, 5, ""},
        {Series("4600VT"), "0031H", 6, 7, "7"},
        {Series("4600KR"), "0031H", 7, 75, "7.5"},
        {Series("4600DN"), "0031H", 0, 1, "0000000000000001"},
        // The 4600VT status block: scaled by the maximum frequency of the slot being read.
        {Series("4600VT", "", ""), "0010H", 4, 15000, "30.00", "60.0"},
        {Series("4600VT", "", ""), "0010H", 5, 30000, "50.00", "50.0"},
        {Series("4600VT"), "0010H", 6, 605, "60.5"},
        {Series("4600VT"), "0010H", 7, 605, "605"},
        {Series("4600VT"), "0010H", 0, 0x8001, "1000000000000001"},
        {Series("4600KR"), "0900H", 0, 5, ""},
    };
    // The maximum frequency travels as its own argument and not in the context, because it belongs
    // to the slot being decoded.
    for (const Case& c : cases)
        EXPECT_EQ(FormatRegisterValue(c.word, c.index, c.key, c.context, c.maxFreq), c.text)
            << SeriesText(c.context.nSeries) << " " << c.key << " " << c.index << " " << c.word;
}
