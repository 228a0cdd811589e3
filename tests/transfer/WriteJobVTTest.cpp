// The 4600VT write job on the virtual line: the frames a written station gets and what its drive
// holds afterwards, the station list's order and refusals, the model and Drive-mode checks, values
// that have no word, failed requests, and a document read from one drive written to another.
#include "WriteFixtureVT.h"

#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "pages/ParameterEncoder.h"
#include "tests/support/ShownBoxes.h"

namespace {
using Texts = std::vector<std::string>;
using Runs = std::vector<std::pair<int, int>>;
using Icons = std::vector<UINT>;

const char kOtherModel[] = "QXWVLRZE0003YR";

// Pn-76 and Pn-77 never go to a drive; Pn-27 is the drive's own and Pn-69 its station address.
bool IsPatterned(int n)
{
    return n != 27 && n != 69 && n != 76 && n != 77;
}

// A word of every parameter, spread over the kind's range (bit texts: four bits).
unsigned PatternWord(int n)
{
    const unsigned nWord = (unsigned(n) * 2053u + 17u) & 0xFFFFu;
    return ParameterValueFormat(CurrentDriveContext(), ParameterId{GROUP_PN, n}) == VK_BITS4 ? nWord & 0xFu : nWord;
}

// The frames of a written station: each the body's head as the layout has it, then the words of its
// parameters, Pn-76 and Pn-77 left out.
Texts Frames(const std::vector<unsigned>& words)
{
    const struct {
        const char* pszHead;
        int nFirst, nCount;
    } kFrames[] = {
        {"0101000810", 0, 8},  {"0109000810", 8, 8},  {"0111000810", 16, 8}, {"0119000306", 24, 3},
        {"011C000102", 27, 1}, {"011D000810", 28, 8}, {"0125000810", 36, 8}, {"012D000810", 44, 8},
        {"0135000810", 52, 8}, {"013D000810", 60, 8}, {"0145000810", 68, 8}, {"014F000102", 78, 1},
    };
    Texts frames;
    for (const auto& f : kFrames) {
        std::string strFrame = f.pszHead;
        for (int n = f.nFirst; n < f.nFirst + f.nCount; ++n) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "%04X", words[size_t(n)]);
            strFrame += sz;
        }
        frames.push_back(strFrame);
    }
    return frames;
}

