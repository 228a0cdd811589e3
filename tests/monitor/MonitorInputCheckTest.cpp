#include <gtest/gtest.h>

#include <vector>

#include "monitor/MonitorInputCheck.h"
#include "platform/core/MessageBox.h"

namespace {
// The contexts the monitor may run in, one model each.
std::vector<DriveContext> Contexts()
{
    std::vector<DriveContext> contexts(4);
    const char* const models[] = {"QXWKLPZC0040UW", "QXWVLRZE0002YR", "QXWDLPZE0040UW", "QXWHLPZE0075UW"};
    for (int s = 0; s < SERIES_COUNT; ++s) {
        contexts[s].nSeries = static_cast<DriveSeries>(s);
        contexts[s].strModel = models[s];
        contexts[s].strSn01 = "011";
        contexts[s].strSn13 = "00";
        contexts[s].strSn61 = "0";
    }
    return contexts;
}

// A parameter of the monitor's tables with the range text (and the default text, when given).
struct Found {
    DriveContext ctx;
    std::string strGroup;
    int nNumber = -1;
    std::string strCode;
};

Found FindParameter(const std::string& strRange, const char* pszDefault, DriveSeries nSeries)
{
    for (const DriveContext& ctx : Contexts()) {
        if (nSeries != SERIES_NONE && ctx.nSeries != nSeries)
            continue;
        CMonitorParameterTables tables;
        tables.Build(ctx);
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int i = 0; i < GroupSize(g); ++i) {
                const ParameterGroup nGroup = static_cast<ParameterGroup>(g);
                if (tables.Code(nGroup, i).empty() || tables.Range(nGroup, i) != strRange ||
                    (pszDefault && tables.Default(nGroup, i) != pszDefault))
                    continue;
                return {ctx, GroupKey(g), ParameterId::FromIndex(nGroup, i).nNumber, tables.Code(nGroup, i)};
            }
    }
    return {};
}

struct CheckCase {
    const char* pszRange;
    const char* pszDefault;  // nullptr: any
    const char* pszEntry;
    const char* pszMessage;  // '@' stands for the parameter's code; nullptr: accepted
    DriveSeries nSeries = SERIES_NONE;  // the series to take the parameter from; SERIES_NONE: any
};

std::string Message(const char* pszForm, const std::string& strCode)
{
    std::string strMessage = pszForm;
    const std::size_t nAt = strMessage.find('@');
    if (nAt != std::string::npos)
        strMessage.replace(nAt, 1, strCode);
    return strMessage;
}

// Runs the monitor's check on a parameter with the case's range, with the boxes recorded.
void ExpectChecks(std::initializer_list<CheckCase> cases)
{
    for (const CheckCase& c : cases) {
        const Found found = FindParameter(c.pszRange, c.pszDefault, c.nSeries);
        const std::string strWhat = std::string("range \"") + c.pszRange + "\" entry \"" + c.pszEntry + "\" on " + found.strCode;
        ASSERT_GE(found.nNumber, 0) << "no parameter with the range \"" << c.pszRange << "\"";
        CMonitorParameterTables tables;
        tables.Build(found.ctx);

        std::vector<MessageBoxRequest> shown;
        auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            shown.push_back(r);
            return IDOK;
        });
        const int bAccepted = ValidateMonitorParameterEntry(tables, found.ctx, found.nNumber, found.strGroup, c.pszEntry);
        SetMessageBoxHandler(previous);

        if (!c.pszMessage) {
            EXPECT_EQ(bAccepted, 1) << strWhat;
            EXPECT_TRUE(shown.empty()) << strWhat;
            const MonitorParameterEntry entry =
                CheckMonitorParameterEntry(tables, found.ctx, found.nNumber, found.strGroup, c.pszEntry);
            EXPECT_EQ(entry.encoding.strWord.size(), 4u) << strWhat;  // what is accepted has its word
            continue;
        }
        EXPECT_EQ(bAccepted, 0) << strWhat;
        ASSERT_EQ(shown.size(), 1u) << strWhat;
        EXPECT_EQ(shown[0].text, Message(c.pszMessage, found.strCode)) << strWhat;
        EXPECT_EQ(shown[0].type, UINT(MB_OK)) << strWhat;  // OK alone, no icon
    }
}
}  // namespace

