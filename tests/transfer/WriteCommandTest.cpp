// The write command and its dialogs: what they open with, the target radios, what OK stores, the
// timer it arms or the write to every station it starts, and each refusal of a choice that would
// write nothing, after which the dialog stays open.
#include "WriteFixture.h"

#include "transfer/WriteAllVTDlg.h"

namespace {
struct SeriesModel {
    const char* pszSeries;
    const char* pszModel;
};
const SeriesModel kKR = {"4600KR", "QXWKLPZC0050YR"};
const SeriesModel kDN = {"4600DN", "QXWDLPZE0010UW"};
const SeriesModel kHL = {"4700HL", "QXWHLPZE0025UW"};
const SeriesModel kVT = {"4600VT", "QXWVLRZE0002YR"};

class WriteCommandTest : public WriteFixture {
protected:
    void Open(const SeriesModel& series)
    {
        StartConnected(series.pszSeries, {1});
        NewDocument(series.pszModel);
    }
    static UINT DialogOf(const std::string& strSeries)
    {
        return strSeries == "4600VT" ? IDD_WRITE_PARAMS_VT : IDD_WRITE_PARAMS;
    }
    // The command with actions in its dialog; no timer runs.
    void Command(std::function<void(CDialog&)> actions)
    {
        m_driver.OnDialog(DialogOf(g_strSeries), std::move(actions));
        Main()->SendMessage(WM_COMMAND, ID_WRITE_PARAMS);
    }
    static void EmptyGroup(ParameterGroup nGroup)
    {
        for (int i = 0; i < GroupSize(nGroup); ++i)
            g_paramStore.Values(nGroup).SetAt(i, "");
    }
    // Whether the job timer was armed (it is not any more).
    bool TimerArmed(UINT nID) { return Main()->KillTimer(nID); }
};

TEST_F(WriteCommandTest, TheDialogsOpenWithAListOfOneAndEveryGroup)
{
    for (const SeriesModel& series : {kKR, kDN, kHL, kVT}) {
        SCOPED_TRACE(series.pszSeries);
        if (!Main())
            Open(series);
        g_strSeries = series.pszSeries;
        const bool bVT = series.pszSeries == kVT.pszSeries;
        Command([&](CDialog& dlg) {
            EXPECT_EQ(dlg.GetWindowText(), bVT ? "选择" : "写入");
            EXPECT_EQ(dlg.GetDlgItemText(IDC_STATION_LIST), "1");
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_WRITE_SINGLE), 1u);
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_WRITE_ALL), 0u);
            if (!bVT) {
                for (UINT id : {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN})
                    EXPECT_EQ(dlg.IsDlgButtonChecked(id), 1u) << id;
                // The On group is offered, ticked, for 4700HL alone.
                const bool bHL = series.pszSeries == kHL.pszSeries;
                EXPECT_EQ(CTestDriver::Find(dlg, IDC_GROUP_ON)->IsWindowVisible(), bHL);
                EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_GROUP_ON), bHL ? 1u : 0u);
            }
            // Every station greys the list, the list radio brings it back.
            CWnd* pList = CTestDriver::Find(dlg, IDC_STATION_LIST);
            EXPECT_TRUE(pList->IsWindowEnabled());
            EXPECT_TRUE(m_driver.Click(dlg, IDC_WRITE_ALL));
            EXPECT_FALSE(pList->IsWindowEnabled());
            EXPECT_TRUE(m_driver.Click(dlg, IDC_WRITE_SINGLE));
            EXPECT_TRUE(pList->IsWindowEnabled());
            EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
        });
        EXPECT_FALSE(IsGrey());
        EXPECT_FALSE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS));
        EXPECT_FALSE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS_VT));
        EXPECT_EQ(MainFrameState().m_strWriteStations, "");
    }
}

// A list: stored as typed with the groups, the toolbar grey and the series' job timer armed.
TEST_F(WriteCommandTest, AListIsStoredForTheJobOfTheSeries)
{
    Open(kHL);
    Command([&](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, ",5-3"));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_CN));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_ON));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    const CMainFrameState& frame = MainFrameState();
    EXPECT_EQ(frame.m_strWriteStations, ",5-3");
    EXPECT_EQ(std::vector<int>({frame.m_bGroupSn, frame.m_bGroupCn, frame.m_bGroupAn, frame.m_bGroupBn, frame.m_bGroupOn}),
              std::vector<int>({1, 0, 1, 1, 0}));
    EXPECT_EQ(frame.m_bWriteAll, 0);
    EXPECT_TRUE(IsGrey());
    EXPECT_TRUE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS));
    EXPECT_EQ(g_strActivity, "创建新文档...");

    Main()->RestoreToolbar();
    g_strSeries = kVT.pszSeries;
    g_strPnValues.SetAt(0, "1");
    Command([&](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, "9"));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    EXPECT_EQ(frame.m_strWriteStations, "9");
    EXPECT_TRUE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS_VT));
    EXPECT_FALSE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS));
}