Texts Join(std::initializer_list<Texts> parts)
{
    Texts all;
    for (const Texts& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Texts kChecks = {"011C 1", "0010 1"};
const Texts kEnter = {"04000001020000"};

class WriteJobVTTest : public WriteFixtureVT {
protected:
    // A document of the model whose texts are the pattern's words, its station address nStation.
    void FillDocument(unsigned nStation, const std::string& strModel = kModel)
    {
        g_strModel = strModel;
        g_strActivity = ACTIVITY_READ_FROM_DRIVE;
        const DriveContext context = CurrentDriveContext();
        for (int n = 0; n < 79; ++n) {
            const ParameterId id{GROUP_PN, n};
            g_strPnValues.SetAt(id.Index(), FormatValueWord(ParameterValueFormat(context, id), PatternWord(n)));
        }
        g_strPnValues.SetAt(69, std::to_string(nStation));
    }
    // The words the drive holds for Pn-00 to Pn-78.
    static std::vector<unsigned> DriveWords(const CSimDrive& drive)
    {
        std::vector<unsigned> words;
        for (int n = 0; n < 79; ++n)
            words.push_back(drive.Parameter("Pn", n));
        return words;
    }
};

// Station 10 (0A on the line and in the caption, 10 in the connected list): two reads, twelve
// frames in one progress window, the enter command; the drive then holds the document's words,
// its own capacity code and its untouched Pn-76 and Pn-77.
TEST_F(WriteJobVTTest, TwelveFramesAndTheEnterCommandTakeTheDocumentIntoTheDrive)
{
    StartConnected("4600VT", {3, 10});
    CSimDrive& drive = m_bus.AddStation(10, ESimSeries::VT4600, kModel);
    FillDocument(10);
    // Blank and not-available texts go as 0000; the document's capacity code gives way to the
    // drive's; the two parameters never written hold texts that would show if they went.
    g_strPnValues.SetAt(3, "");
    g_strPnValues.SetAt(10, "----");
    g_strPnValues.SetAt(27, "41");
    g_strPnValues.SetAt(76, "----");
    g_strPnValues.SetAt(77, "9.99");
    std::vector<unsigned> expected;
    for (int n = 0; n < 79; ++n)
        expected.push_back(IsPatterned(n) ? PatternWord(n) : drive.Parameter("Pn", n));
    expected[3] = expected[10] = 0;
    expected[69] = 10;
    CProgressWindowCounter counter;
    Write("10");

    const Texts frames = Frames(expected);
    EXPECT_EQ(LineLog(), Join({kChecks, frames, kEnter}));
    EXPECT_EQ(ShownBoxTexts(m_driver), Texts{});
    EXPECT_EQ(DriveWords(drive), expected);
    EXPECT_EQ(drive.Control().EnterCount(), 1);
    EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);
    EXPECT_EQ(g_strPnValues.GetAt(27), "42");

    // No window while reading or confirming; before each frame one window, its bar at the frame's
    // first parameter (78, past the range, fills it).
    const int kPositions[] = {0, 8, 16, 24, 27, 28, 36, 44, 52, 60, 68, 76};
    ASSERT_EQ(m_shots.size(), 15u);
    EXPECT_EQ(m_shots[0].nWindows + m_shots[1].nWindows + m_shots[14].nWindows, 0);
    CRect frame;
    Main()->GetWindowRect(&frame);
    for (int i = 0; i < 12; ++i) {
        const ProgressShot& shot = m_shots[size_t(i) + 2];
        EXPECT_EQ(shot.nWindows, 1);
        EXPECT_EQ(shot.strCaption, "写入Pn参数到站别0A");
        EXPECT_EQ(shot.nLower, 0);
        EXPECT_EQ(shot.nUpper, 76);
        EXPECT_EQ(shot.nPos, kPositions[i]) << i;
        EXPECT_TRUE(shot.bVisible);
        EXPECT_EQ(shot.rect.left, frame.left + frame.Width() / 2 - shot.rect.Width() / 2);
    }
    EXPECT_EQ(counter.m_nCreated, 1);
    EXPECT_EQ(MainFrameState().m_strCurrentStation, "0A");
    ExpectEnded();
}

struct ListCase {
    const char* pszName;
    const char* pszList;
    std::vector<unsigned> connected;
    bool bDriveMode;
    Runs runs;  // the stations requests went to, in order
    Texts boxes;
    Icons icons;
    const char* pszLastStation;
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const char kAddressBox[] = "站别号不同！无法写入！";
const char kDriveModeBox[] = "Drive模式，Pn参数无法写入！";

const ListCase kListCases[] = {
    {"AStationTwiceIsWrittenTwice", "5,5", {5, 6}, false, {{5, 30}}, {}, {}, "05"},
    {"OnlyTheDocumentsStation", "5,6", {5, 6}, false, {{5, 15}}, {kAddressBox}, {MB_ICONEXCLAMATION}, "06"},
    {"FromTheFirstStationThatIsNotIt", "6,5", {5, 6}, false, {}, {kAddressBox}, {MB_ICONEXCLAMATION}, "06"},
    {"ADescendingRangeIsNoStation", "5-3", {5, 6}, false, {}, {}, {}, ""},
    {"NotConnected", "5,7", {5, 6}, false, {{5, 15}}, {"站别 07 未连接，请检查！"}, {MB_ICONSTOP}, "07"},
    {"ATrailingCommaEndsAtStation0", "5,", {5, 6}, false, {{5, 15}}, {"站别 00 未连接，请检查！"}, {MB_ICONSTOP}, "00"},
    {"AStationPast99RefusesTheList", "5,100", {5, 6}, false, {}, {"请先指定站别！"}, {MB_ICONEXCLAMATION}, ""},
    {"DriveModeSkipsTheStation", "5,5", {5, 6}, true, {{5, 4}},
     {kDriveModeBox, kDriveModeBox}, {MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}, "05"},
};

class WriteListTest : public WriteJobVTTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WriteListTest, StationsGoInListOrderUntilOneIsRefused)
{
    const ListCase& c = GetParam();
    StartConnected("4600VT", {});
    for (unsigned n : c.connected)
        g_strConnectedStations += StationItem(n);
    CSimDrive& drive5 = m_bus.AddStation(5, ESimSeries::VT4600, kModel);
    CSimDrive& drive6 = m_bus.AddStation(6, ESimSeries::VT4600, kModel);
    m_bus.AddStation(7, ESimSeries::VT4600, kModel);
    drive5.Control().SetDriveMode(c.bDriveMode);
    FillDocument(5);
    Write(c.pszList, int(c.boxes.size()));

    EXPECT_EQ(StationRuns(), c.runs);
    EXPECT_EQ(ShownBoxTexts(m_driver), c.boxes);
    EXPECT_EQ(ShownBoxIcons(m_driver), c.icons);
    const int nWritten = c.bDriveMode ? 0 : c.runs.empty() ? 0 : c.runs[0].second / 15;
    EXPECT_EQ(drive5.Control().EnterCount(), nWritten);
    EXPECT_EQ(drive6.Control().EnterCount(), 0);
    if (c.bDriveMode) {
        EXPECT_NE(drive5.Parameter("Pn", 2), PatternWord(2));
    }
    EXPECT_EQ(MainFrameState().m_strCurrentStation, c.pszLastStation);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Lists, WriteListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A drive whose capacity code is not the document's model's is refused before anything is written,
// and the document keeps its own capacity code; an unknown code is no model, which only a
// document without a model code matches.
TEST_F(WriteJobVTTest, ADriveOfAnotherModelIsRefusedAndTheDocumentKeepsItsCapacityCode)
{
    const struct {
        const char* pszName;
        const char* pszDriveModel;
        int nDriveCapacity;  // -1: the model's own
        const char* pszDocModel;
        bool bWritten;
    } cases[] = {
        {"another model", kOtherModel, -1, kModel, false},
        {"an unknown code", kModel, 99, kModel, false},
        {"an unknown code for a document without a model", kModel, 99, "", true},
    };
    StartConnected("4600VT", {5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        MarkLine();
        m_driver.ClearBoxes();
        CSimDrive& drive = m_bus.AddStation(5, ESimSeries::VT4600, c.pszDriveModel);
        if (c.nDriveCapacity >= 0)
            drive.SetParameter("Pn", 27, std::uint16_t(c.nDriveCapacity));
        FillDocument(5, c.pszDocModel);
        g_strPnValues.SetAt(27, "42");
        Write("5,5", c.bWritten ? 0 : 1);

        if (c.bWritten) {
            EXPECT_EQ(StationRuns(), (Runs{{5, 30}}));
            EXPECT_EQ(ShownBoxTexts(m_driver), Texts{});
            EXPECT_EQ(g_strPnValues.GetAt(27), "99");
            EXPECT_EQ(drive.Parameter("Pn", 27), 99);
        } else {
            EXPECT_EQ(LineLog(), (Texts{"011C 1"}));
            EXPECT_EQ(ShownBoxTexts(m_driver), Texts{"机种不同！无法写入！"});
            EXPECT_EQ(ShownBoxIcons(m_driver), Icons{MB_ICONEXCLAMATION});
            EXPECT_EQ(g_strPnValues.GetAt(27), "42");
            EXPECT_EQ(drive.Control().EnterCount(), 0);
        }
        EXPECT_EQ(g_strModel, c.pszDocModel);
        ExpectEnded();
    }
}

// A value its parameter's kind cannot hold stops the job before the station's first frame, with a
// box that names the parameter; blank and "----" texts are not refused (they go as 0000).
TEST_F(WriteJobVTTest, AValueWithoutAWordStopsTheJobBeforeAnyFrame)
{
    const struct {
        int nNumber;
        const char* pszText;
        const char* pszBox;
    } cases[] = {
        {5, "7000.0", "Pn-05设定值只能在 0.0 到 6553.5范围内"},
        {1, "0102", "输入值与Pn-01格式不符！"},
        {1, "10000", "Pn-01设定值只能在 0000 到 1111范围内"},
        {0, "-40000", "Pn-00设定值只能在 -32767 到 32768范围内"},
        {78, "abc", "Pn-78设定值只能为数字"},
    };
    StartConnected("4600VT", {5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        MarkLine();
        m_driver.ClearBoxes();
        CSimDrive& drive = m_bus.AddStation(5, ESimSeries::VT4600, kModel);
        FillDocument(5);
        g_strPnValues.SetAt(c.nNumber, c.pszText);
        Write("5,5", 1);

        EXPECT_EQ(LineLog(), kChecks);
        EXPECT_EQ(ShownBoxTexts(m_driver), Texts{c.pszBox});
        EXPECT_EQ(ShownBoxIcons(m_driver), Icons{MB_ICONEXCLAMATION});
        EXPECT_EQ(drive.Control().EnterCount(), 0);
        EXPECT_EQ(g_strPnValues.GetAt(c.nNumber), c.pszText);
        ExpectEnded();
    }
}

// A request that fails ends the job where it stands, after the link's own box: the stations
// before stay written, the current one has no enter command, no later station is touched.
TEST_F(WriteJobVTTest, AFailedRequestEndsTheJobWhereItStands)
{
    const struct {
        const char* pszName;
        int nFailAt;
        int nWindows;
        int nEnters;
    } cases[] = {
        {"capacity read", 0, 0, 0},
        {"status read", 1, 0, 0},
        {"first frame", 2, 1, 0},
        {"enter command", 14, 1, 0},
        {"seventh frame of the second station", 15 + 2 + 6, 2, 1},
    };
    StartConnected("4600VT", {5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        MarkLine();
        m_driver.ClearBoxes();
        CSimDrive& drive = m_bus.AddStation(5, ESimSeries::VT4600, kModel);
        FillDocument(5);
        g_strPnValues.SetAt(27, "41");
        m_nFailAt = c.nFailAt;
        CProgressWindowCounter counter;
        Write("5,5,5", 1);

        EXPECT_EQ(LineLog().size(), size_t(c.nFailAt) + 1);
        EXPECT_EQ(ShownBoxTexts(m_driver), Texts{"发送命令错误！"});
        EXPECT_EQ(ShownBoxIcons(m_driver), Icons{MB_ICONERROR});
        EXPECT_EQ(counter.m_nCreated, c.nWindows);
        EXPECT_EQ(counter.m_nDestroyed, c.nWindows);
        EXPECT_EQ(drive.Control().EnterCount(), c.nEnters);
        // The drive's capacity code, once it was read.
        EXPECT_EQ(g_strPnValues.GetAt(27), c.nFailAt == 0 ? "41" : "42");
        ExpectEnded();
    }
}

// A document read from the drive at station 1 and given station address 2 makes the drive at
// station 2 hold every word the first one holds but its address.
TEST_F(WriteJobVTTest, ADocumentReadFromOneDriveMakesAnotherItsCopy)
{
    StartConnected("4600VT", {1, 2});
    CSimDrive& source = m_bus.AddStation(1, ESimSeries::VT4600, kModel);
    CSimDrive& target = m_bus.AddStation(2, ESimSeries::VT4600, kModel);
    g_strModel = kModel;
    for (int n = 0; n < 79; ++n)
        if (IsPatterned(n))
            source.SetParameter("Pn", n, std::uint16_t(PatternWord(n)));
    ReadAll("01");
    ASSERT_EQ(g_strActivity, "变频器读出数据");
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(DriveWords(source), DriveWords(target));
    g_strPnValues.SetAt(69, "2");
    Write("2");

    EXPECT_EQ(ShownBoxTexts(m_driver), Texts{});
    std::vector<unsigned> copy = DriveWords(source);
    copy[69] = 2;
    EXPECT_EQ(DriveWords(target), copy);
    EXPECT_EQ(target.Control().EnterCount(), 1);
    EXPECT_EQ(m_bus.Station(2), &target);
    ExpectEnded();
}
}  // namespace
