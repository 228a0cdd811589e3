/*
 * Checks Utf8ToGbk and GbkToUtf8 against each other, with plain literals as the GBK side and u8
 * literals as the UTF-8 side.
 */
#include <gtest/gtest.h>

#include "platform/sys/Gbk.h"

TEST(Gbk, RoundTrips)
{
    struct Case {
        std::string utf8;
        std::string gbk;
    };
    const Case cases[] = {
        {"", ""},
        {"Sn-01", "Sn-01"},
        {u8"別", "\x84\x65"},                         // extended area
        {u8"无法打开文档！", "无法打开文档！"},        // literals are GBK in this build
        {u8"站别_05", "站别_05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
}

TEST(Gbk, LiteralsAreGbkBytes)
{
    const std::string text = "别";
    // In UTF-8 the character would take three bytes.
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(GbkToUtf8(text), u8"别");
}

TEST(Gbk, InvalidBytesBecomeQuestionMarks)
{
    // The literal is split because \xff would otherwise take the B as another hex digit.
    EXPECT_EQ(GbkToUtf8(std::string("A\xff" "B")), "A?B");
    EXPECT_EQ(GbkToUtf8(std::string("A\x84")), "A?");  // lead byte cut off
}
