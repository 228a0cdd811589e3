// How the 4600KR write job ends early: a station that is not connected, a document whose station
// address is another's, a drive of another model, a value that has no word, a failed read or
// write. Each shows its box, sends nothing more than what came before it, and restores the
// toolbar; and the order in which a list's stations are taken.
#include "WriteFixture.h"

#include "transfer/WriteJob.h"

namespace {
using Lines = std::vector<std::string>;

const char kModel[] = "QXWKLPZC0050YR";
const Lines kChecks = {"0101 1", "013D 1", "0020 1"};
// A whole station: the checks, 9 Sn frames, the curve read, 8 Cn, 3 An, 11 Bn frames, the enter.
constexpr size_t kStationRequests = 36;

class WriteRefusalTest : public WriteFixture {
protected:
    // 4600KR drives of the document's model at the stations, all connected, and a new document.
    void StartWith(std::initializer_list<unsigned> stations)
    {
        StartConnected("4600KR", stations);
        for (unsigned n : stations)
            m_bus.AddStation(int(n), ESimSeries::KR4600, kModel);
        NewDocument(kModel);
    }
    void ExpectBox(const std::string& strText, UINT nIcon)
    {
        ASSERT_EQ(m_driver.Boxes().size(), 1u);
        EXPECT_EQ(m_driver.Boxes()[0].text, strText);
        EXPECT_EQ(m_driver.Boxes()[0].icon, nIcon);
        EXPECT_EQ(m_driver.Boxes()[0].caption, "KR/VT/DN/HL Parvitune");
    }
};

TEST_F(WriteRefusalTest, AStationNotConnectedEndsTheJobBeforeAnyRequest)
{
    StartWith({1});
    WriteList("5", {1, 1, 1, 1}, 1);
    ExpectBox("站别 05 未连接，请检查！", MB_ICONSTOP);
    EXPECT_TRUE(LineLog().empty());
    EXPECT_EQ(MainFrameState().m_strCurrentStation, "05");
    ExpectEnded();
}

// A trailing comma's empty item is station 0, which no drive answers to.
TEST_F(WriteRefusalTest, ATrailingCommaEndsWithStationZeroAfterTheOthers)
{
    StartWith({1});
    WriteList("1,", {1, 1, 1, 1}, 1);
    ExpectBox("站别 00 未连接，请检查！", MB_ICONSTOP);
    EXPECT_EQ(LineLog().size(), kStationRequests);
    EXPECT_EQ(m_bus.Station(1)->Control().EnterCount(), 1);
    ExpectEnded();
}

// A 4600KR document goes only to the drive whose address it holds: station 5 is written whole,
// station 6 is refused without a request.
TEST_F(WriteRefusalTest, ADocumentOfAnotherStationAddressIsRefused)
{
    StartWith({5, 6});
    g_strSnValues.SetAt(35, "5");
    WriteList("5,6", {1, 1, 1, 1}, 1);
    ExpectBox("站别号不同！无法写入！", MB_ICONEXCLAMATION);
    EXPECT_EQ(StationRuns(), (std::vector<std::pair<int, int>>{{5, int(kStationRequests)}}));
    EXPECT_EQ(MainFrameState().m_strCurrentStation, "06");
    ExpectEnded();
}

// Another model, or capacity texts that name none: refused after the two capacity reads, and the
// document keeps its own capacity texts.
class WriteModelRefusalTest : public WriteRefusalTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WriteModelRefusalTest, ADriveOfAnotherModelIsRefusedAndTheDocumentKeepsItsCapacity)
{
    const bool bUnknown = GetParam();
    StartConnected("4600KR", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::KR4600, bUnknown ? kModel : "QXWKLPZC0005UW");
    if (bUnknown)
        drive.SetParameter("Sn", 1, 0x00EE);
    NewDocument(kModel);
    const std::string strSn01 = g_strSnValues[0], strSn61 = g_strSnValues[60];
    WriteList("1", {1, 1, 1, 1}, 1);
    ExpectBox("机种不同！无法写入！", MB_ICONEXCLAMATION);
    EXPECT_EQ(LineLog(), (Lines{"0101 1", "013D 1"}));
    EXPECT_EQ(g_strSnValues[0], strSn01);
    EXPECT_EQ(g_strSnValues[60], strSn61);
    EXPECT_EQ(g_strModel, kModel);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(OtherAndUnknown, WriteModelRefusalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unknown" : "Other"; });

// A value whose kind has no word for it stops the station before its first frame, with a box
// naming the parameter.
struct ValueCase {
    ParameterGroup nGroup;
    int nIndex;
    const char* pszText;
    const char* pszBox;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << GroupKey(c.nGroup) << c.nIndex << " " << c.pszText;
}

const ValueCase kValueCases[] = {
    {GROUP_CN, 9, "70000", "Cn-10设定值只能在 0 到 65535范围内"},
    {GROUP_SN, 4, "abc", "Sn-05设定值只能为数字"},
    {GROUP_BN, 0, "-4000", "Bn-01设定值只能在 -3276.7 到 3276.8范围内"},
    {GROUP_AN, 16, "700.00", "An-17设定值只能在 0.00 到 655.35范围内"},
};

class WriteValueRefusalTest : public WriteRefusalTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(WriteValueRefusalTest, AValueWithoutAWordStopsTheStationBeforeAnyFrame)
{
    const ValueCase& c = GetParam();
    StartWith({1});
    g_paramStore.Values(c.nGroup).SetAt(c.nIndex, c.pszText);
    WriteList("1", {1, 1, 1, 1}, 1);
    ExpectBox(c.pszBox, MB_ICONEXCLAMATION);
    EXPECT_EQ(LineLog(), kChecks);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Values, WriteValueRefusalTest, ::testing::ValuesIn(kValueCases));

// Unchecked in Drive mode: the groups the drive does not take are not looked at.
TEST_F(WriteRefusalTest, AGroupNotSentIsNotChecked)
{
    StartWith({1});
    m_bus.Station(1)->Control().SetDriveMode(true);
    g_strSnValues.SetAt(4, "abc");
    g_strAnValues.SetAt(0, "----");
    g_strAnValues.SetAt(1, "");
    WriteList("1", {1, 0, 1, 0}, 1);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "Drive模式，Sn参数无法写入！");
    const Lines log = LineLog();
    ASSERT_EQ(log.size(), kChecks.size() + 3);
    EXPECT_EQ(log[3].substr(0, 18), "04000008100000" "0000");
}

// A failed read or write: the link's own box, the open window gone, nothing more sent.
struct FailCase {
    const char* pszName;
    int nFailAt;
    int nWindows;
};

void PrintTo(const FailCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const FailCase kFailCases[] = {
    {"StatusRead", 2, 0},
    {"CurveRead", 12, 2},
    {"ThirdBnFrame", 3 + 9 + 1 + 8 + 3 + 2, 4},
    {"Enter", int(kStationRequests) - 1, 4},
};

class WriteFailureTest : public WriteRefusalTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(WriteFailureTest, AFailedRequestEndsTheJobWhereItFailed)
{
    const FailCase& c = GetParam();
    StartWith({1});
    g_strSnValues.SetAt(0, "mark");
    m_nFailAt = c.nFailAt;
    CProgressWindowCounter counter;
    WriteList("1", {1, 1, 1, 1}, 1);
    ExpectBox("发送命令错误！", MB_ICONERROR);
    EXPECT_EQ(LineLog().size(), size_t(c.nFailAt + 1));
    EXPECT_EQ(counter.m_nCreated, c.nWindows);
    EXPECT_EQ(counter.m_nDestroyed, c.nWindows);
    // The capacity code of a drive that passed the check stays in the document.
    EXPECT_NE(g_strSnValues[0], "mark");
    EXPECT_EQ(m_bus.Station(1)->Control().EnterCount(), 0);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Requests, WriteFailureTest, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A capacity read that gets no answer, the first or the second, of a drive of another model: the
// job ends with the link's box, and the document is as it was before the job (the drive's
// capacity code that did come does not stay in it), not marked modified.
class WriteCapacityReadTest : public WriteRefusalTest, public ::testing::WithParamInterface<int> {};

TEST_P(WriteCapacityReadTest, AFailedCapacityReadLeavesTheDocumentAsItWas)
{
    StartConnected("4600KR", {5});
    m_bus.AddStation(5, ESimSeries::KR4600, "QXWKLPZC0010UW");
    NewDocument(kModel);
    g_strSnValues.SetAt(35, "5");
    g_bModified = 0;
    std::vector<std::string> before;
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            before.push_back(g_paramStore.Values(g).GetAt(i));
    m_nFailAt = GetParam();
    WriteList("5", {1, 1, 1, 1}, 1);
    ExpectBox("发送命令错误！", MB_ICONERROR);
    EXPECT_EQ(LineLog(), Lines(kChecks.begin(), kChecks.begin() + GetParam() + 1));
    std::vector<std::string> after;
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            after.push_back(g_paramStore.Values(g).GetAt(i));
    EXPECT_EQ(after, before);
    EXPECT_EQ(g_strModel, kModel);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(EachRead, WriteCapacityReadTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "LoadDuty" : "Capacity"; });

// The list's stations in list order, one named twice written twice; a list of no station only
// restores the toolbar.
TEST_F(WriteRefusalTest, StationsAreWrittenInListOrder)
{
    StartWith({3, 4});
    g_strSnValues.SetAt(35, "3");
    WriteList("3,3,4", {1, 1, 1, 1}, 1);
    ExpectBox("站别号不同！无法写入！", MB_ICONEXCLAMATION);
    EXPECT_EQ(StationRuns(), (std::vector<std::pair<int, int>>{{3, int(2 * kStationRequests)}}));
    EXPECT_EQ(m_bus.Station(3)->Control().EnterCount(), 2);

    m_driver.ClearBoxes();
    MarkLine();
    WriteList("5-3");
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_TRUE(LineLog().empty());
    ExpectEnded();
}
// A list naming a station above 99 (which the write dialog refuses) sends nothing.
TEST_F(WriteRefusalTest, AListBeyondTheStationRangeIsRefused)
{
    StartWith({1});
    MainFrameState().m_strWriteStations = "1,99-100";
    m_driver.AnswerBox(IDOK);
    Main()->StartJob(CMainFrame::IDT_WRITE_PARAMS);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    ExpectBox("请先指定站别！", MB_ICONEXCLAMATION);
    EXPECT_TRUE(LineLog().empty());
    ExpectEnded();
}
}  // namespace
