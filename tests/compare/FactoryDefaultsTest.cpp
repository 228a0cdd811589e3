// The factory defaults a documents comparison loads: the one parameter source's defaults for the
// series and model, keyed by the lead document, with the comparison's four named differences,
// and which arrays a series writes.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "compare/CompareDefaultsDlg.h"
#include "compare/FactoryDefaults.h"
#include "pages/ModelCatalog.h"

namespace {
// Fills each default before a load, so an element still holding it was not written. An empty text
// could not serve as the mark, because a load may write an empty default.
const char kUntouched[] = "untouched";

// Runs LoadFactoryDefaults on a dialog object that is constructed but not shown, and reads the
// result from m_strDefaults. A case goes SetUp, Keys, Load, then Default or ExpectUntouchedFrom;
// Load passes the keys as they stand at that moment.
class FactoryDefaultsTest : public ::testing::Test {
protected:
    // gtest runs this before each test, and the tests call it again between cases. It resets only
    // the dialog's texts: m_keys keeps the last values given to Keys, so a case that needs other
    // keys must set them.
    void SetUp() override
    {
        for (auto& group : m_dlg->m_strDefaults)
            for (std::string& text : group)
                text = kUntouched;
    }
    // The lead document's keys: Sn-01, Sn-13, Sn-61, Cn-34.
    CCompareDocSlot& Keys(const std::string& sn01, const std::string& sn13, const std::string& sn61,
                          const std::string& cn34)
    {
        // Elements count from 0 and parameter numbers from 1, so Sn-13 is element 12 and Cn-34
        // element 33.
        m_keys.m_strValues[GROUP_SN][0] = sn01;
        m_keys.m_strValues[GROUP_SN][12] = sn13;
        m_keys.m_strValues[GROUP_SN][60] = sn61;
        m_keys.m_strValues[GROUP_CN][33] = cn34;
        return m_keys;
    }
    void Load(const std::string& series, const std::string& model) { m_dlg->LoadFactoryDefaults(series, model, m_keys); }
    const std::string& Default(ParameterGroup nGroup, int nNumber) const
    {
        // Index() turns the number into the element, as Cn-31 into element 30. Pn is also asked
        // for by number 0, so subtracting one here would not do for every group.
        return m_dlg->m_strDefaults[nGroup][ParameterId{nGroup, nNumber}.Index()];
    }
    // Elements [from, GroupSize) of the group still hold what they held.
    void ExpectUntouchedFrom(ParameterGroup nGroup, int nFrom) const
    {
        for (int i = nFrom; i < GroupSize(nGroup); ++i)
            EXPECT_EQ(m_dlg->m_strDefaults[nGroup][i], kUntouched) << GroupKey(nGroup) << " " << i;
    }

