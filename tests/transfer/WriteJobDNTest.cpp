// The 4600DN station work of the write job on the virtual line: the frames of every control mode
// on a free and a fixed V/F curve, keyed by the document's own mode, which neither the document
// nor the frames lose; what the drive holds afterwards; a document read in mode "10" written to
// another drive; a mode text that is none of the four; and how the job ends early.
#include "WritePatternFixture.h"

#include "comm/MonitorValues.h"
#include "pages/ParameterRegisters.h"
#include "tests/support/ShownBoxes.h"

namespace {
using Lines = std::vector<std::string>;
using Runs = std::vector<std::pair<int, int>>;

const char kModel[] = "QXWDLPZE0010UW";
const char kCurveRead[] = "0101 1";
const char kEnter[] = "09000001020000";

// The lists of each control mode, from the tables of the write job.
const FrameList kSn0010 = {{"0100000810", 1}, {"0108000810", 9}, {"011000070E", 17}, {"0118000408", 25}};
const FrameList kSn01 = {{"010200070E", 3}, {"010900070E", 10}, {"011000070E", 17}, {"0118000408", 25}};
const FrameList kSn11 = {{"0100000810", 1}, {"0109000810", 10}, {"011100060C", 18}, {"0118000408", 25}};

const FrameList kCnFree0001 = {{"0200000810", 1},  {"0208000810", 9},  {"0210000810", 17},
                               {"0218000810", 25}, {"0220000810", 33}, {"0228000204", 41}};
const FrameList kCnFree10 = {{"0200000408", 1},  {"0206000810", 7},  {"020E000204", 15},
                             {"0212000810", 19}, {"021A00070E", 27}, {"022300070E", 36}};
const FrameList kCnFree11 = {{"0200000810", 1},  {"0208000810", 9},  {"0210000810", 17}, {"0218000810", 25},
                             {"0220000102", 33}, {"0223000204", 36}, {"0227000102", 40}, {"0229000102", 42}};
const FrameList kCnFixed0001 = {{"0200000102", 1},  {"0208000810", 9},  {"0210000810", 17},
                                {"0218000810", 25}, {"0220000810", 33}, {"0228000204", 41}};
const FrameList kCnFixed10 = {
    {"0200000102", 1}, {"0208000810", 9}, {"0212000810", 19}, {"021A00070E", 27}, {"022300070E", 36}};
const FrameList kCnFixed11 = {{"0200000102", 1},  {"0208000810", 9},  {"0210000810", 17}, {"0218000810", 25},
                              {"0220000102", 33}, {"0223000204", 36}, {"0227000102", 40}, {"0229000102", 42}};

const FrameList kAn0001 = {{"0400000810", 1}, {"0408000102", 9}};
const FrameList kAn1011 = {{"0400000408", 1}, {"0408000102", 9}};
const FrameList kBn0001 = {{"0500000810", 1}, {"0508000408", 9}};
const FrameList kBn10 = {{"050000070E", 1}, {"0509000306", 10}};
const FrameList kBn11 = {{"050000070E", 1}, {"0508000408", 9}};

struct ModeLists {
    const char* pszMode;
    int nMode;  // as the drive holds it in Sn-13
    FrameList sn, cnFree, cnFixed, an, bn;
    int nCnMax, nBnMax;
};

const ModeLists kModes[] = {
    {"00", 0, kSn0010, kCnFree0001, kCnFixed0001, kAn0001, kBn0001, 41, 11},
    {"01", 1, kSn01, kCnFree0001, kCnFixed0001, kAn0001, kBn0001, 41, 11},
    {"10", 2, kSn0010, kCnFree10, kCnFixed10, kAn1011, kBn10, 59, 16},
    {"11", 3, kSn11, kCnFree11, kCnFixed11, kAn1011, kBn11, 59, 11},
};

const ModeLists& ListsOf(const std::string& strMode)
{
    for (const ModeLists& lists : kModes)
        if (strMode == lists.pszMode)
            return lists;
    return kModes[0];
}

class WriteDNFixture : public WritePatternFixture {
protected:
    // A document of the model in the control mode, every parameter patterned; its V/F curve
    // free or not.
    void PatternDocument(const std::string& strMode, bool bFreeCurve)
    {
        if (!Child())
            NewDocument(kModel);
        g_strSnValues.SetAt(12, strMode);  // the texts of the mode's kinds
        FillPattern();
        SetValue(GROUP_SN, 13, strMode, unsigned(ListsOf(strMode).nMode));
        SetValue(GROUP_SN, 2, bFreeCurve ? "0F" : "01", bFreeCurve ? 15 : 1);
        g_bModified = 0;
    }
};

struct ModeCase {
    const char* pszMode;
    bool bFreeCurve;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.pszMode << (c.bFreeCurve ? " free curve" : " fixed curve");
}

class WriteDNModeTest : public WriteDNFixture, public ::testing::WithParamInterface<ModeCase> {};

// Every group goes in the frames of the document's own mode, the Cn frames by the curve the drive
// has once Sn is written (in mode "01" the drive keeps its own); the drive takes the words, is
// switched to the document's mode and confirms; the document is left as it was.
TEST_P(WriteDNModeTest, EveryGroupGoesInTheListsOfTheDocumentsMode)
{
    const ModeCase& c = GetParam();
    const ModeLists& lists = ListsOf(c.pszMode);
    StartConnected("4600DN", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::DN4600, kModel);
    PatternDocument(c.pszMode, c.bFreeCurve);
    const bool bOwnCurve = lists.nMode == 1;
    if (bOwnCurve) {
        // The document says the other curve: it is not written, the drive's decides.
        drive.SetParameter("Sn", 2, c.bFreeCurve ? 15 : 1);
        SetValue(GROUP_SN, 2, c.bFreeCurve ? "01" : "0F", c.bFreeCurve ? 1 : 15);
    } else {
        drive.SetParameter("Sn", 2, c.bFreeCurve ? 1 : 15);
    }
    // Cn-32 is a word of the mode's kind: hundredths in mode "01", a plain number otherwise.
    SetValue(GROUP_CN, 32, bOwnCurve ? "13.50" : "150", bOwnCurve ? 1350 : 150);
    const DriveWords before = WordsOf(drive);
    const std::vector<std::string> document = DocumentTexts();
    CProgressWindowCounter counter;
    WriteList("1");

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    const FrameList& cn = c.bFreeCurve ? lists.cnFree : lists.cnFixed;
    EXPECT_EQ(LineLog(), JoinLines({Bodies(lists.sn), {kCurveRead}, Bodies(cn), Bodies(lists.an),
                                    Bodies(lists.bn), {kEnter}}));
    EXPECT_EQ(g_nVFCurve, c.bFreeCurve ? 15 : 1);

    size_t k = 0;
    ExpectWindow(k, "写入Sn参数到站别01", 28, lists.sn);
    ExpectWindow(k, "写入Cn参数到站别01", lists.nCnMax, cn, true);
    ExpectWindow(k, "写入An参数到站别01", 8, lists.an);
    ExpectWindow(k, "写入Bn参数到站别01", lists.nBnMax, lists.bn);
    ASSERT_EQ(k + 1, m_shots.size());
    EXPECT_EQ(m_shots[k].nWindows, 0);
    EXPECT_EQ(counter.m_nCreated, 4);

    EXPECT_EQ(WordsOf(drive), Written(before, JoinFrames({lists.sn, cn, lists.an, lists.bn})));
    EXPECT_EQ(drive.Control().ControlMode(), lists.nMode);
    EXPECT_EQ(drive.Control().EnterCount(), 1);
    EXPECT_EQ(drive.Control().UnconfirmedCount(), 0u);

    EXPECT_EQ(DocumentTexts(), document);
    EXPECT_EQ(MainFrameState().m_strCurrentStation, "01");
    ExpectEnded();
}

const ModeCase kModeCases[] = {{"00", true}, {"00", false}, {"01", true}, {"01", false},
                               {"10", true}, {"10", false}, {"11", true}, {"11", false}};

INSTANTIATE_TEST_SUITE_P(ModesAndCurves, WriteDNModeTest, ::testing::ValuesIn(kModeCases), [](const auto& info) {
    return std::string("Mode") + info.param.pszMode + (info.param.bFreeCurve ? "Free" : "Fixed");
});

using WriteDNTest = WriteDNFixture;

// A document read from a drive in mode "10" holds nothing for the parameters that mode does not
// have; written to another drive, it sends no word for them, and that drive keeps its own.
TEST_F(WriteDNTest, ADocumentReadInMode10SendsNothingForWhatThatModeLacks)
{
    StartConnected("4600DN", {1, 2});
    CSimDrive& source = m_bus.AddStation(1, ESimSeries::DN4600, kModel);
    CSimDrive& target = m_bus.AddStation(2, ESimSeries::DN4600, kModel);
    std::uint16_t word = 3;
    for (const auto& [key, nWord] : WordsOf(source)) {
        if (key != Key{GROUP_SN, 24})
            source.SetParameter(GroupKey(key.first), key.second, word);
        target.SetParameter(GroupKey(key.first), key.second, std::uint16_t(word + 1000));
        word = std::uint16_t(word % 13 + 2);  // within what the bit texts hold
    }
    source.SetParameter("Sn", 13, 2);
    source.SetParameter("Sn", 2, 15);
    target.SetParameter("Sn", 2, 1);
    target.SetParameter("Sn", 13, 0);
    ReadAll("01");
    ASSERT_EQ(ShownBoxTexts(m_driver), Lines{});
    ASSERT_EQ(DNControlMode(), "10");
    for (auto [nGroup, nNumber] : {Key{GROUP_CN, 5}, {GROUP_CN, 18}, {GROUP_CN, 35}, {GROUP_AN, 5}, {GROUP_BN, 9}})
        ASSERT_EQ(g_paramStore.Values(nGroup).GetAt(nNumber - 1), "") << GroupKey(nGroup) << nNumber;
    const DriveWords before = WordsOf(target);
    MarkLine();
    WriteList("2");

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    // The target now holds the source's words for every parameter the lists carry, its own for
    // the rest: Cn-05, Cn-06, Cn-17, Cn-18, Cn-34, Cn-35, An-05 to An-08, Bn-08 and Bn-09 among them.
    m_words = WordsOf(source);
    const ModeLists& lists = ListsOf("10");
    EXPECT_EQ(LineLog(), JoinLines({Bodies(lists.sn), {kCurveRead}, Bodies(lists.cnFree), Bodies(lists.an),
                                    Bodies(lists.bn), {kEnter}}));
    EXPECT_EQ(WordsOf(target), Written(before, JoinFrames({lists.sn, lists.cnFree, lists.an, lists.bn})));
    EXPECT_EQ(target.Control().ControlMode(), 2);
    EXPECT_EQ(target.Control().EnterCount(), 1);
    EXPECT_EQ(DNControlMode(), "10");
    ExpectEnded();
}

// A mode text that is none of the four: every window comes and goes, Cn still reads the curve, no
// frame goes, and the station is confirmed.
TEST_F(WriteDNTest, AModeTextThatIsNoneOfTheFourSendsNoFrame)
{
    StartConnected("4600DN", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::DN4600, kModel);
    PatternDocument("00", true);
    g_strSnValues.SetAt(12, "");
    CProgressWindowCounter counter;
    WriteList("1");

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    EXPECT_EQ(LineLog(), (Lines{kCurveRead, kEnter}));
    EXPECT_EQ(m_shots[0].strCaption, "写入Cn参数到站别01");
    EXPECT_EQ(counter.m_nCreated, 4);
    EXPECT_EQ(drive.Control().EnterCount(), 1);
    ExpectEnded();
}

// Any connected drive takes a 4600DN document, whatever its model and station address; the job
// ends at the first station that is not connected. With no group chosen, a station gets the enter
// command alone.
TEST_F(WriteDNTest, EveryConnectedDriveTakesTheDocumentUpToOneThatIsNot)
{
    StartConnected("4600DN", {1, 2});
    CSimDrive& drive1 = m_bus.AddStation(1, ESimSeries::DN4600, kModel);
    CSimDrive& drive2 = m_bus.AddStation(2, ESimSeries::DN4600, "QXWDLPZE0100YR");
    m_bus.AddStation(3, ESimSeries::DN4600, kModel);
    PatternDocument("00", true);
    WriteList("2,1,3", {1, 1, 1, 1}, 1);

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{"站别 03 未连接，请检查！"});
    EXPECT_EQ(ShownBoxIcons(m_driver), std::vector<UINT>{MB_ICONSTOP});
    EXPECT_EQ(StationRuns(), (Runs{{2, 16}, {1, 16}}));
    EXPECT_EQ(drive2.Parameter("Sn", 1), m_words.at({GROUP_SN, 1}));
    EXPECT_EQ(drive1.Control().EnterCount(), 1);
    EXPECT_EQ(MainFrameState().m_strCurrentStation, "03");
    ExpectEnded();

