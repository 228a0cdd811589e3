#pragma once
// The one source of parameter descriptions: name, code, range text and factory default of every
// parameter of every group and series, with the texts that follow the model and other parameters.
// The pages, the monitors, the comparison and the printed lists all ask here; a consumer that
// deliberately shows something else states it as a named ParameterOverrideSet next to itself.
//
// Rows: row r (from 1) shows the parameter of store index r-1 (ParameterId: Sn-r, but Pn-(r-1)).
// Model blocks and overrides name parameters by their number (Cn-09 is 9, Pn-03 is 3).
//
// Each table family lives in its own file (SnTables.cpp, CnTables.cpp, AnTables.cpp, BnTables.cpp,
// OnTables.cpp, PnTables.cpp) and implements one Build<G>Descriptors function below.
#include <string>
#include <utility>
#include <vector>

#include "state/DriveContext.h"
#include "pages/ModelCatalog.h"

// Code of row nRow: key, '-', the number with at least two digits ("Sn-05", "Sn-10", "Pn-00").
// Works for any row, inside the table or not.
std::string FormatParameterCode(ParameterGroup nGroup, int nRow);

struct ParameterDescriptor {
    std::string strName;
    std::string strCode;
    std::string strRange;    // see ParseRangeText; "" is not checked
    std::string strDefault;  // the drive's display form ("0", "01", "60.0"); "----" has no value

    bool IsEmpty() const { return strName.empty() && strCode.empty() && strRange.empty() && strDefault.empty(); }
    // A row without a settable value: its value cell stays read-only and is never validated.
    bool IsReadOnly() const { return strRange == "--------" || strRange == "-------- "; }
};

// The rules read the texts of a DriveContext (normally CurrentDriveContext()).

// ---- Row counts ------------------------------------------------------------------------------

struct GroupRowCounts {
    int nTable = 0;               // parameters of the group in the series (0: the series has none)
    int nShown = 0;               // rows of a parameter document, and rows a live drive comparison checks
    int nStoredDriveCompare = 0;  // most rows counted in a stored drive comparison
    int nDocCompare = 0;          // most rows counted in the two document comparisons
};
// The counts of the group in the series; a series' table is never larger than GroupSize.
GroupRowCounts GetGroupRowCounts(DriveSeries nSeries, ParameterGroup nGroup);

// ---- Lookups ---------------------------------------------------------------------------------

struct ParameterOverrideSet;

// All rows of the group for ctx's series with every rule applied (and then the overrides, if
// given). Empty when the series has no such group.
std::vector<ParameterDescriptor> GetParameterList(const DriveContext& ctx, ParameterGroup nGroup,
                                                  const ParameterOverrideSet* pOverrides = nullptr);
// One row; an empty descriptor (all four texts "") for a row outside the series' table.
ParameterDescriptor GetParameterDescriptor(const DriveContext& ctx, ParameterGroup nGroup, int nRow,
                                           const ParameterOverrideSet* pOverrides = nullptr);
// The parameter that a compare record's index text names among rows (a group's list): the text
// read as the documents write it, "%d" of the position in the group from 0 (Pn: the number).
// Null when it names none of them; nothing outside rows is read.
const ParameterDescriptor* FindIndexedParameter(const std::vector<ParameterDescriptor>& rows,
                                                const std::string& strIndex);
// The factory defaults of the group, element r-1 for row r (what a page keeps for its fill).
std::vector<std::string> GetDefaultTexts(const DriveContext& ctx, ParameterGroup nGroup,
                                         const ParameterOverrideSet* pOverrides = nullptr);

// ---- Rules: conditions, model blocks -----------------------------------------------------------

// A text of the context a rule may look at.
enum ContextKey { CK_NONE = 0, CK_MODEL, CK_SN01, CK_SN13, CK_SN61, CK_CN34 };
const std::string& ContextValue(const DriveContext& ctx, ContextKey nKey);

// Holds when the context's text equals pszText exactly; CK_NONE always holds.
struct ContextTest {
    ContextKey nKey = CK_NONE;
    const char* pszText = "";
};
bool TestHolds(const ContextTest& test, const DriveContext& ctx);

inline ContextTest When(ContextKey nKey, const char* pszText) { return {nKey, pszText}; }

// Replaces texts of one parameter; a null text keeps what the row has.
struct ParameterWrite {
    int nNumber = 0;  // parameter number (Cn-09 is 9, Pn-03 is 3)
    const char* pszName = nullptr;
    const char* pszRange = nullptr;
    const char* pszDefault = nullptr;
};
inline ParameterWrite SetDefault(int nNumber, const char* pszDefault) { return {nNumber, nullptr, nullptr, pszDefault}; }
inline ParameterWrite SetRange(int nNumber, const char* pszRange) { return {nNumber, nullptr, pszRange, nullptr}; }
inline ParameterWrite SetRangeDefault(int nNumber, const char* pszRange, const char* pszDefault)
{
    return {nNumber, nullptr, pszRange, pszDefault};
}
inline ParameterWrite SetName(int nNumber, const char* pszName) { return {nNumber, pszName, nullptr, nullptr}; }
inline ParameterWrite SetTexts(int nNumber, const char* pszName, const char* pszRange, const char* pszDefault)
{
    return {nNumber, pszName, pszRange, pszDefault};
}