TEST(MonitorInputCheck, IntegerRanges)
{
    ExpectChecks({
        {"0 - 15 ", nullptr, "16", "@设定值只能在 0 到 15范围内"},
        {"0 - 15 ", nullptr, "7.5", "@设定值不能为浮点数"},
        {"0 - 15 ", nullptr, "-1", "@设定值只能为数字"},
        {"0 - 15 ", nullptr, "", "@设定值不能为空！"},
        {"0 - 15 ", nullptr, "15", nullptr},
        {"0 - 15 ", nullptr, "0", nullptr},
        {"0 - 15 ", nullptr, "1a", "@设定值只能为数字"},
        // Long digit strings are out of range, not wrapped round to a small value.
        {"0 - 15 ", nullptr, "4294967296", "@设定值只能在 0 到 15范围内"},
        {"0 - 15 ", nullptr, "99999999999999999999999", "@设定值只能在 0 到 15范围内"},
    });
}

TEST(MonitorInputCheck, DecimalRangesAndTheirPlaces)
{
    ExpectChecks({
        {"0.0 - 25.5 s", "0.0", "25.6", "@设定值只能在 0.0 到 25.5范围内"},
        {"0.0 - 25.5 s", "0.0", "2.55", "@设定值只能有一位小数点"},
        {"0.0 - 25.5 s", "0.0", "12", nullptr},
        {"0.0 - 25.5 s", "0.0", "12.", "@设定值只能有一位小数点"},  // a point counts its decimals
        {"0.0 - 25.5 s", "0.0", ".5", "@设定值只能为数字"},
        {"0.00 - 400.00 Hz", "0.00", "60.0", "@设置值只能有两位小数点"},
        {"0.00 - 400.00 Hz", "0.00", "60.00", nullptr},
        {"0.00 - 400.00 Hz", "0.00", "60", nullptr},
        {"0.00 - 400.00 Hz", "0.00", "400.01", "@设定值只能在 0.00 到 400.00范围内"},
        {"0.000 - 65.535 ", "0.019", "1.5", "@设定值只能有三位小数点"},
        {"0.000 - 65.535 ", "0.019", "65.536", "@设定值只能在 0.000 到 65.535范围内"},
    });
}

TEST(MonitorInputCheck, ValueLists)
{
    ExpectChecks({
        {"00 - 66 ", nullptr, "5F", nullptr},
        {"00 - 66 ", nullptr, "66", nullptr},
        {"00 - 66 ", nullptr, "67", "输入值与@格式不符！"},
        {"00 - 66 ", nullptr, "6A", "输入值与@格式不符！"},
        {"00 - 66 ", nullptr, "0f", "输入值与@格式不符！"},
        {"00 - 66 ", nullptr, "5", "输入值与@格式不符！"},
        {"00 - 0F ", nullptr, "0A", nullptr},
        {"00 - 0F ", nullptr, "0F", nullptr},
        {"00 - 0F ", nullptr, "10", "输入值与@格式不符！"},
        {"00 - 0F ", nullptr, "0a", "输入值与@格式不符！"},
        {"0000 - 1111 ", nullptr, "0101", nullptr},
        {"0000 - 1111 ", nullptr, "0121", "输入值与@格式不符！"},
    });
}

