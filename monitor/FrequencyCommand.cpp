#include "monitor/FrequencyCommand.h"

#include "comm/TextHelpers.h"
#include "monitor/DriveCommandWord.h"
#include "pages/ParameterEncoder.h"

namespace {
// A non-negative decimal: its digits without leading zeros ("" is 0), and how many of them are
// decimals (value = digits / 10^nScale).
struct DecimalText {
    std::string strDigits;
    int nScale = 0;
};

// Digits with at most one point and at least one digit; nothing else.
bool ParseDecimal(const std::string& strText, DecimalText& value)
{
    value = {};
    bool bPoint = false, bDigit = false;
    for (char c : strText) {
        if (c == '.' && !bPoint) {
            bPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        bDigit = true;
        if (bPoint)
            ++value.nScale;
        if (!(value.strDigits.empty() && c == '0'))
            value.strDigits += c;
    }
    return bDigit;
}

// The digits times a small factor.
std::string Times(const std::string& strDigits, unsigned nFactor)
{
    if (strDigits.empty() || nFactor == 0)
        return {};
    std::string strResult(strDigits.size(), '0');
    unsigned long long nCarry = 0;
    for (std::size_t i = strDigits.size(); i-- > 0;) {
        const unsigned long long n = static_cast<unsigned long long>(strDigits[i] - '0') * nFactor + nCarry;
        strResult[i] = static_cast<char>('0' + n % 10);
        nCarry = n / 10;
    }
    while (nCarry) {
        strResult.insert(strResult.begin(), static_cast<char>('0' + nCarry % 10));
        nCarry /= 10;
    }
    return strResult;
}

// a x 10^-nScaleA <= b x 10^-nScaleB, on digits without leading zeros.
bool NotAbove(std::string strA, int nScaleA, std::string strB, int nScaleB)
{
    if (strA.empty())
        return true;
    if (strB.empty())
        return false;
    if (nScaleA < nScaleB)
        strA.append(static_cast<std::size_t>(nScaleB - nScaleA), '0');
    else
        strB.append(static_cast<std::size_t>(nScaleA - nScaleB), '0');
    if (strA.size() != strB.size())
        return strA.size() < strB.size();
    return strA <= strB;
}

// The largest word w with w x fmax <= f x 30000, or -1 when even 65536 fits (no word holds it).
long RatioWord(const DecimalText& f, const DecimalText& fmax)
{
    const std::string strShare = Times(f.strDigits, 30000);
    auto fits = [&](unsigned nWord) { return NotAbove(Times(fmax.strDigits, nWord), fmax.nScale, strShare, f.nScale); };
    if (fits(65536))
        return -1;
    unsigned nLow = 0, nHigh = 65536;  // fits(nLow) holds, fits(nHigh) does not
    while (nHigh - nLow > 1) {
        const unsigned nMiddle = nLow + (nHigh - nLow) / 2;
        (fits(nMiddle) ? nLow : nHigh) = nMiddle;
    }
    return static_cast<long>(nLow);
}

bool IsRatioSeries(DriveSeries nSeries)
{
    return nSeries == SERIES_4600KR || nSeries == SERIES_4600VT;
}
}  // namespace

FrequencyCommand EncodeFrequencyCommand(DriveSeries nSeries, const std::string& strEntry,
                                        const std::string& strMaxFreq)
{
    FrequencyCommand command;
    if (nSeries < 0 || nSeries >= SERIES_COUNT)
        return command;
    command.nRegister = nSeries == SERIES_4600KR ? 0x0001 : 0x0002;
    command.strKey = DriveCommandWord::RegisterKey(command.nRegister);

    if (strEntry.empty()) {
        command.nResult = FREQUENCY_EMPTY;
        return command;
    }
    if (!IsNumericText(strEntry)) {
        command.nResult = FREQUENCY_NOT_NUMERIC;
        return command;
    }

    if (IsRatioSeries(nSeries)) {
        DecimalText f, fmax;
        ParseDecimal(strEntry, f);
        if (!ParseDecimal(strMaxFreq, fmax) || fmax.strDigits.empty()) {
            command.nResult = FREQUENCY_NO_WORD;
            return command;
        }
        const long nWord = RatioWord(f, fmax);
        if (nWord < 0) {
            command.nResult = FREQUENCY_NO_WORD;
            return command;
        }
        const ParameterEncoding encoding = EncodeValueText(std::to_string(nWord), VK_INT);
        command.strWord = encoding.strWord;
    } else {
        // Hundredths of a hertz: the value kind with two decimals, which drops further digits.
        const ParameterEncoding encoding = EncodeValueText(strEntry, VK_DEC2);
        if (!encoding.IsEncoded()) {
            command.nResult = FREQUENCY_NO_WORD;
            return command;
        }
        command.strWord = encoding.strWord;
    }
    command.nResult = FREQUENCY_OK;
    command.strBody = DriveCommandWord::WriteBody(command.nRegister, command.strWord);
    return command;
}
