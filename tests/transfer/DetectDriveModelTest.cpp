// Model detection through the link: every row of the capacity tables of 4600KR, 4700HL and 4600VT,
// with each load-duty flag for 4600KR, every catalogue model from its own drive, codes that name
// no model, and 4600DN, which reads nothing.
#include "tests/comm/ModbusLinkFixture.h"

#include "pages/ModelCatalog.h"
#include "sim/SimModelCatalog.h"
#include "transfer/DetectDriveModel.h"

namespace {
// 4600KR: Sn-01, the model with Sn-61 "0", the model with Sn-61 "1" (null: the first whatever
// Sn-61 holds).
struct KRRow {
    int nSn01;
    const char* pszModel0;
    // A null here also covers flag values other than 0 and 1: row 3 expects QXWKLPZC0003UW for
    // Sn-61 0, 1 and 2.
    const char* pszModel1;
};
// Neighbouring rows share models: QXWKLPZC0002UW is row 1 with flag 1 and row 2 with flag 0, so
// neither parameter alone settles the model. Keep 34 last, because the test checks the stored text
// "034" after its loop. The numbers 12 to 20 are absent, and the test of unknown codes relies on
// 12 and 20 staying so.
const KRRow kKRRows[] = {
    {1, "QXWKLPZC0001UW", "QXWKLPZC0002UW"}, {2, "QXWKLPZC0002UW", "QXWKLPZC0003UW"}, {3, "QXWKLPZC0003UW", nullptr},
    {4, "QXWKLPZC0005UW", "QXWKLPZC7R50UW"}, {5, "QXWKLPZC7R50UW", "QXWKLPZC0010UW"}, {6, "QXWKLPZC0010UW", nullptr},
    {7, "QXWKLPZC0015UW", "QXWKLPZC0020UW"}, {8, "QXWKLPZC0020UW", "QXWKLPZC0025UW"}, {9, "QXWKLPZC0025UW", "QXWKLPZC0030UW"},
    {10, "QXWKLPZC0030UW", "QXWKLPZC0040UW"}, {11, "QXWKLPZC0040UW", nullptr},
    {21, "QXWKLPZC0001YR", "QXWKLPZC0002YR"}, {22, "QXWKLPZC0002YR", "QXWKLPZC0003YR"}, {23, "QXWKLPZC0003YR", nullptr},
    {24, "QXWKLPZC0005YR", "QXWKLPZC7R50YR"}, {25, "QXWKLPZC7R50YR", "QXWKLPZC0010YR"}, {26, "QXWKLPZC0010YR", "QXWKLPZC0015YR"},
    {27, "QXWKLPZC0015YR", "QXWKLPZC0020YR"}, {28, "QXWKLPZC0020YR", "QXWKLPZC0025YR"}, {29, "QXWKLPZC0025YR", "QXWKLPZC0030YR"},
    {30, "QXWKLPZC0030YR", nullptr},          {31, "QXWKLPZC0040YR", "QXWKLPZC0050YR"}, {32, "QXWKLPZC0050YR", nullptr},
    {33, "QXWKLPZC0060YR", "QXWKLPZC0075YR"}, {34, "QXWKLPZC0075YR", nullptr},
};

// 4700HL Sn-01 and 4600VT Pn-27 (their words) and the model each names.
struct CodeRow {
    std::uint16_t nWord;
    const char* pszModel;
};
// The last row must stay 0x38, whose stored text is checked after the loop. 0x03, 0x11 and 0x39
// must stay out, as they serve as unknown codes below.
const CodeRow kHLRows[] = {
    {0x04, "QXWHLPZE0005UW"}, {0x05, "QXWHLPZE7R50UW"}, {0x06, "QXWHLPZE0010UW"}, {0x07, "QXWHLPZE0015UW"},
    {0x08, "QXWHLPZE0020UW"}, {0x09, "QXWHLPZE0025UW"}, {0x0A, "QXWHLPZE0030UW"}, {0x0B, "QXWHLPZE0040UW"},
    {0x0C, "QXWHLPZE0050UW"}, {0x0D, "QXWHLPZE0060UW"}, {0x0E, "QXWHLPZE0075UW"}, {0x0F, "QXWHLPZE0100UW"},
    {0x10, "QXWHLPZE0125UW"}, {0x24, "QXWHLPZE0005YR"}, {0x25, "QXWHLPZE7R50YR"}, {0x26, "QXWHLPZE0010YR"},
    {0x27, "QXWHLPZE0015YR"}, {0x28, "QXWHLPZE0020YR"}, {0x29, "QXWHLPZE0025YR"}, {0x2A, "QXWHLPZE0030YR"},
    {0x2B, "QXWHLPZE0040YR"}, {0x2C, "QXWHLPZE0050YR"}, {0x2D, "QXWHLPZE0060YR"}, {0x2E, "QXWHLPZE0075YR"},
    {0x2F, "QXWHLPZE0100YR"}, {0x30, "QXWHLPZE0125YR"}, {0x31, "QXWHLPZE0150YR"}, {0x32, "QXWHLPZE0175YR"},
    {0x33, "QXWHLPZE0215YR"}, {0x34, "QXWHLPZE0250YR"}, {0x35, "QXWHLPZE0300YR"}, {0x36, "QXWHLPZE0350YR"},
    {0x37, "QXWHLPZE0400YR"}, {0x38, "QXWHLPZE0500YR"},
};
const CodeRow kVTRows[] = {
    {20, "QXWVLRZER500UW"}, {21, "QXWVLRZE0001UW"}, {22, "QXWVLRZE0002UW"}, {23, "QXWVLRZE0003UW"},
    {40, "QXWVLRZER500YR"}, {41, "QXWVLRZE0001YR"}, {42, "QXWVLRZE0002YR"}, {43, "QXWVLRZE0003YR"},
};

// A code found in none of the tables here, so a detection that leaves g_strModel alone can be told
// from one that sets it.
const char kBefore[] = "QXWBEFORE00000";

class DetectDriveModelTest : public ModbusLinkFixture {
protected:
    // The link open for the series, with a drive of it at station 1.
    CSimDrive& Drive(const std::string& strSeries, ESimSeries sim, const std::string& strModel = {})
    {
        // Rows of one series share an open link; only a change of series, or the first call in a
        // test, closes and reopens it. m_bOpen is needed because g_strSeries could already hold
        // the wanted name before this helper has opened anything.
        if (g_strSeries != strSeries || !m_bOpen) {
            g_modbusLink.Close();
            g_strSeries = strSeries;
            m_line.SetRemote(SimBusRemote(m_bus));
            EXPECT_EQ(g_modbusLink.Open(PORT), 0);
            m_bOpen = true;
        }
        return AddDrive(1, sim, strModel);
    }
    bool m_bOpen = false;
    // The model detected from the drive, starting from kBefore; "" when a read failed.
    std::string Detect()
    {
        // Set afresh on each call, otherwise the model left by the previous row could pass for
        // this row's result.
        g_strModel = kBefore;
        // Three outcomes stay distinct: a model code, kBefore when detection succeeds but names
        // nothing, and "" when it returns zero.
        return DetectDriveModel("01") ? g_strModel : "";
    }
};

TEST_F(DetectDriveModelTest, EveryKRRowWithEachLoadDutyFlag)
{
    for (const KRRow& row : kKRRows) {
        SCOPED_TRACE(row.nSn01);
        CSimDrive& drive = Drive("4600KR", ESimSeries::KR4600);
        drive.SetParameter("Sn", 1, std::uint16_t(row.nSn01));
        // The value 2 is neither flag. Row 1 gives QXWKLPZC0001UW, QXWKLPZC0002UW and then
        // kBefore.
        for (std::uint16_t nSn61 : {0, 1, 2}) {
            drive.SetParameter("Sn", 61, nSn61);
            // The null test must come first: a row with one model would otherwise expect null for
            // flag 1 and kBefore for 2.
            const char* pszExpected = !row.pszModel1 ? row.pszModel0 : nSn61 == 0 ? row.pszModel0
                                                                    : nSn61 == 1 ? row.pszModel1
                                                                                 : kBefore;
            EXPECT_EQ(Detect(), pszExpected) << "Sn-61 " << nSn61;
        }
    }
    // Both capacity parameters went to the store.
    EXPECT_EQ(g_strSnValues[0], "034");
    // Sn texts are indexed from zero, so Sn-61 is at 60. The "2" is the flag of the last pass.
    EXPECT_EQ(g_strSnValues[60], "2");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DetectDriveModelTest, EveryHLAndVTRow)
{
    for (const CodeRow& row : kHLRows) {
        Drive("4700HL", ESimSeries::HL4700).SetParameter("Sn", 1, row.nWord);
        EXPECT_EQ(Detect(), row.pszModel) << row.nWord;
    }
    // The text is hexadecimal: the last word, 0x38, reads "38" and not 56.
    EXPECT_EQ(g_strSnValues[0], "38");
    for (const CodeRow& row : kVTRows) {
        Drive("4600VT", ESimSeries::VT4600).SetParameter("Pn", 27, row.nWord);
        EXPECT_EQ(Detect(), row.pszModel) << row.nWord;
    }
    // Pn-27 sits at index 27, without the offset of one that Sn has, and its text is decimal.
    EXPECT_EQ(g_strPnValues[27], "43");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DetectDriveModelTest, CodesThatNameNoModelKeepTheModelCode)
{
    // The words lie just outside the tables or in their gaps: 12 and 20 bound the KR gap between
    // 11 and 21, and 24 and 30 fall between the VT rows 23 and 40.
    struct {
        const char* pszSeries;
        ESimSeries sim;
        const char* pszGroup;
        int nNumber;
        std::uint16_t nWord;
    } const kUnknown[] = {
        {"4600KR", ESimSeries::KR4600, "Sn", 1, 12}, {"4600KR", ESimSeries::KR4600, "Sn", 1, 20},
        {"4600KR", ESimSeries::KR4600, "Sn", 1, 0},  {"4700HL", ESimSeries::HL4700, "Sn", 1, 0x11},
        {"4700HL", ESimSeries::HL4700, "Sn", 1, 0x03}, {"4700HL", ESimSeries::HL4700, "Sn", 1, 0x39},
        {"4600VT", ESimSeries::VT4600, "Pn", 27, 24}, {"4600VT", ESimSeries::VT4600, "Pn", 27, 30},
    };
    for (const auto& u : kUnknown) {
        Drive(u.pszSeries, u.sim).SetParameter(u.pszGroup, u.nNumber, u.nWord);
        // Expecting kBefore and not "" also shows that an unknown code counts as a successful
        // detection.
        EXPECT_EQ(Detect(), kBefore) << u.pszSeries << " " << u.nWord;
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DetectDriveModelTest, EveryCatalogueModelFromItsOwnDrive)
{
    for (ESimSeries sim : {ESimSeries::KR4600, ESimSeries::HL4700, ESimSeries::VT4600}) {
        const std::string strSeries = SimSeriesName(sim);
        for (const std::string& strModel : ModelCatalog::GetModels(SeriesFromText(strSeries))) {
            // No parameter is set here: the simulated drive supplies the capacity words for its
            // model, so this checks the simulator and the detection against each other.
            Drive(strSeries, sim, strModel);
            EXPECT_EQ(Detect(), strModel);
        }
    }
}

TEST_F(DetectDriveModelTest, A4600DNDriveIsNotAskedAndAFailedReadStops)
{
    Drive("4600DN", ESimSeries::DN4600);
    EXPECT_EQ(Detect(), kBefore);
    // Together with kBefore above, this shows that detection succeeds without sending a request.
    EXPECT_TRUE(m_line.Writes().empty());

    // 4600KR: Sn-01 answered, Sn-61 not: the model code stays and the box told why.
    Drive("4600KR", ESimSeries::KR4600).SetParameter("Sn", 1, 4);
    // This must follow the Drive call, which installs its own remote whenever it opens the link
    // for another series.
    m_line.SetRemote([this](const std::vector<BYTE>& request, std::uint64_t atMicros) {
        // Byte 3 of a Modbus read request is the low byte of the register address, and 0x3D is 61.
        // The request for Sn-01 has another low byte and still reaches the bus; the size check
        // guards the index.
        if (request.size() > 3 && request[3] == 0x3D)
            return std::vector<CSerialBurst>();
        return SimBusRemote(m_bus)(request, atMicros);
    });
    g_strModel = kBefore;
    // Called directly because Detect() would turn the failure into "" and hide whether g_strModel
    // was kept.
    EXPECT_EQ(DetectDriveModel("01"), 0);
    EXPECT_EQ(g_strModel, kBefore);
    // One request for Sn-01 and one for Sn-61: the unanswered one is not sent again.
    EXPECT_EQ(m_line.Writes().size(), 2u);
    EXPECT_EQ(m_boxes.size(), 1u);
}
}  // namespace