    // No group (the dialog lets nobody choose so).
    m_driver.ClearBoxes();
    MarkLine();
    StartWrite("1", {0, 0, 0, 0, 0});
    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    EXPECT_EQ(LineLog(), Lines{kEnter});
    EXPECT_EQ(drive1.Control().EnterCount(), 2);
    ExpectEnded();
}

// A value without a word stops the station before its first frame, but only a value the mode's
// lists carry: mode "01" never sends Sn-01.
TEST_F(WriteDNTest, OnlyAValueTheListsCarryIsRefused)
{
    const struct {
        const char* pszMode;
        int nNumber;
        const char* pszText;
        const char* pszBox;
    } cases[] = {
        {"00", 1, "----", "输入值与Sn-01格式不符！"},
        {"10", 16, "1G", "输入值与Sn-16格式不符！"},
        {"01", 1, "----", nullptr},
    };
    StartConnected("4600DN", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::DN4600, kModel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszMode);
        m_driver.ClearBoxes();
        MarkLine();
        PatternDocument(c.pszMode, true);
        g_strSnValues.SetAt(c.nNumber - 1, c.pszText);
        const int nEnters = drive.Control().EnterCount();
        WriteList("1", {1, 1, 1, 1}, c.pszBox ? 1 : 0);
        if (c.pszBox) {
            EXPECT_EQ(ShownBoxTexts(m_driver), Lines{c.pszBox});
            EXPECT_EQ(ShownBoxIcons(m_driver), std::vector<UINT>{MB_ICONEXCLAMATION});
            EXPECT_EQ(LineLog(), Lines{});
            EXPECT_EQ(drive.Control().EnterCount(), nEnters);
        } else {
            EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
            EXPECT_EQ(drive.Control().EnterCount(), nEnters + 1);
        }
        ExpectEnded();
    }
}

