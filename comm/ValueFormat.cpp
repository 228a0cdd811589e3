/*
 * Turns a 16-bit register word into its display text in two steps: a table search picks the
 * format, then a small renderer writes the digits. FormatRegisterValue takes the key and splits
 * the work: parameter group keys go through ParameterValueFormat, which weighs series, number and
 * drive context, while register keys are looked up in the monitor table, whose formats may also
 * scale by the maximum frequency. In both tables the first matching row wins, so row order is part
 * of the rules. A word for which no row matches becomes an empty text.
 */
#include "comm/ValueFormat.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "comm/TextHelpers.h"

namespace {
// A row holds for the parameters nFirst to nLast of a group; nFirst 0 marks the group's last row,
// which takes every number no earlier row names. Some rows choose between two kinds.
enum FormatCondition {
    FC_ALWAYS,
    FC_CONTROL_MODE_01,  // kind when Sn-13 reads "01", else kindOtherwise
    FC_LARGE_HL_MODEL,   // kind for the large 4700HL models, else kindOtherwise
};

// One rule of the parameter table. A row that leaves out the last two members applies
// unconditionally; kindOtherwise is read only for the two conditional cases.
struct FormatRow {
    DriveSeries nSeries;
    ParameterGroup nGroup;
    int nFirst;
    int nLast;
    ValueKind kind;
    FormatCondition condition = FC_ALWAYS;
    ValueKind kindOtherwise = VK_NONE;
};

// Used as nFirst it switches the range test off, so the nLast beside it is not looked at.
constexpr int ALL = 0;

// Rows are searched in order; a group's row with nFirst ALL comes last.
const FormatRow kFormatRows[] = {
    // 4600KR
    {SERIES_4600KR, GROUP_SN, 1, 1, VK_DIG3},
    {SERIES_4600KR, GROUP_SN, 25, 34, VK_DIG2},
    {SERIES_4600KR, GROUP_SN, 36, 36, VK_DIG2},
    {SERIES_4600KR, GROUP_SN, ALL, ALL, VK_INT},
    {SERIES_4600KR, GROUP_CN, 1, 9, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 11, 11, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 14, 14, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 16, 17, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 20, 23, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 27, 27, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 29, 31, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 33, 33, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 36, 37, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 40, 45, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 48, 48, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 50, 52, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 56, 56, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 60, 60, VK_DEC1},
    {SERIES_4600KR, GROUP_CN, 47, 47, VK_DEC2},
    {SERIES_4600KR, GROUP_CN, 49, 49, VK_DEC2},
    {SERIES_4600KR, GROUP_CN, 59, 59, VK_DEC2},
    {SERIES_4600KR, GROUP_CN, 61, 61, VK_DEC2},
    {SERIES_4600KR, GROUP_CN, 12, 12, VK_DEC3},
    {SERIES_4600KR, GROUP_CN, 57, 58, VK_DEC3},
    {SERIES_4600KR, GROUP_CN, ALL, ALL, VK_INT},
    {SERIES_4600KR, GROUP_AN, ALL, ALL, VK_DEC2},
    // The times Bn-01 to Bn-04 and Bn-21 to Bn-38 run to 6000.0 s: read signed, their upper
    // half would show as negative times. Both kinds encode a positive text to the same word.
    {SERIES_4600KR, GROUP_BN, 1, 4, VK_DEC1},
    {SERIES_4600KR, GROUP_BN, 5, 11, VK_SDEC1},
    {SERIES_4600KR, GROUP_BN, 21, 38, VK_DEC1},
    {SERIES_4600KR, GROUP_BN, 14, 19, VK_DEC2},
    {SERIES_4600KR, GROUP_BN, ALL, ALL, VK_INT},
    // 4600DN
    {SERIES_4600DN, GROUP_SN, 1, 2, VK_HEX2},
    {SERIES_4600DN, GROUP_SN, 15, 22, VK_HEX2},
    {SERIES_4600DN, GROUP_SN, 13, 13, VK_BITS2},
    {SERIES_4600DN, GROUP_SN, 3, 12, VK_BITS4},
    {SERIES_4600DN, GROUP_SN, 14, 14, VK_BITS4},
    {SERIES_4600DN, GROUP_SN, 25, 28, VK_BITS4},
    {SERIES_4600DN, GROUP_SN, ALL, ALL, VK_INT},
    {SERIES_4600DN, GROUP_CN, 1, 10, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 12, 13, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 16, 19, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 21, 24, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 27, 27, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 35, 35, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 37, 37, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 39, 40, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 42, 42, VK_DEC1},
    {SERIES_4600DN, GROUP_CN, 31, 31, VK_DEC3},
    {SERIES_4600DN, GROUP_CN, 32, 32, VK_DEC2, FC_CONTROL_MODE_01, VK_INT},
    {SERIES_4600DN, GROUP_CN, ALL, ALL, VK_INT},
    {SERIES_4600DN, GROUP_AN, ALL, ALL, VK_DEC2},
    {SERIES_4600DN, GROUP_BN, 1, 4, VK_DEC1},  // times up to 6000.0 s, as for 4600KR
    {SERIES_4600DN, GROUP_BN, 5, 8, VK_SDEC1},
    {SERIES_4600DN, GROUP_BN, 14, 15, VK_SDEC1},
    {SERIES_4600DN, GROUP_BN, 11, 13, VK_DEC2},
    {SERIES_4600DN, GROUP_BN, 16, 16, VK_DEC2},
    {SERIES_4600DN, GROUP_BN, ALL, ALL, VK_INT},
    // 4700HL
    {SERIES_4700HL, GROUP_SN, 1, 1, VK_HEX2},
    {SERIES_4700HL, GROUP_SN, 15, 22, VK_HEX2},
    {SERIES_4700HL, GROUP_SN, 3, 14, VK_BITS4},
    {SERIES_4700HL, GROUP_SN, 24, 24, VK_BITS4},
    {SERIES_4700HL, GROUP_SN, 23, 23, VK_DIG2},
    {SERIES_4700HL, GROUP_SN, ALL, ALL, VK_INT},
    {SERIES_4700HL, GROUP_CN, 1, 10, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 12, 13, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 16, 19, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 21, 24, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 27, 27, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 31, 33, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 37, 37, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 39, 40, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 42, 42, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 44, 44, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 50, 52, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 63, 63, VK_DEC1},
    {SERIES_4700HL, GROUP_CN, 58, 58, VK_DEC2},
    {SERIES_4700HL, GROUP_CN, 60, 60, VK_HEX2},
    {SERIES_4700HL, GROUP_CN, ALL, ALL, VK_INT},
    {SERIES_4700HL, GROUP_AN, ALL, ALL, VK_DEC2},
    {SERIES_4700HL, GROUP_BN, 1, 4, VK_DEC1},  // times up to 6000.0 s, as for 4600KR
    {SERIES_4700HL, GROUP_BN, 5, 9, VK_SDEC1},
    {SERIES_4700HL, GROUP_BN, 14, 15, VK_SDEC1},
    {SERIES_4700HL, GROUP_BN, 19, 19, VK_SDEC1},
    {SERIES_4700HL, GROUP_BN, 23, 24, VK_SDEC1},
    {SERIES_4700HL, GROUP_BN, 26, 26, VK_SDEC1},
    {SERIES_4700HL, GROUP_BN, 11, 13, VK_DEC2},
    {SERIES_4700HL, GROUP_BN, 16, 16, VK_DEC2},
    {SERIES_4700HL, GROUP_BN, 18, 18, VK_DEC2},
    {SERIES_4700HL, GROUP_BN, 20, 20, VK_DEC2},
    {SERIES_4700HL, GROUP_BN, 25, 25, VK_DEC2},
    {SERIES_4700HL, GROUP_BN, 21, 21, VK_SDEC3},  // the PID display bias runs from -9.999 to +9.999
    {SERIES_4700HL, GROUP_BN, 22, 22, VK_DEC3},
    {SERIES_4700HL, GROUP_BN, ALL, ALL, VK_INT},
    // The control words On-01 to On-03 are entered and written as bit texts; read them so too.
    {SERIES_4700HL, GROUP_ON, 1, 3, VK_BITS4},
    {SERIES_4700HL, GROUP_ON, 7, 7, VK_DEC2},
    {SERIES_4700HL, GROUP_ON, 17, 17, VK_DEC3},
    {SERIES_4700HL, GROUP_ON, 20, 23, VK_DEC4, FC_LARGE_HL_MODEL, VK_DEC3},
    {SERIES_4700HL, GROUP_ON, 24, 24, VK_DEC3, FC_LARGE_HL_MODEL, VK_DEC2},
    {SERIES_4700HL, GROUP_ON, ALL, ALL, VK_INT},
    // 4600VT
    {SERIES_4600VT, GROUP_PN, 1, 1, VK_BITS4},
    {SERIES_4600VT, GROUP_PN, 23, 23, VK_BITS4},
    {SERIES_4600VT, GROUP_PN, 25, 25, VK_BITS4},
    {SERIES_4600VT, GROUP_PN, 48, 48, VK_BITS4},
    {SERIES_4600VT, GROUP_PN, 66, 67, VK_BITS4},
    {SERIES_4600VT, GROUP_PN, 70, 71, VK_BITS4},
    {SERIES_4600VT, GROUP_PN, 2, 21, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 26, 26, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 37, 38, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 46, 46, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 50, 50, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 52, 55, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 58, 65, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 68, 68, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 72, 72, VK_DEC1},
    {SERIES_4600VT, GROUP_PN, 41, 42, VK_DEC2},
    {SERIES_4600VT, GROUP_PN, 77, 77, VK_DEC2},
    {SERIES_4600VT, GROUP_PN, ALL, ALL, VK_SINT},
};

// One rule of the monitor table. Both index bounds are inclusive, and nLastIndex is ignored when
// nFirstIndex is negative.
struct MonitorFormatRow {
    const char* szKey;
    DriveSeries nSeries;   // SERIES_NONE: any series
    int nFirstIndex;       // -1: any index
    int nLastIndex;
    int nFormat;           // a ValueKind, or one of the scaled formats below
};

// These share the nFormat field with the ValueKind values and must stay apart from them:
// FormatScaled casts every number it does not recognise here to a ValueKind.
enum {
    MF_FMAX_30000 = 100,  // fmax x w / 30000, two decimals
    MF_FMAX_1000,         // fmax x w / 1000, one decimal
    MF_W10_1023,          // w x 10 / 1023, one decimal
};

// Searched in order: a row for particular indices comes before the row for any index.
const MonitorFormatRow kMonitorRows[] = {
    {"0201H", SERIES_NONE, -1, -1, VK_DEC1},
    {"0103H", SERIES_NONE, -1, -1, VK_DEC1},
    {"011CH", SERIES_NONE, -1, -1, VK_INT},
    {"0101H", SERIES_4600KR, -1, -1, VK_DIG3},
    {"0101H", SERIES_4700HL, -1, -1, VK_HEX2},
    {"013DH", SERIES_4600KR, -1, -1, VK_INT},
    {"021AH", SERIES_4600KR, -1, -1, VK_DEC1},
    {"021EH", SERIES_4700HL, -1, -1, VK_DEC1},
    {"010CH", SERIES_4600DN, -1, -1, VK_BITS2},
    {"0100H", SERIES_4600DN, -1, -1, VK_HEX2},
    {"0020H", SERIES_4600KR, 4, 5, MF_FMAX_30000},
    {"0020H", SERIES_4600KR, 6, 6, MF_FMAX_1000},
    {"0020H", SERIES_4600KR, 7, 7, VK_DEC1},
    {"0020H", SERIES_4600KR, 9, 11, VK_DEC1},
    {"0020H", SERIES_4600KR, 8, 8, VK_INT},
    {"0020H", SERIES_4600KR, -1, -1, VK_BITS16},
    {"0020H", SERIES_4600DN, 0, 1, VK_DEC2},
    {"0020H", SERIES_4600DN, 2, 2, VK_DEC1},
    {"0020H", SERIES_4600DN, 3, 3, VK_INT},
    {"0020H", SERIES_4600DN, 4, 5, MF_W10_1023},
    {"0020H", SERIES_4600DN, -1, -1, VK_BITS16},
    {"0020H", SERIES_4700HL, 0, 1, VK_DEC2},
    {"0020H", SERIES_4700HL, 2, 2, VK_DEC1},
    {"0020H", SERIES_4700HL, 3, 3, VK_INT},
    {"0020H", SERIES_4700HL, 4, 5, MF_W10_1023},
    {"0020H", SERIES_4700HL, -1, -1, VK_BITS16},
    {"0031H", SERIES_NONE, 6, 6, VK_INT},
    {"0031H", SERIES_NONE, 7, 7, VK_DEC1},
    {"0031H", SERIES_NONE, -1, -1, VK_BITS16},
    // Scaled by the maximum frequency of the slot being read, as the 4600KR block is.
    {"0010H", SERIES_NONE, 4, 5, MF_FMAX_30000},
    {"0010H", SERIES_NONE, 6, 6, VK_DEC1},
    {"0010H", SERIES_NONE, 7, 7, VK_INT},
    {"0010H", SERIES_NONE, -1, -1, VK_BITS16},
};

// Places the point in the integer's digits instead of dividing, so no rounding can occur: 605 with
// one decimal gives "60.5".
std::string DecimalText(unsigned nValue, int nDecimals)
{
    std::string strDigits = std::to_string(nValue);
    if (nDecimals <= 0)
        return strDigits;
    // Pads to one digit more than the decimals, so that a digit stands before the point: 5 with
    // two decimals becomes "005", then "0.05". Without it the insert position below would wrap for
    // short numbers.
    if (strDigits.size() < static_cast<size_t>(nDecimals) + 1)
        strDigits.insert(0, nDecimals + 1 - strDigits.size(), '0');
    strDigits.insert(strDigits.size() - nDecimals, 1, '.');
    return strDigits;
}

// Expects a word already cut to 16 bits, as FormatValueWord does; a value above 65536 would wrap
// in the subtraction. For example, 65436 with one decimal has the magnitude 100 and gives "-10.0".
std::string SignedDecimalText(unsigned nWord, int nDecimals)
{
    // 32768 counts as positive; above it the magnitude is the two's complement.
    if (nWord <= 32768)
        return DecimalText(nWord, nDecimals);
    return "-" + DecimalText(65536 - nWord, nDecimals);
}

// Writes the lowest nBits bits, highest first, and drops those above: 0013H with four bits gives
// "0011".
std::string BitsText(unsigned nWord, int nBits)
{
    std::string strBits;
    for (int i = nBits - 1; i >= 0; --i)
        strBits += (nWord >> i) & 1 ? '1' : '0';
    return strBits;
}

// Keeps the lowest nWidth decimal digits, with leading zeros where the number is shorter: 7 in
// width 2 gives "07", but 1234 in width 3 gives "234", losing the thousands.
std::string LastDigits(unsigned nWord, size_t nWidth)
{
    std::string strDigits = std::to_string(nWord);
    if (strDigits.size() < nWidth)
        strDigits.insert(0, nWidth - strDigits.size(), '0');
    // After the padding the text has at least nWidth digits, so this subtraction cannot wrap.
    return strDigits.substr(strDigits.size() - nWidth);
}

// Renders a monitor word by either sort of nFormat. A maximum-frequency text that is empty or no
// number counts as 0, so the two frequency formats then show "0.00" and "0.0" whatever the word
// is; the other formats do not depend on it.
std::string FormatScaled(int nFormat, unsigned nWord, const std::string& strMaxFreq)
{
    const double dMaxFreq = TextToDouble(strMaxFreq);
    switch (nFormat) {
    case MF_FMAX_30000: {
        // The factor is rounded to single precision before it is widened again, so it differs
        // slightly from 1 / 30000; dividing by 30000.0 instead could change the last decimal near
        // a rounding boundary. With "60.0" and the word 15000 the result is "30.00".
        const float fScale = 1.0f / 30000.0f;
        return FormatFixed(dMaxFreq * nWord * static_cast<double>(fScale), 2);
    }
    case MF_FMAX_1000:
        return FormatFixed(dMaxFreq * nWord / 1000.0, 1);
    case MF_W10_1023:
        // Full scale 1023 gives "10.0", and 512 gives 5.0048..., shown as "5.0".
        return FormatFixed(nWord * 10.0 / 1023.0, 1);
    default:
        return FormatValueWord(static_cast<ValueKind>(nFormat), nWord);
    }
}
}  // namespace

