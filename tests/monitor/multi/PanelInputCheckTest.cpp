/*
 * Checks which typed entries the panels' parameter input accepts for each drive series, and the
 * exact message for those it refuses. Each table row names a context, a parameter, its range text
 * and an entry. ExpectChecks builds that context's descriptor block, reads the parameter's row
 * from it, runs ValidatePanelParameterInput on the same block and context, and compares the check
 * result and the encoding. Block and context have to belong together, since the range text comes
 * from the one and the series from the other. The last two tests call the validator directly, for
 * parameters outside the block and for the box that shows a refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/multi/PanelInputCheck.h"
#include "platform/core/MessageBox.h"

namespace {
DriveContext Context(DriveSeries nSeries, const char* pszModel, const char* pszSn13 = "00")
{
    DriveContext ctx;
    ctx.nSeries = nSeries;
    ctx.strModel = pszModel;
    ctx.strSn13 = pszSn13;
    return ctx;
}

// The panel contexts of the cases: each panel's block holds every group of its series built for it.
const DriveContext KR = Context(SERIES_4600KR, "QXWKLPZC0040UW");
// Without a model, Cn-12 keeps its range text but loses its count of decimals: "1.23456" passes
// here, while KR refuses even "1.5" for not having three decimals.
const DriveContext KR_NO_MODEL = Context(SERIES_4600KR, "");
const DriveContext DN = Context(SERIES_4600DN, "QXWDLPZE0005UW");
// The two 4700HL models are kept apart because the tables are built from the whole context, not
// from the series alone; the rows on this one expect four decimals in the bounds of On-20.
const DriveContext HL_LARGE = Context(SERIES_4700HL, "QXWHLPZE0060UW");
const DriveContext HL_SMALL = Context(SERIES_4700HL, "QXWHLPZE0005UW");
const DriveContext VT = Context(SERIES_4600VT, "QXWVLRZE0002UW");

// Runs the table builders of the context's series one after another on the same block, so that one
// block serves whichever group a case asks for. A series without a branch gets the block as
// constructed, with no builder run on it.
PanelDescriptorBlock BuildBlock(const DriveContext& ctx)
{
    PanelDescriptorBlock block;
    switch (ctx.nSeries) {
    case SERIES_4600KR:
        // The builders are called through plain function pointers, so a builder added to the list
        // must have the same signature as the others.
        for (auto* pBuild : {BuildKRSnTable, BuildKRCnTable, BuildKRAnTable, BuildKRBnTable})
            pBuild(block, ctx);
        break;
    case SERIES_4600DN:
        for (auto* pBuild : {BuildDNSnTable, BuildDNCnTable, BuildDNAnTable, BuildDNBnTable})
            pBuild(block, ctx);
        break;
    case SERIES_4700HL:
        for (auto* pBuild : {BuildHLSnTable, BuildHLCnTable, BuildHLAnTable, BuildHLBnTable, BuildHLOnTable})
            pBuild(block, ctx);
        break;
    case SERIES_4600VT:
        BuildVTPnTable(block, ctx);
        break;
    default:
        break;
    }
    return block;
}

// One row of a test table. The context is held by pointer, which stays valid because the contexts
// live at namespace scope.
struct CheckCase {
    const DriveContext* pCtx;
    const char* pszGroup;
    int nNumber;
    const char* pszRange;    // the panel's range text of the parameter, as the case assumes it
    const char* pszEntry;
    const char* pszMessage;  // '@' stands for the code; nullptr: accepted
};

// Puts the parameter's code in place of the first '@', wherever it stands: with Sn-02, "@ can only
// be between 0 and 15" becomes "Sn-02 can only be between 0 and 15". The search is needed because
// the format message has its '@' in the middle. A form without '@' comes back unchanged.
std::string Expand(const char* pszForm, const std::string& strCode)
{
    std::string strText = pszForm;
    const std::size_t nAt = strText.find('@');
    if (nAt != std::string::npos)
        strText.replace(nAt, 1, strCode);
    return strText;
}

// Runs the rows independently, each with a freshly built block. The expectations don't stop the
// loop, so one run reports all the rows that fail, each labelled with its code, range, default and
// entry.
void ExpectChecks(std::initializer_list<CheckCase> cases)
{
    for (const CheckCase& c : cases) {
        const PanelDescriptorBlock block = BuildBlock(*c.pCtx);
        const ParameterInputRow row = block.InputRow(c.pCtx->nSeries, c.pszGroup, c.nNumber);
        const std::string strWhat = row.strCode + " range \"" + row.strRange + "\" default \"" + row.strDefault +
                                    "\" entry \"" + c.pszEntry + "\"";
        // Pins the range the case was written for. If a table's range text changes, this fails as
        // well and shows that the row's premise has moved, not just the verdict on the entry.
        EXPECT_EQ(row.strRange, c.pszRange) << strWhat;
        // The number comes before the group here, but after it in InputRow above.
        const MonitorParameterEntry entry =
            ValidatePanelParameterInput(&block, c.nNumber, c.pszGroup, c.pszEntry, *c.pCtx);
        EXPECT_EQ(entry.check.bAccepted, c.pszMessage ? 0 : 1) << strWhat;
        // The whole text is compared, so wording, spacing and the way the bounds are printed all
        // count. An accepted entry must leave the message empty.
        EXPECT_EQ(entry.check.strMessage, c.pszMessage ? Expand(c.pszMessage, row.strCode) : "") << strWhat;
        EXPECT_EQ(entry.check.nBoxType, UINT(MB_OK)) << strWhat;  // a plain box: OK, no icon
        // Acceptance alone isn't enough for a write: the entry must also have been turned into a
        // word for the drive. For a refused entry the encoding is left unchecked.
        if (!c.pszMessage && c.pCtx->nSeries != SERIES_NONE) {
            EXPECT_TRUE(entry.encoding.IsEncoded()) << strWhat;
        }
    }
}

const char* const EMPTY = "@设定值不能为空！";
const char* const FORMAT = "输入值与@格式不符！";
const char* const NOT_NUMBER = "@设定值只能为数字";
const char* const NOT_FLOAT = "@设定值不能为浮点数";
const char* const ONE_DECIMAL = "@设定值只能有一位小数点";
const char* const TWO_DECIMALS = "@设置值只能有两位小数点";
const char* const THREE_DECIMALS = "@设定值只能有三位小数点";
}  // namespace

// Two kinds of range meet here. A numeric one compares values, so "007" passes as 7 and "03 - 29 "
// is reported as 3 and 29. A list compares texts: "0e" fails where "0E" passes, and "A" fails for
// want of its second digit. "00 - 66 " counts in hexadecimal, so "5F" lies inside it and "67"
// doesn't.
TEST(ValidatePanelParameterInput, IntegerRangesAndValueLists)
{
    ExpectChecks({
        {&KR, "Sn", 2, "0 - 15 ", "15", nullptr},
        {&KR, "Sn", 2, "0 - 15 ", "007", nullptr},
        {&KR, "Sn", 2, "0 - 15 ", "16", "@ can only be between 0 and 15"},
        {&KR, "Sn", 2, "0 - 15 ", "1.5", NOT_FLOAT},
        {&KR, "Sn", 2, "0 - 15 ", "-1", NOT_NUMBER},
        {&KR, "Sn", 2, "0 - 15 ", "+1", NOT_NUMBER},
        {&KR, "Sn", 2, "0 - 15 ", " 1", NOT_NUMBER},
        {&KR, "Sn", 2, "0 - 15 ", "", EMPTY},
        {&KR, "Sn", 28, "03 - 29 ", "2", "@ can only be between 3 and 29"},
        {&KR, "Bn", 39, "50 - 150% ", "151", "@ can only be between 50 and 150"},
        {&VT, "Pn", 27, "20 - 23 H", "22", nullptr},
        {&VT, "Pn", 27, "20 - 23 H", "24", "@ can only be between 20 and 23"},
        {&DN, "Sn", 20, "00 - 0E ", "0E", nullptr},
        {&DN, "Sn", 20, "00 - 0E ", "0e", FORMAT},
        {&DN, "Sn", 20, "00 - 0E ", "0F", FORMAT},
        {&DN, "Sn", 15, "00 - 66 ", "5F", nullptr},
        {&DN, "Sn", 15, "00 - 66 ", "66", nullptr},
        {&DN, "Sn", 15, "00 - 66 ", "67", FORMAT},
        {&DN, "Sn", 15, "00 - 66 ", "6A", FORMAT},
        {&HL_SMALL, "Sn", 15, "00 - FF ", "A7", nullptr},
        {&HL_SMALL, "Sn", 15, "00 - FF ", "A", FORMAT},
        {&DN, "Sn", 2, "01 - 0F ", "00", FORMAT},
        {&DN, "Sn", 3, "0000 - 1111 ", "0102", FORMAT},
        {&DN, "Sn", 3, "0000 - 1111 ", "1111", nullptr},
    });
}

// An entry with a point needs exactly the expected number of decimals, so "1.5" is refused for
// Bn-14 while "1.50" passes; a whole number such as "1" needs none. The bounds are printed with
// those decimals too, which turns the 0 of "0 - 65.535 " into 0.000.
TEST(ValidatePanelParameterInput, DecimalRangesTakeTheirDecimalsFromTheDefault)
{
    ExpectChecks({
        {&KR, "Bn", 11, "0.0 - 2.0 ", "2.0", nullptr},
        {&KR, "Bn", 11, "0.0 - 2.0 ", "0", nullptr},
        {&KR, "Bn", 11, "0.0 - 2.0 ", "2.1", "@ can only be between 0.0 and 2.0"},
        {&KR, "Bn", 11, "0.0 - 2.0 ", "1.55", ONE_DECIMAL},
        {&KR, "Bn", 11, "0.0 - 2.0 ", "1.", ONE_DECIMAL},
        {&KR, "Bn", 11, "0.0 - 2.0 ", ".5", NOT_NUMBER},
        {&KR, "Bn", 14, "0.01 - 2.55 ", "1.5", TWO_DECIMALS},
        {&KR, "Bn", 14, "0.01 - 2.55 ", "1.50", nullptr},
        {&KR, "Bn", 14, "0.01 - 2.55 ", "1", nullptr},
        {&KR, "Bn", 14, "0.01 - 2.55 ", "0.00", "@ can only be between 0.01 and 2.55"},
        {&KR, "An", 17, "0.00 - 400.00 Hz", "400.01", "@ can only be between 0.00 and 400.00"},
        {&KR, "Cn", 12, "0 - 65.535 ", "1.5", THREE_DECIMALS},
        {&KR, "Cn", 12, "0 - 65.535 ", "65.536", "@ can only be between 0.000 and 65.535"},
        {&KR, "Cn", 12, "0 - 65.535 ", "0.041", nullptr},
    });
}

// A minus is taken only in front, and a typed plus is refused even where the range prints one. For
// Pn-43 the message names just the half of the range on the entry's side: 100 gives 0 and 99, -100
// gives -99 and 0. Bn-06 names both full bounds. The dashes of Sn-24 act as a range holding zero
// alone.
TEST(ValidatePanelParameterInput, SignedRanges)
{
    ExpectChecks({
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "-50.0", nullptr},
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "50.0", nullptr},
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "-100.0", nullptr},
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "100.0", nullptr},
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "-50.05", ONE_DECIMAL},
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "-100.5", "@ can only be between -100.0 and 100.0"},
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "100.5", "@ can only be between -100.0 and 100.0"},
        {&KR, "Bn", 6, "-100.0% - 100.0% ", "5-1", NOT_NUMBER},
        {&HL_SMALL, "Bn", 21, "-9.999 - +9.999 ", "-1.234", nullptr},
        {&HL_SMALL, "Bn", 21, "-9.999 - +9.999 ", "9.999", nullptr},
        {&HL_SMALL, "Bn", 21, "-9.999 - +9.999 ", "10", "@ can only be between -9.999 and +9.999"},
        {&HL_SMALL, "Bn", 21, "-9.999 - +9.999 ", "+1.000", NOT_NUMBER},
        {&VT, "Pn", 43, "-99 - 99 %", "-99", nullptr},
        {&VT, "Pn", 43, "-99 - 99 %", "0", nullptr},
        {&VT, "Pn", 43, "-99 - 99 %", "99", nullptr},
        {&VT, "Pn", 43, "-99 - 99 %", "100", "@ can only be between 0 and 99"},
        {&VT, "Pn", 43, "-99 - 99 %", "-100", "@ can only be between -99 and 0"},
        {&VT, "Pn", 43, "-99 - 99 %", "-1.5", NOT_FLOAT},
        {&VT, "Pn", 43, "-99 - 99 %", "1.5", NOT_FLOAT},
        {&DN, "Sn", 24, "--------", "0", nullptr},
        {&DN, "Sn", 24, "--------", "-0", nullptr},
        {&DN, "Sn", 24, "--------", "5", "@ can only be between 0 and 0"},
        {&DN, "Sn", 24, "--------", "0.0", NOT_FLOAT},
    });
}

// What the shared check mends, in the panels' wording.
TEST(ValidatePanelParameterInput, Mends)
{
    // In the bit range, digits and bound are separate tests: "0200" fails on its digit, while
    // "1001" has valid digits but exceeds 1000 when read as a decimal number. For On-18 the entry
    // 65536 lies within the printed range, yet a 16-bit word ends at 65535, so the message gives
    // that as the upper bound.
    ExpectChecks({
        // A decimal range is bound-tested also when its default gives no count of decimals.
        {&KR_NO_MODEL, "Cn", 12, "0 - 65.535 ", "66", "@ can only be between 0.000 and 65.535"},
        {&KR_NO_MODEL, "Cn", 12, "0 - 65.535 ", "1.23456", nullptr},
        {&HL_LARGE, "On", 20, "0.0000 - 6.5535 ", "7", "@ can only be between 0.0000 and 6.5535"},
        {&HL_LARGE, "On", 20, "0.0000 - 6.5535 ", "6.5535", nullptr},
        // A lone minus is no number.
        {&VT, "Pn", 43, "-99 - 99 %", "-", NOT_NUMBER},
        {&DN, "Sn", 24, "--------", "-", NOT_NUMBER},
        // The control mode takes its four bit texts only.
        {&DN, "Sn", 13, "00 - 11 ", "00", nullptr},
        {&DN, "Sn", 13, "00 - 11 ", "01", nullptr},
        {&DN, "Sn", 13, "00 - 11 ", "10", nullptr},
        {&DN, "Sn", 13, "00 - 11 ", "11", nullptr},
        {&DN, "Sn", 13, "00 - 11 ", "0A", FORMAT},
        {&DN, "Sn", 13, "00 - 11 ", "02", FORMAT},
        // A bit range takes 0/1 digits only.
        {&DN, "Sn", 26, "0000 - 1000 ", "1000", nullptr},
        {&DN, "Sn", 26, "0000 - 1000 ", "0111", nullptr},
        {&DN, "Sn", 26, "0000 - 1000 ", "0200", FORMAT},
        {&DN, "Sn", 26, "0000 - 1000 ", "999", FORMAT},
        {&DN, "Sn", 26, "0000 - 1000 ", "1001", "@ can only be between 0 and 1000"},
        // Long numbers saturate into the bound message.
        {&KR, "Sn", 2, "0 - 15 ", "99999999999999999999", "@ can only be between 0 and 15"},
        {&VT, "Pn", 43, "-99 - 99 %", "-99999999999999999999", "@ can only be between -99 and 0"},
        // "00 - 0F " is a list of sixteen texts.
        {&DN, "Sn", 19, "00 - 0F ", "0A", nullptr},
        {&DN, "Sn", 19, "00 - 0F ", "0F", nullptr},
        {&DN, "Sn", 19, "00 - 0F ", "10", FORMAT},
        {&DN, "Sn", 19, "00 - 0F ", "0f", FORMAT},
        // Nothing the word cannot hold reaches a drive, whatever the range lets through.
        {&HL_SMALL, "On", 18, "0 - 65536 W", "65536", "@ can only be between 0 and 65535"},
        // An empty range tests no bounds, but the entry must have a word of its kind.
        {&KR, "Sn", 1, "", "5", nullptr},
        {&KR, "Sn", 1, "", "abc", NOT_NUMBER},
        {&DN, "Cn", 43, "", "123", nullptr},
    });
}

// A parameter outside its group, a group the series has not, or a panel without a block: empty
// texts, no access beyond the block.
TEST(ValidatePanelParameterInput, OutsideTheGroupsAndPanels)
{
    // The cases below point at these two blocks, so both must outlive the array.
    const PanelDescriptorBlock kr = BuildBlock(KR), vt = BuildBlock(VT);
    struct Case {
        const PanelDescriptorBlock* pBlock;
        const DriveContext* pCtx;
        int nNumber;
        const char* pszGroup;
        const char* pszEntry;
        // Whether the accepted entry also has a word. It does when the series has the group, even
        // if the number lies outside it or there is no block; in a group the series lacks it has
        // none.
        bool bWord;
    } cases[] = {
        {&kr, &KR, 68, "Sn", "99", true},
        {&kr, &KR, -1, "Sn", "99", true},
        {&kr, &KR, 5, "Pn", "99", false},
        {&kr, &KR, 5, "On", "99", false},
        {&kr, &KR, 5, "Xn", "99", false},
        {&vt, &VT, 5, "Sn", "99", false},
        {&vt, &VT, 79, "Pn", "99", true},
        {nullptr, &KR, 2, "Sn", "99", true},
        {nullptr, &VT, 43, "Pn", "-5", true},
    };
    for (const Case& c : cases) {
        const MonitorParameterEntry entry = ValidatePanelParameterInput(c.pBlock, c.nNumber, c.pszGroup, c.pszEntry, *c.pCtx);
        EXPECT_EQ(entry.check.bAccepted, 1) << c.pszGroup << c.nNumber;
        // Accepted and encoded are separate answers: "99" for Xn is accepted with no word behind
        // it, so a caller has to look at both before writing.
        EXPECT_EQ(entry.encoding.IsEncoded(), c.bWord) << c.pszGroup << c.nNumber;
    }
}

// The dialog shows the message as it comes: one plain box, then nothing is written.
TEST(ValidatePanelParameterInput, TheRefusalShownIsOnePlainBox)
{
    const PanelDescriptorBlock block = BuildBlock(KR);
    std::vector<MessageBoxRequest> shown;
    // The handler records the request and answers IDOK itself. It captures the local vector by
    // reference, so it must not stay installed after this test.
    auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return IDOK;
    });
    const int bAccepted = ShowParameterInputCheck(ValidatePanelParameterInput(&block, 2, "Sn", "16", KR).check);
    // Restored before the assertions, because a failing ASSERT_EQ leaves the function at once and
    // would otherwise skip this step.
    SetMessageBoxHandler(previous);
    EXPECT_EQ(bAccepted, 0);
    // Must stop the test on failure, since the lines below read the first element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Sn-02 can only be between 0 and 15");
    EXPECT_EQ(shown[0].type, UINT(MB_OK));
}
