/*
 * Checks the model catalogue against tables written out by hand: the order and number of models
 * per series, the capacity code given for a model, and the way back from a capacity code to a
 * model. The tables for 4600KR and for the other three series drive most of the tests, so a new
 * model needs a row there at its catalogue position. Lookups back to a model go through Identify,
 * which also checks that a failed lookup leaves the caller's model alone. For 4600KR the answer
 * depends on the Sn-61 and Cn-34 texts as well, so that series has tests of its own.
 */
#include <gtest/gtest.h>

#include "pages/ModelCatalog.h"

namespace {

// 4600KR: model, own capacity code, code reported with the load flag set ("" none), and the Cn-34
// text that models identified with any Sn-61 need before their capacity code turns smaller.
struct KRModel {
    const char* pszCode;
    const char* pszOwn;
    const char* pszLoad;
    // A text here has a second use: it also marks the models that are identified by their own
    // capacity code under any Sn-61 text, which the identification test reads as bAny.
    const char* pszCn34;
};
// Rows stand in catalogue order, because the list test compares by position. Each load code is the
// own code of the row just above. A row that follows one with a Cn-34 text has no load code, so
// the own code of an any-flag model is never another model's load code and the lookup stays
// unambiguous: "003" under flag "1" can only be QXWKLPZC0003UW.
const KRModel s_krModels[] = {
    {"QXWKLPZC0001UW", "001", "", ""},
    {"QXWKLPZC0002UW", "002", "001", ""},
    {"QXWKLPZC0003UW", "003", "002", "2"},
    {"QXWKLPZC0005UW", "004", "", ""},
    {"QXWKLPZC7R50UW", "005", "004", ""},
    {"QXWKLPZC0010UW", "006", "005", "4"},
    {"QXWKLPZC0015UW", "007", "", ""},
    {"QXWKLPZC0020UW", "008", "007", ""},
    {"QXWKLPZC0025UW", "009", "008", ""},
    {"QXWKLPZC0030UW", "010", "009", ""},
    {"QXWKLPZC0040UW", "011", "010", "2"},
    {"QXWKLPZC0001YR", "021", "", ""},
    {"QXWKLPZC0002YR", "022", "021", ""},
    {"QXWKLPZC0003YR", "023", "022", "2"},
    {"QXWKLPZC0005YR", "024", "", ""},
    {"QXWKLPZC7R50YR", "025", "024", ""},
    {"QXWKLPZC0010YR", "026", "025", ""},
    {"QXWKLPZC0015YR", "027", "026", ""},
    {"QXWKLPZC0020YR", "028", "027", ""},
    {"QXWKLPZC0025YR", "029", "028", ""},
    {"QXWKLPZC0030YR", "030", "029", "2"},
    {"QXWKLPZC0040YR", "031", "", ""},
    {"QXWKLPZC0050YR", "032", "031", "2"},
    {"QXWKLPZC0060YR", "033", "", ""},
    {"QXWKLPZC0075YR", "034", "033", "2"},
};

struct Model {
    const char* pszSeries;
    const char* pszCode;
    const char* pszCapacity;
};
// Series blocks and the rows in them follow catalogue order. A capacity code is unique only within
// its series: "36" is QXWDLPZE0400YR in 4600DN but QXWHLPZE0350YR in 4700HL. The 4600DN and 4700HL
// codes count in upper-case hex, so "09" is followed by "0A" and "0F" by "10".
const Model s_otherModels[] = {
    {"4600VT", "QXWVLRZER500UW", "20"}, {"4600VT", "QXWVLRZE0001UW", "21"},
    {"4600VT", "QXWVLRZE0002UW", "22"}, {"4600VT", "QXWVLRZE0003UW", "23"},
    {"4600VT", "QXWVLRZER500YR", "40"}, {"4600VT", "QXWVLRZE0001YR", "41"},
    {"4600VT", "QXWVLRZE0002YR", "42"}, {"4600VT", "QXWVLRZE0003YR", "43"},
    {"4600DN", "QXWDLPZER500UW", "00"}, {"4600DN", "QXWDLPZE0001UW", "01"},
    {"4600DN", "QXWDLPZE0002UW", "02"}, {"4600DN", "QXWDLPZE0003UW", "03"},
    {"4600DN", "QXWDLPZE0005UW", "04"}, {"4600DN", "QXWDLPZE7R50UW", "05"},
    {"4600DN", "QXWDLPZE0010UW", "06"}, {"4600DN", "QXWDLPZE0015UW", "07"},
    {"4600DN", "QXWDLPZE0020UW", "08"}, {"4600DN", "QXWDLPZE0025UW", "09"},
    {"4600DN", "QXWDLPZE0030UW", "0A"}, {"4600DN", "QXWDLPZE0040UW", "0B"},
    {"4600DN", "QXWDLPZE0050UW", "0C"}, {"4600DN", "QXWDLPZE0060UW", "0D"},
    {"4600DN", "QXWDLPZE0075UW", "0E"}, {"4600DN", "QXWDLPZE0100UW", "0F"},
    {"4600DN", "QXWDLPZER500YR", "20"}, {"4600DN", "QXWDLPZE0001YR", "21"},
    {"4600DN", "QXWDLPZE0002YR", "22"}, {"4600DN", "QXWDLPZE0003YR", "23"},
    {"4600DN", "QXWDLPZE0005YR", "24"}, {"4600DN", "QXWDLPZE7R50YR", "25"},
    {"4600DN", "QXWDLPZE0010YR", "26"}, {"4600DN", "QXWDLPZE0015YR", "27"},
    {"4600DN", "QXWDLPZE0020YR", "28"}, {"4600DN", "QXWDLPZE0025YR", "29"},
    {"4600DN", "QXWDLPZE0030YR", "2A"}, {"4600DN", "QXWDLPZE0040YR", "2B"},
    {"4600DN", "QXWDLPZE0050YR", "2C"}, {"4600DN", "QXWDLPZE0060YR", "2D"},
    {"4600DN", "QXWDLPZE0075YR", "2E"}, {"4600DN", "QXWDLPZE0100YR", "2F"},
    {"4600DN", "QXWDLPZE0125YR", "30"}, {"4600DN", "QXWDLPZE0150YR", "31"},
    {"4600DN", "QXWDLPZE0175YR", "32"}, {"4600DN", "QXWDLPZE0215YR", "33"},
    {"4600DN", "QXWDLPZE0250YR", "34"}, {"4600DN", "QXWDLPZE0300YR", "35"},
    {"4600DN", "QXWDLPZE0400YR", "36"},
    {"4700HL", "QXWHLPZE0005UW", "04"}, {"4700HL", "QXWHLPZE7R50UW", "05"},
    {"4700HL", "QXWHLPZE0010UW", "06"}, {"4700HL", "QXWHLPZE0015UW", "07"},
    {"4700HL", "QXWHLPZE0020UW", "08"}, {"4700HL", "QXWHLPZE0025UW", "09"},
    {"4700HL", "QXWHLPZE0030UW", "0A"}, {"4700HL", "QXWHLPZE0040UW", "0B"},
    {"4700HL", "QXWHLPZE0050UW", "0C"}, {"4700HL", "QXWHLPZE0060UW", "0D"},
    {"4700HL", "QXWHLPZE0075UW", "0E"}, {"4700HL", "QXWHLPZE0100UW", "0F"},
    {"4700HL", "QXWHLPZE0125UW", "10"}, {"4700HL", "QXWHLPZE0005YR", "24"},
    {"4700HL", "QXWHLPZE7R50YR", "25"}, {"4700HL", "QXWHLPZE0010YR", "26"},
    {"4700HL", "QXWHLPZE0015YR", "27"}, {"4700HL", "QXWHLPZE0020YR", "28"},
    {"4700HL", "QXWHLPZE0025YR", "29"}, {"4700HL", "QXWHLPZE0030YR", "2A"},
    {"4700HL", "QXWHLPZE0040YR", "2B"}, {"4700HL", "QXWHLPZE0050YR", "2C"},
    {"4700HL", "QXWHLPZE0060YR", "2D"}, {"4700HL", "QXWHLPZE0075YR", "2E"},
    {"4700HL", "QXWHLPZE0100YR", "2F"}, {"4700HL", "QXWHLPZE0125YR", "30"},
    {"4700HL", "QXWHLPZE0150YR", "31"}, {"4700HL", "QXWHLPZE0175YR", "32"},
    {"4700HL", "QXWHLPZE0215YR", "33"}, {"4700HL", "QXWHLPZE0250YR", "34"},
    {"4700HL", "QXWHLPZE0300YR", "35"}, {"4700HL", "QXWHLPZE0350YR", "36"},
    {"4700HL", "QXWHLPZE0400YR", "37"}, {"4700HL", "QXWHLPZE0500YR", "38"},
};

// Returns the identified model, or "" when there is none, so that callers can compare both
// outcomes with one expected text.
std::string Identify(const char* pszSeries, const char* pszCapacity, const char* pszSn61)
{
    // The seed is no model code, so an untouched output can be told from a written one.
    std::string strModel = "previous";
    const int nFound = ModelCatalog::IdentifyModel(SeriesFromText(pszSeries), pszCapacity, pszSn61, strModel);
    // Ties the return value to the output: 1 must come with a replaced model, 0 with the seed
    // still in place. A lookup that clears the model on failure would be caught here.
    EXPECT_EQ(nFound, strModel == "previous" ? 0 : 1);
    return nFound ? strModel : "";
}

} // namespace