// Finds how a parameter's word is shown on the drive described by the context. For 4600KR, Cn-12
// passes over the one-decimal and two-decimal rows and stops at VK_DEC3, while Cn-10 is named by
// no row and falls to the group's last one, VK_INT.
ValueKind ParameterValueFormat(const DriveContext& context, ParameterId id)
{
    // The An group reads the same in every series; a group the series lacks reads as nothing.
    if (id.nGroup == GROUP_AN)
        return VK_DEC2;
    if (!SeriesHasGroup(context.nSeries, id.nGroup))
        return VK_NONE;
    for (const FormatRow& row : kFormatRows) {
        if (context.nSeries != row.nSeries || id.nGroup != row.nGroup)
            continue;
        // Both ends of the range belong to the row, so a single parameter has nFirst equal to
        // nLast.
        if (row.nFirst != ALL && (id.nNumber < row.nFirst || id.nNumber > row.nLast))
            continue;
        // Each case returns, so the first row that fits decides even when its condition does not
        // hold; the search does not go on to the group's last row.
        switch (row.condition) {
        case FC_CONTROL_MODE_01:
            // Compares the text exactly: "01" is what VK_BITS2 makes of the word 1. Any other
            // text, the empty one included, takes kindOtherwise, so Cn-32 of a 4600DN is then
            // shown as an integer.
            return context.strSn13 == "01" ? row.kind : row.kindOtherwise;
        case FC_LARGE_HL_MODEL:
            // The model moves the decimal point: the word 1234 of On-20 reads "0.1234" on a large
            // model and "1.234" on the others.
            return context.IsLargeModel() ? row.kind : row.kindOtherwise;
        case FC_ALWAYS:
            return row.kind;
        }
    }
    return VK_NONE;
}

