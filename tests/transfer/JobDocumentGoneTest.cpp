// The jobs when their document goes while they run. A write job's box runs the program's
// messages, under which the document window may close or another document take its place; and
// the user's input comes before a job's tick, so a document may go, or come, between the command
// and its job. The job then ends as after a cancel: nothing goes out from a document that has gone
// (nor from one that came), no box speaks of it, nothing is put back into it, and the toolbar is
// back.
#include "WriteFixture.h"

#include "tests/support/ShownBoxes.h"

namespace {
using Lines = std::vector<std::string>;

const Lines kKRChecks = {"0101 1", "013D 1", "0020 1"};
const char kKRModel[] = "QXWKLPZC0050YR";

// What goes under the box: the document window (by any way that reaches it), or the document,
// renewed as File New makes another.
void CloseDocument(CChildFrame& child)
{
    child.SendMessage(WM_CLOSE);
}
void RenewDocument(CChildFrame& child)
{
    child.GetActiveDocument()->OnNewDocument();
}

struct UnderBoxCase {
    const char* pszName;
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
    ParameterId address;  // the document's station address, made station 1's
    const char* pszList;
    void (*pfnGo)(CChildFrame&);
    Lines boxes;  // the document goes under the first
    Lines line;
};

void PrintTo(const UnderBoxCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// Station 1 in Drive mode: the job tells of each group the drive refuses, and goes on (4600KR with
// An and Bn, 4600VT with the next station).
const UnderBoxCase kUnderBoxCases[] = {
    {"KRClosed", "4600KR", ESimSeries::KR4600, kKRModel, {GROUP_SN, 36}, "1", &CloseDocument,
     {"Drive模式，Sn参数无法写入！"}, kKRChecks},
    {"KRRenewed", "4600KR", ESimSeries::KR4600, kKRModel, {GROUP_SN, 36}, "1", &RenewDocument,
     {"Drive模式，Sn参数无法写入！"}, kKRChecks},
    {"VTClosed", "4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", {GROUP_PN, 69}, "1,1", &CloseDocument,
     {"Drive模式，Pn参数无法写入！"}, {"011C 1", "0010 1"}},
};

class JobDocumentGoneTest : public WriteFixture {
protected:
    void StartWith(const char* pszSeries, ESimSeries sim, const char* pszModel)
    {
        StartConnected(pszSeries, {1});
        m_drive = &m_bus.AddStation(1, sim, pszModel);
        NewDocument(pszModel);
    }
    // The write command with the list and every group; its job's tick is still to come.
    void ChooseWrite(const std::string& strList)
    {
        m_driver.OnDialog(g_strSeries == "4600VT" ? IDD_WRITE_PARAMS_VT : IDD_WRITE_PARAMS, [this, strList](CDialog& dlg) {
            EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, strList));
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        Main()->SendMessage(WM_COMMAND, ID_WRITE_PARAMS);
        ASSERT_TRUE(IsGrey());
    }

    CSimDrive* m_drive = nullptr;
};

class WriteUnderBoxTest : public JobDocumentGoneTest, public ::testing::WithParamInterface<UnderBoxCase> {};

TEST_P(WriteUnderBoxTest, ADocumentThatGoesUnderTheJobsBoxEndsTheJobThere)
{
    const UnderBoxCase& c = GetParam();
    StartWith(c.pszSeries, c.sim, c.pszModel);
    m_drive->Control().SetDriveMode(true);
    g_paramStore.Values(c.address.nGroup).SetAt(c.address.Index(), "1");
    CChildFrame* pChild = Child();
    ASSERT_NE(pChild, nullptr);
    ChooseWrite(c.pszList);
    m_driver.Then([&] { c.pfnGo(*pChild); }).AnswerBox(IDOK);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);

    EXPECT_EQ(ShownBoxTexts(m_driver), c.boxes);
    EXPECT_EQ(LineLog(), c.line);
    EXPECT_EQ(Child() != nullptr, c.pfnGo == &RenewDocument);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Series, WriteUnderBoxTest, ::testing::ValuesIn(kUnderBoxCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The drive's second capacity read fails, and the document goes under the link's box: the
// document's own capacity texts, kept to be put back, are put nowhere (the next document or
// monitor would find them in the parameter store).
TEST_F(JobDocumentGoneTest, ACapacityReadThatFailsPutsNothingBackIntoADocumentThatWent)
{
    StartWith("4600KR", ESimSeries::KR4600, kKRModel);
    CChildFrame* pChild = Child();
    ASSERT_NE(pChild, nullptr);
    m_nFailAt = 1;
    ChooseWrite("1");
    m_driver.Then([&] { CloseDocument(*pChild); }).AnswerBox(IDOK);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{"发送命令错误！"});
    EXPECT_EQ(LineLog(), (Lines{"0101 1", "013D 1"}));
    EXPECT_EQ(Child(), nullptr);
    EXPECT_EQ(g_strSnValues[0], "");
    EXPECT_EQ(g_strSnValues[60], "");
    ExpectEnded();
}

// The document window closed between the write command and its job's tick (its close box given
// as the write dialog went): the job does not run. 4600KR would tell of a station address the
// closed document no longer holds; 4600DN, which checks neither address nor model, would write
// the blank texts to the drive.
struct BeforeTickCase {
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
};

void PrintTo(const BeforeTickCase& c, std::ostream* os)
{
    *os << c.pszSeries;
}

class WriteBeforeTickTest : public JobDocumentGoneTest, public ::testing::WithParamInterface<BeforeTickCase> {};

TEST_P(WriteBeforeTickTest, ADocumentClosedBeforeTheWriteJobsTickIsWrittenNowhere)
{
    const BeforeTickCase& c = GetParam();
    StartWith(c.pszSeries, c.sim, c.pszModel);
    ChooseWrite("1");
    ASSERT_TRUE(m_driver.Close(*Child()));
    ASSERT_EQ(Child(), nullptr);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);

    EXPECT_EQ(ShownBoxTexts(m_driver), Lines{});
    EXPECT_EQ(LineLog(), Lines{});
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Series, WriteBeforeTickTest,
                         ::testing::Values(BeforeTickCase{"4600KR", ESimSeries::KR4600, kKRModel},
                                           BeforeTickCase{"4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW"}),
                         [](const auto& info) { return std::string(info.param.pszSeries); });

// A document made between the read command and its job's tick: the read does not fill it, nor
// renew it; nothing is asked of the drive.
TEST_F(JobDocumentGoneTest, ADocumentMadeBeforeTheReadJobsTickIsLeftAsItIs)
{
    StartConnected("4600KR", {1});
    m_bus.AddStation(1, ESimSeries::KR4600, kKRModel);
    m_driver.OnDialog(IDD_READ_PARAMS, [this](CDialog& dlg) {
        auto* pCombo = dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, IDC_READ_STATION));
        ASSERT_NE(pCombo, nullptr);
        EXPECT_TRUE(m_driver.Select(dlg, IDC_READ_STATION, pCombo->FindStringExact(-1, "01")));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    Main()->SendMessage(WM_COMMAND, ID_READ_PARAMS);
    NewDocument(kKRModel);
    g_strAnValues.SetAt(0, "7.00");
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);

    EXPECT_EQ(LineLog(), Lines{});
    EXPECT_EQ(g_strAnValues[0], "7.00");
    EXPECT_EQ(g_strActivity, "创建新文档...");
    EXPECT_FALSE(IsGrey());
}
}  // namespace
