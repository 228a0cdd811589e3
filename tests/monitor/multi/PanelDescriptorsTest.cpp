/*
 * Checks the code, range and default texts that the panel builders write, once against
 * GetParameterList as the reference and once against literal values. The table of builders drives
 * the sweep: Contexts expands the texts a builder reads into combinations, Named strips a context
 * down to those texts, and Overridden supplies the panel overrides that replace cells of the
 * reference. Literal cells go through ExpectTexts, which takes a builder's group from the same
 * table, so a builder has to be listed there first. The fixture tests write process-wide globals
 * and reset them around each test, while the others pass their contexts as arguments.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/ProcessState.h"
#include "comm/MonitorValues.h"
#include "monitor/multi/PanelDescriptors.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"

namespace {
// Bits that combine into Builder::nReads. Contexts varies a text when its bit is set and Named
// keeps it, so both functions need a branch for each bit.
enum Read : unsigned { MODEL = 1, SN01 = 2, SN13 = 4, SN61 = 8, CN34 = 16 };

// A bit missing from nReads makes Named drop a text that the builder does use, and the sweep then
// fails on the rows that differ. nCount is written by hand and checked against GetGroupRowCounts,
// so adding a row to a series' table means raising it here as well.
struct Builder {
    const char* pszName;
    void (*pBuild)(PanelDescriptorBlock&, const DriveContext&);
    DriveSeries nSeries;
    ParameterGroup nGroup;
    int nCount;      // the parameters the series has in the group
    unsigned nReads; // the texts of the context its rows follow
};

// Rows with nReads 0 are swept over a single context and skipped by the rebuild test. The first
// row is also what FindBuilder falls back to.
const Builder kBuilders[] = {
    {"BuildKRSnTable", BuildKRSnTable, SERIES_4600KR, GROUP_SN, 67, MODEL | SN61 | CN34},
    {"BuildKRCnTable", BuildKRCnTable, SERIES_4600KR, GROUP_CN, 61, MODEL | SN01 | SN61},
    {"BuildKRAnTable", BuildKRAnTable, SERIES_4600KR, GROUP_AN, 17, 0},
    {"BuildKRBnTable", BuildKRBnTable, SERIES_4600KR, GROUP_BN, 39, 0},
    {"BuildDNSnTable", BuildDNSnTable, SERIES_4600DN, GROUP_SN, 29, MODEL | SN13},
    {"BuildDNCnTable", BuildDNCnTable, SERIES_4600DN, GROUP_CN, 60, MODEL | SN13},
    {"BuildDNAnTable", BuildDNAnTable, SERIES_4600DN, GROUP_AN, 9, 0},
    {"BuildDNBnTable", BuildDNBnTable, SERIES_4600DN, GROUP_BN, 17, MODEL | SN13},
    {"BuildHLSnTable", BuildHLSnTable, SERIES_4700HL, GROUP_SN, 38, MODEL},
    {"BuildHLCnTable", BuildHLCnTable, SERIES_4700HL, GROUP_CN, 63, MODEL},
    {"BuildHLAnTable", BuildHLAnTable, SERIES_4700HL, GROUP_AN, 9, 0},
    {"BuildHLBnTable", BuildHLBnTable, SERIES_4700HL, GROUP_BN, 26, 0},
    {"BuildHLOnTable", BuildHLOnTable, SERIES_4700HL, GROUP_ON, 24, MODEL},
    {"BuildVTPnTable", BuildVTPnTable, SERIES_4600VT, GROUP_PN, 79, MODEL},
};

const Builder& FindBuilder(void (*pBuild)(PanelDescriptorBlock&, const DriveContext&))
{
    // The function's address is the key, so a builder may stand in the table just once to be found
    // with its own group.
    for (const Builder& b : kBuilders)
        if (b.pBuild == pBuild)
            return b;
    // Reached for a builder that is not in the table: its cells would then be looked up in the Sn
    // group under the first row's name.
    return kBuilders[0];
}

std::string Lower(std::string strText)
{
    // The cast to unsigned char comes first because std::tolower is undefined for a negative value
    // other than EOF, which a plain char can hold.
    for (char& c : strText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return strText;
}

// Every model of the series, and the texts that are none: empty, lower case, a trailing blank, a
// model of another series.
std::vector<std::string> ModelTexts(DriveSeries nSeries)
{
    std::vector<std::string> models = ModelCatalog::GetModels(nSeries);
    // Needs at least one model in the series, since front() on an empty vector is undefined.
    const std::string strFirst = models.front();
    // 4600KR borrows a 4600DN model and the other series borrow a 4600KR one, so the foreign text
    // is never from the series under test.
    const DriveSeries nOther = nSeries == SERIES_4600KR ? SERIES_4600DN : SERIES_4600KR;
    models.insert(models.end(), {"", Lower(strFirst), strFirst + " ", ModelCatalog::GetModels(nOther).front()});
    return models;
}

// 4600KR capacity texts for a model: every code that the model and its neighbours in the catalogue
// report (with and without the load flag), none, and one no model has. Any other text acts as these.
std::vector<std::string> KRCapacityTexts(const std::string& strModel)
{
    const std::vector<std::string> models = ModelCatalog::GetModels(SERIES_4600KR);
    // A negative index means the text is no 4600KR model. It switches off the neighbour loop and
    // selects the fixed codes further down.
    const int nAt = ModelCatalog::FindModel(SERIES_4600KR, strModel);
    // A set, because the flag combinations and neighbouring models can report the same code, and
    // each duplicate would multiply the contexts for nothing.
    std::set<std::string> codes = {"", "999"};
    // Testing nAt in the loop condition ends the loop at once for an unknown model. For the first
    // model, nAt 0, i runs over -1, 0 and 1, and the bounds check skips -1.
    for (int i = nAt - 1; nAt >= 0 && i <= nAt + 1; ++i) {
        if (i < 0 || i >= int(models.size()))
            continue;
        for (const char* pszSn61 : {"0", "1"})
            for (const char* pszCn34 : {"2", "4"})
                codes.insert(ModelCatalog::GetCapacityCode(SERIES_4600KR, models[std::size_t(i)], pszSn61, pszCn34));
    }
    // With no model to take neighbours from, four fixed codes join the empty text and "999", which
    // makes six texts.
    if (nAt < 0)
        codes.insert({"001", "002", "033", "034"});
    return {codes.begin(), codes.end()};
}

// The contexts a builder is swept over: every value of each text it reads; the texts it does not
// read hold values that would change rows if they were read.
std::vector<DriveContext> Contexts(const Builder& b)
{
    // The selector texts are all non-empty, so a builder that looks at one it is not listed for
    // gets a value here while the reference, built from Named, gets an empty text.
    DriveContext base;
    base.nSeries = b.nSeries;
    base.strModel = ModelCatalog::GetModels(b.nSeries).back();
    base.strSn01 = "002";
    base.strSn13 = "01";
    base.strSn61 = "1";
    base.strCn34 = "2";
    std::vector<DriveContext> contexts = {base};
    // Replaces the list by its product with the values of one text, where the member pointer says
    // which text is set. The values come from a function of the context, so they can depend on a
    // text varied earlier. For BuildKRSnTable each model text grows into 5 Sn-61 times 4 Cn-34
    // values, 20 contexts.
    const auto varyBy = [&contexts](std::string DriveContext::*pText, auto values) {
        // The product is collected in a second list because appending to the list being iterated
        // could reallocate it and invalidate the loop's iterators.
        std::vector<DriveContext> next;
        for (const DriveContext& ctx : contexts)
            for (const std::string& strValue : values(ctx)) {
                next.push_back(ctx);
                next.back().*pText = strValue;
            }
        contexts = next;
    };
    // Wraps a fixed list as a function that ignores the context. Capturing the list by reference
    // is sound because varyBy finishes before this call's parameter goes away.
    const auto vary = [&varyBy](std::string DriveContext::*pText, std::vector<std::string> values) {
        varyBy(pText, [&values](const DriveContext&) { return values; });
    };
    if (b.nReads & MODEL)
        vary(&DriveContext::strModel, ModelTexts(b.nSeries));
    // Has to come after the model step: the capacity texts are chosen around ctx.strModel, and
    // with the order swapped every context would get the codes around the base model.
    if (b.nReads & SN01)
        varyBy(&DriveContext::strSn01, [](const DriveContext& ctx) { return KRCapacityTexts(ctx.strModel); });
    // "1" stands beside "01" to show that the text is compared as written and not as a number; the
    // Sn-61 list has the same pair.
    if (b.nReads & SN13)
        vary(&DriveContext::strSn13, {"", "00", "01", "10", "11", "1"});
    if (b.nReads & SN61)
        vary(&DriveContext::strSn61, {"", "0", "1", "01", "x"});
    if (b.nReads & CN34)
        vary(&DriveContext::strCn34, {"", "2", "4", "6"});
    return contexts;
}

// The context with only the texts the builder reads.
DriveContext Named(const Builder& b, const DriveContext& ctx)
{
    // Texts without their bit stay empty. The builder is given the full context and the reference
    // this one, so an influence from an unlisted text shows up as a difference between the two.
    DriveContext named;
    named.nSeries = b.nSeries;
    if (b.nReads & MODEL)
        named.strModel = ctx.strModel;
    if (b.nReads & SN01)
        named.strSn01 = ctx.strSn01;
    if (b.nReads & SN13)
        named.strSn13 = ctx.strSn13;
    if (b.nReads & SN61)
        named.strSn61 = ctx.strSn61;
    if (b.nReads & CN34)
        named.strCn34 = ctx.strCn34;
    return named;
}

// The panels' override texts that hold in the context, by number and cell (0 range, 1 default).
std::map<std::pair<int, int>, std::string> Overridden(const DriveContext& ctx, ParameterGroup nGroup)
{
    std::map<std::pair<int, int>, std::string> cells;
    for (const ParameterOverride& o : PanelDescriptorOverrides().overrides) {
        // An override counts when its series and group match and both of its tests hold in the
        // context.
        if (o.nSeries != ctx.nSeries || o.nGroup != nGroup || !TestHolds(o.test1, ctx) || !TestHolds(o.test2, ctx))
            continue;
        // A null text leaves that cell to the reference row, so one override can replace the
        // range, the default or both. If two overrides hold for the same cell, the later one in
        // the list wins.
        if (o.pszRange)
            cells[{o.nNumber, 0}] = o.pszRange;
        if (o.pszDefault)
            cells[{o.nNumber, 1}] = o.pszDefault;
    }
    return cells;
}

// The series whose table of the group is the longest besides the builder's own, to fill the block
// before the build: what the builder must leave alone.
DriveSeries Filler(const Builder& b)
{
    DriveSeries nBest = SERIES_NONE;
    int nRows = 0;
    for (int s = 0; s < SERIES_COUNT; ++s) {
        const int n = GetGroupRowCounts(static_cast<DriveSeries>(s), b.nGroup).nTable;
        // The strict comparison keeps the first of equally long tables. SERIES_NONE remains when
        // no other series has rows in the group.
        if (s != b.nSeries && n > nRows) {
            nBest = static_cast<DriveSeries>(s);
            nRows = n;
        }
    }
    return nBest;
}

// A null pointer and an empty string mean different things: null skips the cell, while "" demands
// that the builder left the text empty.
struct Cell {
    const char* pszRange;    // nullptr: not checked
    const char* pszDefault;  // nullptr: not checked
};

// Builds with the context and compares parameter number -> texts; codes too.
void ExpectTexts(void (*pBuild)(PanelDescriptorBlock&, const DriveContext&), const DriveContext& ctx,
                 std::initializer_list<std::pair<int, Cell>> cells)
{
    // The table supplies the group and the name for messages; the context's own series is not
    // consulted here.
    const Builder& b = FindBuilder(pBuild);
    PanelDescriptorBlock block;
    pBuild(block, ctx);
    for (const auto& [nNumber, cell] : cells) {
        // Turns the parameter number into a zero-based slot, while FormatParameterCode takes the
        // one-based position. Cn number 9 is slot 8 and position 9.
        const int nIndex = ParameterId{b.nGroup, nNumber}.Index();
        const std::string strWhere = std::string(b.pszName) + " model \"" + ctx.strModel + "\" Sn-01 \"" +
                                     ctx.strSn01 + "\" Sn-13 \"" + ctx.strSn13 + "\" Sn-61 \"" + ctx.strSn61 +
                                     "\" Cn-34 \"" + ctx.strCn34 + "\" " + FormatParameterCode(b.nGroup, nIndex + 1);
        // Runs for each listed cell, so an entry with two null texts, such as {26, {nullptr,
        // nullptr}}, still checks that the row exists with its code.
        EXPECT_EQ(block.Code(b.nGroup, nIndex), FormatParameterCode(b.nGroup, nIndex + 1)) << strWhere;
        if (cell.pszRange) {
            EXPECT_EQ(block.Range(b.nGroup, nIndex), cell.pszRange) << strWhere;
        }
        if (cell.pszDefault) {
            EXPECT_EQ(block.Default(b.nGroup, nIndex), cell.pszDefault) << strWhere;
        }
    }
}

// The optional arguments go in the order Sn-01, Sn-13, Sn-61, Cn-34, and those left out are empty,
// so Ctx(model, "", "", "1") sets just Sn-61.
DriveContext Ctx(const char* pszModel, const char* pszSn01 = "", const char* pszSn13 = "", const char* pszSn61 = "",
                 const char* pszCn34 = "")
{
    DriveContext ctx;
    ctx.strModel = pszModel;
    ctx.strSn01 = pszSn01;
    ctx.strSn13 = pszSn13;
    ctx.strSn61 = pszSn61;
    ctx.strCn34 = pszCn34;
    return ctx;  // the builder sets its own series
}
}  // namespace

// Over every model and selector value, each builder's texts are the one source's for the context
// its rows follow (whatever else the context holds), but for the panels' named overrides; it
// writes its series' count of its group and nothing else.
TEST(PanelDescriptors, EveryBuilderGivesTheOneSourcesTextsForItsContext)
{
    for (const Builder& b : kBuilders) {
        SCOPED_TRACE(b.pszName);
        // Fatal, because a wrong count would make the slot comparison below meaningless.
        ASSERT_EQ(GetGroupRowCounts(b.nSeries, b.nGroup).nTable, b.nCount);
        PanelDescriptorBlock filled;
        DriveContext fill;
        fill.nSeries = Filler(b);
        // Puts another series' texts into the group before the build, so that a builder writing or
        // clearing past its own count is noticed. 4600DN An has 9 rows, and its slots 9 to 16
        // start with texts from a table of at least 17.
        filled.BuildGroup(fill, b.nGroup);
        std::set<std::pair<int, int>> overridesSeen;

        for (const DriveContext& ctx : Contexts(b)) {
            const DriveContext named = Named(b, ctx);
            const std::string strWhat = "model \"" + ctx.strModel + "\" Sn-01 \"" + ctx.strSn01 + "\" Sn-13 \"" +
                                        ctx.strSn13 + "\" Sn-61 \"" + ctx.strSn61 + "\" Cn-34 \"" + ctx.strCn34 + "\"";
            // Each context starts from a fresh copy of the filled block. Building into the shared
            // one would let texts of the previous context pass as this one's and spoil the
            // comparison past the count.
            PanelDescriptorBlock block = filled;
            b.pBuild(block, ctx);
            const std::vector<ParameterDescriptor> source = GetParameterList(named, b.nGroup);
            // Fatal as well: source is indexed up to nCount below, and a shorter list would be
            // read out of bounds.
            ASSERT_EQ(int(source.size()), b.nCount);
            const auto overrides = Overridden(named, b.nGroup);
            for (int i = 0; i < GroupSize(b.nGroup); ++i) {
                // Overrides are keyed by parameter number and not by slot, so the slot is
                // converted before the lookup.
                const int nNumber = ParameterId::FromIndex(b.nGroup, i).nNumber;
                // Slots past the series' count must still hold the filler's texts.
                if (i >= b.nCount) {
                    EXPECT_EQ(block.Range(b.nGroup, i), filled.Range(b.nGroup, i)) << strWhat << " slot " << i;
                    EXPECT_EQ(block.Default(b.nGroup, i), filled.Default(b.nGroup, i)) << strWhat << " slot " << i;
                    EXPECT_EQ(block.Code(b.nGroup, i), filled.Code(b.nGroup, i)) << strWhat << " slot " << i;
                    continue;
                }
                const ParameterDescriptor& row = source[static_cast<std::size_t>(i)];
                const auto range = overrides.find({nNumber, 0});
                const auto def = overrides.find({nNumber, 1});
                EXPECT_EQ(block.Range(b.nGroup, i), range != overrides.end() ? range->second : row.strRange)
                    << strWhat << " " << row.strCode;
                EXPECT_EQ(block.Default(b.nGroup, i), def != overrides.end() ? def->second : row.strDefault)
                    << strWhat << " " << row.strCode;
                EXPECT_EQ(block.Code(b.nGroup, i), FormatParameterCode(b.nGroup, i + 1));
                // Records an override only where it really changes the reference text, so one that
                // repeats the row's own text does not count. The set gathers over all contexts and
                // is compared after the sweep.
                if (range != overrides.end() && range->second != row.strRange)
                    overridesSeen.insert({nNumber, 0});
                if (def != overrides.end() && def->second != row.strDefault)
                    overridesSeen.insert({nNumber, 1});
            }
            for (int g = 0; g < GROUP_COUNT; ++g) {
                for (int i = 0; g != b.nGroup && i < GroupSize(g); ++i) {
                    // The filler was built for the builder's own group alone, so the other groups
                    // are expected to be empty, and a text found there was written outside that
                    // group.
                    ASSERT_TRUE(block.Range(static_cast<ParameterGroup>(g), i).empty() &&
                                block.Code(static_cast<ParameterGroup>(g), i).empty())
                        << "another group written: " << GroupKey(g);
                }
            }
        }
        // The named overrides change the 4700HL Sn-01 default and the On-21 to On-24 ranges, nothing else.
        if (b.nSeries == SERIES_4700HL && b.nGroup == GROUP_SN)
            EXPECT_EQ(overridesSeen, (std::set<std::pair<int, int>>{{1, 1}}));
        else if (b.nSeries == SERIES_4700HL && b.nGroup == GROUP_ON)
            EXPECT_EQ(overridesSeen, (std::set<std::pair<int, int>>{{21, 0}, {22, 0}, {23, 0}, {24, 0}}));
        else
            EXPECT_TRUE(overridesSeen.empty());
    }
}

TEST(PanelDescriptors, OverridesAreTheSingleMonitorsOnBoundsAndTheHLSn01Default)
{
    const ParameterOverrideSet& panels = PanelDescriptorOverrides();
    const ParameterOverrideSet& single = MonitorTableOverrides();
    // The panels' list is the single monitor's list in the same order with one more entry. The
    // fatal size check keeps the index below within both lists.
    ASSERT_EQ(panels.overrides.size(), single.overrides.size() + 1);
    for (std::size_t i = 0; i < single.overrides.size(); ++i) {
        EXPECT_EQ(panels.overrides[i].nGroup, single.overrides[i].nGroup);
        EXPECT_EQ(panels.overrides[i].nNumber, single.overrides[i].nNumber);
        EXPECT_STREQ(panels.overrides[i].test1.pszText, single.overrides[i].test1.pszText);
        // EXPECT_STREQ takes two null pointers as equal, so overrides without a range text compare
        // too.
        EXPECT_STREQ(panels.overrides[i].pszRange, single.overrides[i].pszRange);
    }
}

TEST(PanelDescriptors, KRSnDefaultsFollowTheDocumentsModelSn61AndCn34)
{
    ExpectTexts(BuildKRSnTable, Ctx("QXWKLPZC0002UW", "", "", "1"), {{1, {"", "001"}}, {2, {"0 - 15 ", "7"}}});
    // Sn-61 counts as set only when it is exactly "1": "01" gives this model the same "002" as "0"
    // does, where "1" gives "001".
    ExpectTexts(BuildKRSnTable, Ctx("QXWKLPZC0002UW", "", "", "01"), {{1, {"", "002"}}, {2, {nullptr, "1"}}});
    ExpectTexts(BuildKRSnTable, Ctx("QXWKLPZC0002UW", "", "", "0"), {{1, {"", "002"}}});
    // With the load flag set, Cn-34 decides between two codes for the same model: "4" gives "005"
    // and "2" gives "006".
    ExpectTexts(BuildKRSnTable, Ctx("QXWKLPZC0010UW", "", "", "1", "4"), {{1, {nullptr, "005"}}});
    ExpectTexts(BuildKRSnTable, Ctx("QXWKLPZC0010UW", "", "", "1", "2"), {{1, {nullptr, "006"}}});
    ExpectTexts(BuildKRSnTable, Ctx("QXWKLPZC0003UW", "", "", "1", "2"), {{1, {nullptr, "002"}}});
    // An exception to the flag's effect on Sn-02: 0001UW keeps "1" with Sn-61 "1", where 0002UW
    // goes to "7".
    ExpectTexts(BuildKRSnTable, Ctx("QXWKLPZC0001UW", "", "", "1"), {{1, {nullptr, "001"}}, {2, {nullptr, "1"}}});
    // Without a known model the Sn-01 default is empty, yet Sn-02 still follows Sn-61: "7" for "1"
    // here, and "1" for "0" with the 4600DN model on the next line.
    ExpectTexts(BuildKRSnTable, Ctx("", "", "", "1"), {{1, {"", ""}}, {2, {nullptr, "7"}}});
    ExpectTexts(BuildKRSnTable, Ctx("QXWDLPZE0005UW", "", "", "0"), {{1, {"", ""}}, {2, {nullptr, "1"}}});
    ExpectTexts(BuildKRSnTable, Ctx(""), {{25, {"00 - 25 ", "02"}}, {28, {"03 - 29 ", "07"}}, {36, {"1 - 31 ", "01"}},
                                          {67, {"0 - 1 ", "0"}}});
}

TEST(PanelDescriptors, KRCnRowsFollowThePanelsModelCapacityAndLoadDuty)
{
    // The same model under both duties: capacity "001" with Sn-61 "1" ends the Cn-09 range at 9.6
    // A, and "002" with "0" ends it at 12.8 A, while the default stays 6.1.
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0002UW", "001", "", "1"),
                {{9, {"0.5 - 9.6 A", "6.1"}}, {57, {nullptr, "4.470"}}, {58, {nullptr, "1.970"}},
                 {59, {nullptr, "9.60"}}, {60, {nullptr, "150.0"}}, {34, {nullptr, "4"}}});
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0002UW", "002", "", "0"),
                {{9, {"0.7 - 12.8 A", "6.1"}}, {57, {nullptr, "1.740"}}, {58, {nullptr, "0.830"}},
                 {59, {nullptr, "5.06"}}, {60, {nullptr, "89.1"}}, {34, {nullptr, "6"}}});
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0030YR", "030", "", "0"), {{34, {nullptr, "4"}}});
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0030YR", "030", "", "1"), {{34, {nullptr, "2"}}});
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0030YR", "029", "", "1"),
                {{9, {"4.0 - 80.0 A", nullptr}}, {57, {nullptr, "0.480"}}, {58, {nullptr, "0.360"}},
                 {59, {nullptr, "2.52"}}, {60, {nullptr, "67.6"}}, {34, {nullptr, "2"}}});
    // The 0050YR Cn-60 default carries its range's one decimal.
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0050YR", "032", "", "0"), {{34, {nullptr, "6"}}, {60, {nullptr, "35.0"}}});
    // For 0050YR just the exact "0" gives "6"; an empty or unknown duty text acts like "1" and
    // gives "2".
    for (const char* pszDuty : {"1", "", "x"})
        ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0050YR", "032", "", pszDuty), {{34, {nullptr, "2"}}});
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0025UW", "008", "", "1"), {{37, {nullptr, "0.7"}}, {34, {nullptr, "2"}}});
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0005UW", "004", "", "1"), {{9, {"1.8 - 35.0 A", nullptr}}});
    // The code alone does not settle Cn-09: "001" gives 0003UW a range up to 19.2 A and a default
    // of 8.7, against 9.6 A and 6.1 for 0002UW above.
    ExpectTexts(BuildKRCnTable, Ctx("QXWKLPZC0003UW", "001", "", "1"), {{9, {"1.0 - 19.2 A", "8.7"}}});
    // A valid capacity code does not make up for an unknown model. The cells that depend on the
    // model go empty, while Cn-34 and Cn-37 fall back to fixed defaults.
    for (const char* pszModel : {"", "qxwklpzc0002uw", "QXWDLPZE0002UW"})
        ExpectTexts(BuildKRCnTable, Ctx(pszModel, "002", "", "1"),
                    {{1, {"", ""}}, {3, {"", ""}}, {6, {"", ""}}, {8, {"", ""}}, {9, {"", ""}}, {39, {"", ""}},
                     {12, {nullptr, ""}}, {13, {nullptr, ""}}, {57, {nullptr, ""}}, {60, {nullptr, ""}},
                     {34, {nullptr, "6"}}, {37, {nullptr, "0.5"}}, {61, {nullptr, nullptr}}});
}

TEST(PanelDescriptors, FixedAnAndBnTexts)
{
    ExpectTexts(BuildKRAnTable, Ctx("QXWKLPZC0002UW"),
                {{1, {"0.00 - 400.00 Hz", "0.00"}}, {16, {"0.00 - 400.00 Hz", "0.00"}}, {17, {"0.00 - 400.00 Hz", "6.00"}}});
    // Texts are compared exactly, so the blank at the end of a range without a unit is part of the
    // expected value.
    ExpectTexts(BuildKRBnTable, Ctx(""),
                {{1, {"0.0 - 6000.0 s", "10.0"}}, {6, {"-100.0% - 100.0% ", "0.0"}}, {11, {"0.0 - 2.0 ", "0.5"}},
                 {12, {"01 - 18 ", "1"}}, {14, {"0.01 - 2.55 ", "1.00"}}, {20, {"0 - 109% ", "0"}},
                 {39, {"50 - 150% ", "100"}}});
    ExpectTexts(BuildDNAnTable, Ctx(""), {{1, {"0.00 - 180.00 Hz", "0.00"}}, {9, {"0.00 - 180.00 Hz", "6.00"}}});
    ExpectTexts(BuildHLAnTable, Ctx(""), {{1, {"0.00 - 180.00 Hz", "0.00"}}, {9, {"0.00 - 180.00 Hz", "6.00"}}});
    ExpectTexts(BuildHLBnTable, Ctx(""), {{21, {"-9.999 - +9.999 ", nullptr}}, {26, {nullptr, nullptr}}});
}

TEST(PanelDescriptors, DNRowsFollowTheModelAndThePanelsControlMode)
{
    ExpectTexts(BuildDNSnTable, Ctx("QXWDLPZE0100UW"), {{1, {"", "0F"}}, {2, {"01 - 0F ", "01"}}});
    ExpectTexts(BuildDNSnTable, Ctx("QXWDLPZE0400YR"), {{1, {"", "36"}}});
    ExpectTexts(BuildDNSnTable, Ctx("QXWDLPZE7R50YR", "", "01"), {{1, {"", "25"}}, {2, {nullptr, "0F"}}});
    // The lower-case model is unknown and empties the Sn-01 default, but Sn-02 depends on the
    // control mode alone: "01" gives "0F", and these five give "01".
    for (const char* pszMode : {"00", "10", "11", "1", ""})
        ExpectTexts(BuildDNSnTable, Ctx("qxwdlpze0100uw", "", pszMode), {{1, {"", ""}}, {2, {nullptr, "01"}}});
    ExpectTexts(BuildDNSnTable, Ctx(""), {{13, {"00 - 11 ", "00"}}, {19, {"00 - 0F ", "00"}}, {24, {"--------", "----"}},
                                          {26, {"0000 - 1000 ", "0000"}}, {29, {"0 - 1 ", "0"}}});

    // In control mode "01" Bn-08 is a frequency whose default follows the model: 3.3 for 0005UW,
    // 1.2 for 0400YR and 0.0 without a model. In the other modes tried it is a percentage with a
    // default of 0.0.
    ExpectTexts(BuildDNBnTable, Ctx("QXWDLPZE0005UW", "", "01"), {{8, {"0.0 - 20.0 Hz", "3.3"}}});
    ExpectTexts(BuildDNBnTable, Ctx("QXWDLPZE0400YR", "", "01"), {{8, {"0.0 - 20.0 Hz", "1.2"}}});
    ExpectTexts(BuildDNBnTable, Ctx("", "", "01"), {{8, {"0.0 - 20.0 Hz", "0.0"}}});
    for (const char* pszMode : {"00", "10", "11", "1", ""})
        ExpectTexts(BuildDNBnTable, Ctx("QXWDLPZE0005UW", "", pszMode),
                    {{8, {"0 - 9.9% ", "0.0"}}, {1, {nullptr, "10.0"}}, {17, {"0 - 109% ", "0"}}});

    ExpectTexts(BuildDNCnTable, Ctx("QXWDLPZE0400YR", "", "00"),
                {{9, {"60.0 - 1200.0 A", "465.0"}}, {23, {"0.4 - 2.0 KHz", "2.0"}}, {24, {"0.4 - 2.0 KHz", "2.0"}},
                 {32, {nullptr, "3600"}}, {40, {nullptr, "2.0"}}, {41, {nullptr, "80"}}});
    // Without a model Cn-23 gets the wide range up to 15.0 KHz and no default, whereas 0400YR
    // above is held to 2.0 KHz.
    ExpectTexts(BuildDNCnTable, Ctx("", "", "00"),
                {{1, {"", ""}}, {9, {"", ""}}, {23, {"0.4 - 15.0 KHz", ""}}, {31, {nullptr, ""}},
                 {7, {nullptr, "1.5"}}, {35, {nullptr, "2.0"}}, {41, {nullptr, "100"}}, {60, {"", nullptr}}});
    ExpectTexts(BuildDNCnTable, Ctx("", "", "01"), {{32, {"0.00 - 200.00 mH", nullptr}}, {33, {"0 - 200%", nullptr}}});
    ExpectTexts(BuildDNCnTable, Ctx("QXWDLPZER500YR", "", "11"), {{31, {nullptr, "47.020"}}});
}

TEST(PanelDescriptors, HLAndVTRowsFollowTheModel)
{
    ExpectTexts(BuildHLSnTable, Ctx("QXWHLPZE0215YR"), {{1, {"", "33"}}});
    ExpectTexts(BuildHLSnTable, Ctx("QXWHLPZE0500YR"), {{1, {"", "38"}}});
    // An empty model and an unknown one differ for this row: empty gives "04", while the texts of
    // the next loop leave the default empty.
    ExpectTexts(BuildHLSnTable, Ctx(""), {{1, {"", "04"}}, {28, {"--------", "----"}}, {29, {"--------", "----"}}});
    for (const char* pszModel : {"QXWKLPZC0002UW", "qxwhlpze0005uw"})
        ExpectTexts(BuildHLSnTable, Ctx(pszModel), {{1, {"", ""}}});

    ExpectTexts(BuildHLCnTable, Ctx("QXWHLPZE0005UW"),
                {{1, {"150.0 - 255.0 V", "220.0"}}, {9, {"1.6 - 32.0 A", "13.5"}}, {60, {nullptr, "04"}}});
    ExpectTexts(BuildHLCnTable, Ctx("QXWHLPZE0020YR"), {{9, {nullptr, "24.8"}}, {60, {nullptr, "28"}}});
    // The trailing blank makes the model unknown, so the cells that follow the model go empty and
    // the fixed ones, such as Cn-02 and Cn-63, keep their texts.
    ExpectTexts(BuildHLCnTable, Ctx("QXWHLPZE0005UW "),
                {{1, {"", ""}}, {8, {"50.0 - 180.0 Hz", ""}}, {41, {nullptr, "100"}}, {2, {"50.0 - 180.0 Hz", "60.0"}},
                 {29, {"--------", "----"}}, {63, {"1 - 300.0 s", "60.0"}}});

    ExpectTexts(BuildHLOnTable, Ctx(""),
                {{1, {"0000 - 1111 ", "0000"}}, {7, {"0.01 - 2.55 ", "0.10"}}, {17, {"0.000 - 65.535 ", ""}},
                 {18, {"0 - 65536 W", ""}}, {19, {"", ""}}, {24, {"", ""}}, {4, {"--------", "----"}}});
    ExpectTexts(BuildHLOnTable, Ctx("QXWHLPZE0005UW"),
                {{8, {nullptr, "30"}}, {9, {nullptr, "5"}}, {17, {nullptr, "0.684"}}, {18, {nullptr, "208"}},
                 {19, {"0 - 50 V", "50"}}, {20, {"0.000 - 65.535 ", "0.000"}}, {21, {"0.000 - 65.535 ", "0.000"}},
                 {22, {"0.000 - 65.535 mH", "0.000"}}, {24, {"0.00 - 655.35 mH", "0.00"}}});
    // The larger model moves the decimal point: On-20 ends at 6.5535 instead of 65.535, and On-24
    // at 65.535 mH instead of 655.35 mH, so the digits stay the same at a tenth of the scale.
    ExpectTexts(BuildHLOnTable, Ctx("QXWHLPZE0060UW"),
                {{20, {"0.0000 - 6.5535 ", "0.0000"}}, {24, {"0.000 - 65.535 mH", "0.000"}}, {17, {nullptr, "0.028"}},
                 {18, {nullptr, "737"}}});
    ExpectTexts(BuildHLOnTable, Ctx("QXWHLPZE0500YR"),
                {{17, {nullptr, "0.007"}}, {18, {nullptr, "3600"}}, {21, {"0.0000 - 6.5535 ", "0.0000"}}});

    ExpectTexts(BuildVTPnTable, Ctx("QXWVLRZE0002UW"),
                {{26, {"0.7 - 8.4 A", "6.4"}}, {27, {"20 - 23 H", "22"}}, {3, {"0.1 - 255.0 V", "220.0"}}});
    // The YR model doubles the voltage texts of the UW model above: Pn-03 goes from 255.0 V with
    // default 220.0 to 510.0 V with default 440.0.
    ExpectTexts(BuildVTPnTable, Ctx("QXWVLRZER500YR"),
                {{3, {"0.1 - 510.0 V", "440.0"}}, {6, {"0.1 - 510.0 V", nullptr}}, {8, {"0.1 - 100.0 V", "24.0"}},
                 {27, {"40 - 43 H", "40"}}});
    // Pn numbers start at 0, so the 79 rows end at 78, and both ends are listed here for their
    // codes.
    for (const char* pszModel : {"", "qxwvlrze0002uw", "QXWVLRZE0005UW"})
        ExpectTexts(BuildVTPnTable, Ctx(pszModel),
                    {{3, {"", ""}}, {6, {"", ""}}, {8, {"", ""}}, {26, {"", ""}}, {27, {"", ""}},
                     {2, {"50.0 - 400.0 Hz", "60.0"}}, {0, {nullptr, nullptr}}, {9, {nullptr, nullptr}},
                     {10, {nullptr, nullptr}}, {76, {"-------- ", "----"}}, {77, {"-------- ", "----"}},
                     {78, {nullptr, nullptr}}});
}

// A rebuild replaces every text of the earlier one: nothing of an earlier model survives.
TEST(PanelDescriptors, ARebuildLeavesNothingOfTheEarlierModel)
{
    for (const Builder& b : kBuilders) {
        // The builders without this bit read no text at all, so their two builds could not differ.
        if (!(b.nReads & MODEL))
            continue;
        const std::vector<std::string> models = ModelTexts(b.nSeries);
        // The empty model matters most: a builder that skipped empty texts instead of writing them
        // would leave the earlier model's values standing.
        for (const std::string& strLast : {models.front(), std::string()}) {
            PanelDescriptorBlock twice, once;
            DriveContext first = Ctx(models[models.size() / 2].c_str(), "001", "01", "1", "2");
            DriveContext last = Ctx(strLast.c_str());
            b.pBuild(twice, first);
            b.pBuild(twice, last);
            b.pBuild(once, last);
            // Goes over the whole group and not just the series' rows, so slots past the count
            // must agree too.
            for (int i = 0; i < GroupSize(b.nGroup); ++i) {
                EXPECT_EQ(twice.Range(b.nGroup, i), once.Range(b.nGroup, i)) << b.pszName << " " << i;
                EXPECT_EQ(twice.Default(b.nGroup, i), once.Default(b.nGroup, i)) << b.pszName << " " << i;
            }
        }
    }
}

// The reset before each test removes what earlier tests left in the globals, and the one
// afterwards keeps these values from reaching later tests.
class PanelDescriptorContextTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

// Sn, An and Bn follow the document when the monitor opens; Cn, On and Pn the panel's own drive;
// a 4600DN panel's control mode is its own in every group.
TEST_F(PanelDescriptorContextTest, EachGroupReadsWhereTheDialogKeepsItsTexts)
{
    // The document and panel 2 get different values for the same text, Sn-01 "002" against "007"
    // and Sn-61 "1" against "0", so each result shows which source was read.
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC0002UW";
    g_strSnValues.SetAt(ParameterId{GROUP_SN, 1}.Index(), "002");
    g_strSnValues.SetAt(ParameterId{GROUP_SN, 61}.Index(), "1");
    g_strCnValues.SetAt(ParameterId{GROUP_CN, 34}.Index(), "2");
    g_strKRCapacity2 = "007";
    g_strKRLoadDuty2 = "0";
    g_strDNControlMode2 = "01";

    const DriveContext open = PanelDescriptorContext(GROUP_SN, 2, "QXWKLPZC0025YR");
    EXPECT_EQ(open.nSeries, SERIES_4600KR);
    EXPECT_EQ(open.strModel, "QXWKLPZC0002UW");
    EXPECT_EQ(open.strSn61, "1");
    EXPECT_EQ(open.strCn34, "2");
    // Comes from panel 2's control mode even for Sn, whose other texts come from the document.
    EXPECT_EQ(open.strSn13, "01");

    for (ParameterGroup nGroup : {GROUP_CN, GROUP_ON, GROUP_PN}) {
        const DriveContext drive = PanelDescriptorContext(nGroup, 2, "QXWKLPZC0025YR");
        EXPECT_EQ(drive.strModel, "QXWKLPZC0025YR");
        EXPECT_EQ(drive.strSn01, "007");
        EXPECT_EQ(drive.strSn61, "0");
        EXPECT_EQ(drive.strSn13, "01");
    }
    // Another panel's texts are its own; a panel outside 1 to 4 has none.
    EXPECT_EQ(PanelDescriptorContext(GROUP_CN, 1, "").strSn01, "");
    for (int nPanel : {0, 5, -1}) {
        const DriveContext none = PanelDescriptorContext(GROUP_CN, nPanel, "");
        EXPECT_EQ(none.strSn01, "");
        EXPECT_EQ(none.strSn61, "");
        EXPECT_EQ(none.strSn13, "");
    }

    // Built with these contexts, panel 2's Cn follows its drive, its Sn the document.
    PanelDescriptorBlock block;
    // Both builds go into one block, which works because each builder writes its own group only.
    BuildKRSnTable(block, open);
    BuildKRCnTable(block, PanelDescriptorContext(GROUP_CN, 2, "QXWKLPZC0020UW"));
    // The default is derived from the document's model and Sn-61 "1", and not copied from the
    // stored Sn-01 value, which is "002".
    EXPECT_EQ(block.Default(GROUP_SN, 0), "001");
    EXPECT_EQ(block.Range(GROUP_CN, 8), "4.8 - 96.0 A");  // 0020UW on the shared code "007"
}

TEST(PanelDescriptorsOf, PanelsOneToFourAndNoOther)
{
    // Covers both the plain array and std::array. Panel k maps to element k - 1, and a number
    // outside 1 to PANEL_COUNT must give a null pointer, which callers have to expect.
    PanelDescriptorBlock blocks[PANEL_COUNT];
    std::array<PanelDescriptorBlock, PANEL_COUNT> array;
    for (int k = 1; k <= PANEL_COUNT; ++k) {
        EXPECT_EQ(PanelDescriptorsOf(blocks, k), &blocks[k - 1]);
        EXPECT_EQ(PanelDescriptorsOf(array, k), &array[static_cast<std::size_t>(k - 1)]);
    }
    for (int k : {0, 5, -3})
        EXPECT_EQ(PanelDescriptorsOf(blocks, k), nullptr);
}
