#include <gtest/gtest.h>

#include <string>

#include "monitor/multi/PanelValueEncoder.h"

namespace {
DriveContext Context(DriveSeries nSeries, const char* pszModel = "", const char* pszSn13 = "")
{
    DriveContext ctx;
    ctx.nSeries = nSeries;
    ctx.strModel = pszModel;
    ctx.strSn13 = pszSn13;
    return ctx;
}

const DriveContext KR = Context(SERIES_4600KR);
const DriveContext DN = Context(SERIES_4600DN);
const DriveContext HL = Context(SERIES_4700HL);
const DriveContext VT = Context(SERIES_4600VT);

struct EncodeCase {
    DriveContext ctx;
    const char* pszKey;
    int nIndex;
    const char* pszText;
    const char* pszWord;  // "": no word, nothing may be written
};

void ExpectWords(std::initializer_list<EncodeCase> cases)
{
    for (const EncodeCase& c : cases) {
        const ParameterEncoding encoding = EncodePanelParameterValue(c.pszText, c.nIndex, c.pszKey, c.ctx);
        const std::string strWhat = std::string(SeriesText(c.ctx.nSeries)) + " \"" + c.ctx.strModel + "\" " +
                                    c.pszKey + "[" + std::to_string(c.nIndex) + "] \"" + c.pszText + "\"";
        EXPECT_EQ(encoding.strWord, c.pszWord) << strWhat;
        EXPECT_EQ(encoding.IsEncoded(), *c.pszWord != 0) << strWhat;
    }
}
}  // namespace

TEST(EncodePanelParameterValue, WorkedExamples)
{
    ExpectWords({
        {KR, "Sn", 4, "3", "0003"},
        {KR, "Cn", 1, "60.0", "0258"},
        {KR, "Bn", 0, "-12.5", "FF83"},
        {KR, "Bn", 13, "0.5", "0032"},
        {DN, "Sn", 0, "0F", "000F"},
        {DN, "Sn", 12, "01", "0001"},
        {VT, "Pn", 2, "60.0", "0258"},
        {KR, "0000H", 0, "0000001000000001", "0201"},
        {KR, "Bn", 0, "-0.0", "0000"},
        {KR, "Sn", 4, "25.7", "0019"},  // an integer takes the leading digits
    });
}

// The command, output and (4600KR) input terminal words go back whole.
TEST(EncodePanelParameterValue, RegisterKeysOfEachSeries)
{
    ExpectWords({
        {KR, "0000H", 0, "0000000000001000", "0008"},
        {KR, "002CH", 0, "0000000000010011", "0013"},
        {KR, "0007H", 0, "0000000000000101", "0005"},
        {DN, "0001H", 0, "0000000000001000", "0008"},
        {DN, "0009H", 0, "0000000000000100", "0004"},
        {HL, "0001H", 0, "0000000000001000", "0008"},
        {HL, "0009H", 0, "1000000000000001", "8001"},
        {VT, "0001H", 0, "0000000000100000", "0020"},
        {VT, "0003H", 0, "0000000000000001", "0001"},
        {DN, "002CH", 0, "0000000000010011", ""},  // 4600KR's alone
        {VT, "0009H", 0, "0000000000000001", ""},
        {KR, "002CH", 0, "000000000001001", ""},    // 15 characters: part of no word
        {KR, "002CH", 0, "", ""},
        {KR, "002CH", 0, "00000000000100111", "0013"},  // the first sixteen
        {KR, "0000H", 0, "000000000000100x", ""},   // not a bit text
        {Context(SERIES_NONE), "0000H", 0, "0000000000001000", ""},
    });
}

// The kinds that follow the context: the one the panel's texts were built for.
TEST(EncodePanelParameterValue, KindsFollowTheContext)
{
    ExpectWords({
        {Context(SERIES_4600DN, "", "01"), "Cn", 31, "1.50", "0096"},
        {Context(SERIES_4600DN, "", "00"), "Cn", 31, "1.50", "0001"},
        {Context(SERIES_4600DN, "", ""), "Cn", 31, "1.50", "0001"},
        {Context(SERIES_4700HL, "QXWHLPZE0025UW"), "On", 19, "1.2345", "3039"},
        // The value-format table counts 0060UW's motor constants in ten-thousandths, as its texts do.
        {Context(SERIES_4700HL, "QXWHLPZE0060UW"), "On", 19, "1.2345", "3039"},
        {Context(SERIES_4700HL, "QXWHLPZE0005UW"), "On", 19, "1.234", "04D2"},
        {Context(SERIES_4700HL, "QXWHLPZE0075UW"), "On", 23, "1.25", "04E2"},
        {Context(SERIES_4700HL, ""), "On", 23, "1.25", "007D"},
    });
}

// Nothing is written that is not exactly one 16-bit word of the value typed.
TEST(EncodePanelParameterValue, Mends)
{
    ExpectWords({
        // Negative values as two's complement; none in an unsigned kind; nothing beyond the word.
        {VT, "Pn", 43, "-5", "FFFB"},
        {HL, "Bn", 20, "-1.000", "FC18"},
        {KR, "Sn", 4, "-5", ""},
        {HL, "On", 17, "65536", ""},
        {Context(SERIES_4700HL, "QXWHLPZE0075UW"), "On", 19, "9.9999", ""},
        {DN, "Sn", 0, "0000F", ""},
        {DN, "Sn", 2, "10101", ""},
        // Decimals scaled exactly.
        {KR, "An", 0, "1.15", "0073"},
        {KR, "An", 0, "2.3", "00E6"},
        {KR, "Cn", 11, "1.005", "03ED"},
        // A text of the wrong form for its kind.
        {KR, "Sn", 4, "abc", ""},
        {KR, "Bn", 0, "-", ""},
        {DN, "Sn", 0, "0f", ""},
        {DN, "Sn", 12, "05", ""},
        {DN, "Sn", 25, "0200", ""},
        {KR, "Sn", 4, "", ""},
        // A group the series has not.
        {KR, "Pn", 0, "5", ""},
        {VT, "Sn", 0, "5", ""},
    });
}