// A failed request ends the job where it stands: the curve read with the Cn window open; a Cn
// frame of the second station, after the first station was written whole and the second's Sn.
TEST_F(WriteDNTest, AFailedRequestEndsTheJobWhereItStands)
{
    const struct {
        const char* pszName;
        int nFailAt;
        int nWindows;
        int nEnters;
    } cases[] = {
        {"curve read", 4, 2, 0},
        {"third Cn frame of the second station", 16 + 4 + 1 + 2, 6, 1},
    };
    StartConnected("4600DN", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::DN4600, kModel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_driver.ClearBoxes();
        MarkLine();
        const int nEnters = drive.Control().EnterCount();
        PatternDocument("00", true);
        m_nFailAt = c.nFailAt;
        CProgressWindowCounter counter;
        WriteList("1,1", {1, 1, 1, 1}, 1);

        EXPECT_EQ(LineLog().size(), size_t(c.nFailAt) + 1);
        EXPECT_EQ(ShownBoxTexts(m_driver), Lines{"发送命令错误！"});
        EXPECT_EQ(counter.m_nCreated, c.nWindows);
        EXPECT_EQ(counter.m_nDestroyed, c.nWindows);
        EXPECT_EQ(drive.Control().EnterCount(), nEnters + c.nEnters);
        ExpectEnded();
        m_nFailAt = -1;
    }
}
}  // namespace