    std::unique_ptr<CCompareDefaultsDlg> m_dlg = std::make_unique<CCompareDefaultsDlg>();
    CCompareDocSlot m_keys;
};

TEST_F(FactoryDefaultsTest, EachSeriesWritesItsOwnCountsAndOnAlways)
{
    struct Case {
        const char* series;
        // The loop below uses one index for this array and for m_strDefaults, so the order must be
        // that of the ParameterGroup values.
        int counts[GROUP_COUNT];  // written elements: Sn, Cn, An, Bn, On, Pn
    };
    const Case cases[] = {
        {"4600KR", {67, 61, 17, 39, 24, 0}},
        {"4600DN", {29, 60, 9, 17, 24, 0}},
        {"4700HL", {38, 63, 9, 26, 24, 0}},
        {"4600VT", {0, 0, 0, 0, 24, 79}},
        {"", {0, 0, 0, 0, 24, 0}},
        {"4600kr", {0, 0, 0, 0, 24, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        // Without the refill, the 67 Sn texts of 4600KR would still stand when 4600DN writes its
        // 29, and elements 29 to 66 would fail as touched.
        SetUp();
        Load(c.series, "");
        for (int g = 0; g < GROUP_COUNT; ++g) {
            ExpectUntouchedFrom(ParameterGroup(g), c.counts[g]);
            // A count of 0 has no last written element; the index would be -1. With the check
            // above, this pins the boundary from both sides: for 67, element 66 is changed and
            // element 67 is not.
            if (c.counts[g] > 0) {
                EXPECT_NE(m_dlg->m_strDefaults[g][c.counts[g] - 1], kUntouched) << GroupKey(g);
            }
        }
    }
}

TEST_F(FactoryDefaultsTest, TheColumnsAreTheSharedDefaultsButForTheNamedRows)
{
    // Every model of every series (and none), with lead documents of either load flag and
    // control mode: equal to the one source, text for text, outside the four named rows.
    const char* const modes[] = {"", "00", "01", "11"};
    for (int s = 0; s < SERIES_COUNT; ++s) {
        const auto nSeries = DriveSeries(s);
        std::vector<std::string> models = ModelCatalog::GetModels(nSeries);
        models.push_back("");
        // A real 4600KR code in lower case, run under each series: both sides must treat it alike.
        models.push_back("qxwklpzc0002uw");
        for (const std::string& model : models) {
            for (const char* mode : modes) {
                SetUp();
                // Sn-61 follows the mode: empty with the empty mode, "1" with the other three.
                // Cn-34 stays "2" throughout.
                Keys("", mode, mode[0] ? "1" : "", "2");
                Load(SeriesText(nSeries), model);
                // The last four fields repeat the arguments of Keys in the same order. Change both
                // together, or the two sides are computed from different keys.
                DriveContext ctx{nSeries, model, "", mode, mode[0] ? "1" : "", "2"};
                for (int g = 0; g < GROUP_COUNT; ++g) {
                    const auto nGroup = ParameterGroup(g);
                    DriveContext own = ctx;
                    // A load writes the On rows for whatever series it is given, and their
                    // expected texts come from the 4700HL context with the model left as it is.
                    if (nGroup == GROUP_ON)
                        own.nSeries = SERIES_4700HL;
                    const std::vector<std::string> shared = GetDefaultTexts(own, nGroup);
                    for (int i = 0; i < int(shared.size()); ++i) {
                        const ParameterId id = ParameterId::FromIndex(nGroup, i);
                        // Rows excluded here are checked by value further down, so a new
                        // deliberate difference needs an entry in both places.
                        const bool bNamed = (nSeries == SERIES_4600DN && (id == ParameterId{GROUP_SN, 2} ||
                                                                          id == ParameterId{GROUP_BN, 8} ||
                                                                          id == ParameterId{GROUP_CN, 31})) ||
                                            (nSeries == SERIES_4700HL && id == ParameterId{GROUP_CN, 41});
                        if (!bNamed) {
                            ASSERT_EQ(m_dlg->m_strDefaults[g][i], shared[size_t(i)])
                                << SeriesText(nSeries) << " " << model << " mode " << mode << " " << id.Code();
                        }
                    }
                }
                if (nSeries == SERIES_4600DN) {
                    EXPECT_EQ(Default(GROUP_SN, 2), "01");
                    EXPECT_EQ(Default(GROUP_BN, 8), "0.0");
                    DriveContext mode00 = ctx;
                    // Cn-31 must equal the shared text for control mode "00" even when the lead
                    // document has "01" or "11". Element 30 is Cn-31.
                    mode00.strSn13 = "00";
                    EXPECT_EQ(Default(GROUP_CN, 31), GetDefaultTexts(mode00, GROUP_CN)[30]) << model << " " << mode;
                }
                if (nSeries == SERIES_4700HL) {
                    EXPECT_EQ(Default(GROUP_CN, 41), "100") << model;
                }
            }
        }
    }
}

TEST_F(FactoryDefaultsTest, TheCasesOfTheComparison)
{
    // 4600VT: Pn and On only.
    Load("4600VT", "QXWVLRZE0001UW");
    ExpectUntouchedFrom(GROUP_SN, 0);
    ExpectUntouchedFrom(GROUP_BN, 0);
    EXPECT_NE(Default(GROUP_PN, 0), kUntouched);

    // A 4700HL code with 4600KR: no 4600KR Sn-01, but that model's On rows.
    SetUp();
    Load("4600KR", "QXWHLPZE0005UW");
    EXPECT_EQ(Default(GROUP_SN, 1), "");
    EXPECT_EQ(Default(GROUP_ON, 8), "30");
    EXPECT_EQ(Default(GROUP_ON, 9), "5");

    // 4600KR keyed by the lead document's Sn-61.
    SetUp();
    // No keys are set yet, and the model gives Sn-01 "002". Below, the same model with Sn-61 "1"
    // gives "001", and Sn-02 moves from "1" to "7".
    Load("4600KR", "QXWKLPZC0002UW");
    EXPECT_EQ(Default(GROUP_SN, 1), "002");
    EXPECT_EQ(Default(GROUP_SN, 2), "1");
    EXPECT_EQ(Default(GROUP_CN, 34), "6");
    SetUp();
    Keys("", "", "1", "");
    Load("4600KR", "QXWKLPZC0002UW");
    EXPECT_EQ(Default(GROUP_SN, 1), "001");
    EXPECT_EQ(Default(GROUP_SN, 2), "7");

    // 4600DN keyed by the lead document's control mode; without one the mode rows stay empty.
    SetUp();
    Keys("", "01", "", "");
    Load("4600DN", "QXWDLPZE0002UW");
    EXPECT_EQ(Default(GROUP_SN, 2), "01");
    EXPECT_EQ(Default(GROUP_BN, 8), "0.0");
    EXPECT_EQ(Default(GROUP_CN, 31), "2.407");
    SetUp();
    // Clears the "01" of the case above, which SetUp leaves in place. The rows must then be empty
    // rather than marked: the load did write them.
    Keys("", "", "", "");
    Load("4600DN", "QXWDLPZE0002UW");
    for (int n : {6, 8, 32, 33})
        EXPECT_EQ(Default(GROUP_CN, n), "") << n;
    EXPECT_EQ(Default(GROUP_CN, 31), "2.407");
    for (const char* mode : {"00", "01", "11", ""}) {
        SetUp();
        Keys("", mode, "", "");
        Load("4600DN", "QXWDLPZER500UW");
        EXPECT_EQ(Default(GROUP_CN, 31), "11.760") << mode;
        Load("4600DN", "QXWDLPZE0400YR");
        EXPECT_EQ(Default(GROUP_CN, 31), "0.014") << mode;
        // The three loads share one SetUp, so each must overwrite the Cn-31 of the one before:
        // "11.760", "0.014", then empty for no model.
        Load("4600DN", "");
        EXPECT_EQ(Default(GROUP_CN, 31), "") << mode;
    }

    // 4600KR 0050YR: Cn-60 "35.0" however the lead document keys its rows.
    SetUp();
    Load("4600KR", "QXWKLPZC0050YR");
    const std::string own = Default(GROUP_SN, 1);
    // An empty text would make both Sn-01 choices below the same case.
    ASSERT_FALSE(own.empty());
    for (const std::string& sn01 : {std::string(), own})
        for (const char* sn61 : {"", "0", "1"}) {
            SetUp();
            Keys(sn01, "", sn61, "2");
            Load("4600KR", "QXWKLPZC0050YR");
            EXPECT_EQ(Default(GROUP_CN, 60), "35.0") << sn01 << " " << sn61;
        }

    SetUp();
    Load("4700HL", "QXWHLPZE0040UW");
    EXPECT_EQ(Default(GROUP_CN, 41), "100");

    // A code in lower case is no model: the texts without a model.
    SetUp();
    // The keys of the loop's last pass still apply here: the model's own Sn-01, Sn-61 "1" and
    // Cn-34 "2". The Cn texts must nevertheless equal those of a context with no keys at all.
    Load("4600KR", "qxwklpzc0002uw");
    const std::vector<std::string> base = GetDefaultTexts(DriveContext{SERIES_4600KR, "", "", "", "", ""}, GROUP_CN);
    for (int i = 0; i < int(base.size()); ++i)
        EXPECT_EQ(m_dlg->m_strDefaults[GROUP_CN][i], base[size_t(i)]) << i;
}
TEST_F(FactoryDefaultsTest, Dn4600Cn31IsTheModelsTextWhateverTheControlMode)
{
    // Literal texts for all 39 models of the series, so this check does not lean on
    // GetDefaultTexts. They do not fall steadily with the code, as 0100YR has "0.027" and 0125YR
    // "0.051", so a new entry cannot be worked out from its neighbours.
    const std::pair<const char*, const char*> kCn31[] = {
        {"QXWDLPZER500UW", "11.760"}, {"QXWDLPZE0001UW", "5.732"}, {"QXWDLPZE0002UW", "2.407"},
        {"QXWDLPZE0003UW", "1.583"}, {"QXWDLPZE0005UW", "0.684"}, {"QXWDLPZE7R50UW", "0.444"},
        {"QXWDLPZE0010UW", "0.288"}, {"QXWDLPZE0015UW", "0.159"}, {"QXWDLPZE0020UW", "0.109"},
        {"QXWDLPZE0025UW", "0.077"}, {"QXWDLPZE0030UW", "0.060"}, {"QXWDLPZE0040UW", "0.041"},
        {"QXWDLPZE0050UW", "0.033"}, {"QXWDLPZE0060UW", "0.028"}, {"QXWDLPZE0075UW", "0.019"},
        {"QXWDLPZE0100UW", "0.007"}, {"QXWDLPZER500YR", "47.020"}, {"QXWDLPZE0001YR", "22.929"},
        {"QXWDLPZE0002YR", "9.629"}, {"QXWDLPZE0003YR", "6.333"}, {"QXWDLPZE0005YR", "2.735"},
        {"QXWDLPZE7R50YR", "1.776"}, {"QXWDLPZE0010YR", "1.151"}, {"QXWDLPZE0015YR", "0.634"},
        {"QXWDLPZE0020YR", "0.436"}, {"QXWDLPZE0025YR", "0.308"}, {"QXWDLPZE0030YR", "0.239"},
        {"QXWDLPZE0040YR", "0.164"}, {"QXWDLPZE0050YR", "0.133"}, {"QXWDLPZE0060YR", "0.110"},
        {"QXWDLPZE0075YR", "0.074"}, {"QXWDLPZE0100YR", "0.027"}, {"QXWDLPZE0125YR", "0.051"},
        {"QXWDLPZE0150YR", "0.036"}, {"QXWDLPZE0175YR", "0.032"}, {"QXWDLPZE0215YR", "0.023"},
        {"QXWDLPZE0250YR", "0.020"}, {"QXWDLPZE0300YR", "0.022"}, {"QXWDLPZE0400YR", "0.014"},
    };
    for (const char* mode : {"", "00", "01", "11"}) {
        for (const auto& [model, text] : kCn31) {
            SetUp();
            Keys("", mode, "", "");
            Load("4600DN", model);
            EXPECT_EQ(Default(GROUP_CN, 31), text) << model << " mode " << mode;
        }
    }
}

}  // namespace
