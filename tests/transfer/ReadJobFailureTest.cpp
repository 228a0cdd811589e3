// The read job's two ways of failing: a capacity read that fails ends it before any progress
// window (the model code stays), a block read that fails ends it with its window destroyed (the
// model code goes). Either way the link has shown why and blanked the store, no document is made,
// the activity stays "读参数..." and the toolbar is restored.
#include "ReadFixture.h"

namespace {
struct FailCase {
    const char* pszName;
    const char* pszSeries;
    ESimSeries sim;
    int nFailAt;  // the request (from 0) that gets no answer
    std::vector<std::string> requests;
    int nWindows;
    const char* pszModelAfter;
};

void PrintTo(const FailCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const char kOldModel[] = "QXWOLDMODEL001";

const FailCase kFailCases[] = {
    // Case A: Sn-01 read, then Sn-61 fails.
    {"KRLoadDuty", "4600KR", ESimSeries::KR4600, 1, {"0101 1", "013D 1"}, 0, kOldModel},
    {"VTCapacity", "4600VT", ESimSeries::VT4600, 0, {"011C 1"}, 0, kOldModel},
    {"HLCapacity", "4700HL", ESimSeries::HL4700, 0, {"0101 1"}, 0, kOldModel},
    // Case B: the third Cn block of 4600KR, after the whole Sn group.
    {"KRThirdCnBlock", "4600KR", ESimSeries::KR4600, 13,
     {"0101 1", "013D 1", "0101 8", "0109 8", "0111 8", "0119 8", "0121 8", "0129 8", "0131 8", "0139 8", "0141 3",
      "0200 8", "0208 8", "0210 8"},
     2, ""},
    {"VTFifthBlock", "4600VT", ESimSeries::VT4600, 5, {"011C 1", "0101 8", "0109 8", "0111 8", "0119 8", "0121 8"}, 1, ""},
    {"DNFirstBlock", "4600DN", ESimSeries::DN4600, 0, {"0100 8"}, 1, ""},
};

class ReadJobFailureTest : public ReadFixture, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ReadJobFailureTest, TheJobStopsAtTheFirstFailedReadAndMakesNoDocument)
{
    const FailCase& c = GetParam();
    StartConnected(c.pszSeries, {7});
    m_bus.AddStation(7, c.sim);
    g_strModel = kOldModel;
    m_nFailAt = c.nFailAt;
    CProgressWindowCounter counter;
    ReadAll("07", 1);

    EXPECT_EQ(Requests(), c.requests);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "发送命令错误！");
    EXPECT_EQ(m_driver.Boxes()[0].icon, UINT(MB_ICONERROR));
    EXPECT_EQ(g_strModel, c.pszModelAfter);
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            EXPECT_EQ(g_paramStore.Values(g).GetAt(i), "") << GroupKey(g) << " " << i;
    EXPECT_EQ(counter.m_nCreated, c.nWindows);
    EXPECT_TRUE(ProgressWindows().empty());

    CMainFrame* pMain = Main();
    EXPECT_EQ(pMain->m_bReadFailed, 1);
    EXPECT_EQ(pMain->GetActiveDocument(), nullptr);
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(g_nDocKind, DOC_NONE);
    EXPECT_EQ(pMain->m_bOnlineEditEnabled, 0);
    EXPECT_EQ(g_strDocStation, "07");
    EXPECT_EQ(g_strActivity, "读参数...");
    for (UINT id : {ID_NEW_DOCUMENT, ID_CONNECT, ID_READ_PARAMS, ID_HELP_FILE})
        EXPECT_FALSE(pMain->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(CapacityAndBlockReads, ReadJobFailureTest, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
}  // namespace
