#include "pages/ParameterValidator.h"

#include <algorithm>
#include <string_view>

#include "comm/TextHelpers.h"
#include "pages/ParameterTable.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

namespace {
const ValidationStyle kPageStyle = {
    "设定值只能在 %d 到 %d范围内",
    "设定值只能在 -%d 到 %d范围内",
    {"设定值只能在 %.1f 到 %.1f范围内", "设定值只能在 %.2f 到 %.2f范围内", "设定值只能在 %.3f 到 %.3f范围内"},
    "设定值只能在 %s 到 %s范围内",
};

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsBitText(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c != '0' && c != '1')
            return false;
    return true;
}

bool IsInValueList(const std::string& strRange, const std::string& strEntry)
{
    if (strRange == "0000 - 1111 ")
        return strEntry.size() == 4 && IsBitText(strEntry);
    if (strEntry.size() != 2)
        return false;
    const char c0 = strEntry[0], c1 = strEntry[1];
    if (strRange == "00 - FF ")
        return IsHexDigit(c0) && IsHexDigit(c1);
    if (strRange == "00 - 66 ")
        return c0 >= '0' && c0 <= '6' && (c0 == '6' ? c1 >= '0' && c1 <= '6' : IsHexDigit(c1));
    if (strRange == "00 - 11 ")
        return (c0 == '0' && IsHexDigit(c1)) || (c0 == '1' && (c1 == '0' || c1 == '1'));
    if (c0 != '0')
        return false;
    if (strRange == "01 - 0F ")
        return IsHexDigit(c1) && c1 != '0';
    if (strRange == "00 - 0F ")
        return IsHexDigit(c1);
    if (strRange == "00 - 0E ")
        return IsHexDigit(c1) && c1 != 'F';
    if (strRange == "00 - 0B ")
        return IsHexDigit(c1) && c1 <= 'B';
    return false;
}

// Decimals a decimal entry must carry: as many as the default text has after its point; a
// default without a point counts all its characters.
int DefaultDecimals(const std::string& strDefault)
{
    const size_t nPoint = strDefault.find('.');
    if (nPoint == std::string::npos)
        return static_cast<int>(strDefault.size());
    return static_cast<int>(strDefault.size() - nPoint - 1);
}

// Digits behind the point of a bound text such as "6.5535" (the text holds a point).
int DecimalsOf(const std::string& strBound)
{
    const size_t nPoint = strBound.find('.');
    return nPoint == std::string::npos ? 0 : static_cast<int>(strBound.size() - nPoint - 1);
}

bool HasPoint(const std::string& strText)
{
    return strText.find('.') != std::string::npos;
}

// A printf-style format filled with texts: each conversion, whatever its letter, takes the next one.
std::string FillFormat(const char* szFormat, const std::string& strFirst, const std::string& strSecond)
{
    std::string strResult;
    int nArgument = 0;
    for (const char* p = szFormat; *p; ++p) {
        if (*p != '%') {
            strResult += *p;
            continue;
        }
        if (p[1] == '%') {
            strResult += '%';
            ++p;
            continue;
        }
        while (p[1] && !(p[1] == 'd' || p[1] == 's' || p[1] == 'f'))
            ++p;
        if (!p[1])
            break;
        ++p;
        strResult += nArgument++ == 0 ? strFirst : strSecond;
    }
    return strResult;
}

ParameterInputCheck Accept()
{
    return {};
}

ParameterInputCheck Refuse(std::string strMessage)
{
    ParameterInputCheck check;
    check.bAccepted = 0;
    check.strMessage = std::move(strMessage);
    return check;
}

ParameterInputCheck RefuseWithId(const ParameterInputRow& row, UINT nId)
{
    return Refuse(row.strCode + LoadStringResource(nId));
}

ParameterInputCheck RefuseFormat(const std::string& strCode)
{
    return Refuse(LoadStringResource(IDS_VALUE_FORMAT_BEFORE_CODE) + strCode +
                  LoadStringResource(IDS_VALUE_FORMAT_AFTER_CODE));
}

// Bounds made of bit texts ("0000 - 0111 ", "0000 - 1000 "): the parameter is a bit pattern, and
// a text like "0102" that passes as a number would be written as another pattern.
bool IsBitRange(const RangeText& bounds)
{
    return bounds.strLow.size() >= 3 && bounds.strLow.size() == bounds.strHigh.size() &&
           IsBitText(bounds.strLow) && IsBitText(bounds.strHigh);
}

// The integer test of an entry without a point against lower and upper bounds.
ParameterInputCheck CheckInteger(const ParameterInputRow& row, const std::string& strEntry, int nLower,
                                 int nUpper, const char* szMessage, const std::string& strFirst,
                                 const std::string& strSecond)
{
    if (HasPoint(strEntry))
        return RefuseWithId(row, IDS_VALUE_NOT_FLOAT);
    const int nEntry = TextToInt(strEntry);
    if (nEntry < nLower || nEntry > nUpper)
        return Refuse(row.strCode + FillFormat(szMessage, strFirst, strSecond));
    return Accept();
}

// Whether the default text fixes the count of decimals an entry may carry (one to three).
bool CountsDecimals(int nDecimals)
{
    return nDecimals >= 1 && nDecimals <= 3;
}

