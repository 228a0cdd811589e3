/*
 * Produces the text rows of a parameter group for a given drive context and takes range texts
 * apart for checking. GetParameterList is the centre: a group builder makes the rows, their codes
 * follow from their positions, and overrides are laid on top; the single-row and default-text
 * getters build that whole list anew on each call. Model defaults and overrides both choose their
 * entries by TestHolds and patch rows in place. Position is the key throughout, element i being
 * body row i + 1, so a row inserted or dropped moves the code and the patches of those after it.
 */
#include "pages/ParameterTable.h"

#include "comm/TextHelpers.h"

std::string FormatParameterCode(ParameterGroup nGroup, int nRow)
{
    return ParameterId::FromRow(nGroup, nRow).Code();
}

namespace {

// Per group, per series (KR, VT, DN, HL): table, shown, stored drive comparison, document comparisons.
const GroupRowCounts s_rowCounts[GROUP_COUNT][SERIES_COUNT] = {
    /* Sn */ {{67, 67, 67, 67}, {}, {29, 28, 28, 28}, {38, 38, 38, 38}},
    /* Cn */ {{61, 61, 63, 61}, {}, {60, 42, 63, 42}, {63, 63, 63, 63}},
    /* An */ {{17, 17, 17, 17}, {}, {9, 9, 17, 9}, {9, 9, 17, 9}},
    /* Bn */ {{39, 39, 39, 39}, {}, {17, 12, 17, 12}, {26, 26, 26, 26}},
    /* On */ {{}, {}, {}, {24, 24, 24, 24}},
    // The live comparison of Pn checks 77 of the 79 (never Pn-76, Pn-77), which is the page's rule.
    /* Pn */ {{}, {79, 79, 77, 79}, {}, {}},
};

} // namespace

GroupRowCounts GetGroupRowCounts(DriveSeries nSeries, ParameterGroup nGroup)
{
    // An unknown series or group gets the same empty counts as a series whose table entry is {}.
    if (nSeries < 0 || nSeries >= SERIES_COUNT || nGroup < 0 || nGroup >= GROUP_COUNT)
        return {};
    return s_rowCounts[nGroup][nSeries];
}

std::vector<ParameterDescriptor> GetParameterList(const DriveContext& ctx, ParameterGroup nGroup,
                                                  const ParameterOverrideSet* pOverrides)
{
    std::vector<ParameterDescriptor> rows;
    switch (nGroup) {
    case GROUP_SN: BuildSnDescriptors(ctx, rows); break;
    case GROUP_CN: BuildCnDescriptors(ctx, rows); break;
    case GROUP_AN: BuildAnDescriptors(ctx, rows); break;
    case GROUP_BN: BuildBnDescriptors(ctx, rows); break;
    case GROUP_ON: BuildOnDescriptors(ctx, rows); break;
    case GROUP_PN: BuildPnDescriptors(ctx, rows); break;
    default: break;
    }
    // Codes are set before the overrides, which change only name, range and default, so no
    // override can alter a code.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].strCode = FormatParameterCode(nGroup, int(i) + 1);
    if (pOverrides)
        ApplyOverrides(*pOverrides, ctx, nGroup, rows);
    return rows;
}

ParameterDescriptor GetParameterDescriptor(const DriveContext& ctx, ParameterGroup nGroup, int nRow,
                                           const ParameterOverrideSet* pOverrides)
{
    std::vector<ParameterDescriptor> rows = GetParameterList(ctx, nGroup, pOverrides);
    // Body rows count from 1, so the header's row 0 gives an empty descriptor, as does a row past
    // the end.
    if (nRow < 1 || nRow > int(rows.size()))
        return {};
    return rows[nRow - 1];
}

// The index text counts from 0, unlike nRow above: "0" is the first row. The result points into
// the caller's vector and is valid only while that vector lives and is not resized.
const ParameterDescriptor* FindIndexedParameter(const std::vector<ParameterDescriptor>& rows,
                                                const std::string& strIndex)
{
    const int nIndex = TextToInt(strIndex);
    if (nIndex < 0 || nIndex >= int(rows.size()))
        return nullptr;
    return &rows[size_t(nIndex)];
}

std::vector<std::string> GetDefaultTexts(const DriveContext& ctx, ParameterGroup nGroup,
                                         const ParameterOverrideSet* pOverrides)
{
    std::vector<std::string> texts;
    for (const ParameterDescriptor& row : GetParameterList(ctx, nGroup, pOverrides))
        texts.push_back(row.strDefault);
    return texts;
}

const std::string& ContextValue(const DriveContext& ctx, ContextKey nKey)
{
    // Static because a reference is returned; the other cases refer into ctx, which must outlive
    // the result.
    static const std::string s_empty;
    switch (nKey) {
    case CK_MODEL: return ctx.strModel;
    case CK_SN01: return ctx.strSn01;
    case CK_SN13: return ctx.strSn13;
    case CK_SN61: return ctx.strSn61;
    case CK_CN34: return ctx.strCn34;
    default: return s_empty;
    }
}

bool TestHolds(const ContextTest& test, const DriveContext& ctx)
{
    if (test.nKey == CK_NONE)
        return true;
    // The texts must match exactly, so "1" does not match "01". A null test text holds when the
    // context value is empty.
    return ContextValue(ctx, test.nKey) == (test.pszText ? test.pszText : "");
}

