// The write to every station on the virtual line: the walk over stations 1 to 31 with drives of
// each series connected at 1, 2 and 5, every frame each drive gets and what it holds afterwards,
// its own station address among it; the caption and the bar of each step; a station that fails
// and the walk going on; Cancel, also given during a wait that ends in a box; a walk replaced while
// it runs; the document that stays while a walk writes it, or is replaced under it; and the
// commands that stay off while its window is there.
#include "WritePatternFixture.h"

#include "SessionEndChild.h"
#include "tests/support/ShownBoxes.h"
#include "transfer/GroupWritePlans.h"
#include "transfer/WriteAllVTDlg.h"
#include "transfer/WriteParamVTDlg.h"

namespace {
using Lines = std::vector<std::string>;
using Runs = std::vector<std::pair<int, int>>;
using Icons = std::vector<UINT>;
using Key = std::pair<ParameterGroup, int>;

// A frame of the lists: its parameters' group, the head of its body (register, count, byte
// count) and its first parameter's number.
struct Frame {
    ParameterGroup nGroup;
    std::string strHead;
    int nFirst;
    int Count() const { return std::stoi(strHead.substr(4, 4), nullptr, 16); }
};
using Frames = std::vector<Frame>;

std::string Head(int nRegister, int nCount)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%04X%04X%02X", nRegister, nCount, 2 * nCount);
    return sz;
}
// nCount parameters from number nFirst at consecutive registers from nRegister, in frames of up
// to eight.
Frames Run(ParameterGroup nGroup, int nRegister, int nFirst, int nCount)
{
    Frames frames;
    for (int k = 0; k < nCount; k += 8)
        frames.push_back({nGroup, Head(nRegister + k, std::min(8, nCount - k)), nFirst + k});
    return frames;
}
// A frame of its own for each of nCount parameters.
Frames Singles(ParameterGroup nGroup, int nRegister, int nFirst, int nCount)
{
    Frames frames;
    for (int k = 0; k < nCount; ++k)
        frames.push_back({nGroup, Head(nRegister + k, 1), nFirst + k});
    return frames;
}
Frames Join(std::initializer_list<Frames> parts)
{
    Frames all;
    for (const Frames& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A series as the walk writes it: the reads before the frames, the frames of every group in
// order (the curve read before Cn where there is one), the enter command.
struct WalkSeries {
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
    const char* pszOtherModel;  // another model of the series (none for 4600DN)
    Lines checks;
    const char* pszCurveRead;
    Frames frames;
    Key address;  // the station-address parameter (none for 4600DN)
    const char* pszEnter;
    const char* pszRefused;  // what the link says of an exception 03 of the series
};

void PrintTo(const WalkSeries& s, std::ostream* os)
{
    *os << s.pszSeries;
}

const WalkSeries kKR = {
    "4600KR", ESimSeries::KR4600, "QXWKLPZC0050YR", "QXWKLPZC0075YR", {"0101 1", "013D 1", "0020 1"}, "0102 1",
    Join({Run(GROUP_SN, 0x0101, 1, 64), Run(GROUP_SN, 0x0141, 65, 3),
          Run(GROUP_CN, 0x0200, 1, 56), Run(GROUP_CN, 0x0238, 57, 5),
          Run(GROUP_AN, 0x0400, 1, 16), Run(GROUP_AN, 0x0410, 17, 1),
          Run(GROUP_BN, 0x0500, 1, 32), Singles(GROUP_BN, 0x0520, 33, 7)}),
    {GROUP_SN, 36}, "09000001020000", "资料数值错误！"};
// Control mode "01": Sn-01 alone before the mode's Sn frames.
const WalkSeries kDN = {
    "4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", nullptr, {}, "0101 1",
    Join({Run(GROUP_SN, 0x0100, 1, 1), Run(GROUP_SN, 0x0102, 3, 7), Run(GROUP_SN, 0x0109, 10, 7),
          Run(GROUP_SN, 0x0110, 17, 7), Run(GROUP_SN, 0x0118, 25, 4),
          Run(GROUP_CN, 0x0200, 1, 40), Run(GROUP_CN, 0x0228, 41, 2),
          Run(GROUP_AN, 0x0400, 1, 8), Run(GROUP_AN, 0x0408, 9, 1),
          Run(GROUP_BN, 0x0500, 1, 8), Run(GROUP_BN, 0x0508, 9, 4)}),
    {GROUP_NONE, 0}, "09000001020000", "寄存器数量错误！"};
const WalkSeries kHL = {
    "4700HL", ESimSeries::HL4700, "QXWHLPZE0005UW", "QXWHLPZE0025UW", {"0101 1"}, nullptr,
    Join({Run(GROUP_SN, 0x0101, 1, 32), Run(GROUP_SN, 0x0121, 33, 6),
          Run(GROUP_CN, 0x0200, 1, 24), Run(GROUP_CN, 0x0218, 25, 4), Run(GROUP_CN, 0x021D, 30, 4),
          Run(GROUP_CN, 0x0223, 36, 16), Run(GROUP_CN, 0x0233, 52, 1), Run(GROUP_CN, 0x0239, 58, 3),
          Run(GROUP_CN, 0x023D, 62, 2),
          Run(GROUP_AN, 0x0400, 1, 8), Run(GROUP_AN, 0x0408, 9, 1),
          Run(GROUP_BN, 0x0500, 1, 24), Run(GROUP_BN, 0x0518, 25, 2),
          Run(GROUP_ON, 0x0300, 1, 24)}),
    {GROUP_SN, 23}, "09000001020000", "暂存器数量错误！"};
const WalkSeries kVT = {
    "4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", "QXWVLRZE0003YR", {"011C 1"}, nullptr,
    Join({Run(GROUP_PN, 0x0101, 0, 24), Run(GROUP_PN, 0x0119, 24, 3), Run(GROUP_PN, 0x011C, 27, 1),
          Run(GROUP_PN, 0x011D, 28, 48), Run(GROUP_PN, 0x014F, 78, 1)}),
    {GROUP_PN, 69}, "04000001020000", "暂存器或资料长度错误！"};

// A drive that refuses a write to one register (exception 03).
class CRefuseRegister : public CSimDriveBehaviour {
public:
    explicit CRefuseRegister(std::uint16_t nRegister) : m_nRegister(nRegister) {}
    std::uint8_t CheckWrite(CSimDrive&, std::uint16_t first, const std::vector<std::uint16_t>&) override
    {
        return first == m_nRegister ? 0x03 : 0;
    }

private:
    std::uint16_t m_nRegister;
};

// A drive that answers the read of one register, then nothing more.
class CSilentAfterRead : public CSimDriveBehaviour {
public:
    explicit CSilentAfterRead(std::uint16_t nRegister) : m_nRegister(nRegister) {}
    void BeforeRead(CSimDrive& drive, std::uint16_t first, std::uint16_t) override
    {
        if (first == m_nRegister)
            drive.SetSilent(true);
    }

private:
    std::uint16_t m_nRegister;
};

class WriteAllFixture : public WritePatternFixture {
protected:
    // The series connected at the stations, a drive of its model at each, and a document of the
    // model whose every parameter holds a word of its own; the drives' capacity parameters as the
    // document's (so the document stays as it is), the V/F curve the free one.
    void StartSeries(const WalkSeries& series, const std::vector<unsigned>& stations)
    {
        m_series = series;
        StartConnected(series.pszSeries, {});
        for (unsigned n : stations)
            g_strConnectedStations += StationItem(n);
        for (unsigned n : stations)
            m_drives[n] = &m_bus.AddStation(int(n), series.sim, series.pszModel);
        NewDocument(series.pszModel);
        if (series.sim == ESimSeries::DN4600)
            g_strSnValues.SetAt(12, "01");  // the kinds of the mode's parameters
        FillPattern();
        const DriveContext context = CurrentDriveContext();
        for (int n = 0; n < GroupSize(GROUP_PN) && series.sim == ESimSeries::VT4600; ++n) {
            const ValueKind kind = ParameterValueFormat(context, {GROUP_PN, n});
            const unsigned nWord = PatternWord(kind, 600 + n);
            SetValue(GROUP_PN, n, kind == VK_NONE ? "" : FormatValueWord(kind, nWord), nWord);
        }
        const CSimDrive& drive = *m_drives.begin()->second;
        auto fromDrive = [&](ParameterGroup nGroup, int nNumber) {
            const unsigned nWord = drive.Parameter(GroupKey(nGroup), nNumber);
            SetValue(nGroup, nNumber, FormatValueWord(ParameterValueFormat(context, {nGroup, nNumber}), nWord), nWord);
        };
        switch (series.sim) {
        case ESimSeries::KR4600:
            fromDrive(GROUP_SN, 1);
            fromDrive(GROUP_SN, 61);
            SetValue(GROUP_SN, 2, "15", FREE_VF_CURVE);
            break;
        case ESimSeries::DN4600:
            SetValue(GROUP_SN, 13, "01", 1);
            for (auto& [n, pDrive] : m_drives)
                pDrive->SetParameter("Sn", 2, FREE_VF_CURVE);
            break;
        case ESimSeries::HL4700: fromDrive(GROUP_SN, 1); break;
        case ESimSeries::VT4600: fromDrive(GROUP_PN, 27); break;
        }
        // The document's own station address, which no drive is to take.
        if (series.address.first != GROUP_NONE)
            SetValue(series.address.first, series.address.second, "9", 9);
        g_bModified = 0;
        g_strActivity = ACTIVITY_READ_FROM_DRIVE;
        m_document = DocumentTexts();
    }

    // The write command with every station chosen (every group as the dialog opens), nBoxes boxes
    // answered with OK as the walk goes.
    void StartWalk(int nBoxes = 0)
    {
        Write(
            [this](CDialog& dlg) {
                EXPECT_TRUE(m_driver.Click(dlg, IDC_WRITE_ALL));
                EXPECT_TRUE(m_driver.Click(dlg, IDOK));
            },
            nBoxes);
        ASSERT_NE(Walk(), nullptr);
        EXPECT_TRUE(CWriteAllDlg::IsWalkRunning());
    }
    // The walk of the document's series.
    static CWriteAllDlg* Walk() { return g_strSeries == "4600VT" ? g_pWriteAllVTDlg : g_pWriteAllDlg; }

    // The clock runs until the walk's window is gone (at most limitMs), the caption and the bar
    // noted after each step.
    void RunWalk(DWORD limitMs = 600000)
    {
        for (DWORD t = 0; t < limitMs && CWriteAllDlg::IsWalkRunning(); t += 10) {
            m_driver.Advance(10);
            NoteStep();
        }
    }
    // Runs until the station's first request.
    void RunUntilStation(int nStation)
    {
        for (DWORD t = 0; t < 600000 && CWriteAllDlg::IsWalkRunning(); t += 10) {
            const Runs runs = StationRuns();
            if (!runs.empty() && runs.back().first == nStation)
                return;
            m_driver.Advance(10);
            NoteStep();
        }
        ADD_FAILURE() << "station " << nStation << " never asked";
    }
    void NoteStep()
    {
        CWriteAllDlg* pWalk = Walk();
        if (!pWalk || !IsWindow(pWalk->GetSafeHwnd()))
            return;
        const std::string strCaption = pWalk->GetWindowText();
        if (m_captions.empty() || m_captions.back() != strCaption) {
            m_captions.push_back(strCaption);
            m_positions.push_back(pWalk->m_ctlProgress.GetPos());
        }
    }

    // Every request the station is to get: its reads and frames, its own address in its frame.
    Lines StationLines(unsigned nStation)
    {
        if (m_series.address.first != GROUP_NONE)
            m_words[m_series.address] = nStation;
        Lines lines = m_series.checks;
        for (const Frame& f : m_series.frames) {
            if (m_series.pszCurveRead && f.nGroup == GROUP_CN && f.nFirst == 1)
                lines.push_back(m_series.pszCurveRead);
            lines.push_back(Body(f));
        }
        lines.push_back(m_series.pszEnter);
        return lines;
    }
    std::string Body(const Frame& f) const
    {
        std::string strBody = f.strHead;
        for (int n = f.nFirst; n < f.nFirst + f.Count(); ++n)
            strBody += Hex(m_words.at({f.nGroup, n}));
        return strBody;
    }

    // Every parameter the drive has, Pn included.
    static DriveWords AllWords(const CSimDrive& drive)
    {
        DriveWords words;
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int i = 0; i < GroupSize(g); ++i) {
                const ParameterId id = ParameterId::FromIndex(ParameterGroup(g), i);
                if (SimHasParameter(drive.Series(), GroupKey(g), id.nNumber))
                    words[{ParameterGroup(g), id.nNumber}] = drive.Parameter(GroupKey(g), id.nNumber);
            }
        return words;
    }
    // The drive's words: those of before, with the frames' parameters the document's, its station
    // address its own.
    DriveWords Written(DriveWords words, const Frames& frames, unsigned nStation) const
    {
        for (const Frame& f : frames)
            for (int n = f.nFirst; n < f.nFirst + f.Count(); ++n)
                words[{f.nGroup, n}] = m_words.at({f.nGroup, n});
        if (m_series.address.first != GROUP_NONE)
            words[m_series.address] = nStation;
        return words;
    }

    // The walk's end: window gone, object held, activity and toolbar back, the commands free.
    void ExpectWalkEnded(const std::string& strActivity)
    {
        EXPECT_FALSE(CWriteAllDlg::IsWalkRunning());
        EXPECT_NE(Walk(), nullptr);
        EXPECT_EQ(g_strActivity, strActivity);
        EXPECT_FALSE(IsGrey());
        EXPECT_TRUE(Main()->IsCommandEnabled(ID_WRITE_PARAMS));
        EXPECT_EQ(g_bModified, 0);
    }

    WalkSeries m_series;
    std::map<unsigned, CSimDrive*> m_drives;
    std::vector<std::string> m_document;
    std::vector<std::string> m_captions;
    std::vector<int> m_positions;
};

class WriteAllSeriesTest : public WriteAllFixture, public ::testing::WithParamInterface<WalkSeries> {};

// Stations 1 to 31 one per step: the connected ones written in their frames, each drive keeping
// its own station address; the others named in the caption; the bar one position per station.
TEST_P(WriteAllSeriesTest, EveryConnectedStationGetsTheDocumentAndKeepsItsAddress)
{
    StartSeries(GetParam(), {1, 2, 5});
    CSimDrive& unlisted = m_bus.AddStation(4, m_series.sim, m_series.pszModel);
    std::map<unsigned, DriveWords> before;
    for (auto& [n, pDrive] : m_drives)
        before[n] = AllWords(*pDrive);
    MarkLine();
    StartWalk();

    CWriteAllDlg* pWalk = Walk();
    EXPECT_TRUE(pWalk->IsWindowVisible());
    EXPECT_EQ(pWalk->GetWindowText(), "写入所有变频器");
    EXPECT_EQ(pWalk->m_strSavedActivity, "变频器读出数据");
    EXPECT_EQ(g_strActivity, "写入所有变频器...");
    EXPECT_TRUE(IsGrey());
    // Over the document window, halves truncated.
    CRect frame, wnd;
    Child()->GetWindowRect(&frame);
    pWalk->GetWindowRect(&wnd);
    EXPECT_EQ(wnd.left, frame.left + frame.Width() / 2 - wnd.Width() / 2);
    EXPECT_EQ(wnd.top, frame.top + frame.Height() / 2 - wnd.Height() / 2);
    // The document and the connection stay put while the window is there.
    for (UINT id : {ID_WRITE_PARAMS, ID_READ_PARAMS, ID_CONNECT, ID_NEW_DOCUMENT, ID_FILE_OPEN, ID_FILE_CLOSE})
        EXPECT_FALSE(Main()->IsCommandEnabled(id)) << id;
    // The first step 300 ms after the window opened.
    m_driver.Advance(DWORD(CStationStepDlg::FIRST_STEP_MS) - DWORD(CMainFrame::JOB_TIMER_MS) - 1);
    EXPECT_TRUE(LineLog().empty());
    m_driver.Advance(1);
    EXPECT_FALSE(LineLog().empty());
    RunWalk();

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    const Lines s1 = StationLines(1), s2 = StationLines(2), s5 = StationLines(5);
    EXPECT_EQ(LineLog(), JoinLines({s1, s2, s5}));
    EXPECT_EQ(StationRuns(), (Runs{{1, int(s1.size())}, {2, int(s2.size())}, {5, int(s5.size())}}));
    for (auto& [n, pDrive] : m_drives) {
        SCOPED_TRACE(n);
        EXPECT_EQ(AllWords(*pDrive), Written(before[n], m_series.frames, n));
        EXPECT_EQ(pDrive->Station(), int(n));
        EXPECT_EQ(pDrive->Control().EnterCount(), 1);
        EXPECT_EQ(pDrive->Control().UnconfirmedCount(), 0u);
    }
    EXPECT_EQ(unlisted.Control().EnterCount(), 0);

    // After every step its caption and bar; one tick after the 31st the window is gone.
    Lines captions;
    std::vector<int> positions;
    for (unsigned n = 1; n <= 31; ++n) {
        const bool bConnected = n == 1 || n == 2 || n == 5;
        char sz[8];
        std::snprintf(sz, sizeof sz, "%02u", n);
        captions.push_back(bConnected ? std::string("写入参数到站别 ") + sz : std::string("站别 ") + sz + " 未连接");
        positions.push_back(int(n) - 1);
    }
    EXPECT_EQ(m_captions, captions);
    EXPECT_EQ(m_positions, positions);
    ExpectWalkEnded("变频器读出数据");
    // The document is what it was: the drives' capacity texts were its own, its station address
    // went nowhere.
    EXPECT_EQ(DocumentTexts(), m_document);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, WriteAllSeriesTest, ::testing::Values(kKR, kDN, kHL, kVT),
                         [](const auto& info) { return std::string("S") + info.param.pszSeries; });

// A station that fails, each way: reported, left as far as it got, and the next one written.
struct FailCase {
    const char* pszName;
    const WalkSeries* pSeries;
    enum Kind { SILENT, OTHER_MODEL, REFUSED } nKind;
    std::uint16_t nRegister;  // REFUSED: the register the drive refuses
    size_t nRequests;         // what station 2 gets
    const char* pszBox;       // null: the series' refusal text
    UINT nIcon;
};

void PrintTo(const FailCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const char kNoReply[] = "发送命令错误！";
const char kModelBox[] = "机种不同！无法写入！";

const FailCase kFailCases[] = {
    // The capacity read: the link's own box.
    {"SilentKR", &kKR, FailCase::SILENT, 0, 1, kNoReply, MB_ICONERROR},
    // No read first: the first frame, and the walk's box with the link's text.
    {"SilentDN", &kDN, FailCase::SILENT, 0, 1, kNoReply, MB_ICONERROR},
    {"OtherModelKR", &kKR, FailCase::OTHER_MODEL, 0, 2, kModelBox, MB_ICONWARNING},
    {"OtherModelHL", &kHL, FailCase::OTHER_MODEL, 0, 1, kModelBox, MB_ICONWARNING},
    {"OtherModelVT", &kVT, FailCase::OTHER_MODEL, 0, 1, kModelBox, MB_ICONWARNING},
    // A frame: nothing after it, no enter command.
    {"FrameRefusedHL", &kHL, FailCase::REFUSED, 0x0300, 23, nullptr, MB_ICONERROR},
    {"FrameRefusedVT", &kVT, FailCase::REFUSED, 0x0125, 8, nullptr, MB_ICONERROR},
    {"CurveFrameRefusedKR", &kKR, FailCase::REFUSED, 0x0208, 15, nullptr, MB_ICONERROR},
    // The enter command, reported like a frame.
    {"EnterRefusedDN", &kDN, FailCase::REFUSED, 0x0900, 17, nullptr, MB_ICONERROR},
    {"EnterRefusedVT", &kVT, FailCase::REFUSED, 0x0400, 14, nullptr, MB_ICONERROR},
};

class WriteAllFailTest : public WriteAllFixture, public ::testing::WithParamInterface<FailCase> {};

TEST_P(WriteAllFailTest, AFailedStationIsReportedAndTheWalkGoesOn)
{
    const FailCase& c = GetParam();
    StartSeries(*c.pSeries, {1, 2, 5});
    CSimDrive& drive2 = *m_drives[2];
    if (c.nKind == FailCase::SILENT)
        m_bus.RemoveStation(2);
    else if (c.nKind == FailCase::OTHER_MODEL)
        m_drives[2] = &m_bus.AddStation(2, m_series.sim, m_series.pszOtherModel);
    else
        drive2.SetBehaviour(std::make_shared<CRefuseRegister>(c.nRegister));
    MarkLine();
    StartWalk(1);
    RunWalk();

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{c.pszBox ? c.pszBox : m_series.pszRefused});
    EXPECT_EQ(ShownBoxIcons(m_driver), Icons{c.nIcon});
    const Lines s1 = StationLines(1), s2 = StationLines(2), s5 = StationLines(5);
    ASSERT_LE(c.nRequests, s2.size());
    EXPECT_EQ(LineLog(), JoinLines({s1, Lines(s2.begin(), s2.begin() + long(c.nRequests)), s5}));
    EXPECT_EQ(m_drives[1]->Control().EnterCount(), 1);
    EXPECT_EQ(m_drives[5]->Control().EnterCount(), 1);
    if (c.nKind != FailCase::SILENT) {
        EXPECT_EQ(m_drives[2]->Control().EnterCount(), 0);
    }
    // A drive of another model gave its capacity texts back.
    EXPECT_EQ(DocumentTexts(), m_document);
    ExpectWalkEnded("变频器读出数据");
}

INSTANTIATE_TEST_SUITE_P(Failures, WriteAllFailTest, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

using WriteAllTest = WriteAllFixture;

// The last station a drive of another model whose second capacity read gets no answer: the link's
// box, and the document keeps its own capacity texts (the first answer does not stay in it).
TEST_F(WriteAllTest, AFailedCapacityReadLeavesTheDocumentAsItWas)
{
    StartSeries(kKR, {1, 2});
    m_drives[2] = &m_bus.AddStation(2, m_series.sim, m_series.pszOtherModel);
    m_drives[2]->SetBehaviour(std::make_shared<CSilentAfterRead>(0x0101));
    MarkLine();
    StartWalk(1);
    RunWalk();

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{kNoReply});
    const Lines s2 = StationLines(2);
    ASSERT_GE(s2.size(), 2u);
    EXPECT_EQ(LineLog(), JoinLines({StationLines(1), Lines(s2.begin(), s2.begin() + 2)}));
    EXPECT_EQ(DocumentTexts(), m_document);
    ExpectWalkEnded("变频器读出数据");
}

// A 4600KR drive in Drive mode takes An and Bn, no enter command, and nothing is said.
TEST_F(WriteAllTest, A4600KRDriveInDriveModeGetsAnAndBnAlone)
{
    StartSeries(kKR, {1, 2});
    m_drives[2]->Control().SetDriveMode(true);
    const DriveWords before = AllWords(*m_drives[2]);
    MarkLine();
    StartWalk();
    RunWalk();

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    Frames anBn;
    for (const Frame& f : kKR.frames)
        if (f.nGroup == GROUP_AN || f.nGroup == GROUP_BN)
            anBn.push_back(f);
    Lines s2 = kKR.checks;
    for (const Frame& f : anBn)
        s2.push_back(Body(f));
    EXPECT_EQ(LineLog(), JoinLines({StationLines(1), s2}));
    EXPECT_EQ(AllWords(*m_drives[2]), Written(before, anBn, 2));
    EXPECT_EQ(m_drives[2]->Control().EnterCount(), 0);
    ExpectWalkEnded("变频器读出数据");
}

// A value no word can carry stops every station before its first frame, each with the box that
// names the parameter; the walk still ends as it should.
TEST_F(WriteAllTest, AValueWithoutAWordStopsEachStationBeforeItsFrames)
{
    StartSeries(kHL, {1, 2});
    g_strCnValues.SetAt(0, "99999");
    MarkLine();
    StartWalk(2);
    RunWalk();

    EXPECT_EQ(ShownBoxIcons(m_driver), (Icons{MB_ICONWARNING, MB_ICONWARNING}));
    ASSERT_EQ(m_driver.Boxes().size(), 2u);
    EXPECT_NE(m_driver.Boxes()[0].text.find("Cn-01"), std::string::npos) << m_driver.Boxes()[0].text;
    EXPECT_EQ(LineLog(), (Lines{"0101 1", "0101 1"}));
    ExpectWalkEnded("变频器读出数据");
}

// Cancel between two stations: the activity and the toolbar back at once, the window hidden; the
// next step writes nothing and ends the walk.
TEST_F(WriteAllTest, CancelEndsTheWalkAtTheNextStep)
{
    StartSeries(kHL, {1, 2, 5});
    MarkLine();
    StartWalk();
    RunUntilStation(2);
    CWriteAllDlg* pWalk = Walk();
    EXPECT_TRUE(m_driver.Click(*pWalk, IDCANCEL));
    EXPECT_EQ(g_strActivity, "变频器读出数据");
    EXPECT_FALSE(IsGrey());
    EXPECT_FALSE(pWalk->IsWindowVisible());
    // Until the window is gone the commands stay off.
    EXPECT_TRUE(CWriteAllDlg::IsWalkRunning());
    EXPECT_FALSE(Main()->IsCommandEnabled(ID_WRITE_PARAMS));
    RunWalk(1000);

    EXPECT_FALSE(CWriteAllDlg::IsWalkRunning());
    const Lines s1 = StationLines(1), s2 = StationLines(2);
    EXPECT_EQ(LineLog(), JoinLines({s1, s2}));
    EXPECT_EQ(m_drives[5]->Control().EnterCount(), 0);
    EXPECT_EQ(m_driver.Boxes().size(), 0u);
    ExpectWalkEnded("变频器读出数据");
}

// Cancel after the last station's work, before the step that ends the walk (the pause timer
// armed, or the step timer): the walk ends as a cancel does, with nothing more on the line, no box
// and the activity and the toolbar as they were before the walk.
TEST_F(WriteAllTest, CancelAfterTheLastStationEndsTheWalkAsACancel)
{
    StartSeries(kHL, {1, 31});
    for (DWORD nLaterMs : {0u, 60u}) {
        SCOPED_TRACE(nLaterMs);
        m_driver.ClearBoxes();
        MarkLine();
        StartWalk();
        RunUntilStation(31);
        m_driver.Advance(nLaterMs);
        CWriteAllDlg* pWalk = Walk();
        ASSERT_TRUE(CWriteAllDlg::IsWalkRunning());
        EXPECT_TRUE(m_driver.Click(*pWalk, IDCANCEL));
        EXPECT_EQ(g_strActivity, "变频器读出数据");
        EXPECT_FALSE(IsGrey());
        RunWalk(1000);

        EXPECT_EQ(LineLog(), JoinLines({StationLines(1), StationLines(31)}));
        EXPECT_EQ(m_driver.Boxes().size(), 0u);
        ExpectWalkEnded("变频器读出数据");
        m_driver.Pump();
        EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(0), "变频器读出数据");
        EXPECT_TRUE(Main()->IsCommandEnabled(ID_FILE_SAVE));
    }
}

