/*
 * Checks how DriveFaultTexts::Select turns three fault words of a drive, given as texts of 16
 * binary digits, into one message. Bits and Code build the words, and ExpectSelection runs one
 * case and checks both the result and the caller's text. The first test covers precedence between
 * words and between bits of one word, and the effect of an empty word. The second sets a single
 * bit or code at a time, which ties each text to its own place.
 */
#include <gtest/gtest.h>

#include <string>

#include "monitor/DriveFaultTexts.h"

namespace {
// A bit text with the given bits set.
std::string Bits(std::initializer_list<int> bits)
{
    // The leftmost character is bit 15, so bit n sits at index 15 - n: Bits({2}) sets index 13 and
    // gives "0000000000000100". A bit outside 0 to 15 would index outside the text.
    std::string strWord(16, '0');
    for (int nBit : bits)
        strWord[static_cast<std::size_t>(15 - nBit)] = '1';
    return strWord;
}

// A W0 whose top four bits are the code.
std::string Code(const char* pszCode)
{
    // Expects four binary digits, which with the twelve zeros make a whole word: "0011" sets bits
    // 13 and 12.
    return std::string(pszCode) + "000000000000";
}

struct FaultCase {
    DriveSeries nSeries;
    std::string strW0, strW1, strW2;
    const char* pszText;  // nullptr: no text
};

void ExpectSelection(const FaultCase& c)
{
    const std::string strWhat = std::string(SeriesText(c.nSeries)) + " W0 " + c.strW0 + " W1 " + c.strW1 + " W2 " + c.strW2;
    // A marker that is no fault text, so that a Select which cleared or wrote the text without
    // finding a fault would be noticed.
    std::string strText = "before";
    const int bFound = DriveFaultTexts::Select(c.nSeries, c.strW0, c.strW1, c.strW2, strText);
    if (c.pszText) {
        EXPECT_EQ(bFound, 1) << strWhat;
        EXPECT_EQ(strText, c.pszText) << strWhat;
    } else {
        EXPECT_EQ(bFound, 0) << strWhat;
        EXPECT_EQ(strText, "before") << strWhat;  // the caller's field keeps its text
    }
}
}  // namespace

// With W1 empty, 4600KR still gives the text of its W0 code. The like cases of 4600DN, 4700HL and
// 4600VT expect no text, although W2 has a bit set.
TEST(DriveFaultTexts, LaterWordsWinAndHighestBitsFirst)
{
    // A word of zeros, not an empty one: it names no fault but lets the search go on to the other
    // words.
    const std::string none = Bits({});
    // Neighbouring rows are meant to be read against each other. The first three drop one word at
    // a time, so the text falls back from W2 to W1 to the code. Bits({8, 7}) gives EF5 where
    // Bits({7}) gives EF3, so bit 8 wins. A row that sets several bits and expects nullptr
    // collects bits without a text, and fails if one of them gains one.
    const FaultCase cases[] = {
        // 4600KR: W2 over W1 over the W0 code.
        {SERIES_4600KR, Code("0011"), Bits({0}), Bits({2}), "Braking resistor OH"},
        {SERIES_4600KR, Code("0011"), Bits({0}), none, "UV1 Error"},
        {SERIES_4600KR, Code("0011"), none, none, "Auto_Run Mode Parameter Error"},
        {SERIES_4600KR, Code("0001"), none, none, "Parameter Error"},
        {SERIES_4600KR, Code("0111"), none, none, "PG Parameter Error"},
        {SERIES_4600KR, Code("1000"), none, none, nullptr},
        {SERIES_4600KR, Code("1111"), none, none, nullptr},
        {SERIES_4600KR, Code("0000"), none, none, nullptr},
        {SERIES_4600KR, none, Bits({15, 0}), none, "PG Overspeed Error"},
        {SERIES_4600KR, none, Bits({8, 7}), none, "EF5 Error"},
        {SERIES_4600KR, none, Bits({7}), none, "EF3 Error"},
        {SERIES_4600KR, none, none, Bits({3, 2, 1, 0}), "RS-485 Fault"},
        {SERIES_4600KR, none, none, Bits({0}), "PG Large Speed Deviation"},
        {SERIES_4600KR, none, Bits({5}), Bits({15, 4}), "OL2 Error"},  // W2 bits 15 to 4 name nothing
        // An empty word ends the search: the code's text alone, and W2 is not looked at.
        {SERIES_4600KR, Code("0010"), "", Bits({3}), "Multi-Function Input Parameter Error"},
        {SERIES_4600KR, "", Bits({0}), Bits({3}), nullptr},
        // 4600DN.
        {SERIES_4600DN, none, Bits({12}), Bits({1}), "Writing Mode Error"},
        {SERIES_4600DN, none, Bits({12, 0}), none, "Power Loss Error"},
        {SERIES_4600DN, none, Bits({15, 14, 13, 10, 6, 4}), Bits({15, 9, 0}), nullptr},
        {SERIES_4600DN, none, Bits({2}), Bits({8, 1}), "DP-RAM Error"},
        {SERIES_4600DN, Code("0011"), "", Bits({1}), nullptr},
        // 4700HL: W1 alone.
        {SERIES_4700HL, none, Bits({12, 9}), Bits({0}), "UVx Error"},
        {SERIES_4700HL, none, Bits({2}), none, "OL1、OL2 Error"},
        {SERIES_4700HL, none, Bits({0}), none, "OC or GF Error"},
        {SERIES_4700HL, none, Bits({15, 14, 13, 11, 10, 6, 5, 4}), none, nullptr},
        {SERIES_4700HL, none, "", Bits({3}), nullptr},
        // 4600VT.
        {SERIES_4600VT, none, Bits({15}), none, nullptr},
        {SERIES_4600VT, none, Bits({9}), none, "E4 Error"},
        {SERIES_4600VT, none, Bits({8}), none, "E4 Error"},
        {SERIES_4600VT, none, Bits({14, 0}), none, "GF Error"},
        {SERIES_4600VT, none, Bits({0}), Bits({7, 2}), "RS-485 Parity Check Error"},
        {SERIES_4600VT, none, none, Bits({4}), "RS-485 framing Error"},
        {SERIES_4600VT, none, none, Bits({2}), "RS-485 overrun Error"},
        {SERIES_4600VT, none, "", Bits({2}), nullptr},
        // No series.
        {SERIES_NONE, Code("0011"), Bits({0}), Bits({2}), nullptr},
    };
    for (const FaultCase& c : cases)
        ExpectSelection(c);
}

