// A drive that holds its model's factory settings, as parvitune-factoryregs writes them for the
// drive simulator, reads back as the parameter tables' defaults: the tables, the encoder, the drive,
// the read job and the decoder agree. Also what the tool refuses.
#include "ReadFixture.h"

#include <sstream>

#include "pages/ParameterTable.h"
#include "sim/SimRegisterSettings.h"
#include "tests/support/ChildProcess.h"

namespace {
struct FactoryCase {
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
};

void PrintTo(const FactoryCase& c, std::ostream* os)
{
    *os << c.pszModel;
}

const FactoryCase kFactoryCases[] = {
    {"4600KR", ESimSeries::KR4600, "QXWKLPZC0050YR"},
    {"4600KR", ESimSeries::KR4600, "QXWKLPZC0003UW"},
    {"4700HL", ESimSeries::HL4700, "QXWHLPZE0025UW"},
    {"4700HL", ESimSeries::HL4700, "QXWHLPZE0010UW"},
    {"4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW"},
    {"4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR"},
};

// The tool's output for the arguments, and its exit status.
std::string RunTool(const std::vector<std::string>& args, int& nExit)
{
    CChildProcess tool;
    std::vector<std::string> all = {ProgramDir() + "/parvitune-factoryregs"};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_TRUE(tool.Start(all, true));
    nExit = tool.Wait();
    return tool.Output();
}

class FactoryDriveReadTest : public ReadFixture, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(FactoryDriveReadTest, AReadOfTheDriveGivesTheFactoryDefaults)
{
    const FactoryCase& c = GetParam();
    StartConnected(c.pszSeries, {5});
    m_bus.AddStation(5, c.sim, c.pszModel);
    int nExit = -1;
    std::istringstream lines(RunTool({std::string("5:") + c.pszSeries + ":" + c.pszModel}, nExit));
    ASSERT_EQ(nExit, 0);
    std::vector<std::string> codes;
    for (std::string line; std::getline(lines, line);) {
        std::string error;
        ASSERT_TRUE(SimApplyRegisterSetting(m_bus, line, error)) << error;
        codes.push_back(line.substr(2, line.find('=') - 2));
    }
    EXPECT_GT(codes.size(), 70u);
    ReadAll("05");
    ASSERT_EQ(g_strActivity, "变频器读出数据");
    EXPECT_EQ(g_strModel, c.sim == ESimSeries::DN4600 ? "" : c.pszModel);
    // The defaults of the model as the document now stands (for 4600DN the model is not known
    // from the drive: the defaults of its own model, which the tool wrote).
    DriveContext context = CurrentDriveContext();
    context.strModel = c.pszModel;
    const DriveSeries nSeries = SeriesFromText(c.pszSeries);
    const ParameterId address = nSeries == SERIES_4600KR   ? ParameterId{GROUP_SN, 36}
                                : nSeries == SERIES_4700HL ? ParameterId{GROUP_SN, 23}
                                : nSeries == SERIES_4600VT ? ParameterId{GROUP_PN, 69}
                                                           : ParameterId{};
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const auto nGroup = ParameterGroup(g);
        const std::vector<std::string> defaults = GetDefaultTexts(context, nGroup);
        for (int i = 0; i < int(defaults.size()); ++i) {
            const ParameterId id = ParameterId::FromIndex(nGroup, i);
            if (std::find(codes.begin(), codes.end(), id.Code()) == codes.end())
                continue;
            const std::string strValue = g_paramStore.Values(nGroup).GetAt(i);
            // The drive's own address is its station (shown "05" where the kind has digits).
            if (id == address)
                EXPECT_EQ(std::stoi(strValue), 5) << strValue;
            else
                EXPECT_EQ(strValue, defaults[size_t(i)]) << id.Code();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneOrTwoModelsPerSeries, FactoryDriveReadTest, ::testing::ValuesIn(kFactoryCases),
                         [](const auto& info) { return std::string(info.param.pszModel); });

TEST(FactoryRegsTool, RefusesWhatNamesNoDrive)
{
    for (const char* pszArg : {"0:4600KR:QXWKLPZC0050YR", "1:4600XX:QXWKLPZC0050YR", "1:4600KR:QXWHLPZE0025UW",
                               "1:4600KR", "x:4600KR:QXWKLPZC0050YR", "3-1:4600KR:QXWKLPZC0050YR",
                               "1-248:4600KR:QXWKLPZC0050YR", "1-:4600KR:QXWKLPZC0050YR"}) {
        int nExit = -1;
        const std::string strOutput = RunTool({pszArg}, nExit);
        EXPECT_EQ(nExit, 2) << pszArg;
        EXPECT_NE(strOutput.find("parvitune-factoryregs: "), std::string::npos) << strOutput;
    }
    // Numbers that make no stations: why, in the simulator's words.
    int nExit = -1;
    EXPECT_NE(RunTool({"1-248:4600KR:QXWKLPZC0050YR"}, nExit).find("station 248 is outside 1 to 247"),
              std::string::npos);
}

// A range of stations, as the simulator takes it: the drives of each station in turn, each
// answering at its own address.
TEST(FactoryRegsTool, TakesARangeOfStations)
{
    int nExit = -1;
    const std::string strRange = RunTool({"1-3:4600KR:QXWKLPZC0050YR"}, nExit);
    ASSERT_EQ(nExit, 0);
    const std::string strEach =
        RunTool({"1:4600KR:QXWKLPZC0050YR", "2:4600KR:QXWKLPZC0050YR", "3:4600KR:QXWKLPZC0050YR"}, nExit);
    ASSERT_EQ(nExit, 0);
    EXPECT_EQ(strRange, strEach);
    EXPECT_NE(strRange.find("3:Sn-36="), std::string::npos);
}
}  // namespace
