// The words and bodies of block write frames: blank and not-available texts in every kind, and
// the bodies of the other series' groups, whose registers start where their group's do.
#include <gtest/gtest.h>

#include "app/ProcessState.h"
#include "state/ParameterStore.h"
#include "transfer/BlockWrite.h"

namespace {
// Checks how parameter texts become the hexadecimal words of block write frames, first one word at
// a time through EncodeFrameWord, then as whole bodies through BuildBlockWrites. The bodies take
// their values from global arrays, so the process state is reset before and after each test to
// keep one test's values out of the next.
class BlockWriteTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(BlockWriteTest, BlankAndNotAvailableTextsGoAsZeroButInAHexadecimalText)
{
    // Decimal texts go as scaled 16-bit numbers: -1.5 becomes -15, which is FFF1. 6553.6 would be
    // 65536, one more than a word can hold, so it is refused.
    const struct {
        DriveSeries nSeries;
        ParameterId id;
        const char* pszText;
        const char* pszWord;  // null: refused
    } cases[] = {
        {SERIES_4600VT, {GROUP_PN, 2}, "", "0000"},      {SERIES_4600VT, {GROUP_PN, 2}, "----", "0000"},
        {SERIES_4600VT, {GROUP_PN, 1}, "----", "0000"},  {SERIES_4600VT, {GROUP_PN, 0}, "----", "0000"},
        {SERIES_4600KR, {GROUP_BN, 1}, "----", "0000"},  {SERIES_4600KR, {GROUP_BN, 1}, "-1.5", "FFF1"},
        {SERIES_4600DN, {GROUP_SN, 1}, "", "0000"},      {SERIES_4600DN, {GROUP_SN, 1}, "----", nullptr},
        {SERIES_4600DN, {GROUP_SN, 1}, "0A", "000A"},    {SERIES_4600VT, {GROUP_PN, 2}, "-", nullptr},
        {SERIES_4600VT, {GROUP_PN, 2}, "6553.6", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.Code() + " " + c.pszText);
        DriveContext context;
        context.nSeries = c.nSeries;
        const ParameterEncoding encoding = EncodeFrameWord(c.pszText, c.id, context);
        EXPECT_EQ(encoding.IsEncoded(), c.pszWord != nullptr);
        EXPECT_EQ(encoding.strWord, c.pszWord ? c.pszWord : "");
    }
}

TEST_F(BlockWriteTest, BodiesStartAtTheFirstParametersRegister)
{
    for (int i = 0; i < 67; ++i)
        g_strSnValues.SetAt(i, std::to_string(i + 1));
    g_strBnValues.SetAt(32, "-0.5");
    g_strAnValues.SetAt(16, "1.00");
    const BlockWrite blocks[] = {{GROUP_SN, 64, 3}, {GROUP_AN, 16, 1}, {GROUP_BN, 32, 1}};
    DriveContext context;
    context.nSeries = SERIES_4600KR;
    std::vector<std::string> bodies;
    ASSERT_EQ(BuildBlockWrites(blocks, context, bodies), 1);
    // Register, word count, byte count, then data: 0141, 0003, 06 and the values 65 to 67, since
    // index 64 holds "65". 1.00 goes as 100 (0064) and -0.5 as -5 (FFFB).
    EXPECT_EQ(bodies, (std::vector<std::string>{"0141000306004100420043", "04100001020064", "0520000102FFFB"}));
}
}  // namespace
