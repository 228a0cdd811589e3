// The codec's two halves and the parameter tables agree: for every series, every model (and no
// model), every value of the parameters that choose rows (4600KR Sn-01, Sn-61, Cn-34; 4600DN
// Sn-13) and every parameter, the factory default and both bounds of a numeric range encode to
// four upper-case hex digits and decode to the same text (the ends of a value list too: they are
// codes of the kind), and the value kind has the decimals of the range text. What deliberately
// differs is named in one table below, with the reason.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "comm/ValueFormat.h"
#include "pages/ModelCatalog.h"
#include "pages/ParameterEncoder.h"
#include "pages/ParameterTable.h"

namespace {
enum CheckWhat { CHECK_DEFAULT, CHECK_LOW, CHECK_HIGH, CHECK_DECIMALS };
const char* const kWhat[] = {"default", "lower bound", "upper bound", "decimals"};

struct Check {
    const DriveContext* pContext;
    ParameterId id;
    CheckWhat nWhat;
    std::string strRange;
    std::string strText;     // the default or the bound
    ParameterEncoding encoding;
    std::string strDecoded;  // the text of the encoded word
    ValueKind kind;          // the kind the word is read with
};

int Decimals(const std::string& strText)
{
    const size_t nPoint = strText.find('.');
    return nPoint == std::string::npos ? 0 : int(strText.size() - nPoint - 1);
}

bool Is(const Check& c, DriveSeries nSeries, ParameterGroup nGroup, int nFirst, int nLast)
{
    return c.pContext->nSeries == nSeries && c.id.nGroup == nGroup && c.id.nNumber >= nFirst && c.id.nNumber <= nLast;
}

struct Exception {
    const char* pszReason;
    bool (*Applies)(const Check& c);
};

// The deliberate differences. Each must still occur: one that no longer does is reported, so that
// the table never hides more than it must.
const Exception kExceptions[] = {
    {"a row without a value (\"----\", range \"--------\"): nothing is ever written",
     [](const Check& c) { return ParseRangeText(c.strRange).nKind == RANGE_NO_VALUE; }},
    {"a text the model fills, left empty for a model the rows do not list (no model among them)",
     [](const Check& c) { return c.strText.empty(); }},
    {"a whole lower bound written without the decimals of the range (\"0 - 9.9%\", \"150 - 255.0 V\")",
     [](const Check& c) {
         return c.nWhat == CHECK_LOW && c.strText.find('.') == std::string::npos &&
                c.strDecoded == c.strText + "." + std::string(size_t(ValueKindDecimals(c.kind)), '0');
     }},
    {"a bound of a digit kind written as a number (\"0 - 11 \", \"1 - 31 \"): the value reads with "
     "leading zeros",
     [](const Check& c) {
         return (c.nWhat == CHECK_LOW || c.nWhat == CHECK_HIGH) &&
                (c.kind == VK_DIG2 || c.kind == VK_DIG3 || c.kind == VK_DIG4) && c.strDecoded.size() > c.strText.size() &&
                c.strDecoded.ends_with(c.strText) &&
                c.strDecoded.find_first_not_of('0') >= c.strDecoded.size() - c.strText.size();
     }},
    {"4600KR Bn-12 and Bn-13: the range \"01 - 18 \" writes its lower bound with a leading zero; the "
     "value is a plain integer (default \"1\")",
     [](const Check& c) {
         return c.nWhat == CHECK_LOW && Is(c, SERIES_4600KR, GROUP_BN, 12, 13) && c.strText == "01" &&
                c.strDecoded == "1";
     }},
    {"4700HL On-20 to On-24 of the smaller models: the lower bounds carry one decimal more than the "
     "drive's word (\"0.0000 - 65.535 \" in thousandths)",
     [](const Check& c) {
         return c.nWhat == CHECK_LOW && Is(c, SERIES_4700HL, GROUP_ON, 20, 24) && !c.pContext->IsLargeModel() &&
                c.strText == c.strDecoded + "0";
     }},
    {"4700HL On-18 \"0 - 65536 W\": the upper bound is one past what a word holds; the encoder refuses "
     "it, with the word's own range",
     [](const Check& c) {
         return c.nWhat == CHECK_HIGH && Is(c, SERIES_4700HL, GROUP_ON, 18, 18) && c.strText == "65536" &&
                c.encoding.nResult == ENCODE_OUT_OF_RANGE;
     }},
};

// A bound as the value it stands for: the range text puts '+' before some upper bounds
// ("-25.0% - +25.0% ") and '%' after the bounds of a per-cent range.
std::string BoundValue(std::string strBound)
{
    while (!strBound.empty() && (strBound.back() == '%' || strBound.back() == ' '))
        strBound.pop_back();
    if (!strBound.empty() && strBound[0] == '+')
        strBound.erase(0, 1);
    return strBound;
}

bool IsWord(const std::string& strWord)
{
    return strWord.size() == 4 && strWord.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// Every context that selects other rows or other kinds.
std::vector<DriveContext> Contexts(DriveSeries nSeries)
{
    std::vector<DriveContext> contexts;
    std::vector<std::string> models = ModelCatalog::GetModels(nSeries);
    models.push_back("");
    for (const std::string& strModel : models) {
        DriveContext context;
        context.nSeries = nSeries;
        context.strModel = strModel;
        if (nSeries == SERIES_4600KR) {
            // Sn-01: the model's own capacity code, the one it reports with the load flag, another.
            const std::set<std::string> sn01 = {ModelCatalog::GetCapacityCode(nSeries, strModel, "0", ""),
                                                ModelCatalog::GetCapacityCode(nSeries, strModel, "1", "2"),
                                                ModelCatalog::GetCapacityCode(nSeries, strModel, "1", "4"), "000"};
            for (const std::string& strSn01 : sn01)
                for (const char* pszSn61 : {"0", "1", ""})
                    for (const char* pszCn34 : {"2", "4", "6"}) {
                        context.strSn01 = strSn01;
                        context.strSn61 = pszSn61;
                        context.strCn34 = pszCn34;
                        contexts.push_back(context);
                    }
        } else if (nSeries == SERIES_4600DN) {
            for (const char* pszSn13 : {"00", "01", "10", "11"}) {
                context.strSn13 = pszSn13;
                contexts.push_back(context);
            }
        } else {
            contexts.push_back(context);
        }
    }
    return contexts;
}

std::string Describe(const Check& c)
{
    const DriveContext& x = *c.pContext;
    std::string strText = std::string(SeriesText(x.nSeries)) + " model \"" + x.strModel + "\" Sn-01 \"" + x.strSn01 +
                          "\" Sn-13 \"" + x.strSn13 + "\" Sn-61 \"" + x.strSn61 + "\" Cn-34 \"" + x.strCn34 + "\": " +
                          c.id.Code() + " range \"" + c.strRange + "\", " + kWhat[c.nWhat] + " \"" + c.strText + "\"";
    if (c.nWhat != CHECK_DECIMALS)
        strText += " -> word \"" + c.encoding.strWord + "\" (result " + std::to_string(c.encoding.nResult) + ") -> \"" +
                   c.strDecoded + "\"";
    return strText + ", kind decimals " + std::to_string(ValueKindDecimals(c.kind));
}
}  // namespace

TEST(CodecProperty, DefaultsAndBoundsRoundTripAndDecimalsAgreeForEveryModel)
{
    int nChecked = 0;
    int nUses[std::size(kExceptions)] = {};
    // Many contexts give a group the same rows with the same kinds (the series, Sn-13 and the
    // model's size choose the kinds): such a list is checked once.
    std::unordered_set<size_t> checkedLists;
    const auto isNewList = [&](const DriveContext& x, ParameterGroup nGroup, const std::vector<ParameterDescriptor>& rows) {
        std::string strKey = std::to_string(x.nSeries) + '|' + x.strSn13 + '|' + (x.IsLargeModel() ? "L" : "s") + '|' +
                             std::to_string(nGroup);
        for (const ParameterDescriptor& d : rows)
            strKey += '|' + d.strDefault + '|' + d.strRange;
        return checkedLists.insert(std::hash<std::string>()(strKey)).second;
    };
    const auto verdict = [&](const Check& c, bool bHolds) {
        ++nChecked;
        if (bHolds)
            return;
        for (size_t i = 0; i < std::size(kExceptions); ++i)
            if (kExceptions[i].Applies(c)) {
                ++nUses[i];
                return;
            }
        ADD_FAILURE() << Describe(c);
    };

    for (int s = 0; s < SERIES_COUNT; ++s)
        for (const DriveContext& context : Contexts(DriveSeries(s)))
            for (int g = 0; g < GROUP_COUNT; ++g) {
                const ParameterGroup nGroup = ParameterGroup(g);
                if (!SeriesHasGroup(context.nSeries, nGroup))
                    continue;
                const std::vector<ParameterDescriptor> rows = GetParameterList(context, nGroup);
                if (!isNewList(context, nGroup, rows))
                    continue;
                for (size_t r = 0; r < rows.size(); ++r) {
                    Check c;
                    c.pContext = &context;
                    c.id = ParameterId::FromRow(nGroup, int(r) + 1);
                    c.strRange = rows[r].strRange;
                    c.kind = ParameterValueFormat(context, c.id);
                    const auto roundTrip = [&](CheckWhat nWhat, const std::string& strText) {
                        c.nWhat = nWhat;
                        c.strText = strText;
                        c.encoding = EncodeParameterValue(strText, c.id.Index(), GroupKey(nGroup), context);
                        c.strDecoded = c.encoding.IsEncoded()
                                           ? FormatRegisterValue(unsigned(std::stoul(c.encoding.strWord, nullptr, 16)),
                                                                 c.id.Index(), GroupKey(nGroup), context)
                                           : std::string();
                        verdict(c, c.encoding.IsEncoded() && IsWord(c.encoding.strWord) && c.strDecoded == strText);
                    };
                    roundTrip(CHECK_DEFAULT, rows[r].strDefault);
                    const RangeText range = ParseRangeText(c.strRange);
                    roundTrip(CHECK_LOW, BoundValue(range.strLow));
                    roundTrip(CHECK_HIGH, BoundValue(range.strHigh));
                    // The range's decimals are its upper bound's, as the input check reads them.
                    c.nWhat = CHECK_DECIMALS;
                    c.strText = BoundValue(range.strHigh);
                    c.encoding = ParameterEncoding{};
                    c.strDecoded.clear();
                    verdict(c, ValueKindDecimals(c.kind) == Decimals(c.strText));
                }
            }

    EXPECT_GT(nChecked, 50000);
    for (size_t i = 0; i < std::size(kExceptions); ++i)
        EXPECT_GT(nUses[i], 0) << "no longer needed: " << kExceptions[i].pszReason;
}
