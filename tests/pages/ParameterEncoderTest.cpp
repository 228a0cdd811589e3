/*
 * Checks the conversion of a typed parameter text into the four-digit hex word for a drive
 * register. The kind of value, and with it the scaling, comes from the series, group key and
 * index, and for some parameters also from the model or the Sn-13 mode, all carried by a
 * DriveContext. The first test pins words and result codes at the limits of each kind. The second
 * sends words back through FormatRegisterValue and expects the original text. The last one calls
 * EncodeValueText with a kind directly and checks the limits it reports along with a refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "comm/ValueFormat.h"
#include "pages/ParameterEncoder.h"

namespace {
// Most cases need only a series, so the model defaults to none and the mode to "00". The mode
// matters for Cn-32 of 4600DN: "13.50" becomes 1350, word 0546, under "01", but 13, word 000D,
// under "00".
DriveContext Series(const char* szSeries, const char* szModel = "", const char* szMode = "00")
{
    DriveContext context;
    context.nSeries = SeriesFromText(szSeries);
    context.strModel = szModel;
    context.strSn13 = szMode;
    return context;
}

struct EncodeCase {
    DriveContext context;
    const char* key;
    // Counted from 0. For Cn, Sn, Bn, An and On that is one below the parameter number, so 11 is
    // Cn-12. Pn starts at Pn-00, so there the index equals the number and 43 is Pn-43.
    int index;  // position in the group's value array
    const char* text;
    const char* word;  // "" when the text is not encoded
    // One of the ENCODE_ codes. It tells the reasons for a refusal apart, which the empty word
    // alone cannot do.
    int result;
};
}  // namespace

TEST(EncodeParameterValue, WordsByKindAtTheEdges)
{
    // The point is shifted and the result written in hex: "60.0" with one decimal is 600, word
    // 0258, and "2.345" with two is cut to 234, word 00EA, not rounded. A negative value is taken
    // from 65536: "-0.5" is -5, word FFFB. Word 8000 stands for +32768, which is why -32768 is
    // refused. For the Bn times, "-2553.6" gives 65536 - 25536 = 40000, word 9C40, the same word
    // as 4000.0. A number far too long for an integer must be refused as out of range, not wrapped
    // round.
    const EncodeCase cases[] = {
        // VK_DEC1 to VK_DEC4: the point moved on the text, missing decimals 0, further ones dropped.
        {Series("4600KR"), "Cn", 0, "60.0", "0258", ENCODE_OK},
        {Series("4600KR"), "Cn", 0, "60", "0258", ENCODE_OK},
        {Series("4600KR"), "Cn", 0, "2.3", "0017", ENCODE_OK},
        {Series("4600KR"), "Cn", 0, "0", "0000", ENCODE_OK},
        {Series("4600KR"), "Cn", 0, "6553.5", "FFFF", ENCODE_OK},
        {Series("4600KR"), "Cn", 0, "6553.6", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "Cn", 0, "-1.0", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "An", 0, "2.3", "00E6", ENCODE_OK},
        {Series("4600KR"), "An", 0, "2.30", "00E6", ENCODE_OK},
        {Series("4600KR"), "An", 0, "2.345", "00EA", ENCODE_OK},
        {Series("4600KR"), "An", 0, "655.35", "FFFF", ENCODE_OK},
        {Series("4600KR"), "Cn", 11, "65.535", "FFFF", ENCODE_OK},  // Cn-12, three decimals
        {Series("4600KR"), "Cn", 11, "0.005", "0005", ENCODE_OK},
        {Series("4700HL", "QXWHLPZE0025UW"), "On", 19, "0.1234", "04D2", ENCODE_OK},
        {Series("4700HL", "QXWHLPZE0005UW"), "On", 19, "0.1234", "007B", ENCODE_OK},
        {Series("4700HL", "QXWHLPZE0025UW"), "On", 19, "6.5535", "FFFF", ENCODE_OK},
        {Series("4700HL", "QXWHLPZE0025UW"), "On", 19, "7.0000", "", ENCODE_OUT_OF_RANGE},
        {Series("4600DN", "", "01"), "Cn", 31, "13.50", "0546", ENCODE_OK},  // Cn-32 by the mode
        {Series("4600DN", "", "00"), "Cn", 31, "13.50", "000D", ENCODE_OK},
        // VK_SDEC1, VK_SDEC3, VK_SINT: two's complement, 32768 only positive.
        {Series("4600KR"), "Bn", 5, "-0.5", "FFFB", ENCODE_OK},  // Bn-06
        {Series("4600KR"), "Bn", 5, "-0.0", "0000", ENCODE_OK},
        {Series("4600KR"), "Bn", 5, "1.5", "000F", ENCODE_OK},
        {Series("4600KR"), "Bn", 5, "-100.0", "FC18", ENCODE_OK},
        {Series("4600KR"), "Bn", 5, "3276.8", "8000", ENCODE_OK},
        {Series("4600KR"), "Bn", 5, "-3276.7", "8001", ENCODE_OK},
        {Series("4600KR"), "Bn", 5, "-3276.8", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "Bn", 5, "3276.9", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "Bn", 0, "6000.0", "EA60", ENCODE_OK},  // Bn-01, a time to 6000.0 s
        {Series("4600KR"), "Bn", 0, "-0.0", "0000", ENCODE_OK},
        // Negative texts of these times (read signed by earlier versions) keep their signed word.
        {Series("4600KR"), "Bn", 0, "-0.5", "FFFB", ENCODE_OK},
        {Series("4600KR"), "Bn", 20, "-2553.6", "9C40", ENCODE_OK},  // Bn-21: 4000.0 s
        {Series("4600KR"), "Bn", 37, "-0.1", "FFFF", ENCODE_OK},     // Bn-38
        {Series("4600DN"), "Bn", 3, "-2553.6", "9C40", ENCODE_OK},   // Bn-04
        {Series("4700HL"), "Bn", 0, "-0.5", "FFFB", ENCODE_OK},
        {Series("4600KR"), "Bn", 0, "-3276.8", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "Bn", 11, "-1", "", ENCODE_OUT_OF_RANGE},  // Bn-12 is no time
        {Series("4700HL"), "Bn", 20, "-9.999", "D8F1", ENCODE_OK},  // Bn-21
        {Series("4700HL"), "Bn", 20, "+9.999", "270F", ENCODE_OK},
        {Series("4700HL"), "Bn", 20, "-32.768", "", ENCODE_OUT_OF_RANGE},
        {Series("4600VT"), "Pn", 43, "-5", "FFFB", ENCODE_OK},  // Pn-43
        {Series("4600VT"), "Pn", 43, "99", "0063", ENCODE_OK},
        {Series("4600VT"), "Pn", 43, "32768", "8000", ENCODE_OK},
        {Series("4600VT"), "Pn", 43, "-32767", "8001", ENCODE_OK},
        {Series("4600VT"), "Pn", 43, "-32768", "", ENCODE_OUT_OF_RANGE},
        // VK_INT and the digit kinds written as integers; a decimal part is ignored.
        {Series("4600KR"), "Sn", 1, "0", "0000", ENCODE_OK},
        {Series("4600KR"), "Sn", 1, "65535", "FFFF", ENCODE_OK},
        {Series("4600KR"), "Sn", 1, "65536", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "Sn", 1, "99999999999999999999", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "Sn", 1, "-1", "", ENCODE_OUT_OF_RANGE},
        {Series("4600KR"), "Sn", 1, "6.0", "0006", ENCODE_OK},
        {Series("4600KR"), "Sn", 0, "012", "000C", ENCODE_OK},  // Sn-01, read as VK_DIG3
        {Series("4600KR"), "Sn", 35, "05", "0005", ENCODE_OK},  // Sn-36, read as VK_DIG2
        {Series("4700HL"), "Sn", 22, "01", "0001", ENCODE_OK},  // Sn-23
        {Series("4600VT"), "Pn", 77, "123", "007B", ENCODE_OK}, // Pn-77 goes as an integer
        {Series("4700HL"), "On", 17, "65536", "", ENCODE_OUT_OF_RANGE},  // On-18 "0 - 65536 W"
        // VK_HEX2: upper-case hex digits as they stand.
        {Series("4600DN"), "Sn", 0, "0F", "000F", ENCODE_OK},
        {Series("4600DN"), "Sn", 0, "F", "000F", ENCODE_OK},
        {Series("4700HL"), "Cn", 59, "FF", "00FF", ENCODE_OK},
        {Series("4600DN"), "Sn", 0, "ABCD", "ABCD", ENCODE_OK},
        {Series("4600DN"), "Sn", 0, "0a", "", ENCODE_BAD_TEXT},
        {Series("4600DN"), "Sn", 0, "G1", "", ENCODE_BAD_TEXT},
        {Series("4600DN"), "Sn", 0, "12345", "", ENCODE_OUT_OF_RANGE},
        // Bit kinds: only '0' and '1', and no more bits than the kind has.
        {Series("4600DN"), "Sn", 2, "0101", "0005", ENCODE_OK},  // Sn-03
        {Series("4600DN"), "Sn", 2, "1111", "000F", ENCODE_OK},
        {Series("4600DN"), "Sn", 2, "0000", "0000", ENCODE_OK},
        {Series("4600DN"), "Sn", 2, "10000", "", ENCODE_OUT_OF_RANGE},
        {Series("4600DN"), "Sn", 2, "0102", "", ENCODE_BAD_TEXT},
        {Series("4600DN"), "Sn", 12, "10", "0002", ENCODE_OK},  // Sn-13, two bits
        {Series("4600DN"), "Sn", 12, "11", "0003", ENCODE_OK},
        {Series("4600DN"), "Sn", 12, "0A", "", ENCODE_BAD_TEXT},
        {Series("4600DN"), "Sn", 12, "100", "", ENCODE_OUT_OF_RANGE},
        {Series("4700HL"), "On", 0, "0101", "0005", ENCODE_OK},  // On-01 as a bit text
        // Texts with no word, and keys that are no group of the series.
        {Series("4600KR"), "Sn", 0, "", "", ENCODE_EMPTY},
        {Series("4600DN"), "Sn", 0, "", "", ENCODE_EMPTY},
        {Series("4600KR"), "Sn", 0, "abc", "", ENCODE_BAD_TEXT},
        {Series("4600KR"), "Sn", 0, "-", "", ENCODE_BAD_TEXT},
        {Series("4600KR"), "Cn", 0, "1.2.3", "", ENCODE_BAD_TEXT},
        {Series("4600KR"), "Cn", 0, ".", "", ENCODE_BAD_TEXT},
        {Series("4600KR"), "0020H", 0, "5", "", ENCODE_NO_GROUP},
        {Series("4600KR"), "Pn", 0, "5", "", ENCODE_NO_GROUP},
        {Series("4600KR"), "On", 0, "5", "", ENCODE_NO_GROUP},
        {Series("4600VT"), "An", 0, "5", "", ENCODE_NO_GROUP},
        {Series("4600VT"), "Sn", 0, "5", "", ENCODE_NO_GROUP},
    };
    for (const EncodeCase& c : cases) {
        // The text and its position come first, then the key and the context that select the kind.
        const ParameterEncoding encoding = EncodeParameterValue(c.text, c.index, c.key, c.context);
        // A refused text must also leave the word empty, so the word is compared for failures too.
        EXPECT_EQ(encoding.strWord, c.word) << SeriesText(c.context.nSeries) << " " << c.key << " " << c.index << " " << c.text;
        EXPECT_EQ(encoding.nResult, c.result) << SeriesText(c.context.nSeries) << " " << c.key << " " << c.index << " " << c.text;
        // The word keeps its leading zeros, so even "0" fills four digits.
        if (encoding.IsEncoded()) {
            EXPECT_EQ(encoding.strWord.size(), 4u);
        }
    }
}

TEST(EncodeParameterValue, DecodingTheWordGivesTheTextBack)
{
    // These texts are written just as the decoder prints them, with all decimals and digits:
    // "2.30" can be here but "2.3" cannot, although both encode to 00E6. Negative texts of the Bn
    // times are left out because their word reads back as a positive time. On-24 shows the effect
    // of the model: FFFF is "65.535" for QXWHLPZE0060UW and "655.35" for QXWHLPZE0005UW.
    const struct {
        DriveContext context;
        const char* key;
        int index;
        const char* text;
    } cases[] = {
        {Series("4600KR"), "Cn", 0, "60.0"},        {Series("4600KR"), "Cn", 0, "6553.5"},
        {Series("4600KR"), "An", 0, "2.30"},        {Series("4600KR"), "Cn", 11, "0.005"},
        {Series("4600KR"), "Bn", 5, "-0.5"},        {Series("4600KR"), "Bn", 5, "-100.0"},
        {Series("4600KR"), "Bn", 5, "3276.8"},      {Series("4600KR"), "Bn", 5, "-3276.7"},
        {Series("4600KR"), "Bn", 0, "6000.0"},      {Series("4600KR"), "Bn", 20, "4000.0"},
        {Series("4600KR"), "Sn", 1, "65535"},       {Series("4600KR"), "Sn", 0, "012"},
        {Series("4600KR"), "Sn", 35, "05"},         {Series("4700HL"), "Sn", 22, "31"},
        {Series("4700HL"), "Bn", 20, "-9.999"},     {Series("4700HL"), "Bn", 20, "9.999"},
        {Series("4700HL"), "Bn", 21, "9.999"},      {Series("4700HL"), "On", 0, "0101"},
        {Series("4700HL"), "On", 1, "1111"},        {Series("4700HL"), "Cn", 59, "FF"},
        {Series("4700HL", "QXWHLPZE0060UW"), "On", 19, "6.5535"},
        {Series("4700HL", "QXWHLPZE0060UW"), "On", 23, "65.535"},
        {Series("4700HL", "QXWHLPZE0005UW"), "On", 23, "655.35"},
        {Series("4600VT"), "Pn", 43, "-5"},         {Series("4600VT"), "Pn", 43, "-32767"},
        {Series("4600VT"), "Pn", 43, "32768"},      {Series("4600VT"), "Pn", 1, "0011"},
        {Series("4600VT"), "Pn", 41, "2.00"},       {Series("4600VT"), "Pn", 0, "0"},
        {Series("4600DN"), "Sn", 0, "0F"},          {Series("4600DN"), "Sn", 2, "0101"},
        {Series("4600DN"), "Sn", 12, "10"},         {Series("4600DN", "", "01"), "Cn", 31, "200.00"},
        {Series("4600DN", "", "00"), "Cn", 31, "65535"},
    };
    for (const auto& c : cases) {
        const ParameterEncoding encoding = EncodeParameterValue(c.text, c.index, c.key, c.context);
        // Must end the test here, because std::stoul throws on the empty word of a refused text.
        ASSERT_TRUE(encoding.IsEncoded()) << c.key << " " << c.index << " " << c.text;
        // Base 16 is given explicitly, since the word has no 0x prefix and would otherwise be read
        // as decimal.
        const unsigned nWord = std::stoul(encoding.strWord, nullptr, 16);
        // Decoding needs the same index, key and context as encoding. The word does not carry its
        // kind: FFFF is "6553.5" for Cn-01 but "65535" for Sn-02.
        EXPECT_EQ(FormatRegisterValue(nWord, c.index, c.key, c.context), c.text)
            << SeriesText(c.context.nSeries) << " " << c.key << " " << c.index << " " << encoding.strWord;
    }
}

TEST(EncodeValueText, BoundsOfEachKindForTheRefusal)
{
    // The limits are texts in the notation of the kind, decimals included. VK_DIG2 has the full
    // range up to 65535, not 99, as it is handled like an integer. The signed kinds reach one step
    // further up than down, -32767 to 32768 before the point is placed.
    const struct {
        ValueKind kind;
        const char* lowest;
        const char* highest;
    } cases[] = {
        {VK_INT, "0", "65535"},       {VK_DIG2, "0", "65535"},     {VK_DEC1, "0.0", "6553.5"},
        {VK_DEC4, "0.0000", "6.5535"}, {VK_SDEC1, "-3276.7", "3276.8"}, {VK_SDEC3, "-32.767", "32.768"},
        {VK_SINT, "-32767", "32768"}, {VK_BITS4, "0000", "1111"},  {VK_BITS16, "0000000000000000", "1111111111111111"},
    };
    for (const auto& c : cases) {
        // Eight nines are too large for each numeric kind listed, so all these calls are refused
        // and the limits have to be filled in on failure.
        const ParameterEncoding encoding = EncodeValueText("99999999", c.kind);
        // For the bit kinds 9 is no valid digit. With VK_BITS4 the text is also too long, and the
        // expected ENCODE_BAD_TEXT shows that wrong digits take precedence over length.
        EXPECT_EQ(encoding.nResult, c.kind == VK_BITS4 || c.kind == VK_BITS16 ? ENCODE_BAD_TEXT : ENCODE_OUT_OF_RANGE) << c.kind;
        EXPECT_EQ(encoding.strLowest, c.lowest) << c.kind;
        EXPECT_EQ(encoding.strHighest, c.highest) << c.kind;
    }
    // Sixteen bits are the longest bit text and fill the word completely.
    EXPECT_EQ(EncodeValueText("1111111111111111", VK_BITS16).strWord, "FFFF");
    // Without a kind even a plain number is refused, with the same result as a key that is no
    // group of the series.
    EXPECT_EQ(EncodeValueText("5", VK_NONE).nResult, ENCODE_NO_GROUP);
}
