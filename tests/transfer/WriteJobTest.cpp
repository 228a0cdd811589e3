// The 4600KR write job on the virtual line: every frame of every group as it goes out, on a free
// and on a fixed V/F curve, the progress windows, the enter command, and the drive's registers
// afterwards against the document; in Drive mode the refusals of Sn and Cn and what still goes;
// a document read from one drive and written to another.
#include "WriteFixture.h"

#include "comm/MonitorValues.h"
#include "transfer/WriteJob.h"

namespace {
using Lines = std::vector<std::string>;

const char kModel[] = "QXWKLPZC0050YR";

// A frame of the lists: its format with the low byte of its first register, and the parameters
// it carries (store indexes).
struct FrameSpec {
    const char* pszFormat;
    int nLow;
    ParameterGroup nGroup;
    int nFirst;
    int nCount;
};

std::vector<FrameSpec> Blocks(const char* pszFormat, ParameterGroup nGroup, int nLowOffset, int nFrom, int nTo)
{
    std::vector<FrameSpec> frames;
    for (int n = nFrom; n <= nTo; n += 8)
        frames.push_back({pszFormat, n + nLowOffset, nGroup, n, 8});
    return frames;
}

std::vector<FrameSpec> GroupFrames(ParameterGroup nGroup, bool bFreeCurve)
{
    std::vector<FrameSpec> frames;
    auto add = [&frames](std::vector<FrameSpec> more) { frames.insert(frames.end(), more.begin(), more.end()); };
    switch (nGroup) {
    case GROUP_SN:
        add(Blocks("01%02X000810", GROUP_SN, 1, 0, 56));
        add({{"01%02X000306", 0x41, GROUP_SN, 64, 3}});
        break;
    case GROUP_CN:
        if (bFreeCurve) {
            add(Blocks("02%02X000810", GROUP_CN, 0, 0, 48));
        } else {
            add({{"02%02X000102", 0x00, GROUP_CN, 0, 1}});
            add(Blocks("02%02X000810", GROUP_CN, 0, 8, 48));
        }
        add({{"02%02X00050A", 0x38, GROUP_CN, 56, 5}});
        break;
    case GROUP_AN:
        add(Blocks("04%02X000810", GROUP_AN, 0, 0, 8));
        add({{"04%02X000102", 0x10, GROUP_AN, 16, 1}});
        break;
    default:
        add(Blocks("05%02X000810", GROUP_BN, 0, 0, 24));
        for (int k = 0; k < 7; ++k)
            add({{"05%02X000102", 0x20 + k, GROUP_BN, 32 + k, 1}});
        break;
    }
    return frames;
}

// The frame as the document's words make it.
std::string Body(const FrameSpec& f)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, f.pszFormat, unsigned(f.nLow));
    std::string strBody = sz;
    for (int i = f.nFirst; i < f.nFirst + f.nCount; ++i)
        strBody += DocumentWord(f.nGroup, i);
    return strBody;
}

Lines Bodies(ParameterGroup nGroup, bool bFreeCurve)
{
    Lines bodies;
    for (const FrameSpec& f : GroupFrames(nGroup, bFreeCurve))
        bodies.push_back(Body(f));
    return bodies;
}

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Lines kChecks = {"0101 1", "013D 1", "0020 1"};
const char kEnter[] = "09000001020000";

class WriteKRTest : public WriteFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(WriteKRTest, EveryGroupGoesInItsFramesAndTheDriveHoldsTheDocument)
{
    const bool bFreeCurve = GetParam();
    StartConnected("4600KR", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::KR4600, kModel);
    NewDocument(kModel);
    g_strSnValues.SetAt(1, bFreeCurve ? "15" : "3");
    g_strAnValues.SetAt(16, "12.34");
    g_strBnValues.SetAt(32, "-1.0");
    g_strCnValues.SetAt(3, "99.9");  // Cn-04, a point of the curve
    // Texts of no value go as 0000.
    g_strSnValues.SetAt(4, "----");
    g_strSnValues.SetAt(5, "");
    const std::uint16_t cn04Before = drive.Parameter("Cn", 4);
    g_bModified = 0;
    const std::string strActivity = g_strActivity;
    CProgressWindowCounter counter;
    WriteList("1");

    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Boxes().front().text;
    const Lines expected = Join({kChecks, Bodies(GROUP_SN, bFreeCurve), {"0102 1"}, Bodies(GROUP_CN, bFreeCurve),
                               Bodies(GROUP_AN, bFreeCurve), Bodies(GROUP_BN, bFreeCurve), {kEnter}});
    EXPECT_EQ(LineLog(), expected);
    // The two values set above, as the drive must see them.
    EXPECT_EQ(LineLog()[expected.size() - 13], "041000010204D2");
    EXPECT_EQ(LineLog()[expected.size() - 8], "0520000102FFF6");
    EXPECT_EQ(LineLog()[3].substr(10 + 16, 8), "00000000");  // Sn-05 and Sn-06
    EXPECT_EQ(g_nVFCurve, bFreeCurve ? 15 : 3);