// Writes that apply when both tests hold (CK_NONE tests always hold).
struct ModelVariant {
    ContextTest test1;
    ContextTest test2;
    std::vector<ParameterWrite> writes;
};
inline ModelVariant Variant(ContextTest test, std::vector<ParameterWrite> writes) { return {test, {}, std::move(writes)}; }
inline ModelVariant Variant(ContextTest test1, ContextTest test2, std::vector<ParameterWrite> writes)
{
    return {test1, test2, std::move(writes)};
}
inline ModelVariant Otherwise(std::vector<ParameterWrite> writes) { return {{}, {}, std::move(writes)}; }

// What one model changes. A null pszModel applies whatever the model is (none included), for the
// rules that follow other parameters alone.
struct ModelBlock {
    const char* pszModel = nullptr;
    std::vector<ParameterWrite> writes;    // always
    std::vector<ModelVariant> variants;    // then the first variant whose tests hold, if any
};
inline ModelBlock Block(const char* pszModel, std::vector<ParameterWrite> writes, std::vector<ModelVariant> variants = {})
{
    return {pszModel, std::move(writes), std::move(variants)};
}
inline ModelBlock AnyModel(std::vector<ModelVariant> variants) { return {nullptr, {}, std::move(variants)}; }

// Applies, in list order, every block whose model code equals ctx.strModel exactly (and every
// block without a model): first its writes, then its first variant that holds. Writes to numbers
// outside rows are ignored.
void ApplyModelDefaults(ParameterGroup nGroup, const std::vector<ModelBlock>& blocks,
                        const DriveContext& ctx, std::vector<ParameterDescriptor>& rows);

// ---- Named overrides of a consumer -----------------------------------------------------------

// One deliberate difference of a consumer: for the series and parameter, when both tests hold,
// these texts replace the shared ones (null keeps).
struct ParameterOverride {
    DriveSeries nSeries = SERIES_NONE;
    ParameterGroup nGroup = GROUP_SN;
    int nNumber = 0;
    ContextTest test1;
    ContextTest test2;
    const char* pszName = nullptr;
    const char* pszRange = nullptr;
    const char* pszDefault = nullptr;
};
inline ParameterOverride Override(DriveSeries nSeries, ParameterGroup nGroup, int nNumber, ContextTest test,
                                  const char* pszName, const char* pszRange, const char* pszDefault)
{
    return {nSeries, nGroup, nNumber, test, {}, pszName, pszRange, pszDefault};
}
inline ParameterOverride Override(DriveSeries nSeries, ParameterGroup nGroup, int nNumber, const char* pszName,
                                  const char* pszRange, const char* pszDefault)
{
    return Override(nSeries, nGroup, nNumber, ContextTest{}, pszName, pszRange, pszDefault);
}
struct ParameterOverrideSet {
    const char* pszName = "";  // what the set is, for readers and test messages
    std::vector<ParameterOverride> overrides;
};
void ApplyOverrides(const ParameterOverrideSet& set, const DriveContext& ctx, ParameterGroup nGroup,
                    std::vector<ParameterDescriptor>& rows);

// ---- Range texts -----------------------------------------------------------------------------

enum RangeKind {
    RANGE_UNCHECKED = 0,  // "": any entry
    RANGE_NO_VALUE,       // "--------" or "-------- ": nothing can be set
    RANGE_VALUE_LIST,     // one of the code patterns ("0000 - 1111 ", "01 - 0F ", ...), a whole text
    RANGE_NUMERIC,        // "LOW - HIGH" and a suffix
};
struct RangeText {
    RangeKind nKind = RANGE_UNCHECKED;
    std::string strLow;   // before the first blank, as written ("-100.0%" keeps its '%')
    std::string strHigh;  // after " - " up to the first '%', else up to the next blank
    bool bNegative = false;  // the text begins with '-'
    bool bDecimal = false;   // the high bound holds a '.'
};
// Splits a range text by the rules the input validation reads. A numeric text with no blank or no
// terminator gives empty bounds, never a read past the text.
RangeText ParseRangeText(const std::string& strRange);
bool IsValueListRange(const std::string& strRange);

// ---- Base rows and the families ---------------------------------------------------------------

// A fixed row of a table family: texts as the drive series has them before any rule.
struct ParameterRow {
    const char* pszName;
    const char* pszRange;
    const char* pszDefault;
};
// Appends the rows (codes are filled later by GetParameterList).
void AppendParameterRows(const ParameterRow* pRows, int nRows, std::vector<ParameterDescriptor>& rows);
template <int N>
void AppendParameterRows(const ParameterRow (&table)[N], std::vector<ParameterDescriptor>& rows)
{
    AppendParameterRows(table, N, rows);
}

// One per family. Each fills rows (given empty) with its group's rows for ctx's series, base rows
// then rules, and leaves it empty for a series without the group. GetParameterList fills the codes.
void BuildSnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows);
void BuildCnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows);
void BuildAnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows);
void BuildBnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows);
void BuildOnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows);
void BuildPnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows);
