#include "comm/TextHelpers.h"

#include <cfloat>
#include <charconv>
#include <climits>

namespace {
// The C library's white space, without asking the locale.
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Passes the leading white space and an optional sign, as the C conversions do; the index of
// what follows.
size_t SkipSpaceAndSign(const std::string& text, bool& bNegative)
{
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        bNegative = text[i++] == '-';
    return i;
}
}  // namespace

int BitTextToInt(const std::string& text)
{
    int nValue = 0;
    for (size_t i = 0; i < 16 && i < text.size(); ++i)
        if (text[i] == '1')
            nValue |= 1 << (15 - i);
    return nValue;
}

int IsNumericText(const std::string& text)
{
    bool bPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c))
            continue;
        if (c == '.' && i > 0 && !bPoint) {
            bPoint = true;
            continue;
        }
        return 0;
    }
    return 1;
}

int TextToInt(const std::string& text)
{
    bool bNegative = false;
    size_t i = SkipSpaceAndSign(text, bNegative);
    // Accumulate up to one past INT_MAX so that INT_MIN is still exact, then stop growing.
    const long long nLimit = static_cast<long long>(INT_MAX) + 1;
    long long nValue = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        nValue = nValue * 10 + (text[i] - '0');
        if (nValue > nLimit)
            nValue = nLimit;
    }
    if (bNegative)
        return static_cast<int>(-nValue);
    return nValue > INT_MAX ? INT_MAX : static_cast<int>(nValue);
}

double TextToDouble(const std::string& text)
{
    bool bNegative = false;
    size_t i = SkipSpaceAndSign(text, bNegative);

    // Delimit the number ourselves, so that from_chars sees only the forms the C conversion
    // would take here (no "inf", no hexadecimal).
    const size_t nStart = i;
    size_t nIntDigits = 0, nFracDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++nIntDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++nFracDigits;
    }
    if (nIntDigits + nFracDigits == 0)
        return 0.0;
    long long nExponent = 0;
    size_t nEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool bExpNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            bExpNegative = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j)
                if (nExponent < 100000)
                    nExponent = nExponent * 10 + (text[j] - '0');
            if (bExpNegative)
                nExponent = -nExponent;
            nEnd = j;
        }
    }

    double dValue = 0.0;
    const char* pFirst = text.data() + nStart;
    auto result = std::from_chars(pFirst, text.data() + nEnd, dValue, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small: the place of the first significant digit tells which.
        long long nOrder = 0;
        size_t k = nStart;
        while (k < nEnd && (text[k] == '0' || text[k] == '.'))
            ++k;
        long long nPointPos = static_cast<long long>(nStart + nIntDigits);
        nOrder = (static_cast<long long>(k) < nPointPos ? nPointPos - static_cast<long long>(k) - 1
                                                       : nPointPos - static_cast<long long>(k)) +
                 nExponent;
        dValue = nOrder >= 0 ? DBL_MAX : 0.0;
    } else if (result.ec != std::errc()) {
        dValue = 0.0;
    }
    return bNegative ? -dValue : dValue;
}

int TextToFloat(float* pValue, const std::string& text)
{
    double dValue;
    if (text.find('.') == std::string::npos)
        dValue = TextToInt(text);
    else
        dValue = TextToDouble(text);
    // A double beyond the float range has no float to become: keep the largest one instead.
    if (dValue > FLT_MAX)
        dValue = FLT_MAX;
    else if (dValue < -FLT_MAX)
        dValue = -FLT_MAX;
    *pValue = static_cast<float>(dValue);
    return 1;
}

std::string FormatFixed(double value, int nDecimals)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, nDecimals);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}