TEST(DriveFaultTexts, EachListedBitGivesItsText)
{
    struct Bit {
        DriveSeries nSeries;
        // 1 or 2, the word that holds the bit; W0 is covered by the codes further down.
        int nWord;
        int nBit;
        const char* pszText;
    };
    // Bits already proved by the precedence cases are not repeated here, such as bit 15 of W1 on
    // 4600KR.
    const Bit bits[] = {
        {SERIES_4600KR, 1, 14, "GF Error"},         {SERIES_4600KR, 1, 13, "CPU A/D Error"},
        {SERIES_4600KR, 1, 12, "EEPROM Error"},     {SERIES_4600KR, 1, 11, "EF8 Error"},
        {SERIES_4600KR, 1, 10, "EF7 Error"},        {SERIES_4600KR, 1, 9, "EF6 Error"},
        {SERIES_4600KR, 1, 6, "OL3 Error"},         {SERIES_4600KR, 1, 4, "OL1 Error"},
        {SERIES_4600KR, 1, 3, "OH Error"},          {SERIES_4600KR, 1, 2, "OV Error"},
        {SERIES_4600KR, 1, 1, "OC Error"},          {SERIES_4600KR, 2, 1, "PG Open Circuit Error"},
        {SERIES_4600DN, 1, 11, "Braking Resistor Error"}, {SERIES_4600DN, 1, 9, "OL2 Error"},
        {SERIES_4600DN, 1, 8, "Hardware Error"},    {SERIES_4600DN, 1, 7, "External Fault"},
        {SERIES_4600DN, 1, 5, "Fuse Fusion"},       {SERIES_4600DN, 1, 3, "OH Error"},
        {SERIES_4600DN, 1, 2, "OL Error"},          {SERIES_4600DN, 1, 1, "OV Error"},
        {SERIES_4600DN, 1, 0, "OC Error"},          {SERIES_4600DN, 2, 7, "BCC Error"},
        {SERIES_4600DN, 2, 6, "Command Receiving Error"}, {SERIES_4600DN, 2, 5, "NV-RAM Error"},
        {SERIES_4600DN, 2, 4, "Parameters Setting Error"}, {SERIES_4600DN, 2, 3, "Parameters Setting Over Range"},
        {SERIES_4600DN, 2, 2, "Register Address Error"},
        {SERIES_4700HL, 1, 9, "OL3 Error"},         {SERIES_4700HL, 1, 8, "CPFxx Error"},
        {SERIES_4700HL, 1, 7, "EFxx Error"},        {SERIES_4700HL, 1, 3, "OH Error"},
        {SERIES_4700HL, 1, 1, "OV Error"},
        {SERIES_4600VT, 1, 13, "F05 Error"},        {SERIES_4600VT, 1, 12, "F04 Error"},
        {SERIES_4600VT, 1, 11, "F03 Error"},        {SERIES_4600VT, 1, 10, "F02 Error"},
        {SERIES_4600VT, 1, 7, "E3 Error"},          {SERIES_4600VT, 1, 6, "OL3 Error"},
        {SERIES_4600VT, 1, 5, "OL2 Error"},         {SERIES_4600VT, 1, 4, "OL1 Error"},
        {SERIES_4600VT, 1, 3, "OH Error"},          {SERIES_4600VT, 1, 2, "OV Error"},
        {SERIES_4600VT, 1, 1, "OC Error"},          {SERIES_4600VT, 1, 0, "UV1 Error"},
    };
    const std::string none = Bits({});
    for (const Bit& b : bits) {
        const std::string strWord = Bits({b.nBit});
        // Just one word carries a bit, so precedence cannot hide a wrong text. For 4600KR, word 2,
        // bit 1, W1 is zeros and W2 is "0000000000000010".
        ExpectSelection({b.nSeries, none, b.nWord == 1 ? strWord : none, b.nWord == 2 ? strWord : none, b.pszText});
    }
    // The 4600KR codes that the precedence cases leave out. Together the two tests expect a text
    // for 0001 to 0111, and none for 0000, 1000 and 1111.
    const std::pair<const char*, const char*> codes[] = {
        {"0100", "V/F Curve Parameter Error"},
        {"0101", "Frequency Limit Parameter Error"},
        {"0110", "Frequency Jump Parameter Error"},
    };
    // W1 and W2 must be zeros here, as a bit with a text in either would win over the code.
    for (const auto& [pszCode, pszText] : codes)
        ExpectSelection({SERIES_4600KR, Code(pszCode), none, none, pszText});
}