TEST(MonitorInputCheck, RangesFromANegativeBound)
{
    ExpectChecks({
        {"-25.0% - +25.0% ", "0.0", "-25.0", nullptr},
        {"-25.0% - +25.0% ", "0.0", "25.0", nullptr},
        {"-25.0% - +25.0% ", "0.0", "-25.1", "@设定值只能在 -25.0 到 +25.0范围内"},
        {"-25.0% - +25.0% ", "0.0", "25.1", "@设定值只能在 -25.0 到 +25.0范围内"},
        {"-25.0% - +25.0% ", "0.0", "-2.55", "@设定值只能有一位小数点"},
        {"-25.0% - +25.0% ", "0.0", "2-5", "@设定值只能为数字"},
        {"-25.0% - +25.0% ", "0.0", "-", "@设定值只能为数字"},
        {"-99 - 99 %", nullptr, "-100", "@设定值只能在 -99 到 0范围内"},
        {"-99 - 99 %", nullptr, "100", "@设定值只能在 0 到 99范围内"},
        {"-99 - 99 %", nullptr, "-5", nullptr},
        {"-99 - 99 %", nullptr, "5-", "@设定值只能为数字"},
        {"-99 - 99 %", nullptr, "+5", "@设定值只能为数字"},
        {"-99 - 99 %", nullptr, "-1.5", "@设定值不能为浮点数"},
        // A parameter the drive does not use: both bounds count as 0.
        {"--------", nullptr, "0", nullptr},
        {"--------", nullptr, "-0", nullptr},
        {"--------", nullptr, "5", "@设定值只能在 0 到 0范围内"},
        {"--------", nullptr, "0.0", "@设定值不能为浮点数"},
    });
}

// Where the range tests nothing, or tests less than the word needs, the entry must still be a
// value of the parameter's kind that fits its word.
TEST(MonitorInputCheck, EntriesWithoutAWordAreRefused)
{
    ExpectChecks({
        // 4600DN Sn-01, the capacity code: no range, a hexadecimal text.
        {"", nullptr, "0B", nullptr, SERIES_4600DN},
        {"", nullptr, "ZZ", "输入值与@格式不符！", SERIES_4600DN},
        {"", nullptr, "0b", "输入值与@格式不符！", SERIES_4600DN},
        {"", nullptr, "", "@设定值不能为空！", SERIES_4600DN},
        // 4600KR Sn-01: no range, an integer.
        {"", nullptr, "11", nullptr, SERIES_4600KR},
        {"", nullptr, "abc", "@设定值只能为数字", SERIES_4600KR},
        // 4600DN Sn-13, the control mode: a list of two bits' codes.
        {"00 - 11 ", nullptr, "01", nullptr},
        {"00 - 11 ", nullptr, "05", "输入值与@格式不符！"},
        {"00 - 11 ", nullptr, "0A", "输入值与@格式不符！"},
        // A bit pattern written with its bounds.
        {"0000 - 1000 ", nullptr, "0200", "输入值与@格式不符！"},
        {"0000 - 1000 ", nullptr, "1000", nullptr},
        // 4700HL On-18 goes one beyond the word.
        {"0 - 65536 W", nullptr, "65536", "@设定值只能在 0 到 65535范围内"},
        {"0 - 65536 W", nullptr, "65535", nullptr},
        // Four decimals in the default: the range is not tested, the word still is.
        {"0.0000 - 6.5535 ", "0.0000", "9.9999", "@设定值只能在 0.0000 到 6.5535范围内"},
        {"0.0000 - 6.5535 ", "0.0000", "6.5535", nullptr},
    });
}

TEST(MonitorInputCheck, OtherGroupsAndSeriesHaveNothingToWrite)
{
    CMonitorParameterTables tables;
    DriveContext kr;
    kr.nSeries = SERIES_4600KR;
    tables.Build(kr);
    for (const char* pszGroup : {"On", "Pn", "0000H", "Xn"}) {
        const MonitorParameterEntry entry = CheckMonitorParameterEntry(tables, kr, 1, pszGroup, "5");
        EXPECT_EQ(entry.check.bAccepted, 1) << pszGroup;
        EXPECT_FALSE(entry.encoding.IsEncoded()) << pszGroup;
    }
    // The word of an accepted entry is the one the encoder gives.
    const MonitorParameterEntry entry = CheckMonitorParameterEntry(tables, kr, 1, "Cn", "12.3");
    EXPECT_EQ(entry.check.bAccepted, 1);
    EXPECT_EQ(entry.encoding.strWord, "007B");
}