    // One window per group, captioned with the station, stepped to the first index of each frame.
    struct Shown {
        const char* pszCaption;
        int nMax;
        ParameterGroup nGroup;
    };
    const Shown shown[] = {{"写入Sn参数到站别01", 66, GROUP_SN},
                           {"写入Cn参数到站别01", 60, GROUP_CN},
                           {"写入An参数到站别01", 16, GROUP_AN},
                           {"写入Bn参数到站别01", 38, GROUP_BN}};
    size_t k = kChecks.size();
    for (const Shown& s : shown) {
        if (s.nGroup == GROUP_CN) {
            // The curve read, inside the window before its first frame.
            EXPECT_EQ(m_shots[k].strCaption, s.pszCaption);
            EXPECT_EQ(m_shots[k++].nPos, 0);
        }
        for (const FrameSpec& f : GroupFrames(s.nGroup, bFreeCurve)) {
            const ProgressShot& shot = m_shots.at(k++);
            EXPECT_EQ(shot.nWindows, 1);
            EXPECT_EQ(shot.strCaption, s.pszCaption);
            EXPECT_EQ(shot.nUpper, s.nMax);
            EXPECT_EQ(shot.nPos, f.nFirst) << s.pszCaption;
            EXPECT_TRUE(shot.bVisible);
        }
    }
    EXPECT_EQ(m_shots.at(k).nWindows, 0);  // the enter command
    EXPECT_EQ(counter.m_nCreated, 4);
    EXPECT_TRUE(ProgressWindows().empty());

    // The drive took every parameter written and confirmed it.
    for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN}) {
        const int nCount = nGroup == GROUP_SN ? 67 : nGroup == GROUP_CN ? 61 : nGroup == GROUP_AN ? 17 : 39;
        for (int i = 0; i < nCount; ++i) {
            const ParameterId id = ParameterId::FromIndex(nGroup, i);
            if (!bFreeCurve && nGroup == GROUP_CN && id.nNumber >= 2 && id.nNumber <= 8)
                continue;
            EXPECT_EQ(Hex(drive.Parameter(GroupKey(nGroup), id.nNumber)), DocumentWord(nGroup, i)) << id.Code();
        }
    }
    if (!bFreeCurve) {
        EXPECT_EQ(drive.Parameter("Cn", 4), cn04Before);
    }
    EXPECT_EQ(drive.Control().EnterCount(), 1);
    EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);

    // What the job leaves: the toolbar back, the arrays empty, the station, nothing else touched.
    const CMainFrameState& frame = MainFrameState();
    EXPECT_FALSE(IsGrey());
    EXPECT_TRUE(frame.m_arrStations.empty());
    EXPECT_TRUE(frame.m_arrCommaPos.empty());
    EXPECT_EQ(frame.m_strCurrentStation, "01");
    EXPECT_EQ(g_bModified, 0);
    EXPECT_EQ(g_strActivity, strActivity);
}