TEST(ModelCatalog, SeriesListsInCatalogueOrder)
{
    const std::vector<std::string> kr = ModelCatalog::GetModels(SERIES_4600KR);
    // Stops the test on a wrong count, since the loop below uses the same index on the expected
    // table.
    ASSERT_EQ(kr.size(), 25u);
    for (std::size_t i = 0; i < kr.size(); ++i) {
        EXPECT_EQ(kr[i], s_krModels[i].pszCode);
        EXPECT_EQ(kr[i].size(), 14u);
    }
    // Runs on across the three series instead of restarting, so the series in the loop must come
    // in the same order as the blocks of s_otherModels.
    std::size_t n = 0;
    for (const char* pszSeries : {"4600VT", "4600DN", "4700HL"}) {
        for (const std::string& strCode : ModelCatalog::GetModels(SeriesFromText(pszSeries))) {
            // Ends the test before a surplus model would read past the table; the check of n after
            // the loops catches the opposite case, a list that is too short.
            ASSERT_LT(n, std::size(s_otherModels));
            // The std::string makes this a comparison of characters; two const char pointers would
            // be compared by address.
            EXPECT_EQ(pszSeries, std::string(s_otherModels[n].pszSeries));
            EXPECT_EQ(strCode, s_otherModels[n].pszCode);
            ++n;
        }
    }
    EXPECT_EQ(n, std::size(s_otherModels));
    EXPECT_EQ(ModelCatalog::GetModels(SERIES_4600VT).size(), 8u);
    EXPECT_EQ(ModelCatalog::GetModels(SERIES_4600DN).size(), 39u);
    EXPECT_EQ(ModelCatalog::GetModels(SERIES_4700HL).size(), 34u);
    // Series names are matched with their case, and a name that is no series gives an empty list.
    EXPECT_TRUE(ModelCatalog::GetModels(SeriesFromText("4600kr")).empty());
    EXPECT_TRUE(ModelCatalog::GetModels(SeriesFromText("")).empty());
    // The position counts from 0, so the last of the 34 models is 33. The next code does exist,
    // but in 4600DN, which shows that the search stays inside the series it is given.
    EXPECT_EQ(ModelCatalog::FindModel(SERIES_4700HL, "QXWHLPZE0500YR"), 33);
    EXPECT_EQ(ModelCatalog::FindModel(SERIES_4700HL, "QXWDLPZE0005UW"), -1);
}

