/*
 * Holds one fixed table per drive series that pairs each model code with the word its capacity
 * register carries, and answers lookups on them. SimModels picks the table, SimFindModel scans it
 * and hands back a pointer to the entry itself, and SimVoltageClass goes by the text of the code
 * alone, without the tables. The tables are built on the first call of SimModels and stay
 * unchanged after that.
 */
#include "sim/SimModelCatalog.h"

// 4600KR capacity codes are decimal ("032" is the word 32), 4600DN and 4700HL codes hexadecimal
// ("2A" is 2AH), 4600VT codes decimal ("41" is 41).
const std::vector<SimModel>& SimModels(ESimSeries series)
{
    // In this table and the next, a "YR" model's word is that of the "UW" model of the same size
    // plus 20: 0001 is 1 and 21. The literals must stay decimal, since 0x32 would be the word 50,
    // which no entry has.
    static const std::vector<SimModel> kKR = {
        {"QXWKLPZC0001UW", 1},  {"QXWKLPZC0002UW", 2},  {"QXWKLPZC0003UW", 3},  {"QXWKLPZC0005UW", 4},
        {"QXWKLPZC7R50UW", 5},  {"QXWKLPZC0010UW", 6},  {"QXWKLPZC0015UW", 7},  {"QXWKLPZC0020UW", 8},
        {"QXWKLPZC0025UW", 9},  {"QXWKLPZC0030UW", 10}, {"QXWKLPZC0040UW", 11}, {"QXWKLPZC0001YR", 21},
        {"QXWKLPZC0002YR", 22}, {"QXWKLPZC0003YR", 23}, {"QXWKLPZC0005YR", 24}, {"QXWKLPZC7R50YR", 25},
        {"QXWKLPZC0010YR", 26}, {"QXWKLPZC0015YR", 27}, {"QXWKLPZC0020YR", 28}, {"QXWKLPZC0025YR", 29},
        {"QXWKLPZC0030YR", 30}, {"QXWKLPZC0040YR", 31}, {"QXWKLPZC0050YR", 32}, {"QXWKLPZC0060YR", 33},
        {"QXWKLPZC0075YR", 34},
    };
    static const std::vector<SimModel> kVT = {
        {"QXWVLRZER500UW", 20}, {"QXWVLRZE0001UW", 21}, {"QXWVLRZE0002UW", 22}, {"QXWVLRZE0003UW", 23},
        {"QXWVLRZER500YR", 40}, {"QXWVLRZE0001YR", 41}, {"QXWVLRZE0002YR", 42}, {"QXWVLRZE0003YR", 43},
    };
    // Here the "YR" words are the "UW" words plus 0x20: 0010 is 0x06 and 0x26.
    static const std::vector<SimModel> kDN = {
        {"QXWDLPZER500UW", 0x00}, {"QXWDLPZE0001UW", 0x01}, {"QXWDLPZE0002UW", 0x02}, {"QXWDLPZE0003UW", 0x03},
        {"QXWDLPZE0005UW", 0x04}, {"QXWDLPZE7R50UW", 0x05}, {"QXWDLPZE0010UW", 0x06}, {"QXWDLPZE0015UW", 0x07},
        {"QXWDLPZE0020UW", 0x08}, {"QXWDLPZE0025UW", 0x09}, {"QXWDLPZE0030UW", 0x0A}, {"QXWDLPZE0040UW", 0x0B},
        {"QXWDLPZE0050UW", 0x0C}, {"QXWDLPZE0060UW", 0x0D}, {"QXWDLPZE0075UW", 0x0E}, {"QXWDLPZE0100UW", 0x0F},
        {"QXWDLPZER500YR", 0x20}, {"QXWDLPZE0001YR", 0x21}, {"QXWDLPZE0002YR", 0x22}, {"QXWDLPZE0003YR", 0x23},
        {"QXWDLPZE0005YR", 0x24}, {"QXWDLPZE7R50YR", 0x25}, {"QXWDLPZE0010YR", 0x26}, {"QXWDLPZE0015YR", 0x27},
        {"QXWDLPZE0020YR", 0x28}, {"QXWDLPZE0025YR", 0x29}, {"QXWDLPZE0030YR", 0x2A}, {"QXWDLPZE0040YR", 0x2B},
        {"QXWDLPZE0050YR", 0x2C}, {"QXWDLPZE0060YR", 0x2D}, {"QXWDLPZE0075YR", 0x2E}, {"QXWDLPZE0100YR", 0x2F},
        {"QXWDLPZE0125YR", 0x30}, {"QXWDLPZE0150YR", 0x31}, {"QXWDLPZE0175YR", 0x32}, {"QXWDLPZE0215YR", 0x33},
        {"QXWDLPZE0250YR", 0x34}, {"QXWDLPZE0300YR", 0x35}, {"QXWDLPZE0400YR", 0x36},
    };
    // The same size need not have its 4600DN word: 0350 "YR" takes 0x36 here, so 0400 "YR" moves
    // to 0x37.
    static const std::vector<SimModel> kHL = {
        {"QXWHLPZE0005UW", 0x04}, {"QXWHLPZE7R50UW", 0x05}, {"QXWHLPZE0010UW", 0x06}, {"QXWHLPZE0015UW", 0x07},
        {"QXWHLPZE0020UW", 0x08}, {"QXWHLPZE0025UW", 0x09}, {"QXWHLPZE0030UW", 0x0A}, {"QXWHLPZE0040UW", 0x0B},
        {"QXWHLPZE0050UW", 0x0C}, {"QXWHLPZE0060UW", 0x0D}, {"QXWHLPZE0075UW", 0x0E}, {"QXWHLPZE0100UW", 0x0F},
        {"QXWHLPZE0125UW", 0x10}, {"QXWHLPZE0005YR", 0x24}, {"QXWHLPZE7R50YR", 0x25}, {"QXWHLPZE0010YR", 0x26},
        {"QXWHLPZE0015YR", 0x27}, {"QXWHLPZE0020YR", 0x28}, {"QXWHLPZE0025YR", 0x29}, {"QXWHLPZE0030YR", 0x2A},
        {"QXWHLPZE0040YR", 0x2B}, {"QXWHLPZE0050YR", 0x2C}, {"QXWHLPZE0060YR", 0x2D}, {"QXWHLPZE0075YR", 0x2E},
        {"QXWHLPZE0100YR", 0x2F}, {"QXWHLPZE0125YR", 0x30}, {"QXWHLPZE0150YR", 0x31}, {"QXWHLPZE0175YR", 0x32},
        {"QXWHLPZE0215YR", 0x33}, {"QXWHLPZE0250YR", 0x34}, {"QXWHLPZE0300YR", 0x35}, {"QXWHLPZE0350YR", 0x36},
        {"QXWHLPZE0400YR", 0x37}, {"QXWHLPZE0500YR", 0x38},
    };
    // The four tables have one type, so a swapped pair would still compile and give a series the
    // wrong models.
    return SimOfSeries(series, kKR, kVT, kDN, kHL);
}

const SimModel* SimFindModel(ESimSeries series, const std::string& code)
{
    for (const SimModel& model : SimModels(series)) {
        // Compares the text, not the pointers; upper and lower case differ.
        if (code == model.code)
            return &model;
    }
    return nullptr;
}

int SimVoltageClass(const std::string& code)
{
    // The length is tested first because compare throws when position 12 lies past the end of a
    // short string. A code of another length, even an empty one, gives 200.
    return code.size() == 14 && code.compare(12, 2, "YR") == 0 ? 400 : 200;
}