INSTANTIATE_TEST_SUITE_P(FreeAndFixedCurve, WriteKRTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Free" : "Fixed"; });

// Drive mode: Sn and Cn are refused one box after the other, An and Bn still go, no enter command.
struct DriveModeCase {
    const char* pszName;
    std::vector<int> groups;  // Sn, Cn, An, Bn ticked
    std::vector<std::string> boxes;
    std::vector<ParameterGroup> written;
};

void PrintTo(const DriveModeCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const DriveModeCase kDriveModeCases[] = {
    {"All", {1, 1, 1, 1}, {"Drive模式，Sn参数无法写入！", "Drive模式，Cn参数无法写入！"}, {GROUP_AN, GROUP_BN}},
    {"SnOnly", {1, 0, 0, 0}, {"Drive模式，Sn参数无法写入！"}, {}},
    {"CnAndAn", {0, 1, 1, 0}, {"Drive模式，Cn参数无法写入！"}, {GROUP_AN}},
    {"AnAndBn", {0, 0, 1, 1}, {}, {GROUP_AN, GROUP_BN}},
};

class WriteDriveModeTest : public WriteFixture, public ::testing::WithParamInterface<DriveModeCase> {};

TEST_P(WriteDriveModeTest, SnAndCnAreRefusedAndTheRestGoesWithoutTheEnterCommand)
{
    const DriveModeCase& c = GetParam();
    StartConnected("4600KR", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::KR4600, kModel);
    drive.Control().SetDriveMode(true);
    NewDocument(kModel);
    g_strAnValues.SetAt(0, "7.00");
    WriteList("1", c.groups, int(c.boxes.size()));

    Lines expected = kChecks;
    for (ParameterGroup nGroup : c.written) {
        const Lines bodies = Bodies(nGroup, true);
        expected.insert(expected.end(), bodies.begin(), bodies.end());
    }
    EXPECT_EQ(LineLog(), expected);
    ASSERT_EQ(m_driver.Boxes().size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        EXPECT_EQ(m_driver.Boxes()[i].text, c.boxes[i]);
        EXPECT_EQ(m_driver.Boxes()[i].icon, UINT(MB_ICONEXCLAMATION));
    }
    // The drive took what went, unconfirmed (the enter command waits for program mode).
    EXPECT_EQ(drive.Parameter("An", 1) == 700, c.groups[2] == 1);
    EXPECT_EQ(drive.Control().EnterCount(), 0);
    EXPECT_FALSE(IsGrey());
}

INSTANTIATE_TEST_SUITE_P(Ticks, WriteDriveModeTest, ::testing::ValuesIn(kDriveModeCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

using WriteRoundTripTest = WriteFixture;

// A document read from one drive and written to another (its station address made the second's)
// makes the second drive's parameters those of the first.
TEST_F(WriteRoundTripTest, ADocumentReadFromOneDriveMakesAnotherItsCopy)
{
    StartConnected("4600KR", {1, 2});
    CSimDrive& source = m_bus.AddStation(1, ESimSeries::KR4600, kModel);
    CSimDrive& target = m_bus.AddStation(2, ESimSeries::KR4600, kModel);
    // The source's own settings: every parameter but its model and address changed, on the free
    // curve so that the curve's points go as well.
    std::uint16_t word = 1;
    for (auto [pszGroup, nCount] : {std::pair{"Sn", 67}, {"Cn", 61}, {"An", 17}, {"Bn", 39}}) {
        for (int n = 1; n <= nCount; ++n) {
            if (std::string(pszGroup) == "Sn" && (n == 1 || n == 36 || n == 61))
                continue;
            source.SetParameter(pszGroup, n, word);
            word = std::uint16_t(word % 90 + 7);  // within the two digits some texts show
        }
    }
    source.SetParameter("Sn", 2, 15);
    ReadAll("01");
    ASSERT_TRUE(m_driver.Boxes().empty()) << m_driver.Boxes().front().text;
    ASSERT_NE(Child(), nullptr);

    g_strSnValues.SetAt(35, "2");
    MarkLine();
    WriteList("2");
    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Boxes().front().text;
    EXPECT_EQ(StationRuns(), (std::vector<std::pair<int, int>>{{2, 36}}));
    for (auto [pszGroup, nCount] : {std::pair{"Sn", 67}, {"Cn", 61}, {"An", 17}, {"Bn", 39}}) {
        for (int n = 1; n <= nCount; ++n) {
            if (std::string(pszGroup) == "Sn" && n == 36)
                EXPECT_EQ(target.Parameter(pszGroup, n), 2);
            else
                EXPECT_EQ(target.Parameter(pszGroup, n), source.Parameter(pszGroup, n)) << pszGroup << n;
        }
    }
    EXPECT_EQ(target.Station(), 2);
}
}  // namespace