TEST(ModelCatalog, OtherSeriesCapacityCodesBothWays)
{
    for (const Model& m : s_otherModels) {
        EXPECT_EQ(ModelCatalog::GetCapacityCode(SeriesFromText(m.pszSeries), m.pszCode), m.pszCapacity) << m.pszCode;
        // Sn-61 and Cn-34 mean nothing outside 4600KR
        EXPECT_EQ(ModelCatalog::GetCapacityCode(SeriesFromText(m.pszSeries), m.pszCode, "1", "2"), m.pszCapacity) << m.pszCode;
        // 4600DN works one way only: its models have capacity codes, yet no capacity code leads
        // back to a model.
        const bool bIdentifies = std::string(m.pszSeries) != "4600DN";
        EXPECT_EQ(Identify(m.pszSeries, m.pszCapacity, ""), bIdentifies ? m.pszCode : "") << m.pszCode;
        EXPECT_EQ(Identify(m.pszSeries, m.pszCapacity, "1"), bIdentifies ? m.pszCode : "") << m.pszCode;
    }
}

TEST(ModelCatalog, KRCapacityCodeFollowsLoadFlagAndCn34)
{
    for (const KRModel& m : s_krModels) {
        // A model without a load code keeps its own under the load flag: QXWKLPZC0001UW stays
        // "001", while QXWKLPZC0002UW drops from "002" to "001". Two models can therefore report
        // the same code.
        const std::string strLoad = *m.pszLoad ? m.pszLoad : m.pszOwn;
        EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, m.pszCode, "0", m.pszCn34), m.pszOwn) << m.pszCode;
        EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, m.pszCode, "", m.pszCn34), m.pszOwn) << m.pszCode;
        EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, m.pszCode, "1", m.pszCn34), strLoad) << m.pszCode;
        // The flag alone is not enough for these models. With a Cn-34 text other than the one in
        // their row, or with none, they stay at their own code.
        if (*m.pszCn34) {
            EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, m.pszCode, "1", "6"), m.pszOwn) << m.pszCode;
            EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, m.pszCode, "1", ""), m.pszOwn) << m.pszCode;
        }
    }
}

