/*
 * Checks the helpers that turn text into numbers and numbers into text, by literal input and exact
 * expected result. Each test calls its helpers directly and needs no fixture, so the tests do not
 * depend on their order. The only process-wide state touched is the numeric locale, which one test
 * switches and sets back to "C" as its last step. Bad input is not reported as an error: the
 * conversions stop at the first character they cannot use, and large values stick at the limit of
 * their type.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

#include "comm/TextHelpers.h"

TEST(BitTextToInt, ReadsSixteenCharactersMostSignificantFirst)
{
    EXPECT_EQ(BitTextToInt("0000000000000101"), 5);
    EXPECT_EQ(BitTextToInt("1000000000000000"), 32768);
    EXPECT_EQ(BitTextToInt("1111111111111111"), 65535);
    EXPECT_EQ(BitTextToInt("0000000000000102"), 4);  // a 2 counts as 0
    EXPECT_EQ(BitTextToInt("1"), 32768);             // missing characters count as '0'
    EXPECT_EQ(BitTextToInt(""), 0);
    EXPECT_EQ(BitTextToInt("00000000000000011"), 1);  // the 17th character is not read
}

TEST(IsNumericText, DigitsWithOnePointNotFirst)
{
    // Empty text passes because no character in it breaks the rule. A point may stand last but not
    // first, so "12." passes and ".5" does not.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"60.5", 1}, {".5", 0}, {"1.2.3", 0}, {"-1", 0}, {"", 1}, {"0012", 1}, {"12.", 1},
        {"+5", 0},   {" 5", 0}, {"5 ", 0},    {"1e3", 0}, {"中", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumericText(c.text), c.expected) << c.text;
}

TEST(TextToFloat, IntegerOrDecimalConversionBySeparator)
{
    // The point selects the conversion. "1e3" has none, so it is read as an integer that stops at
    // the e and gives 1; "1.5e3" is read as a decimal, exponent included, and gives 1500.
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"15", 15.0f},   {"60.1", 60.1f},  {"abc", 0.0f},     {"1e3", 1.0f},  {"1.5e3", 1500.0f},
        {"-2.5", -2.5f}, {"  +7", 7.0f},   {"12.5Hz", 12.5f}, {"100.0%", 100.0f}, {"", 0.0f},
        {"-", 0.0f},     {".5", 0.5f},     {"12.", 12.0f},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a call that left f unwritten would fail even where 0 is expected.
        float f = -1.0f;
        EXPECT_EQ(TextToFloat(&f, c.text), 1);
        EXPECT_EQ(f, c.expected) << c.text;
    }
    float f;
    TextToFloat(&f, "60.1");
    EXPECT_EQ(f, 60.0999985f);
}

TEST(TextToFloat, SaturatesInsteadOfOverflowing)
{
    float f;
    TextToFloat(&f, "99999999999999999999");  // the integer conversion saturates at INT_MAX
    EXPECT_EQ(f, static_cast<float>(INT_MAX));
    TextToFloat(&f, "-99999999999999999999");
    EXPECT_EQ(f, static_cast<float>(INT_MIN));
    TextToFloat(&f, "1.0e300");  // beyond float, within double
    EXPECT_EQ(f, FLT_MAX);
    TextToFloat(&f, "-1.0e999");  // beyond double
    EXPECT_EQ(f, -FLT_MAX);
    TextToFloat(&f, "1.0e-999");
    EXPECT_EQ(f, 0.0f);
    // 400 nines exceed the range of double. The ".5" matters: without a point the text would take
    // the integer route and stop at INT_MAX.
    TextToFloat(&f, std::string(400, '9') + ".5");
    EXPECT_EQ(f, FLT_MAX);
}

TEST(TextHelpers, NumberConversionIgnoresTheLocale)
{
    // A locale with a decimal comma must not change how "60.5" reads or prints. ctest's runs find
    // the build's own de_DE.UTF-8 through LOCPATH; a run by hand needs it among the system's.
    const char* szLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!szLocale && !std::getenv("LOCPATH"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale: run the tests through ctest";
    ASSERT_NE(szLocale, nullptr) << "the build's de_DE.UTF-8 locale is missing";
    // Shows that the switch took effect; with a point still in force, the checks below would prove
    // nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    float f;
    TextToFloat(&f, "60.5");
    EXPECT_EQ(f, 60.5f);
    EXPECT_EQ(FormatFixed(60.5, 2), "60.50");
    // The locale belongs to the whole process, so later tests would otherwise run with the decimal
    // comma.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(TextToInt, LeadingIntegerSaturating)
{
    EXPECT_EQ(TextToInt("  -42abc"), -42);
    EXPECT_EQ(TextToInt("99 "), 99);
    EXPECT_EQ(TextToInt("0F"), 0);
    EXPECT_EQ(TextToInt("x1"), 0);
    EXPECT_EQ(TextToInt("2147483647"), INT_MAX);
    EXPECT_EQ(TextToInt("2147483648"), INT_MAX);
    EXPECT_EQ(TextToInt("-2147483648"), INT_MIN);
    EXPECT_EQ(TextToInt("-99999999999999999999999"), INT_MIN);
}

TEST(FormatFixed, RoundsLikePrintf)
{
    EXPECT_EQ(FormatFixed(30.0000003, 2), "30.00");
    EXPECT_EQ(FormatFixed(0.0, 1), "0.0");
    EXPECT_EQ(FormatFixed(2.345, 2), "2.35");  // 2.345 is slightly above in binary
    EXPECT_EQ(FormatFixed(-100.0, 1), "-100.0");
}