namespace {

// A null pointer keeps the text already in the row, whereas "" clears it.
void WriteTexts(ParameterDescriptor& row, const char* pszName, const char* pszRange, const char* pszDefault)
{
    if (pszName)
        row.strName = pszName;
    if (pszRange)
        row.strRange = pszRange;
    if (pszDefault)
        row.strDefault = pszDefault;
}

void ApplyWrites(ParameterGroup nGroup, const std::vector<ParameterWrite>& writes,
                 std::vector<ParameterDescriptor>& rows)
{
    for (const ParameterWrite& w : writes) {
        const int nRow = ParameterId{nGroup, w.nNumber}.Row();
        if (nRow >= 1 && nRow <= int(rows.size()))
            WriteTexts(rows[nRow - 1], w.pszName, w.pszRange, w.pszDefault);
    }
}

} // namespace

// Each block that names the context's model, or no model, is applied in order, so a later block
// wins over an earlier one on the same text. Within a block the variant is written after the
// common writes and therefore wins over them.
void ApplyModelDefaults(ParameterGroup nGroup, const std::vector<ModelBlock>& blocks,
                        const DriveContext& ctx, std::vector<ParameterDescriptor>& rows)
{
    for (const ModelBlock& block : blocks) {
        if (block.pszModel && ctx.strModel != block.pszModel)
            continue;
        ApplyWrites(nGroup, block.writes, rows);
        for (const ModelVariant& variant : block.variants) {
            if (TestHolds(variant.test1, ctx) && TestHolds(variant.test2, ctx)) {
                ApplyWrites(nGroup, variant.writes, rows);
                // Only the first variant that holds is used, so narrower ones must stand before
                // wider ones; one with both keys CK_NONE holds for any context and belongs last.
                break;
            }
        }
    }
}

void ApplyOverrides(const ParameterOverrideSet& set, const DriveContext& ctx, ParameterGroup nGroup,
                    std::vector<ParameterDescriptor>& rows)
{
    // Unlike the variants, the search goes on after a match: where several overrides fit the same
    // row, the last one's non-null texts stay.
    for (const ParameterOverride& o : set.overrides) {
        if (o.nGroup != nGroup || o.nSeries != ctx.nSeries)
            continue;
        if (!TestHolds(o.test1, ctx) || !TestHolds(o.test2, ctx))
            continue;
        const int nRow = ParameterId{nGroup, o.nNumber}.Row();
        if (nRow >= 1 && nRow <= int(rows.size()))
            WriteTexts(rows[nRow - 1], o.pszName, o.pszRange, o.pszDefault);
    }
}

// The comparison is exact, down to the blank at the end: "00 - 11" without it is not a list and
// would be taken as numeric.
bool IsValueListRange(const std::string& strRange)
{
    // "00 - 0F " is a list too: read as numbers its upper bound "0F" would be 0, and the drive's
    // own defaults "01" and "02" would fail.
    static const char* const s_lists[] = {"0000 - 1111 ", "01 - 0F ", "00 - 66 ", "00 - 11 ",
                                          "00 - 0F ",     "00 - 0E ", "00 - 0B ", "00 - FF "};
    for (const char* pszList : s_lists)
        if (strRange == pszList)
            return true;
    return false;
}

// Example: "0.1 - 50.0% " has its first blank at 3, so the low bound is "0.1"; the high bound
// starts at 6 and ends before the '%', giving "50.0", numeric with decimals.
RangeText ParseRangeText(const std::string& strRange)
{
    RangeText range;
    if (strRange.empty()) {
        range.nKind = RANGE_UNCHECKED;
        return range;
    }
    // Tested before the sign, as the leading dash would otherwise make this a negative numeric
    // range.
    if (strRange == "--------" || strRange == "-------- ") {
        range.nKind = RANGE_NO_VALUE;
        return range;
    }
    range.nKind = IsValueListRange(strRange) ? RANGE_VALUE_LIST : RANGE_NUMERIC;
    range.bNegative = strRange[0] == '-';
    // A text without a blank keeps its kind and sign, but both bounds stay empty.
    const std::size_t nBlank = strRange.find(' ');
    if (nBlank == std::string::npos)
        return range;
    range.strLow = strRange.substr(0, nBlank);
    const std::size_t nStart = nBlank + 3;  // past " - "
    if (nStart <= strRange.size()) {
        // The high bound ends at a '%' or, if there is none, at the next blank, so a range text
        // must close with one of them: "0 - 100 " gives "100", while "0 - 100" leaves it empty.
        std::size_t nEnd = strRange.find('%', nStart);
        if (nEnd == std::string::npos)
            nEnd = strRange.find(' ', nStart);
        if (nEnd != std::string::npos)
            range.strHigh = strRange.substr(nStart, nEnd - nStart);
    }
    // The high bound alone decides on decimals: "0 - 10.0 " counts as decimal although its low
    // bound has no point.
    range.bDecimal = range.strHigh.find('.') != std::string::npos;
    return range;
}

void AppendParameterRows(const ParameterRow* pRows, int nRows, std::vector<ParameterDescriptor>& rows)
{
    for (int i = 0; i < nRows; ++i) {
        ParameterDescriptor row;
        // Null table texts become "", since a std::string must not be assigned a null pointer. The
        // code is left unset here, as GetParameterList numbers the rows once they are all in
        // place.
        row.strName = pRows[i].pszName ? pRows[i].pszName : "";
        row.strRange = pRows[i].pszRange ? pRows[i].pszRange : "";
        row.strDefault = pRows[i].pszDefault ? pRows[i].pszDefault : "";
        rows.push_back(row);
    }
}
