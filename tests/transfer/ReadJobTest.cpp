// The read job on the virtual line: the requests of every series and 4600DN control mode as they
// go out, the progress windows, the store it leaves against the drive's own words, the document
// it makes, and its two ways of failing.
#include "ReadFixture.h"

#include "state/ParamFile.h"
#include "transfer/ReadJob.h"

namespace {
using Requests = std::vector<std::string>;

// The requests of each group, as the lists of the read give them ("first register count").
const Requests kKRSn = {"0101 8", "0109 8", "0111 8", "0119 8", "0121 8", "0129 8", "0131 8", "0139 8", "0141 3"};
const Requests kKRCn = {"0200 8", "0208 8", "0210 8", "0218 8", "0220 8", "0228 8", "0230 8", "0238 5"};
const Requests kKRAn = {"0400 8", "0408 8", "0410 1"};
const Requests kKRBn = {"0500 8", "0508 8", "0510 8", "0518 8", "0520 1", "0521 1",
                        "0522 1", "0523 1", "0524 1", "0525 1", "0526 1"};
const Requests kHLSn = {"0101 8", "0109 8", "0111 8", "0119 8", "0121 6"};
const Requests kHLCn = {"0200 8", "0208 8", "0210 8", "0218 4", "021D 4",
                        "0223 8", "022B 8", "0233 1", "0239 3", "023D 2"};
const Requests kHLAn = {"0400 8", "0408 1"};
const Requests kHLBn = {"0500 8", "0508 8", "0510 8", "0518 2"};
const Requests kHLOn = {"0300 8", "0308 8", "0310 8"};
const Requests kDNSn = {"0100 8", "0108 8", "0110 8", "0118 4"};
const Requests kDNCn01 = {"0200 8", "0208 8", "0210 8", "0218 8", "0220 8", "0228 2"};
const Requests kDNCn10 = {"0200 4", "0206 8", "020E 2", "0212 8", "021A 7", "0223 7"};
const Requests kDNCn11 = {"0200 8", "0208 8", "0210 8", "0218 8", "0220 1", "0223 2", "0227 1", "0229 1"};
const Requests kDNAn01 = {"0400 8", "0408 1"};
const Requests kDNAn11 = {"0400 4", "0408 1"};
const Requests kDNBn01 = {"0500 8", "0508 4"};
const Requests kDNBn10 = {"0500 7", "0509 3"};
const Requests kDNBn11 = {"0500 7", "0508 4"};
const Requests kVTPn = {"0101 8", "0109 8", "0111 8", "0119 8", "0121 8",
                        "0129 8", "0131 8", "0139 8", "0141 8", "0149 7"};

Requests Join(std::initializer_list<Requests> parts)
{
    Requests all;
    for (const Requests& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a group's window shows: its caption, its range, and the first index of each request.
struct GroupShow {
    std::string strCaption;
    int nMax;
    std::vector<int> positions;
};

struct ReadCase {
    const char* pszName;
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
    int nDNMode;  // the 4600DN drive's Sn-13 (0 to 3)
    Requests requests;
    std::vector<GroupShow> groups;
};

std::vector<int> Positions(const Requests& requests, int nPageBase)
{
    std::vector<int> positions;
    for (const std::string& r : requests)
        positions.push_back(int(std::stoul(r.substr(0, 4), nullptr, 16)) - nPageBase);
    return positions;
}

const ReadCase kReadCases[] = {
    {"KR", "4600KR", ESimSeries::KR4600, "QXWKLPZC0050YR", 0,
     Join({{"0101 1", "013D 1"}, kKRSn, kKRCn, kKRAn, kKRBn}),
     {{"读取Sn参数从站别 07", 66, Positions(kKRSn, 0x0101)},
      {"读取Cn参数从站别 07", 60, Positions(kKRCn, 0x0200)},
      {"读取An参数从站别 07", 16, Positions(kKRAn, 0x0400)},
      {"读取Bn参数从站别 07", 38, Positions(kKRBn, 0x0500)}}},
    {"HL", "4700HL", ESimSeries::HL4700, "QXWHLPZE0025UW", 0,
     Join({{"0101 1"}, kHLSn, kHLCn, kHLAn, kHLBn, kHLOn}),
     {{"读取Sn参数从站别 07", 37, Positions(kHLSn, 0x0101)},
      {"读取Cn参数从站别 07", 62, Positions(kHLCn, 0x0200)},
      {"读取An参数从站别 07", 8, Positions(kHLAn, 0x0400)},
      {"读取Bn参数从站别 07", 25, Positions(kHLBn, 0x0500)},
      {"Read On Parameters from 07", 23, Positions(kHLOn, 0x0300)}}},
    {"VT", "4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", 0, Join({{"011C 1"}, kVTPn}),
     {{"读取Pn参数从站别 07", 78, Positions(kVTPn, 0x0101)}}},
    {"DN00", "4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", 0, Join({kDNSn, kDNCn01, kDNAn01, kDNBn01}),
     {{"读取Sn参数从站别 07", 28, Positions(kDNSn, 0x0100)},
      {"读取Cn参数从站别 07", 41, Positions(kDNCn01, 0x0200)},
      {"读取An参数从站别 07", 8, Positions(kDNAn01, 0x0400)},
      {"读取Bn参数从站别 07", 11, Positions(kDNBn01, 0x0500)}}},
    {"DN01", "4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", 1, Join({kDNSn, kDNCn01, kDNAn01, kDNBn01}),
     {{"读取Sn参数从站别 07", 28, Positions(kDNSn, 0x0100)},
      {"读取Cn参数从站别 07", 41, Positions(kDNCn01, 0x0200)},
      {"读取An参数从站别 07", 8, Positions(kDNAn01, 0x0400)},
      {"读取Bn参数从站别 07", 11, Positions(kDNBn01, 0x0500)}}},
    {"DN10", "4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", 2, Join({kDNSn, kDNCn10, kDNAn11, kDNBn10}),
     {{"读取Sn参数从站别 07", 28, Positions(kDNSn, 0x0100)},
      {"读取Cn参数从站别 07", 59, Positions(kDNCn10, 0x0200)},
      {"读取An参数从站别 07", 8, Positions(kDNAn11, 0x0400)},
      {"读取Bn参数从站别 07", 16, Positions(kDNBn10, 0x0500)}}},
    {"DN11", "4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", 3, Join({kDNSn, kDNCn11, kDNAn11, kDNBn11}),
     {{"读取Sn参数从站别 07", 28, Positions(kDNSn, 0x0100)},
      {"读取Cn参数从站别 07", 59, Positions(kDNCn11, 0x0200)},
      {"读取An参数从站别 07", 8, Positions(kDNAn11, 0x0400)},
      {"读取Bn参数从站别 07", 11, Positions(kDNBn11, 0x0500)}}},
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ReadJobTest : public ReadFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadJobTest, RequestsProgressAndDocumentFollowTheSeriesLists)
{
    const ReadCase& c = GetParam();
    StartConnected(c.pszSeries, {3, 7});
    m_bus.AddStation(3, c.sim, c.pszModel);
    CSimDrive& drive = m_bus.AddStation(7, c.sim, c.pszModel);
    if (c.sim == ESimSeries::DN4600)
        drive.SetParameter("Sn", 13, std::uint16_t(c.nDNMode));
    CProgressWindowCounter counter;
    ReadAll("07");

    EXPECT_EQ(Requests(), c.requests);
    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Boxes().front().text;
    // One window per group, each captioned with the station, its range, one step and the first
    // index before every request; none during the capacity reads, none left behind.
    ASSERT_EQ(m_shots.size(), c.requests.size());
    size_t k = 0;
    while (k < m_shots.size() && m_shots[k].nWindows == 0)
        ++k;
    EXPECT_EQ(k, c.requests.size() - [&] {
        size_t n = 0;
        for (const GroupShow& g : c.groups)
            n += g.positions.size();
        return n;
    }());
    // Centred over the main window, the active frame while no document window is open.
    CRect frame;
    Main()->GetWindowRect(&frame);
    for (const GroupShow& g : c.groups) {
        for (int nPos : g.positions) {
            ASSERT_LT(k, m_shots.size());
            const ProgressShot& shot = m_shots[k++];
            EXPECT_EQ(shot.rect.left, frame.left + frame.Width() / 2 - shot.rect.Width() / 2);
            EXPECT_EQ(shot.rect.top, frame.top + frame.Height() / 2 - shot.rect.Height() / 2);
            EXPECT_EQ(shot.nWindows, 1);
            EXPECT_EQ(shot.strCaption, g.strCaption);
            EXPECT_EQ(shot.nLower, 0);
            EXPECT_EQ(shot.nUpper, g.nMax) << g.strCaption;
            EXPECT_EQ(shot.nPos, nPos) << g.strCaption;
            EXPECT_TRUE(shot.bVisible);
        }
    }
    EXPECT_EQ(counter.m_nCreated, int(c.groups.size()));
    EXPECT_EQ(counter.m_nDestroyed, int(c.groups.size()));
    EXPECT_TRUE(ProgressWindows().empty());

    // The document: a parameter document of the read, online editing allowed, the toolbar back.
    CMainFrame* pMain = Main();
    CDocument* pDoc = pMain->GetActiveDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetTitle(), c.sim == ESimSeries::VT4600 ? "无标题" : "Untitled");
    EXPECT_EQ(g_nDocKind, DOC_PARAMETERS);
    EXPECT_EQ(g_strActivity, "变频器读出数据");
    EXPECT_EQ(g_strDocStation, "07");
    EXPECT_EQ(pMain->m_bOnlineEditEnabled, 1);
    EXPECT_EQ(pMain->m_bReadFailed, 0);
    EXPECT_FALSE(pMain->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_READ_PARAMS));
    EXPECT_EQ(g_strModel, c.sim == ESimSeries::DN4600 ? "" : c.pszModel);
    EXPECT_EQ(g_bModified, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySeriesAndMode, ReadJobTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

using ReadGroupTest = ReadFixture;

// A 4600DN group whose control mode text is none of the four has no list: its window comes and
// goes, and nothing is sent.
TEST_F(ReadGroupTest, A4600DNGroupOfAnUnknownModeSendsNothing)
{
    StartConnected("4600DN", {1});
    m_bus.AddStation(1, ESimSeries::DN4600);
    g_strSnValues.SetAt(12, "1");
    CProgressWindowCounter counter;
    EXPECT_EQ(CReadJob::ReadGroup("01", GROUP_CN), 1);
    EXPECT_TRUE(m_line.Writes().empty());
    EXPECT_EQ(counter.m_nCreated, 1);
    EXPECT_TRUE(ProgressWindows().empty());
    g_strSnValues.SetAt(12, "11");
    EXPECT_EQ(CReadJob::ReadGroup("01", GROUP_AN), 1);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"0400 4", "0408 1"}));
}
}  // namespace