// Every station: no list needed, nothing stored for a job and no timer; the activity says so
// and the toolbar stays grey for the write to all stations.
TEST_F(WriteCommandTest, EveryStationStartsTheWriteToAllAtOnce)
{
    for (const SeriesModel& series : {kKR, kVT}) {
        SCOPED_TRACE(series.pszSeries);
        if (!Main())
            Open(series);
        g_strSeries = series.pszSeries;
        g_strPnValues.SetAt(0, "1");
        g_strActivity = "创建新文档...";
        Main()->RestoreToolbar();
        Command([&](CDialog& dlg) {
            dlg.SetDlgItemText(IDC_STATION_LIST, "");
            EXPECT_TRUE(m_driver.Click(dlg, IDC_WRITE_ALL));
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        EXPECT_TRUE(m_driver.Boxes().empty());
        EXPECT_EQ(MainFrameState().m_bWriteAll, 1);
        EXPECT_EQ(MainFrameState().m_strWriteStations, "");
        EXPECT_EQ(g_strActivity, "写入所有变频器...");
        EXPECT_TRUE(IsGrey());
        EXPECT_FALSE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS));
        EXPECT_FALSE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS_VT));
        // The walk is of the dialog's kind; while its window is there, the command stays off.
        CWriteAllDlg* pWalk = series.pszSeries == kVT.pszSeries ? g_pWriteAllVTDlg : g_pWriteAllDlg;
        ASSERT_NE(pWalk, nullptr);
        EXPECT_TRUE(pWalk->IsWindowVisible());
        EXPECT_FALSE(Main()->IsCommandEnabled(ID_WRITE_PARAMS));
        EXPECT_TRUE(m_driver.Click(*pWalk, IDCANCEL));
        m_driver.Advance(CStationStepDlg::FIRST_STEP_MS);
        EXPECT_FALSE(CWriteAllDlg::IsWalkRunning());
        EXPECT_EQ(g_strActivity, "创建新文档...");
    }
}

// A choice that would write nothing: the box, then the dialog again with the user's input.
struct RefusalCase {
    const char* pszName;
    SeriesModel series;
    std::function<void()> arrange;         // the document
    std::function<void(CDialog&)> choose;  // in the dialog, before OK
    const char* pszBox;                    // null: accepted
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.pszName;
}

void NoArrange() {}
void Untick(CDialog& dlg, std::initializer_list<UINT> ids)
{
    for (UINT id : ids)
        EXPECT_TRUE(CTestDriver::Current()->Click(dlg, id));
}
void EveryStation(CDialog& dlg)
{
    EXPECT_TRUE(CTestDriver::Current()->Click(dlg, IDC_WRITE_ALL));
}
// Only the groups' texts that are left out of the test hold values.
void OnlyModelTexts()
{
    for (int i = 0; i < GroupSize(GROUP_SN); ++i)
        g_strSnValues.SetAt(i, i == 0 || i == 60 ? "1" : "");
}

// All 63 Cn texts empty but Cn-01 and Cn-63 (past the series' 61).
void EmptyCnAnd(const char* pszCn01, const char* pszCn63)
{
    for (int i = 0; i < 63; ++i)
        g_strCnValues.SetAt(i, "");
    g_strCnValues.SetAt(0, pszCn01);
    g_strCnValues.SetAt(62, pszCn63);
}

