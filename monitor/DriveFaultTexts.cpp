/*
 * Turns up to three status words, given as bit texts, into one fault text for a series. Select
 * picks the tables, TakeWord looks up one word in its table, and FirstSetBit takes the first row
 * whose bit is set. Within a word the earlier row wins, but between words the later one does,
 * because a hit in the next word replaces the text found so far. An empty word ends the search and
 * keeps what was found.
 */
#include "monitor/DriveFaultTexts.h"

#include <span>

namespace {
// One bit of a word and its text. Rows are listed highest bit first, the order they are tested in.
struct FaultBit {
    int nBit;
    const char* pszText;
};

// The 4600KR status word carries a code in its top four bits (its first four characters).
struct FaultCode {
    // Exactly four characters, since KRCodeText compares them with the word's first four.
    const char* pszCode;
    const char* pszText;
};

const FaultCode kKRW0Codes[] = {
    {"0001", "Parameter Error"},
    {"0010", "Multi-Function Input Parameter Error"},
    {"0011", "Auto_Run Mode Parameter Error"},
    {"0100", "V/F Curve Parameter Error"},
    {"0101", "Frequency Limit Parameter Error"},
    {"0110", "Frequency Jump Parameter Error"},
    {"0111", "PG Parameter Error"},
};

const FaultBit kKRW1[] = {
    {15, "PG Overspeed Error"}, {14, "GF Error"}, {13, "CPU A/D Error"}, {12, "EEPROM Error"},
    {11, "EF8 Error"},          {10, "EF7 Error"}, {9, "EF6 Error"},     {8, "EF5 Error"},
    {7, "EF3 Error"},           {6, "OL3 Error"},  {5, "OL2 Error"},     {4, "OL1 Error"},
    {3, "OH Error"},            {2, "OV Error"},   {1, "OC Error"},      {0, "UV1 Error"},
};

const FaultBit kKRW2[] = {
    {3, "RS-485 Fault"},
    {2, "Braking resistor OH"},
    {1, "PG Open Circuit Error"},
    {0, "PG Large Speed Deviation"},
};

// Unlisted bits, such as 10, 6 and 4, are ignored: a word with only those set yields no text.
const FaultBit kDNW1[] = {
    {12, "Power Loss Error"}, {11, "Braking Resistor Error"}, {9, "OL2 Error"}, {8, "Hardware Error"},
    {7, "External Fault"},    {5, "Fuse Fusion"},             {3, "OH Error"},  {2, "OL Error"},
    {1, "OV Error"},          {0, "OC Error"},
};

const FaultBit kDNW2[] = {
    {8, "DP-RAM Error"},
    {7, "BCC Error"},
    {6, "Command Receiving Error"},
    {5, "NV-RAM Error"},
    {4, "Parameters Setting Error"},
    {3, "Parameters Setting Over Range"},
    {2, "Register Address Error"},
    {1, "Writing Mode Error"},
};

const FaultBit kHLW1[] = {
    {12, "UVx Error"}, {9, "OL3 Error"}, {8, "CPFxx Error"},    {7, "EFxx Error"},
    {3, "OH Error"},   {2, "OL1、OL2 Error"}, {1, "OV Error"}, {0, "OC or GF Error"},
};

// Bits 9 and 8 both stand for the one fault E4.
const FaultBit kVTW1[] = {
    {14, "GF Error"}, {13, "F05 Error"}, {12, "F04 Error"}, {11, "F03 Error"}, {10, "F02 Error"},
    {9, "E4 Error"},  {8, "E4 Error"},   {7, "E3 Error"},   {6, "OL3 Error"},  {5, "OL2 Error"},
    {4, "OL1 Error"}, {3, "OH Error"},   {2, "OV Error"},   {1, "OC Error"},   {0, "UV1 Error"},
};

const FaultBit kVTW2[] = {
    {7, "RS-485 Parity Check Error"},
    {4, "RS-485 framing Error"},
    {2, "RS-485 overrun Error"},
};

bool IsBitSet(const std::string& strWord, int nBit)
{
    // Bit 15 is character 0 and bit 0 is character 15. In a word shorter than 16 characters the
    // low bits have no character and count as clear.
    const std::size_t nChar = static_cast<std::size_t>(15 - nBit);
    return nChar < strWord.size() && strWord[nChar] == '1';
}

// The text of the highest listed bit that is set, or null.
const char* FirstSetBit(const std::string& strWord, std::span<const FaultBit> rows)
{
    for (const FaultBit& row : rows)
        if (IsBitSet(strWord, row.nBit))
            return row.pszText;
    return nullptr;
}

const char* KRCodeText(const std::string& strW0)
{
    // Codes are compared whole, not bit by bit: "0011" is an error of its own, not "0001" and
    // "0010" together. A code outside the table, such as "0000", gives null.
    for (const FaultCode& row : kKRW0Codes)
        if (strW0.compare(0, 4, row.pszCode) == 0)
            return row.pszText;
    return nullptr;
}

// Keeps the text a word selects; tells whether the search goes on to the next word.
bool TakeWord(const std::string& strWord, std::span<const FaultBit> rows, const char*& pszFound)
{
    if (strWord.empty())
        return false;
    if (const char* pszText = FirstSetBit(strWord, rows))
        pszFound = pszText;
    return true;
}
}  // namespace

int DriveFaultTexts::Select(DriveSeries nSeries, const std::string& strW0, const std::string& strW1,
                            const std::string& strW2, std::string& strText)
{
    const char* pszFound = nullptr;
    switch (nSeries) {
    case SERIES_4600KR:
        if (strW0.empty())
            break;
        pszFound = KRCodeText(strW0);
        // With strW0 starting "0100", strW1 holding only bit 3 and strW2 all zeros, the text goes
        // from "V/F Curve Parameter Error" to "OH Error" and stays there.
        if (TakeWord(strW1, kKRW1, pszFound))
            TakeWord(strW2, kKRW2, pszFound);
        break;
    case SERIES_4600DN:
        if (TakeWord(strW1, kDNW1, pszFound))
            TakeWord(strW2, kDNW2, pszFound);
        break;
    case SERIES_4700HL:
        TakeWord(strW1, kHLW1, pszFound);
        break;
    case SERIES_4600VT:
        if (TakeWord(strW1, kVTW1, pszFound))
            TakeWord(strW2, kVTW2, pszFound);
        break;
    default:
        break;
    }
    // strText keeps its old content when nothing was found, so the caller must go by the return
    // value.
    if (!pszFound)
        return 0;
    strText = pszFound;
    return 1;
}