// Cancel given while the program waits for station 2's model, a drive of another model: the box
// that says so comes first, and then the cancel, which was not lost under the box: no frame goes
// to a later station, and the window is gone. By the Cancel button, and by the close box (Alt+F4
// is the same to the program).
TEST_F(WriteAllTest, ACancelGivenDuringAWaitThatEndsInABoxEndsTheWalkAfterTheBox)
{
    StartSeries(kKR, {1, 2, 3});
    m_drives[2] = &m_bus.AddStation(2, m_series.sim, m_series.pszOtherModel);
    for (bool bCloseBox : {false, true}) {
        SCOPED_TRACE(bCloseBox ? "close box" : "Cancel");
        m_driver.ClearBoxes();
        m_line.SetRemote([&, serve = SimBusRemote(m_bus), bGiven = false](const std::vector<BYTE>& request,
                                                                           std::uint64_t atMicros) mutable {
            if (!bGiven && request.size() > 2 && request[0] == 2 && request[1] == 0x03) {
                bGiven = true;
                CWriteAllDlg& walk = *Walk();
                EXPECT_TRUE(bCloseBox ? m_driver.CloseDuringWait(walk) : m_driver.ClickDuringWait(walk, IDCANCEL));
            }
            return serve(request, atMicros);
        });
        MarkLine();
        StartWalk(1);
        RunWalk(1000);

        EXPECT_EQ(ShownBoxTexts(m_driver), Lines{"机种不同！无法写入！"});
        EXPECT_EQ(LineLog(), JoinLines({StationLines(1), {"0101 1", "013D 1"}}));
        EXPECT_EQ(m_drives[3]->Control().EnterCount(), 0);
        ExpectWalkEnded("变频器读出数据");
    }
}