const RefusalCase kRefusalCases[] = {
    {"EmptyList", kKR, NoArrange, [](CDialog& dlg) { dlg.SetDlgItemText(IDC_STATION_LIST, ""); }, "请先指定站别！"},
    {"StationAbove99", kKR, NoArrange,
     [](CDialog& dlg) { EXPECT_TRUE(CTestDriver::Current()->Type(dlg, IDC_STATION_LIST, "7,98-100")); },
     "请先指定站别！"},
    {"VTEmptyList", kVT, NoArrange, [](CDialog& dlg) { dlg.SetDlgItemText(IDC_STATION_LIST, ""); }, "请先指定站别！"},
    {"NoGroup", kKR, NoArrange,
     [](CDialog& dlg) { Untick(dlg, {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN}); }, "请先选择一参数！"},
    {"NoGroupEveryStation", kKR, NoArrange,
     [](CDialog& dlg) {
         Untick(dlg, {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN});
         EveryStation(dlg);
     },
     "请先选择一参数！"},
    // 4700HL: On alone is a choice.
    {"HLOnAlone", kHL, NoArrange,
     [](CDialog& dlg) { Untick(dlg, {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN}); }, nullptr},
    // Sn-01 and the 4600KR Sn-61 do not count; for 4600DN and 4700HL Sn-61 does.
    {"KRSnOnlyModelTexts", kKR, OnlyModelTexts, [](CDialog&) {}, "Sn 参数值全部为空！"},
    {"KRSnOnlyModelTextsEveryStation", kKR, OnlyModelTexts, EveryStation, "Sn 参数值全部为空！"},
    {"DNSn61Counts", kDN, OnlyModelTexts, [](CDialog&) {}, nullptr},
    {"KRSnUntickedIsNotTested", kKR, OnlyModelTexts, [](CDialog& dlg) { Untick(dlg, {IDC_GROUP_SN}); }, nullptr},
    // The whole store's range, beyond the series' own parameters; "----" is a value.
    {"CnEmpty", kKR, [] { EmptyCnAnd("", ""); }, [](CDialog&) {}, "Cn 参数值全部为空！"},
    {"CnBeyondTheSeries", kKR, [] { EmptyCnAnd("", "5"); }, [](CDialog&) {}, nullptr},
    {"CnNotAvailable", kKR, [] { EmptyCnAnd("----", ""); }, [](CDialog&) {}, nullptr},
    {"AnEmpty", kDN, [] { for (int i = 0; i < 17; ++i) g_strAnValues.SetAt(i, ""); }, [](CDialog&) {}, "An 参数值全部为空！"},
    {"BnEmpty", kHL, [] { for (int i = 0; i < 39; ++i) g_strBnValues.SetAt(i, ""); }, [](CDialog&) {}, "Bn 参数值全部为空！"},
    {"HLOnEmpty", kHL, [] { for (int i = 0; i < 24; ++i) g_strOnValues.SetAt(i, ""); }, [](CDialog&) {}, "On 参数值全部为空！"},
    {"HLOnEmptyUnticked", kHL, [] { for (int i = 0; i < 24; ++i) g_strOnValues.SetAt(i, ""); },
     [](CDialog& dlg) { Untick(dlg, {IDC_GROUP_ON}); }, nullptr},
    // Pn-27 names the model, Pn-77 and Pn-78 lie outside the test.
    {"VTPnEmpty", kVT,
     [] {
         for (int i = 0; i < 79; ++i)
             g_strPnValues.SetAt(i, i == 27 || i >= 77 ? "3" : "");
     },
     [](CDialog&) {}, "Pn参数值全部为空！"},
    {"VTPnEmptyEveryStation", kVT,
     [] {
         for (int i = 0; i < 79; ++i)
             g_strPnValues.SetAt(i, i == 27 ? "3" : "");
     },
     EveryStation, "Pn参数值全部为空！"},
};

class WriteDialogRefusalTest : public WriteCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WriteDialogRefusalTest, AChoiceThatWritesNothingIsRefusedAndTheDialogStays)
{
    const RefusalCase& c = GetParam();
    Open(c.series);
    c.arrange();
    MainFrameState().m_strWriteStations = "before";
    const bool bEveryStation = [&] {
        bool b = false;
        Command([&](CDialog& dlg) {
            c.choose(dlg);
            b = dlg.IsDlgButtonChecked(IDC_WRITE_ALL) == 1;
            if (c.pszBox) {
                m_driver.AnswerBox(IDOK).OnDialog(DialogOf(g_strSeries), [&](CDialog& again) {
                    // Still open, with what the user chose.
                    EXPECT_EQ(again.IsDlgButtonChecked(IDC_WRITE_ALL), b ? 1u : 0u);
                    EXPECT_TRUE(m_driver.Click(again, IDCANCEL));
                });
            }
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        return b;
    }();
    if (!c.pszBox) {
        EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Boxes().front().text;
        EXPECT_TRUE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS));
        EXPECT_EQ(MainFrameState().m_strWriteStations, "1");
        // An On group not shown, or unticked, is not chosen.
        EXPECT_EQ(MainFrameState().m_bGroupOn, c.pszName == std::string("HLOnAlone") ? 1 : 0);
        return;
    }
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, c.pszBox);
    EXPECT_EQ(m_driver.Boxes()[0].icon, UINT(MB_ICONINFORMATION));
    // Refused and cancelled: no timer, the toolbar as it was, the activity unchanged; the target
    // as the refused press set it, and the list stored when the refusal came after its check.
    EXPECT_FALSE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS));
    EXPECT_FALSE(TimerArmed(CMainFrame::IDT_WRITE_PARAMS_VT));
    EXPECT_FALSE(IsGrey());
    EXPECT_EQ(g_strActivity, "创建新文档...");
    EXPECT_EQ(MainFrameState().m_bWriteAll, bEveryStation ? 1 : 0);
    const bool bListChecked = !bEveryStation && std::string(c.pszBox) != "请先指定站别！";
    EXPECT_EQ(MainFrameState().m_strWriteStations, bListChecked ? "1" : "before");
}

INSTANTIATE_TEST_SUITE_P(Choices, WriteDialogRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
}  // namespace
