#include "pages/ParameterEncoder.h"

#include <cstdint>
#include <span>

namespace {
// Parameters written with another kind than they are read with.
struct EncodeOverride {
    DriveSeries nSeries;
    ParameterGroup nGroup;
    int nFirst;
    int nLast;
    ValueKind kind;
};

const EncodeOverride kEncodeOverrides[] = {
    {SERIES_4600VT, GROUP_PN, 77, 77, VK_INT},
    // The digit kinds: the digits read as a decimal number give the same word.
    {SERIES_4600KR, GROUP_SN, 1, 1, VK_INT},
    {SERIES_4600KR, GROUP_SN, 25, 34, VK_INT},
    {SERIES_4600KR, GROUP_SN, 36, 36, VK_INT},
    {SERIES_4700HL, GROUP_SN, 23, 23, VK_INT},
};

// The times to 6000.0 s are read as plain decimals, but documents of earlier versions hold their
// upper half as negative texts (read signed): a negative text still stands for its signed word.
const EncodeOverride kSignedTimeRows[] = {
    {SERIES_4600KR, GROUP_BN, 1, 4, VK_SDEC1},
    {SERIES_4600KR, GROUP_BN, 21, 38, VK_SDEC1},
    {SERIES_4600DN, GROUP_BN, 1, 4, VK_SDEC1},
    {SERIES_4700HL, GROUP_BN, 1, 4, VK_SDEC1},
};

const EncodeOverride* FindRow(std::span<const EncodeOverride> rows, DriveSeries nSeries, ParameterId id)
{
    for (const EncodeOverride& row : rows)
        if (nSeries == row.nSeries && id.nGroup == row.nGroup && id.nNumber >= row.nFirst && id.nNumber <= row.nLast)
            return &row;
    return nullptr;
}

// Big enough to be out of every kind's range, small enough never to overflow while scaling.
constexpr std::uint64_t kMagnitudeCap = 1000000000000ULL;

// A number text: an optional sign, digits with at most one point, at least one digit. The
// magnitude is the number with its point moved nDecimals places right; further decimals are
// dropped, missing ones count as 0. Works on the text so that no binary fraction creeps in.
bool ParseScaled(const std::string& strText, int nDecimals, bool& bNegative, std::uint64_t& nMagnitude)
{
    size_t i = 0;
    bNegative = false;
    if (i < strText.size() && (strText[i] == '-' || strText[i] == '+'))
        bNegative = strText[i++] == '-';
    nMagnitude = 0;
    int nDigits = 0, nFraction = 0;
    bool bPoint = false;
    for (; i < strText.size(); ++i) {
        const char c = strText[i];
        if (c == '.' && !bPoint) {
            bPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        ++nDigits;
        if (bPoint) {
            if (nFraction >= nDecimals)
                continue;
            ++nFraction;
        }
        nMagnitude = nMagnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (nMagnitude > kMagnitudeCap)
            nMagnitude = kMagnitudeCap;
    }
    if (nDigits == 0)
        return false;
    for (; nFraction < nDecimals; ++nFraction) {
        nMagnitude *= 10;
        if (nMagnitude > kMagnitudeCap)
            nMagnitude = kMagnitudeCap;
    }
    return true;
}

std::string HexWord(unsigned nWord)
{
    const char* szHex = "0123456789ABCDEF";
    std::string strWord(4, '0');
    for (int i = 3; i >= 0; --i, nWord >>= 4)
        strWord[i] = szHex[nWord & 0xF];
    return strWord;
}

int BitWidth(ValueKind kind)
{
    return kind == VK_BITS2 ? 2 : kind == VK_BITS4 ? 4 : 16;
}

ParameterEncoding Encoded(ParameterEncoding encoding, unsigned nWord)
{
    encoding.nResult = ENCODE_OK;
    encoding.strWord = HexWord(nWord);
    return encoding;
}

ParameterEncoding Refused(ParameterEncoding encoding, int nResult)
{
    encoding.nResult = nResult;
    encoding.strWord.clear();
    return encoding;
}
}  // namespace

ValueKind ParameterEncodeFormat(const DriveContext& context, ParameterId id)
{
    if (const EncodeOverride* pRow = FindRow(kEncodeOverrides, context.nSeries, id))
        return pRow->kind;
    return ParameterValueFormat(context, id);
}

ParameterEncoding EncodeValueText(const std::string& strText, ValueKind kind)
{
    ParameterEncoding encoding;
    encoding.kind = kind;
    const int nDecimals = ValueKindDecimals(kind);

    switch (kind) {
    case VK_INT:
    case VK_DIG2:
    case VK_DIG3:
    case VK_DIG4:
    case VK_DEC1:
    case VK_DEC2:
    case VK_DEC3:
    case VK_DEC4:
    {
        // The digit kinds are written as plain integers: their bounds read so too.
        const ValueKind boundKind = nDecimals > 0 ? kind : VK_INT;
        encoding.strLowest = FormatValueWord(boundKind, 0);
        encoding.strHighest = FormatValueWord(boundKind, 65535);
        break;
    }
    case VK_SDEC1:
    case VK_SDEC3:
    case VK_SINT:
        // 32768 reads as positive, so the negative side ends one short of it.
        encoding.strLowest = FormatValueWord(kind, 32769);
        encoding.strHighest = FormatValueWord(kind, 32768);
        break;
    case VK_BITS2:
    case VK_BITS4:
    case VK_BITS16:
        encoding.strLowest = std::string(BitWidth(kind), '0');
        encoding.strHighest = std::string(BitWidth(kind), '1');
        break;
    case VK_HEX2:
        break;
    case VK_NONE:
        return Refused(encoding, ENCODE_NO_GROUP);
    }

    if (strText.empty())
        return Refused(encoding, ENCODE_EMPTY);

    switch (kind) {
    case VK_HEX2: {
        // Upper-case digits only: they are what the frame carries.
        if (strText.size() > 4)
            return Refused(encoding, ENCODE_OUT_OF_RANGE);
        unsigned nWord = 0;
        for (char c : strText) {
            if (c >= '0' && c <= '9')
                nWord = nWord * 16 + static_cast<unsigned>(c - '0');
            else if (c >= 'A' && c <= 'F')
                nWord = nWord * 16 + static_cast<unsigned>(c - 'A' + 10);
            else
                return Refused(encoding, ENCODE_BAD_TEXT);
        }
        return Encoded(encoding, nWord);
    }
    case VK_BITS2:
    case VK_BITS4:
    case VK_BITS16: {
        std::uint64_t nValue = 0;
        for (char c : strText) {
            if (c != '0' && c != '1')
                return Refused(encoding, ENCODE_BAD_TEXT);
            nValue = nValue * 2 + static_cast<std::uint64_t>(c - '0');
            if (nValue > kMagnitudeCap)
                nValue = kMagnitudeCap;
        }
        if (nValue >> BitWidth(kind))
            return Refused(encoding, ENCODE_OUT_OF_RANGE);
        return Encoded(encoding, static_cast<unsigned>(nValue));
    }
    default:
        break;
    }

    bool bNegative;
    std::uint64_t nMagnitude;
    if (!ParseScaled(strText, nDecimals, bNegative, nMagnitude))
        return Refused(encoding, ENCODE_BAD_TEXT);
    if (bNegative && nMagnitude == 0)
        return Encoded(encoding, 0);  // "-0.0" is zero in every kind

    if (kind == VK_SDEC1 || kind == VK_SDEC3 || kind == VK_SINT) {
        if (bNegative) {
            if (nMagnitude > 32767)
                return Refused(encoding, ENCODE_OUT_OF_RANGE);
            return Encoded(encoding, static_cast<unsigned>(65536 - nMagnitude));
        }
        if (nMagnitude > 32768)
            return Refused(encoding, ENCODE_OUT_OF_RANGE);
        return Encoded(encoding, static_cast<unsigned>(nMagnitude));
    }
    // The unsigned kinds hold 0 to 65535 and no negative value.
    if (bNegative || nMagnitude > 65535)
        return Refused(encoding, ENCODE_OUT_OF_RANGE);
    return Encoded(encoding, static_cast<unsigned>(nMagnitude));
}

ParameterEncoding EncodeParameterValue(const std::string& strText, int nIndex, const std::string& strKey,
                                       const DriveContext& context)
{
    const ParameterGroup nGroup = GroupFromKey(strKey);
    if (!SeriesHasGroup(context.nSeries, nGroup))
        return ParameterEncoding{};
    const ParameterId id = ParameterId::FromIndex(nGroup, nIndex);
    if (!strText.empty() && strText[0] == '-' && FindRow(kSignedTimeRows, context.nSeries, id))
        return EncodeValueText(strText, VK_SDEC1);
    return EncodeValueText(strText, ParameterEncodeFormat(context, id));
}