// Cancel given while station 2 is written (at its first frame): the station is written whole, and
// until its last request (the enter command) the window is there and says that the walk is
// ending, its Cancel off, the activity and the toolbar still the walk's; then the window goes,
// and nothing goes to a later station. By the Cancel button, and by the close box.
TEST_F(WriteAllTest, ACancelGivenWhileAStationIsWrittenEndsTheWalkOnceThatStationIsWhole)
{
    StartSeries(kKR, {1, 2, 5});
    for (bool bCloseBox : {false, true}) {
        SCOPED_TRACE(bCloseBox ? "close box" : "Cancel");
        struct Seen {
            bool bRunning = false, bShown = false, bCancelOn = true, bGrey = false;
            std::string strCaption, strActivity;
        };
        Seen atEnter;
        bool bGiven = false;
        m_line.SetRemote([&, serve = SimBusRemote(m_bus)](const std::vector<BYTE>& request,
                                                           std::uint64_t atMicros) mutable {
            if (request.size() > 3 && request[0] == 2 && request[1] == 0x10) {
                CWriteAllDlg& walk = *Walk();
                if (!bGiven) {
                    bGiven = true;
                    EXPECT_TRUE(bCloseBox ? m_driver.CloseDuringWait(walk) : m_driver.ClickDuringWait(walk, IDCANCEL));
                } else if (request[2] == 0x09) {
                    atEnter = {CWriteAllDlg::IsWalkRunning() != 0, walk.IsWindowVisible() != 0,
                               walk.GetDlgItem(IDCANCEL)->IsWindowEnabled() != 0, IsGrey(),
                               walk.GetWindowText(), g_strActivity};
                }
            }
            return serve(request, atMicros);
        });
        m_driver.ClearBoxes();
        MarkLine();
        StartWalk();
        RunWalk(60000);

        EXPECT_TRUE(atEnter.bRunning);
        EXPECT_TRUE(atEnter.bShown);
        EXPECT_FALSE(atEnter.bCancelOn);
        EXPECT_TRUE(atEnter.bGrey);
        EXPECT_EQ(atEnter.strCaption, "写完站别 02 后取消");
        EXPECT_EQ(atEnter.strActivity, "写入所有变频器...");
        EXPECT_EQ(LineLog(), JoinLines({StationLines(1), StationLines(2)}));
        EXPECT_EQ(m_drives[2]->Control().EnterCount(), bCloseBox ? 2 : 1);
        EXPECT_EQ(m_drives[5]->Control().EnterCount(), 0);
        EXPECT_EQ(m_driver.Boxes().size(), 0u);
        ExpectWalkEnded("变频器读出数据");
    }
}

