/*
 * Pins what the parameter page says to an entry: whether it is accepted and, if not, the exact
 * text of the box. A check takes the code, range and default of a row with the text typed in; the
 * range picks the kind of test and the default gives the number of decimals. Most cases go through
 * ValidateParameterInput, which shows its message in a box, so a handler is put in place to record
 * it. CheckParameterInput and CheckEncodedInput hand the message back instead, the latter for
 * texts that could not be turned into a register word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/ParameterEncoder.h"
#include "pages/ParameterValidator.h"
#include "platform/core/MessageBox.h"

namespace {
// The default matters to the verdict, not just to the display: "60.0" allows one decimal, "0.00"
// asks for two, and "----" gives no count.
struct ValidateCase {
    const char* range;
    const char* defaultText;
    const char* entry;
    const char* message;  // nullptr: accepted
};

// Runs the page's check with the boxes recorded, and compares verdict, box text and box type.
void ExpectPageCheck(const ValidateCase& c, const char* szCode = "Sn-05")
{
    std::vector<MessageBoxRequest> shown;
    // The handler writes into a vector local to this function and answers OK, so no real box waits
    // for a user during the test.
    auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return IDOK;
    });
    const int bAccepted = ValidateParameterInput({szCode, c.range, c.defaultText}, c.entry);
    // Put back before the first check: ASSERT_EQ below can leave the function early, and a handler
    // still in place would then refer to a vector that is gone.
    SetMessageBoxHandler(previous);

    const std::string strWhat = std::string("range \"") + c.range + "\" entry \"" + c.entry + "\"";
    if (!c.message) {
        EXPECT_EQ(bAccepted, 1) << strWhat;
        // googletest evaluates the streamed text only when the check fails, which here means shown
        // is not empty, so front() is never called on an empty vector.
        EXPECT_TRUE(shown.empty()) << strWhat << ": " << shown.front().text;
        return;
    }
    EXPECT_EQ(bAccepted, 0) << strWhat;
    // Exactly one box: a second message for the same entry is a failure, and with none the
    // indexing below would be out of bounds.
    ASSERT_EQ(shown.size(), 1u) << strWhat;
    EXPECT_EQ(shown[0].text, c.message) << strWhat;
    EXPECT_EQ(shown[0].type, UINT(MB_OK)) << strWhat;  // a plain box: OK, no icon
}

void ExpectPageChecks(std::initializer_list<ValidateCase> cases, const char* szCode = "Sn-05")
{
    for (const ValidateCase& c : cases)
        ExpectPageCheck(c, szCode);
}
}  // namespace

TEST(ValidateParameterInput, EachMessageFormWithItsExactText)
{
    // The wording depends on the kind of range. An integer range with a negative bound is reported
    // by halves, so -100 against "-99 - 99 %" names -99 to 0, while a decimal one is named whole
    // and without its percent signs, -100.0 to 100.0. The message on two decimals says 设置值 where
    // the others say 设定值; texts are compared character by character, so any change of wording has
    // to be made here too.
    ExpectPageChecks({
        {"0 - 15 ", "0", "", "Sn-05设定值不能为空！"},
        {"01 - 0F ", "01", "0a", "输入值与Sn-05格式不符！"},
        {"0 - 15 ", "0", "-1", "Sn-05设定值只能为数字"},
        {"0 - 15 ", "0", "7.5", "Sn-05设定值不能为浮点数"},
        {"0.0 - 400.0 Hz", "60.0", "60.55", "Sn-05设定值只能有一位小数点"},
        {"0.00 - 400.00 Hz", "0.00", "60.0", "Sn-05设置值只能有两位小数点"},
        {"0.000 - 65.535 ", "0.684", "1.5", "Sn-05设定值只能有三位小数点"},
        {"0 - 15 ", "0", "16", "Sn-05设定值只能在 0 到 15范围内"},
        {"-99 - 99 %", "0", "-100", "Sn-05设定值只能在 -99 到 0范围内"},
        {"0.0 - 400.0 Hz", "60.0", "400.1", "Sn-05设定值只能在 0.0 到 400.0范围内"},
        {"0.00 - 400.00 Hz", "0.00", "400.01", "Sn-05设定值只能在 0.00 到 400.00范围内"},
        {"0.000 - 65.535 ", "0.684", "65.536", "Sn-05设定值只能在 0.000 到 65.535范围内"},
        {"-100.0% - 100.0% ", "0.0", "-100.5", "Sn-05设定值只能在 -100.0 到 100.0范围内"},
    });
}

TEST(ValidateParameterInput, OrderOfTestsAndEmptyTexts)
{
    // The first test that fails gives the message: empty entry, then not a number, then out of
    // range, then the count of decimals. So 400.15 is reported for its range although it also has
    // a decimal too many. A whole number passes where decimals are allowed, "60" for "60.0".
    // Bounds are printed with the decimals of the default, which turns the low bound of "1 - 600.0
    // s" into 1.0.
    ExpectPageChecks({
        {"", "", "", nullptr},  // an empty range accepts anything, the empty entry too
        {"", "", "abc", nullptr},
        {"0000 - 1111 ", "0000", "", "Sn-05设定值不能为空！"},
        // A default that gives no count of decimals (four, or none) skips only the count: the
        // bounds are known, and an out-of-range value must never reach a drive.
        {"0.0 - 400.0 Hz", "----", "99999.12345", "Sn-05设定值只能在 0.0 到 400.0范围内"},
        {"0.0 - 400.0 Hz", "", "123456", "Sn-05设定值只能在 0.0 到 400.0范围内"},
        {"0.0 - 400.0 Hz", "", "399.12345", nullptr},
        {"0.0000 - 6.5535 ", "0.0000", "7", "Sn-05设定值只能在 0.0000 到 6.5535范围内"},
        {"0.0000 - 6.5535 ", "0.0000", "6.5535", nullptr},
        {"0.0 - 400.0 Hz", "----", "1.2.3", "Sn-05设定值只能为数字"},
        {"0.0 - 400.0 Hz", "60.0", "60", nullptr},
        {"0.0 - 400.0 Hz", "60.0", "60.5", nullptr},
        {"0.0 - 400.0 Hz", "60.0", "1.", "Sn-05设定值只能有一位小数点"},  // "1." has no decimals
        {"0.0 - 400.0 Hz", "60.0", "400.15", "Sn-05设定值只能在 0.0 到 400.0范围内"},  // range before decimals
        {"1 - 600.0 s", "300.0", "0.5", "Sn-05设定值只能在 1.0 到 600.0范围内"},
        {"0.00 - 400.00 Hz", "0.00", "60.00", nullptr},
        {"0.00 - 400.00 Hz", "0.00", "60", nullptr},
        {"0 - 15 ", "0", "1.", "Sn-05设定值不能为浮点数"},
        {"0 - 15 ", "0", "0015", nullptr},
        {"01 - 18 ", "1", "5", nullptr},  // leading zeros in a range that is no list: decimal integers
        {"01 - 18 ", "1", "00", "Sn-05设定值只能在 1 到 18范围内"},
        {"1 - 31 ", "01", "032", "Sn-05设定值只能在 1 到 31范围内"},
        {"0 - 15 ", "0", " 5", "Sn-05设定值只能为数字"},
        {"0 - 109% ", "0", "109", nullptr},
        {"0 - 109% ", "0", "110", "Sn-05设定值只能在 0 到 109范围内"},
    });
}

TEST(ValidateParameterInput, ValueLists)
{
    // Entries of a list must have its exact width and upper-case letters. Four-character lists
    // take 0 and 1 in each place. Two-character lists count in hexadecimal up to the high bound:
    // "00 - 11" accepts 0F, 10 and 11 but not 12, and "00 - 66" accepts 5F but not 67 or 6A.
    struct ListCase {
        const char* range;
        std::vector<const char*> accepted;
        std::vector<const char*> refused;
    } lists[] = {
        {"0000 - 1111 ", {"0000", "0101", "1111"}, {"0102", "111", "00000", "2"}},
        {"01 - 0F ", {"01", "09", "0A", "0F"}, {"00", "0a", "0G", "10", "1", "001"}},
        {"00 - 66 ", {"00", "09", "0F", "5F", "60", "66"}, {"67", "6A", "70", "0f", "5", "066"}},
        {"00 - 11 ", {"00", "09", "0A", "0F", "10", "11"}, {"12", "1A", "20", "0g"}},
        {"00 - 0F ", {"00", "01", "09", "0A", "0F"}, {"10", "0a", "0", "0G"}},
        {"00 - 0E ", {"00", "0A", "0E"}, {"0F", "0e", "10"}},
        {"00 - 0B ", {"00", "09", "0A", "0B"}, {"0C", "0b", "10"}},
        {"00 - FF ", {"00", "A0", "FF", "9E"}, {"fF", "F", "FFF", "G0", "-1"}},
    };
    for (const ListCase& list : lists) {
        for (const char* szEntry : list.accepted)
            ExpectPageCheck({list.range, "00", szEntry, nullptr}, "Cn-12");
        // A value above the list gets the same format message as a malformed one; the range
        // wording is not used here.
        for (const char* szEntry : list.refused)
            ExpectPageCheck({list.range, "00", szEntry, "输入值与Cn-12格式不符！"}, "Cn-12");
    }
}

TEST(ValidateParameterInput, BitRangesTakeOnlyBitTexts)
{
    // Two tests follow each other. An entry that is not four characters of 0 and 1 gets the format
    // message; one that is gets compared as a decimal number. So 1000 against "0000 - 0111" is
    // well formed but 1000 > 111, and the message prints the bounds without leading zeros, 0 and
    // 111.
    ExpectPageChecks({
        {"0000 - 0111 ", "0000", "0000", nullptr},
        {"0000 - 0111 ", "0000", "0111", nullptr},
        {"0000 - 0111 ", "0000", "0102", "输入值与Pn-48格式不符！"},
        {"0000 - 0111 ", "0000", "0009", "输入值与Pn-48格式不符！"},
        {"0000 - 0111 ", "0000", "111", "输入值与Pn-48格式不符！"},
        {"0000 - 0111 ", "0000", "1000", "Pn-48设定值只能在 0 到 111范围内"},
        {"0000 - 1000 ", "0000", "1000", nullptr},
        {"0000 - 1000 ", "0000", "1001", "Pn-48设定值只能在 0 到 1000范围内"},
    }, "Pn-48");
}

// A minus sign is accepted only in front and only before a digit: "-5" passes, while "5-", "--5",
// "-" and "-.5" are no numbers. A plus sign is refused in an entry even where the range text
// itself writes +25.0.
TEST(ValidateParameterInput, RangesFromANegativeBound)
{
    // An integer entry is held against the half its sign selects: 100 is told 0 to 99, a large
    // negative number -99 to 0. The rows of dashes go the same way with both bounds 0, so 5 is
    // told 0 to 0 and -5 is told -0 to 0, the minus coming from the wording for negative entries.
    ExpectPageChecks({
        {"-99 - 99 %", "0", "100", "Pn-43设定值只能在 0 到 99范围内"},
        {"-99 - 99 %", "0", "-99", nullptr},
        {"-99 - 99 %", "0", "-5", nullptr},
        {"-99 - 99 %", "0", "5", nullptr},
        {"-99 - 99 %", "0", "99", nullptr},
        {"-99 - 99 %", "0", "5-", "Pn-43设定值只能为数字"},
        {"-99 - 99 %", "0", "+5", "Pn-43设定值只能为数字"},
        {"-99 - 99 %", "0", "-", "Pn-43设定值只能为数字"},  // a lone minus is no number
        {"-99 - 99 %", "0", "--5", "Pn-43设定值只能为数字"},
        {"-99 - 99 %", "0", "-5.5", "Pn-43设定值不能为浮点数"},
        {"-99 - 99 %", "0", "5.5", "Pn-43设定值不能为浮点数"},
        {"-99 - 99 %", "0", "-99999999999999999999", "Pn-43设定值只能在 -99 到 0范围内"},
        {"-100.0% - 100.0% ", "0.0", "-100.0", nullptr},
        {"-100.0% - 100.0% ", "0.0", "100.0", nullptr},
        {"-100.0% - 100.0% ", "0.0", "-0.0", nullptr},
        {"-100.0% - 100.0% ", "0.0", "100.5", "Pn-43设定值只能在 -100.0 到 100.0范围内"},
        {"-100.0% - 100.0% ", "0.0", "-1.55", "Pn-43设定值只能有一位小数点"},
        {"-100.0% - 100.0% ", "0.0", "1.55", "Pn-43设定值只能有一位小数点"},
        {"-100.0% - 100.0% ", "0.0", "-.5", "Pn-43设定值只能为数字"},
        {"-25.0% - +25.0% ", "0.0", "-25.0", nullptr},
        {"-25.0% - +25.0% ", "0.0", "25.0", nullptr},
        {"-25.0% - +25.0% ", "0.0", "-25.1", "Pn-43设定值只能在 -25.0 到 +25.0范围内"},
        {"-25.0% - +25.0% ", "0.0", "-2.55", "Pn-43设定值只能有一位小数点"},
        {"-25.0% - +25.0% ", "0.0", "2-5", "Pn-43设定值只能为数字"},
        {"-9.999 - +9.999 ", "0.000", "-9.999", nullptr},
        {"-9.999 - +9.999 ", "0.000", "10", "Pn-43设定值只能在 -9.999 到 +9.999范围内"},
        {"-9.999 - +9.999 ", "0.000", "-1.5", "Pn-43设定值只能有三位小数点"},
        // The no-value rows: both bounds empty, read as 0.
        {"--------", "----", "0", nullptr},
        {"--------", "----", "-0", nullptr},
        {"--------", "----", "5", "Pn-43设定值只能在 0 到 0范围内"},
        {"--------", "----", "0.0", "Pn-43设定值不能为浮点数"},
        {"-------- ", "----", "-5", "Pn-43设定值只能在 -0 到 0范围内"},
    }, "Pn-43");
}

TEST(ValidateParameterInput, LongNumbersSaturateIntoTheRangeMessage)
{
    // Twenty nines exceed a 64-bit integer. The conversion has to stop at its limit instead of
    // wrapping round, or such an entry could land inside the range and be accepted.
    ExpectPageChecks({
        {"0 - 65535 W", "0", "99999999999999999999", "Cn-13设定值只能在 0 到 65535范围内"},
        {"0 - 65536 W", "0", "65536", nullptr},
        {"0.0 - 400.0 Hz", "60.0", "100000000000000000000000000000000000000000000000000000000000.0",
         "Cn-13设定值只能在 0.0 到 400.0范围内"},
    }, "Cn-13");
}

TEST(CheckParameterInput, CallersChooseTheRangeWording)
{
    // The second text writes the minus sign itself, so it is filled with the size of the bound: 99
    // gives -99. The three texts in braces serve one, two and three decimals in that order, and
    // the last one takes the bounds as text, for decimal ranges with a negative bound. The empty
    // and format messages are not part of the style and keep their own wording in the cases below.
    const ValidationStyle english = {
        " can only be between %d and %d",
        " can only be between -%d and %d",
        {" can only be between %.1f and %.1f", " can only be between %.2f and %.2f",
         " can only be between %.3f and %.3f"},
        " can only be between %s and %s",
    };
    struct Case {
        ParameterInputRow row;
        const char* entry;
        const char* message;
    } cases[] = {
        {{"Pn-43", "-99 - 99 %", "0"}, "100", "Pn-43 can only be between 0 and 99"},
        {{"Pn-43", "-99 - 99 %", "0"}, "-100", "Pn-43 can only be between -99 and 0"},
        {{"Cn-01", "0.0 - 400.0 Hz", "60.0"}, "400.1", "Cn-01 can only be between 0.0 and 400.0"},
        {{"Bn-06", "-100.0% - 100.0% ", "0.0"}, "-100.5", "Bn-06 can only be between -100.0 and 100.0"},
        {{"Cn-01", "0.0 - 400.0 Hz", "60.0"}, "", "Cn-01设定值不能为空！"},
        {{"Sn-02", "01 - 0F ", "01"}, "0a", "输入值与Sn-02格式不符！"},
    };
    for (const Case& c : cases) {
        const ParameterInputCheck check = CheckParameterInput(c.row, c.entry, english);
        EXPECT_EQ(check.bAccepted, 0) << c.entry;
        EXPECT_EQ(check.strMessage, c.message) << c.entry;
        EXPECT_EQ(check.nBoxType, UINT(MB_OK));
    }
    const ParameterInputCheck check = CheckParameterInput({"Cn-01", "0.0 - 400.0 Hz", "60.0"}, "60.0", english);
    EXPECT_EQ(check.bAccepted, 1);
    EXPECT_EQ(check.strMessage, "");
}

TEST(CheckEncodedInput, TextsWithoutAWordAreRefusedInTheCheckersWords)
{
    const auto context = [](DriveSeries nSeries, const char* pszModel) {
        DriveContext c;
        c.nSeries = nSeries;
        c.strModel = pszModel;
        c.strSn13 = "00";
        return c;
    };
    const DriveContext kr = context(SERIES_4600KR, ""), dn = context(SERIES_4600DN, "");
    const DriveContext hl = context(SERIES_4700HL, "QXWHLPZE0025UW");
    // The index counts from zero except in Pn: 19 in On is On-20, but 1 in Pn is Pn-01. On-20 has
    // four decimals, so 7.0000 would need 70000 where a register holds 65535, hence the limit
    // 6.5535. Sn-01 is a decimal number on 4600KR and hexadecimal on 4600DN, where "0F" encodes
    // and "12345" has a digit too many. Pn does not exist on 4600KR, and that alone is nothing to
    // refuse here.
    struct Case {
        const char* code;
        ParameterEncoding encoding;
        const char* message;  // nullptr: nothing to refuse
    } cases[] = {
        {"On-20", EncodeParameterValue("7.0000", 19, "On", hl), "On-20设定值只能在 0.0000 到 6.5535范围内"},
        {"On-18", EncodeParameterValue("65536", 17, "On", hl), "On-18设定值只能在 0 到 65535范围内"},
        {"Sn-01", EncodeParameterValue("", 0, "Sn", kr), "Sn-01设定值不能为空！"},
        {"Sn-01", EncodeParameterValue("abc", 0, "Sn", kr), "Sn-01设定值只能为数字"},
        {"Sn-01", EncodeParameterValue("-5", 0, "Sn", kr), "Sn-01设定值只能在 0 到 65535范围内"},
        {"Sn-01", EncodeParameterValue("0a", 0, "Sn", dn), "输入值与Sn-01格式不符！"},
        {"Sn-01", EncodeParameterValue("12345", 0, "Sn", dn), "输入值与Sn-01格式不符！"},
        {"Sn-13", EncodeParameterValue("0A", 12, "Sn", dn), "输入值与Sn-13格式不符！"},
        {"Sn-01", EncodeParameterValue("0F", 0, "Sn", dn), nullptr},
        {"Pn-01", EncodeParameterValue("5", 1, "Pn", kr), nullptr},
    };
    for (const Case& c : cases) {
        const ParameterInputCheck check = CheckEncodedInput(c.code, c.encoding);
        EXPECT_EQ(check.bAccepted, c.message ? 0 : 1) << c.code;
        EXPECT_EQ(check.strMessage, c.message ? c.message : "") << c.code;
    }
}