// The decimal test: the bounds always, since they are known whatever the default says; then the
// count of decimals, when the default gives one to three.
ParameterInputCheck CheckDecimal(const ParameterInputRow& row, const std::string& strText, const std::string& strLower,
                                 const std::string& strUpper, int nDecimals, const std::string& strRangeMessage)
{
    float fText, fLower, fUpper;
    TextToFloat(&fText, strText);
    TextToFloat(&fLower, strLower);
    TextToFloat(&fUpper, strUpper);
    if (fText < fLower || fText > fUpper)
        return Refuse(row.strCode + strRangeMessage);
    if (!CountsDecimals(nDecimals))
        return Accept();
    const size_t nPoint = strText.find('.');
    if (nPoint != std::string::npos && strText.size() - nPoint - 1 != static_cast<size_t>(nDecimals))
        return RefuseWithId(row, IDS_VALUE_ONE_DECIMAL + (nDecimals - 1));
    return Accept();
}
}  // namespace

const ValidationStyle& PageValidationStyle()
{
    return kPageStyle;
}

ParameterInputCheck CheckParameterInput(const ParameterInputRow& row, const std::string& strEntry,
                                        const ValidationStyle& style)
{
    const std::string& strRange = row.strRange;
    if (strRange.empty())
        return Accept();
    if (strEntry.empty())
        return RefuseWithId(row, IDS_VALUE_EMPTY);
    if (IsValueListRange(strRange))
        return IsInValueList(strRange, strEntry) ? Accept() : RefuseFormat(row.strCode);

    const RangeText bounds = ParseRangeText(strRange);
    const int nDecimals = DefaultDecimals(row.strDefault);

    if (strRange[0] != '-') {
        if (IsBitRange(bounds) && !(strEntry.size() == bounds.strLow.size() && IsBitText(strEntry)))
            return RefuseFormat(row.strCode);
        if (!IsNumericText(strEntry))
            return RefuseWithId(row, IDS_VALUE_NOT_NUMBER);
        if (!HasPoint(bounds.strHigh)) {
            const int nLower = TextToInt(bounds.strLow), nUpper = TextToInt(bounds.strHigh);
            return CheckInteger(row, strEntry, nLower, nUpper, style.szIntegerRange, std::to_string(nLower),
                                std::to_string(nUpper));
        }
        // Without a count from the default, the bounds are shown with the upper bound's decimals.
        const int nShown = CountsDecimals(nDecimals) ? nDecimals : DecimalsOf(bounds.strHigh);
        float fLower, fUpper;
        TextToFloat(&fLower, bounds.strLow);
        TextToFloat(&fUpper, bounds.strHigh);
        const std::string strMessage = FillFormat(style.szDecimalRange[std::clamp(nShown, 1, 3) - 1],
                                                  FormatFixed(fLower, nShown), FormatFixed(fUpper, nShown));
        return CheckDecimal(row, strEntry, bounds.strLow, bounds.strHigh, nDecimals, strMessage);
    }

    // A range from a negative lower bound: a positive entry is tested against 0 to the upper
    // bound, a negative one by its magnitude against 0 to the lower bound's magnitude.
    if (strEntry.find('-', 1) != std::string::npos)
        return RefuseWithId(row, IDS_VALUE_NOT_NUMBER);
    const std::string strMagnitudeBound = bounds.strLow.empty() ? std::string() : bounds.strLow.substr(1);
    const std::string strLowerText = strRange.substr(0, strRange.find_first_of("% "));
    const std::string strSignedMessage = FillFormat(style.szSignedRange, strLowerText, bounds.strHigh);

    if (strEntry[0] != '-') {
        if (!IsNumericText(strEntry))
            return RefuseWithId(row, IDS_VALUE_NOT_NUMBER);
        if (!HasPoint(bounds.strHigh)) {
            const int nUpper = TextToInt(bounds.strHigh);
            return CheckInteger(row, strEntry, 0, nUpper, style.szIntegerRange, "0", std::to_string(nUpper));
        }
        return CheckDecimal(row, strEntry, "0", bounds.strHigh, nDecimals, strSignedMessage);
    }

    const std::string strMagnitude = strEntry.substr(1);
    // A lone "-" is no number, though its empty magnitude would pass every test.
    if (strMagnitude.empty() || !IsNumericText(strMagnitude))
        return RefuseWithId(row, IDS_VALUE_NOT_NUMBER);
    if (!HasPoint(strMagnitudeBound)) {
        const int nMagnitude = TextToInt(strMagnitudeBound);
        return CheckInteger(row, strMagnitude, 0, nMagnitude, style.szNegativeIntegerRange,
                            std::to_string(nMagnitude), "0");
    }
    return CheckDecimal(row, strMagnitude, "0", strMagnitudeBound, nDecimals, strSignedMessage);
}

ParameterInputCheck CheckEncodedInput(const std::string& strCode, const ParameterEncoding& encoding,
                                      const ValidationStyle& style)
{
    ParameterInputRow row{strCode, {}, {}};
    switch (encoding.nResult) {
    case ENCODE_EMPTY:
        return RefuseWithId(row, IDS_VALUE_EMPTY);
    case ENCODE_BAD_TEXT:
        if (encoding.kind == VK_HEX2 || encoding.kind == VK_BITS2 || encoding.kind == VK_BITS4 ||
            encoding.kind == VK_BITS16)
            return RefuseFormat(strCode);
        return RefuseWithId(row, IDS_VALUE_NOT_NUMBER);
    case ENCODE_OUT_OF_RANGE:
        if (encoding.kind == VK_HEX2)
            return RefuseFormat(strCode);
        return Refuse(strCode + FillFormat(style.szSignedRange, encoding.strLowest, encoding.strHighest));
    default:
        return Accept();
    }
}

int ShowParameterInputCheck(const ParameterInputCheck& check)
{
    if (!check.bAccepted)
        AfxMessageBox(check.strMessage, check.nBoxType);
    return check.bAccepted;
}

int ValidateParameterInput(const ParameterInputRow& row, const std::string& strEntry)
{
    return ShowParameterInputCheck(CheckParameterInput(row, strEntry));
}
