/*
 * Checks how a typed frequency becomes the write command for a drive. EncodeFrequencyCommand takes
 * the series, the entry and the maximum frequency, and the tests compare its result code, data
 * word and whole body. 4600DN and 4700HL take hundredths of a hertz, while 4600KR and 4600VT take
 * a share of the maximum, which itself counts as 30000. An entry that gives no command must leave
 * word and body empty.
 */
#include <gtest/gtest.h>

#include "monitor/FrequencyCommand.h"

namespace {
struct FrequencyCase {
    DriveSeries nSeries;
    const char* pszEntry;
    const char* pszMaxFreq;
    int nResult;
    const char* pszBody;  // when FREQUENCY_OK
};

void ExpectCommands(std::initializer_list<FrequencyCase> cases)
{
    for (const FrequencyCase& c : cases) {
        const FrequencyCommand command = EncodeFrequencyCommand(c.nSeries, c.pszEntry, c.pszMaxFreq);
        const std::string strWhat = std::string(SeriesText(c.nSeries)) + " \"" + c.pszEntry + "\" of \"" + c.pszMaxFreq + "\"";
        EXPECT_EQ(command.nResult, c.nResult) << strWhat;
        // pszBody is nullptr in the failing rows, so it may be read only in this branch.
        if (c.nResult == FREQUENCY_OK) {
            EXPECT_EQ(command.strBody, c.pszBody) << strWhat;
            // The body holds four digits of register, four of count and two of byte length before
            // the word, so the word begins at index 10: "00020001021388" ends in 1388.
            EXPECT_EQ(command.strWord, std::string(c.pszBody).substr(10)) << strWhat;
        } else {
            EXPECT_EQ(command.strWord, "") << strWhat;
            EXPECT_EQ(command.strBody, "") << strWhat;
        }
    }
}
}  // namespace

TEST(FrequencyCommand, RegistersAndKeys)
{
    EXPECT_EQ(EncodeFrequencyCommand(SERIES_4600KR, "50", "60.0").strKey, "0001H");
    for (DriveSeries nSeries : {SERIES_4600VT, SERIES_4600DN, SERIES_4700HL})
        EXPECT_EQ(EncodeFrequencyCommand(nSeries, "50", "60.0").strKey, "0002H");
    EXPECT_EQ(EncodeFrequencyCommand(SERIES_NONE, "50", "60.0").nResult, FREQUENCY_NO_SERIES);
}

TEST(FrequencyCommand, HundredthsOfAHertz)
{
    // The word is the entry times 100: 50 gives 5000, or 1388 in hexadecimal. In binary floating
    // point 0.29 times 100 falls just under 29 and would be cut to 28. The largest word, FFFF,
    // comes from 655.35; 655.36 would need 65536.
    ExpectCommands({
        {SERIES_4600DN, "50", "", FREQUENCY_OK, "00020001021388"},
        {SERIES_4600DN, "0.29", "", FREQUENCY_OK, "0002000102001D"},  // 29: the hundredths as typed
        {SERIES_4700HL, "0.29", "", FREQUENCY_OK, "0002000102001D"},
        {SERIES_4700HL, "1.005", "", FREQUENCY_OK, "00020001020064"},  // further digits drop
        {SERIES_4600DN, "50.", "", FREQUENCY_OK, "00020001021388"},
        {SERIES_4600DN, "655.35", "", FREQUENCY_OK, "0002000102FFFF"},
        {SERIES_4600DN, "655.36", "", FREQUENCY_NO_WORD, nullptr},
        {SERIES_4700HL, "99999999999999999999", "", FREQUENCY_NO_WORD, nullptr},
        {SERIES_4600DN, "0", "", FREQUENCY_OK, "00020001020000"},
    });
}

TEST(FrequencyCommand, ShareOfTheMaximumFrequency)
{
    // The word is entry / maximum * 30000 with the fraction cut: 50 of 60.0 gives 25000, or 61A8.
    // An entry above the maximum passes while its share fits a word: 13.1 of 6.0 gives 65500, but
    // 20 of 7.0 gives about 85714 and is refused.
    ExpectCommands({
        {SERIES_4600KR, "50", "60.0", FREQUENCY_OK, "000100010261A8"},    // 25000
        {SERIES_4600KR, "50.01", "60.0", FREQUENCY_OK, "000100010261AD"}, // 25005: the frequency as typed
        {SERIES_4600VT, "50.01", "60.0", FREQUENCY_OK, "000200010261AD"},
        {SERIES_4600KR, "10", "60.0", FREQUENCY_OK, "00010001021388"},    // 5000
        {SERIES_4600KR, "33.33", "100.0", FREQUENCY_OK, "0001000102270F"},  // 9999 exactly
        {SERIES_4600KR, "0.01", "60.0", FREQUENCY_OK, "00010001020005"},  // 5
        {SERIES_4600KR, "0.001", "60.0", FREQUENCY_OK, "00010001020000"}, // 0.5 is cut to 0
        {SERIES_4600VT, "13.1", "6.0", FREQUENCY_OK, "0002000102FFDC"},   // 65500
        {SERIES_4600KR, "131.07", "60.0", FREQUENCY_OK, "0001000102FFFF"},
        {SERIES_4600KR, "131.072", "60.0", FREQUENCY_NO_WORD, nullptr},  // 65536 has no word
        {SERIES_4600VT, "20", "7.0", FREQUENCY_NO_WORD, nullptr},
        {SERIES_4600KR, "0", "60.0", FREQUENCY_OK, "00010001020000"},
        // Without a positive maximum frequency there is no share to take.
        {SERIES_4600KR, "50", "", FREQUENCY_NO_WORD, nullptr},
        {SERIES_4600KR, "50", "0.0", FREQUENCY_NO_WORD, nullptr},
        {SERIES_4600VT, "50", "----", FREQUENCY_NO_WORD, nullptr},
        {SERIES_4600KR, "0", "0.0", FREQUENCY_NO_WORD, nullptr},
    });
}

TEST(FrequencyCommand, EntriesThatAreNoFrequency)
{
    // A digit has to come first, so ".5" is refused although "50." passes above. An empty entry
    // has its own result, even when the maximum is empty too.
    ExpectCommands({
        {SERIES_4600KR, "", "60.0", FREQUENCY_EMPTY, nullptr},
        {SERIES_4600DN, "", "", FREQUENCY_EMPTY, nullptr},
        {SERIES_4600KR, ".5", "60.0", FREQUENCY_NOT_NUMERIC, nullptr},
        {SERIES_4600DN, "5.5.5", "", FREQUENCY_NOT_NUMERIC, nullptr},
        {SERIES_4700HL, "-5", "", FREQUENCY_NOT_NUMERIC, nullptr},
        {SERIES_4600VT, "+5", "60.0", FREQUENCY_NOT_NUMERIC, nullptr},
        {SERIES_4600KR, "5a", "60.0", FREQUENCY_NOT_NUMERIC, nullptr},
        {SERIES_4600DN, " 5", "", FREQUENCY_NOT_NUMERIC, nullptr},
    });
}
