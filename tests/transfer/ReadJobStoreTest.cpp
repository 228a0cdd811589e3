// What a read leaves in the store, against the drive it read: for several models of each series
// (and each 4600DN control mode), every parameter the drive has holds its word decoded, the
// markers hold "----", and everything else is empty; saved, the document reads back the same.
#include "ReadFixture.h"

#include <set>

#include "state/ParamFile.h"

namespace {
struct StoreCase {
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
    int nDNMode;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.pszModel << " mode " << c.nDNMode;
}

const StoreCase kStoreCases[] = {
    {"4600KR", ESimSeries::KR4600, "QXWKLPZC0001UW", 0}, {"4600KR", ESimSeries::KR4600, "QXWKLPZC0003UW", 0},
    {"4600KR", ESimSeries::KR4600, "QXWKLPZC7R50YR", 0}, {"4600KR", ESimSeries::KR4600, "QXWKLPZC0075YR", 0},
    {"4700HL", ESimSeries::HL4700, "QXWHLPZE0005UW", 0}, {"4700HL", ESimSeries::HL4700, "QXWHLPZE0030UW", 0},
    {"4700HL", ESimSeries::HL4700, "QXWHLPZE0150YR", 0}, {"4700HL", ESimSeries::HL4700, "QXWHLPZE0500YR", 0},
    {"4600VT", ESimSeries::VT4600, "QXWVLRZER500UW", 0}, {"4600VT", ESimSeries::VT4600, "QXWVLRZE0003UW", 0},
    {"4600VT", ESimSeries::VT4600, "QXWVLRZER500YR", 0}, {"4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", 0},
    {"4600DN", ESimSeries::DN4600, "QXWDLPZE0001UW", 0}, {"4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", 1},
    {"4600DN", ESimSeries::DN4600, "QXWDLPZE0100YR", 2}, {"4600DN", ESimSeries::DN4600, "QXWDLPZE0400YR", 3},
};

// The parameters the read marks "----" whatever the drive holds.
const std::set<std::string> kMarked = {
    "4700HL Sn-28", "4700HL Sn-29", "4700HL Cn-29", "4700HL Cn-34", "4700HL Cn-35", "4700HL Cn-53",
    "4700HL Cn-54", "4700HL Cn-55", "4700HL Cn-56", "4700HL Cn-57", "4700HL Cn-61", "4700HL On-04",
    "4700HL On-05", "4700HL On-06", "4700HL On-10", "4700HL On-13", "4700HL On-14", "4600DN Sn-24",
    "4600VT Pn-76",
};

// The words a drive holds: any word, but for those that name its model or its control mode.
void FillWords(CSimDrive& drive, const StoreCase& c)
{
    std::uint32_t seed = 12345;
    for (const SimRegisterRange& range : SimRegisterRanges(c.sim)) {
        for (unsigned k = 0; k < range.count; ++k) {
            const auto address = std::uint16_t(range.first + k);
            std::string group;
            int number = 0;
            if (!SimParameterAt(c.sim, address, group, number))
                continue;
            const std::string code = SimParameterName(group, number);
            if (code == "Sn-01" || code == "Sn-61" || code == "Pn-27")
                continue;
            seed = seed * 1103515245u + 12345u;
            drive.SetRegister(address, std::uint16_t(seed >> 8));
        }
    }
    if (c.sim == ESimSeries::DN4600)
        drive.SetParameter("Sn", 13, std::uint16_t(c.nDNMode));
}

class ReadJobStoreTest : public ReadFixture, public ::testing::WithParamInterface<StoreCase> {
protected:
    // Every text of the store against the drive's words.
    void ExpectStoreIsDrive(const CSimDrive& drive, const StoreCase& c)
    {
        const DriveSeries nSeries = SeriesFromText(c.pszSeries);
        const DriveContext context = CurrentDriveContext();
        for (int g = 0; g < GROUP_COUNT; ++g) {
            const auto nGroup = ParameterGroup(g);
            for (int i = 0; i < GroupSize(nGroup); ++i) {
                const ParameterId id = ParameterId::FromIndex(nGroup, i);
                const std::string strKey = GroupKey(nGroup);
                const int nRegister = id.Register(nSeries);
                std::string strExpected;
                if (kMarked.count(std::string(c.pszSeries) + " " + id.Code()))
                    strExpected = "----";
                else if (SeriesHasGroup(nSeries, nGroup) && SimHasParameter(c.sim, strKey, id.nNumber) &&
                         !(c.sim == ESimSeries::DN4600 && SimHiddenByControlMode(c.nDNMode, std::uint16_t(nRegister))))
                    strExpected = FormatRegisterValue(drive.Register(std::uint16_t(nRegister)), i, strKey, context);
                EXPECT_EQ(g_paramStore.Values(nGroup).GetAt(i), strExpected) << id.Code();
            }
        }
    }
};

TEST_P(ReadJobStoreTest, TheStoreHoldsTheDrivesWordsAndSavesAndReadsBackTheSame)
{
    const StoreCase& c = GetParam();
    StartConnected(c.pszSeries, {2});
    CSimDrive& drive = m_bus.AddStation(2, c.sim, c.pszModel);
    FillWords(drive, c);
    ReadAll("02");
    ASSERT_EQ(g_strActivity, "变频器读出数据");
    EXPECT_EQ(g_strModel, c.sim == ESimSeries::DN4600 ? "" : c.pszModel);
    ExpectStoreIsDrive(drive, c);

    // Saved and read back: the same store, series and model.
    std::vector<std::string> before;
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            before.push_back(g_paramStore.Values(g).GetAt(i));
    const std::string strPath = m_dir + "/read." + CParamFile::GetExtension(c.pszSeries, DOC_PARAMETERS);
    ASSERT_EQ(CParamFile::Write(strPath, g_nDocKind), 1);
    CloseDocumentFile();
    const std::string strModel = g_strModel;
    g_paramStore.EmptyAll();
    g_strModel.clear();
    g_strSeries = "4600KR";
    ASSERT_EQ(CParamFile::Read(strPath), 1);
    CloseDocumentFile();
    EXPECT_EQ(g_strSeries, c.pszSeries);
    EXPECT_EQ(g_strModel, strModel);
    EXPECT_EQ(g_nDocKind, DOC_PARAMETERS);
    std::vector<std::string> after;
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            after.push_back(g_paramStore.Values(g).GetAt(i));
    // The file holds what its series shows: Pn alone for 4600VT, the other five groups otherwise.
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(SeveralModelsPerSeries, ReadJobStoreTest, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) {
                             return std::string(info.param.pszModel) + "_" + std::to_string(info.param.nDNMode);
                         });
}  // namespace
