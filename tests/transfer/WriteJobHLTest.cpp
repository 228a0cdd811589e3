// The 4700HL station work of the write job on the virtual line: the checks of station address and
// model, every frame of the five groups for a small and a large model, what the drive holds
// afterwards, and how the job ends at a station that fails a check or a request.
#include "WritePatternFixture.h"

#include "tests/support/ShownBoxes.h"

namespace {
using Lines = std::vector<std::string>;
using Runs = std::vector<std::pair<int, int>>;
using Icons = std::vector<UINT>;

const char kSmallModel[] = "QXWHLPZE0005UW";
const char kLargeModel[] = "QXWHLPZE0025UW";  // On-20 to On-24 in finer units
const char kCapacityRead[] = "0101 1";
const char kEnter[] = "09000001020000";

// The frames of each group, from the tables of the write job.
const FrameList kSn = {{"0101000810", 1}, {"0109000810", 9}, {"0111000810", 17}, {"0119000810", 25}, {"012100060C", 33}};
const FrameList kCn = {{"0200000810", 1},  {"0208000810", 9},  {"0210000810", 17}, {"0218000408", 25},
                       {"021D000408", 30}, {"0223000810", 36}, {"022B000810", 44}, {"0233000102", 52},
                       {"0239000306", 58}, {"023D000204", 62}};
const FrameList kAn = {{"0400000810", 1}, {"0408000102", 9}};
const FrameList kBn = {{"0500000810", 1}, {"0508000810", 9}, {"0510000810", 17}, {"0518000204", 25}};
const FrameList kOn = {{"0300000810", 1}, {"0308000810", 9}, {"0310000810", 17}};
// A station written whole: the capacity read, 24 frames and the enter command.
constexpr int kStationRequests = 26;

class WriteHLFixture : public WritePatternFixture {
protected:
    // A document of the model, every parameter patterned, its station address nStation.
    void PatternDocument(const std::string& strModel, unsigned nStation)
    {
        if (!Child())
            NewDocument(strModel);
        g_strModel = strModel;
        FillPattern();
        SetValue(GROUP_SN, 23, std::to_string(nStation), nStation);
        g_bModified = 0;
    }
};

class WriteHLModelTest : public WriteHLFixture, public ::testing::WithParamInterface<const char*> {};

// The capacity read, then every group in its frames, each in its window, and the enter command;
// the drive holds the document's words and its own capacity code, which the document now holds too.
TEST_P(WriteHLModelTest, EveryGroupGoesInItsFramesAndTheDriveHoldsTheDocument)
{
    const std::string strModel = GetParam();
    const bool bLarge = strModel == kLargeModel;
    StartConnected("4700HL", {3});
    CSimDrive& drive = m_bus.AddStation(3, ESimSeries::HL4700, strModel);
    PatternDocument(strModel, 3);
    const unsigned nCapacity = drive.Parameter("Sn", 1);
    SetValue(GROUP_SN, 1, "FF", nCapacity);
    // Texts of no value go as 0000, as a read leaves Sn-28 and Sn-29.
    SetValue(GROUP_SN, 28, "----", 0);
    SetValue(GROUP_SN, 29, "----", 0);
    SetValue(GROUP_ON, 4, "", 0);
    // On-20 in ten-thousandths for the large models, in thousandths for the others.
    SetValue(GROUP_ON, 20, bLarge ? "1.2345" : "1.234", bLarge ? 12345 : 1234);
    const DriveWords before = WordsOf(drive);
    CProgressWindowCounter counter;
    WriteList("3");

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    const Lines log = LineLog();
    EXPECT_EQ(log, JoinLines({{kCapacityRead}, Bodies(kSn), Bodies(kCn), Bodies(kAn), Bodies(kBn), Bodies(kOn),
                              {kEnter}}));
    ASSERT_EQ(log.size(), size_t(kStationRequests));
    EXPECT_EQ(log[kStationRequests - 2].substr(10 + 3 * 4, 4), bLarge ? "3039" : "04D2");

    size_t k = 0;
    EXPECT_EQ(m_shots[k++].nWindows, 0);
    ExpectWindow(k, "写入Sn参数到站别03", 37, kSn);
    ExpectWindow(k, "写入Cn参数到站别03", 62, kCn);
    ExpectWindow(k, "写入An参数到站别03", 8, kAn);
    ExpectWindow(k, "写入Bn参数到站别03", 25, kBn);
    ExpectWindow(k, "写入On参数到站别03", 23, kOn);
    ASSERT_EQ(k + 1, m_shots.size());
    EXPECT_EQ(m_shots[k].nWindows, 0);
    EXPECT_EQ(counter.m_nCreated, 5);

    EXPECT_EQ(WordsOf(drive), Written(before, JoinFrames({kSn, kCn, kAn, kBn, kOn})));
    EXPECT_EQ(drive.Control().EnterCount(), 1);
    EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);
    EXPECT_EQ(drive.Station(), 3);
    EXPECT_EQ(g_strSnValues.GetAt(0), FormatValueWord(VK_HEX2, nCapacity));
    EXPECT_EQ(g_strModel, strModel);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(SmallAndLarge, WriteHLModelTest, ::testing::Values(kSmallModel, kLargeModel),
                         [](const auto& info) { return std::string(info.param) == kLargeModel ? "Large" : "Small"; });

// The ways a station ends the job, each with its box: nothing of the refused station is written,
// the stations before it are; a drive refused for its model leaves the document's capacity code
// as it was. With no group chosen a station still passes the checks and gets the enter command.
struct EndCase {
    const char* pszName;
    const char* pszList;
    std::vector<int> groups;  // Sn, Cn, An, Bn, On
    const char* pszDriveModel;
    int nDriveCapacity;  // -1: the model's own
    int nFailAt;         // the first request without an answer, -1 none
    Runs runs;
    Lines boxes;
    Icons icons;
    const char* pszSn01;  // the document's Sn-01 afterwards, null: the drive's
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const std::vector<int> kAll = {1, 1, 1, 1, 1};
const char kAddressBox[] = "站别号不同！无法写入！";
const char kModelBox[] = "机种不同！无法写入！";

const EndCase kEndCases[] = {
    {"NotConnected", "3,5", kAll, kSmallModel, -1, -1, {{3, kStationRequests}}, {"站别 05 未连接，请检查！"},
     {MB_ICONSTOP}, nullptr},
    {"AnotherStationsAddress", "3,4", kAll, kSmallModel, -1, -1, {{3, kStationRequests}}, {kAddressBox},
     {MB_ICONEXCLAMATION}, nullptr},
    {"AddressFirst", "4,3", kAll, kSmallModel, -1, -1, {}, {kAddressBox}, {MB_ICONEXCLAMATION}, "FF"},
    {"AnotherModel", "3", kAll, kLargeModel, -1, -1, {{3, 1}}, {kModelBox}, {MB_ICONEXCLAMATION}, "FF"},
    {"UnknownCapacityCode", "3", kAll, kSmallModel, 0xEE, -1, {{3, 1}}, {kModelBox}, {MB_ICONEXCLAMATION}, "FF"},
    {"CapacityReadFails", "3", kAll, kSmallModel, -1, 0, {{3, 1}}, {"发送命令错误！"}, {MB_ICONERROR}, "FF"},
    {"OnFrameFails", "3", kAll, kSmallModel, -1, 23, {{3, 24}}, {"发送命令错误！"}, {MB_ICONERROR}, nullptr},
    {"NoGroup", "3", {0, 0, 0, 0, 0}, kSmallModel, -1, -1, {{3, 2}}, {}, {}, nullptr},
};

class WriteHLEndTest : public WriteHLFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WriteHLEndTest, AStationThatFailsEndsTheJobWithItsBox)
{
    const EndCase& c = GetParam();
    StartConnected("4700HL", {3, 4});
    CSimDrive& drive3 = m_bus.AddStation(3, ESimSeries::HL4700, c.pszDriveModel);
    CSimDrive& drive4 = m_bus.AddStation(4, ESimSeries::HL4700, kSmallModel);
    m_bus.AddStation(5, ESimSeries::HL4700, kSmallModel);
    if (c.nDriveCapacity >= 0)
        drive3.SetParameter("Sn", 1, std::uint16_t(c.nDriveCapacity));
    PatternDocument(kSmallModel, 3);
    g_strSnValues.SetAt(0, "FF");
    m_nFailAt = c.nFailAt;
    if (c.groups == kAll)
        WriteList(c.pszList, c.groups, int(c.boxes.size()));
    else  // the write dialog lets nobody choose no group
        StartWrite(c.pszList, c.groups, int(c.boxes.size()));

    EXPECT_EQ(StationRuns(), c.runs);
    EXPECT_EQ(ShownBoxTexts(m_driver), c.boxes);
    EXPECT_EQ(ShownBoxIcons(m_driver), c.icons);
    const bool bWritten = c.runs == Runs{{3, kStationRequests}} || c.groups != kAll;
    EXPECT_EQ(drive3.Control().EnterCount(), bWritten ? 1 : 0);
    EXPECT_EQ(drive4.Control().EnterCount(), 0);
    EXPECT_EQ(g_strSnValues.GetAt(0), c.pszSn01 ? c.pszSn01 : FormatValueWord(VK_HEX2, drive3.Parameter("Sn", 1)));
    EXPECT_EQ(g_strModel, kSmallModel);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Ends, WriteHLEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
}  // namespace