// Every station again while a walk runs: the running one goes (its window with it), the new one
// starts from station 1 and puts back the activity text the first one kept.
TEST_F(WriteAllTest, AWalkReplacedWhileItRunsHandsOnTheActivityItKept)
{
    StartSeries(kVT, {1, 2});
    MarkLine();
    StartWalk();
    RunUntilStation(2);
    const HWND hFirst = Walk()->GetSafeHwnd();
    MarkLine();
    m_driver.OnDialog(IDD_WRITE_PARAMS_VT, [this](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Click(dlg, IDC_WRITE_ALL));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    CWriteParamVTDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_EQ(Walk()->m_strSavedActivity, "变频器读出数据");
    EXPECT_EQ(g_strActivity, "写入所有变频器...");
    RunWalk();

    EXPECT_EQ(StationRuns(), (Runs{{1, int(StationLines(1).size())}, {2, int(StationLines(2).size())}}));
    ExpectWalkEnded("变频器读出数据");
}

// The document window's close box while a walk writes the document, changed or not: nothing
// happens and nothing is asked; every station is written whole. Once the walk is over, the close
// box closes the window again.
TEST_F(WriteAllTest, TheDocumentStaysWhileAWalkWritesIt)
{
    StartSeries(kDN, {1, 2, 5});
    for (const int bChanged : {0, 1}) {
        SCOPED_TRACE(bChanged ? "changed" : "as read");
        g_bModified = bChanged;
        MarkLine();
        StartWalk();
        RunUntilStation(2);
        EXPECT_TRUE(m_driver.Close(*Child()));
        ASSERT_NE(Child(), nullptr);
        RunWalk();

        EXPECT_EQ(StationRuns(), (Runs{{1, int(StationLines(1).size())},
                                       {2, int(StationLines(2).size())},
                                       {5, int(StationLines(5).size())}}));
        EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
        EXPECT_EQ(g_bModified, bChanged);
        g_bModified = 0;
        ExpectWalkEnded("变频器读出数据");
    }
    EXPECT_TRUE(m_driver.Close(*Child()));
    EXPECT_EQ(Child(), nullptr);
}

// Another document in the walk's window (as File New makes it, which the walk's window keeps off
// the menus): the next step ends the walk and nothing more goes out; the new document keeps its
// own activity.
TEST_F(WriteAllTest, TheWalkEndsWhenItsDocumentIsReplaced)
{
    StartSeries(kDN, {1, 2, 5});
    MarkLine();
    StartWalk();
    RunUntilStation(2);
    dynamic_cast<CParvituneDoc*>(Child()->GetActiveDocument())->OnNewDocument();
    g_strActivity = ACTIVITY_NEW_DOCUMENT;
    RunWalk(1000);

    EXPECT_FALSE(CWriteAllDlg::IsWalkRunning());
    EXPECT_EQ(StationRuns(), (Runs{{1, int(StationLines(1).size())}, {2, int(StationLines(2).size())}}));
    EXPECT_EQ(m_drives[5]->Control().EnterCount(), 0);
    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    ExpectWalkEnded(ACTIVITY_NEW_DOCUMENT);
}

// ---- A session's end during a write

// Runs start and the clock in a child where the session ends at the request numbered nAt (from 1)
// to station nStation; the requests the child's line carried, each as "NN|request" (its station,
// then as the log has it).
class WriteSessionEndTest : public WriteAllFixture {
protected:
    EndedChild RunEndedAt(unsigned nStation, int nAt, const std::function<void()>& start)
    {
        return CSessionEndChild::Run(m_dir, [&] {
            int nSeen = 0;
            m_line.SetRemote([&, serve = SimBusRemote(m_bus)](const std::vector<BYTE>& request,
                                                               std::uint64_t atMicros) mutable {
                CSessionEndChild::Note(StationTag(request[0]) + RequestText(request));
                if (request[0] == nStation && ++nSeen == nAt)
                    CSessionEndChild::EndSession();
                return serve(request, atMicros);
            });
            start();
            RunWalk();
            m_driver.Advance(1000);
        });
    }
    // The requests of the line since the mark, as the child notes them.
    std::vector<std::string> TaggedLog() const
    {
        std::vector<std::string> log;
        const std::vector<std::vector<BYTE>>& writes = m_line.Writes();
        for (size_t i = m_nLineStart; i < writes.size(); ++i)
            log.push_back(StationTag(writes[i][0]) + RequestText(writes[i]));
        return log;
    }
    static std::vector<std::string> Tagged(unsigned nStation, const Lines& lines)
    {
        std::vector<std::string> tagged;
        for (const std::string& line : lines)
            tagged.push_back(StationTag(nStation) + line);
        return tagged;
    }
    static std::string StationTag(unsigned nStation)
    {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%02u|", nStation);
        return sz;
    }
    // The requests of the station, in order.
    static std::vector<std::string> OfStation(const std::vector<std::string>& log, unsigned nStation)
    {
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind(StationTag(nStation), 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // The line stderr says it with, or "" when it says nothing of the kind.
    static std::string NoteOf(const std::string& strErr)
    {
        const size_t at = strErr.find("parvitune: the session has ended");
        return at == std::string::npos ? "" : strErr.substr(at, strErr.find('\n', at) - at);
    }
};

// Stations 2, 5 and 7 connected; the session ends at the third request of station 5 (its frames
// under way): station 5 is written whole, its enter command the last request, no request goes
// to station 7, and stderr names it. The program ends by the signal.
TEST_F(WriteSessionEndTest, AWriteToAllEndsOnceTheStationUnderWayIsWhole)
{
    StartSeries(kHL, {2, 5, 7});
    MarkLine();
    const EndedChild ended = RunEndedAt(5, 3, [&] { StartWalk(); });

    EXPECT_TRUE(EndedBySessionEnd(ended)) << ended.nStatus << "\n" << ended.strErr;
    EXPECT_EQ(ended.notes, JoinLines({Tagged(2, StationLines(2)), Tagged(5, StationLines(5))}));
    EXPECT_EQ(NoteOf(ended.strErr), "parvitune: the session has ended; not written: stations 7");
}

// A write of the station list, one job in one message: the station under way is written whole and
// the job goes to no other, the rest named (as the write dialog takes them); a list of one
// station is written whole and nothing is named. What station 5 gets is what a write that no end
// cuts sends it.
struct ListEndCase {
    const char* pszName;
    const WalkSeries* pSeries;
    std::vector<unsigned> stations;
    const char* pszList;
    const char* pszNote;
};
const ListEndCase kListEndCases[] = {
    {"OfThree", &kDN, {5, 6, 7}, "5-7", "parvitune: the session has ended; not written: stations 6-7"},
    {"OfOne", &kHL, {5}, "5", ""},
};

class WriteListSessionEndTest : public WriteSessionEndTest, public ::testing::WithParamInterface<ListEndCase> {};

TEST_P(WriteListSessionEndTest, TheStationUnderWayIsWrittenWholeAndNoOtherBegun)
{
    const ListEndCase& c = GetParam();
    StartSeries(*c.pSeries, c.stations);
    // A drive takes a document only of its own address.
    if (c.pSeries->address.first != GROUP_NONE)
        SetValue(c.pSeries->address.first, c.pSeries->address.second, "5", 5);
    MarkLine();
    const EndedChild ended = RunEndedAt(5, 3, [&] { StartWrite(c.pszList); });
    // The same write, uncut, here.
    StartWrite(c.pszList);
    const std::vector<std::string> toStation5 = OfStation(TaggedLog(), 5);

    EXPECT_TRUE(EndedBySessionEnd(ended)) << ended.nStatus << "\n" << ended.strErr;
    ASSERT_GT(toStation5.size(), 3u);
    EXPECT_EQ(toStation5.back(), StationTag(5) + c.pSeries->pszEnter);
    EXPECT_EQ(ended.notes, toStation5);
    EXPECT_EQ(NoteOf(ended.strErr), c.pszNote);
}

INSTANTIATE_TEST_SUITE_P(Lists, WriteListSessionEndTest, ::testing::ValuesIn(kListEndCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
}  // namespace
