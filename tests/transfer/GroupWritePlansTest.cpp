// The words the write frames carry: the encoder's, with "----" and empty texts as 0000 wherever a
// word can stand for them, and a refusal where none can.
#include <gtest/gtest.h>

#include "transfer/GroupWritePlans.h"

namespace {
struct WordCase {
    DriveSeries nSeries;
    ParameterId id;
    const char* pszText;
    const char* pszWord;  // null: refused
};

const WordCase kWordCases[] = {
    {SERIES_4600KR, {GROUP_SN, 5}, "12", "000C"},
    {SERIES_4600KR, {GROUP_SN, 5}, "----", "0000"},
    {SERIES_4600KR, {GROUP_SN, 5}, "", "0000"},
    {SERIES_4600KR, {GROUP_SN, 5}, "1x", nullptr},
    {SERIES_4600KR, {GROUP_CN, 10}, "65536", nullptr},
    {SERIES_4600KR, {GROUP_BN, 21}, "-1.0", "FFF6"},
    {SERIES_4600KR, {GROUP_BN, 21}, "----", "0000"},
    {SERIES_4600DN, {GROUP_SN, 3}, "----", "0000"},
    {SERIES_4600DN, {GROUP_SN, 3}, "2", nullptr},
    // A hexadecimal text has no word for "----", and none for more than four digits.
    {SERIES_4700HL, {GROUP_SN, 1}, "0A", "000A"},
    {SERIES_4700HL, {GROUP_SN, 1}, "", "0000"},
    {SERIES_4700HL, {GROUP_SN, 1}, "----", nullptr},
    {SERIES_4700HL, {GROUP_SN, 1}, "12345", nullptr},
};

TEST(GroupWritePlansTest, FrameWordsAreTheEncodersWithNoValueAsZero)
{
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(std::string(SeriesText(c.nSeries)) + " " + c.id.Code() + " '" + c.pszText + "'");
        DriveContext context;
        context.nSeries = c.nSeries;
        const ParameterEncoding encoding = EncodeFrameWord(c.pszText, c.id.Index(), c.id.nGroup, context);
        EXPECT_EQ(encoding.IsEncoded(), c.pszWord != nullptr);
        EXPECT_EQ(encoding.strWord, c.pszWord ? c.pszWord : "");
    }
}
}  // namespace