// FormatValueWord takes the place of the point from here, so a new decimal kind needs a case in
// both functions; left out here, it would count as having no decimals.
int ValueKindDecimals(ValueKind kind)
{
    switch (kind) {
    case VK_DEC1:
    case VK_SDEC1:
        return 1;
    case VK_DEC2:
        return 2;
    case VK_DEC3:
    case VK_SDEC3:
        return 3;
    case VK_DEC4:
        return 4;
    default:
        return 0;
    }
}

std::string FormatValueWord(ValueKind kind, unsigned nWord)
{
    // Drops anything above 16 bits, which the signed kinds rely on: a sign-extended FFFFFF9CH
    // becomes FF9CH, or 65436, and VK_SDEC1 shows "-10.0".
    nWord &= 0xFFFF;
    switch (kind) {
    case VK_INT:
        return std::to_string(nWord);
    case VK_DEC1:
    case VK_DEC2:
    case VK_DEC3:
    case VK_DEC4:
        return DecimalText(nWord, ValueKindDecimals(kind));
    case VK_SDEC1:
    case VK_SDEC3:
        return SignedDecimalText(nWord, ValueKindDecimals(kind));
    case VK_SINT:
        // With no decimals DecimalText adds no point, so 65535 gives "-1".
        return SignedDecimalText(nWord, 0);
    case VK_HEX2: {
        const char* szHex = "0123456789ABCDEF";
        // Builds a text of exactly two characters from the low byte, high digit first; the high
        // byte is not shown, so 012FH gives "2F".
        return {szHex[(nWord >> 4) & 0xF], szHex[nWord & 0xF]};
    }
    case VK_BITS2:
        return BitsText(nWord, 2);
    case VK_BITS4:
        return BitsText(nWord, 4);
    case VK_BITS16:
        return BitsText(nWord, 16);
    case VK_DIG2:
        return LastDigits(nWord, 2);
    case VK_DIG3:
        return LastDigits(nWord, 3);
    case VK_DIG4:
        return LastDigits(nWord, 4);
    case VK_NONE:
        break;
    }
    return {};
}