TEST(ModelCatalog, KRIdentifiedByCapacityAndLoadFlag)
{
    for (const KRModel& m : s_krModels) {
        const bool bAny = *m.pszCn34 != 0;
        // Under flag "0" an own code identifies each model of the table.
        EXPECT_EQ(Identify("4600KR", m.pszOwn, "0"), m.pszCode);
        if (*m.pszLoad) {
            EXPECT_EQ(Identify("4600KR", m.pszLoad, "1"), m.pszCode);
        }
        // only the models taken with any load flag accept another flag text with their own code
        EXPECT_EQ(Identify("4600KR", m.pszOwn, "2"), bAny ? m.pszCode : "") << m.pszOwn;
        EXPECT_EQ(Identify("4600KR", m.pszOwn, ""), bAny ? m.pszCode : "") << m.pszOwn;
        // Limited to these models because elsewhere an own code under "1" can mean the next model:
        // "001" then gives QXWKLPZC0002UW.
        if (bAny) {
            EXPECT_EQ(Identify("4600KR", m.pszOwn, "1"), m.pszCode);
        }
    }
}

TEST(ModelCatalog, KRExamples)
{
    struct Case {
        const char* pszCapacity;
        const char* pszSn61;
        const char* pszModel;  // "" none: the previous model stays
    };
    // "033" shows the flag deciding: "1" finds QXWKLPZC0075YR by its load code, "0" finds
    // QXWKLPZC0060YR by its own. "012" and "020" lie in the gap between the two runs of codes, and
    // "1" shows that the leading zeros are required.
    const Case cases[] = {
        {"001", "1", "QXWKLPZC0002UW"}, {"003", "1", "QXWKLPZC0003UW"}, {"001", "", ""},
        {"001", "0", "QXWKLPZC0001UW"}, {"002", "1", "QXWKLPZC0003UW"}, {"002", "0", "QXWKLPZC0002UW"},
        {"034", "7", "QXWKLPZC0075YR"}, {"033", "1", "QXWKLPZC0075YR"}, {"033", "0", "QXWKLPZC0060YR"},
        {"012", "0", ""},               {"020", "0", ""},               {"1", "0", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Identify("4600KR", c.pszCapacity, c.pszSn61), c.pszModel) << c.pszCapacity << '/' << c.pszSn61;

    EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, "QXWKLPZC0003UW", "1", "2"), "002");
    EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, "QXWKLPZC0003UW", "1", "6"), "003");
    // The Cn-34 text belongs to the model: "2" lowers QXWKLPZC0003UW but not QXWKLPZC0010UW, which
    // needs "4".
    EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, "QXWKLPZC0010UW", "1", "2"), "006");
    EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, "QXWKLPZC0010UW", "1", "4"), "005");
}

TEST(ModelCatalog, UnknownCodesChangeNothing)
{
    struct Case {
        const char* pszSeries;
        const char* pszCapacity;
    };
    // Covers codes just outside a series' range, lower-case hex, a missing leading zero, a series
    // name that does not match, and empty texts. The two 4600DN codes are in the table but
    // identify nothing.
    const Case unknown[] = {
        {"4700HL", "03"}, {"4700HL", "11"}, {"4700HL", "0a"}, {"4700HL", "4"}, {"4700HL", "39"},
        {"4600VT", "24"}, {"4600VT", "44"}, {"4600VT", "2"},  {"4600DN", "00"}, {"4600DN", "20"},
        {"", "04"},       {"4700hl", "04"}, {"4700HL", ""},
    };
    for (const Case& c : unknown)
        EXPECT_EQ(Identify(c.pszSeries, c.pszCapacity, "0"), "") << c.pszSeries << ' ' << c.pszCapacity;

    EXPECT_EQ(Identify("4700HL", "33", ""), "QXWHLPZE0215YR");
    EXPECT_EQ(Identify("4700HL", "34", ""), "QXWHLPZE0250YR");
    EXPECT_EQ(Identify("4600VT", "42", ""), "QXWVLRZE0002YR");

    // A model code must match exactly: a trailing space, lower case, a code of another series and
    // a size that 4600KR has only with the ending YR all give an empty capacity code.
    for (const char* pszModel : {"", "QXWKLPZC0001UW ", "qxwklpzc0001uw", "QXWHLPZE0005UW", "QXWKLPZC0050UW"})
        EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_4600KR, pszModel, "1", "2"), "") << '"' << pszModel << '"';
    EXPECT_EQ(ModelCatalog::GetCapacityCode(SERIES_NONE, "QXWKLPZC0001UW"), "");
}