// Here nIndex has two uses: for a group key it is the position from which the parameter's id is
// made, for a register key it is compared with the index ranges of the monitor rows. The context
// supplies the series for both; strMaxFreq matters for register keys only.
std::string FormatRegisterValue(unsigned nWord, int nIndex, const std::string& strKey, const DriveContext& context,
                                const std::string& strMaxFreq)
{
    // Needed here as well as in FormatValueWord, because the scaled formats multiply the word
    // without cutting it themselves.
    nWord &= 0xFFFF;
    const ParameterGroup nGroup = GroupFromKey(strKey);
    if (nGroup != GROUP_NONE)
        return FormatValueWord(ParameterValueFormat(context, ParameterId::FromIndex(nGroup, nIndex)), nWord);
    // For "0020H" of a 4600KR, index 8 fails the narrower ranges before its own row and becomes an
    // integer, while index 0 reaches the row for any index and becomes 16 bits. Moving that last
    // row up would hide the particular ones.
    for (const MonitorFormatRow& row : kMonitorRows) {
        // Compares the characters, case included, so a key must be spelled as in the table.
        if (strKey != row.szKey)
            continue;
        if (row.nSeries != SERIES_NONE && context.nSeries != row.nSeries)
            continue;
        if (row.nFirstIndex >= 0 && (nIndex < row.nFirstIndex || nIndex > row.nLastIndex))
            continue;
        return FormatScaled(row.nFormat, nWord, strMaxFreq);
    }
    // Reached by an unknown key, or by one the series has no row for, such as "0020H" on a 4600VT.
    return {};
}
