// Documents compared with the factory defaults through the command: the slot table's columns,
// the lead document's keys, the title rows, the kind 3 document that shows, saves and reopens
// its rows, the refusals in their order, the close box, and the commands that stop while the
// document window stays open.
#include "CompareFixture.h"

#include "compare/FactoryDefaults.h"

namespace {
using CompareDefaultsTest = CompareFixture;

// Every value of the series' groups set to the comparison's defaults for the model, keyed by
// the document's own values as they stand.
void FillDefaults(const std::string& series, const std::string& model)
{
    // Taken once, before a group is overwritten, so the defaults of all groups are keyed by the
    // same control mode even though the loop also replaces Sn-13. A test that wants another mode
    // must set Sn-13 before it calls this.
    DriveContext ctx = CurrentDriveContext();
    ctx.nSeries = SeriesFromText(series);
    ctx.strModel = model;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        DriveContext own = ctx;
        // The On defaults are those of the 4700HL for every series, as in the comparison itself.
        // Asking with the document's own series would leave the On values out of step with the
        // column they are compared with.
        if (g == GROUP_ON)
            own.nSeries = SERIES_4700HL;
        const std::vector<std::string> texts = GetCompareDefaultTexts(own, ParameterGroup(g));
        for (int i = 0; i < int(texts.size()); ++i)
            g_paramStore.Values(g).SetAt(i, texts[size_t(i)]);
    }
}

TEST_F(CompareDefaultsTest, ThreeDocumentsAtTheirDefaultsGiveOnlyTheTitleRows)
{
    ASSERT_TRUE(Start());
    const char* model = "QXWHLPZE0040UW";
    std::vector<std::string> paths;
    // Each document is written with its values already at the defaults, so no parameter row may
    // appear.
    for (const char* name : {"one.HL3", "two.HL3", "three.HL3"})
        paths.push_back(WriteDoc(name, "4700HL", model, [&] { FillDefaults("4700HL", model); }));
    RunCompare(ID_COMPARE_DEFAULTS, paths);
    ASSERT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    for (int g = 0; g < GROUP_COUNT; ++g) {
        EXPECT_EQ(g_paramStore.CountCompareRows(3, g), 0) << g;
        const CTextTable t = g_paramStore.DefaultsCompare(g);
        // The title row sits at index GroupSize(g), behind the room for every parameter. Columns 3
        // to 5 hold the file names of slots 1 to 3 without extension, and they are filled even
        // when the group has no difference.
        EXPECT_EQ(t.GetAt(GroupSize(g), 3) + "|" + t.GetAt(GroupSize(g), 4) + "|" + t.GetAt(GroupSize(g), 5),
                  "one|two|three");
    }
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DEFAULTS);
    EXPECT_EQ(g_strActivity, "文档与默认值比较...");
    EXPECT_EQ(g_strModel, model);
    EXPECT_EQ(MainFrameState().m_bOnlineEditEnabled, 1);
    EXPECT_NE(View(), nullptr);
}

TEST_F(CompareDefaultsTest, TheChosenSlotsFillTheirColumnsOnly)
{
    ASSERT_TRUE(Start());
    const char* model = "QXWKLPZC0015UW";
    // The documents match the defaults except for Sn-05 at index 4, so exactly one row, row 0, is
    // expected whichever slots are chosen.
    auto doc = [&](const char* name, const char* sn05) {
        return WriteDoc(name, "4600KR", model, [&] {
            FillDefaults("4600KR", model);
            g_strSnValues[4] = sn05;
        });
    };
    DriveContext ctx{SERIES_4600KR, model, "", "", "", ""};
    // Column 2 holds the default, 3 to 5 the slots and 6 the parameter index. Choosing slots 1 and
    // 3 therefore writes columns 2, 3, 5 and 6 and leaves 4 alone.
    struct Case {
        std::vector<int> slots;  // chosen, from 1
        std::vector<int> texts;  // written texts of the Sn-05 row
    };
    const Case cases[] = {
        {{1, 2, 3}, {2, 3, 4, 5, 6}}, {{1, 2}, {2, 3, 4, 6}}, {{1, 3}, {2, 3, 5, 6}}, {{1}, {2, 3, 6}},
        {{2, 3}, {2, 4, 5, 6}},       {{2}, {2, 4, 6}},       {{3}, {2, 5, 6}},
    };
    const std::string paths[] = {doc("d1.KR2", "x1"), doc("d2.KR2", "x2"), doc("d3.KR2", "x3")};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.slots));
        ASSERT_EQ(Main()->CloseDocumentWindow(), 1);
        // The "-" marks a cell as untouched. Clearing to "" would not do, since an empty text is
        // also something the comparison can write. Row 67 is the title row, so it is included.
        for (int r = 0; r <= 67; ++r)
            for (int s = 0; s < 7; ++s)
                g_strSnDefaultsCompare[r][s] = "-";
        // An empty path stands for a slot that was not chosen; the slot keeps its position, and so
        // its column.
        std::vector<std::string> chosen(3);
        for (int k : c.slots)
            chosen[size_t(k - 1)] = paths[k - 1];
        RunCompare(ID_COMPARE_DEFAULTS, chosen);
        ASSERT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
        EXPECT_EQ(g_strSnDefaultsCompare[0][6], "4");
        EXPECT_EQ(g_strSnDefaultsCompare[1][6], "-") << "one row only";
        std::vector<int> written;
        for (int s = 2; s < 7; ++s)
            if (g_strSnDefaultsCompare[0][s] != "-")
                written.push_back(s);
        EXPECT_EQ(written, c.texts);
        EXPECT_EQ(g_strSnDefaultsCompare[0][2], GetCompareDefaultTexts(ctx, GROUP_SN)[4]);
        // Slot k lands in column 2 + k: slot 3 puts "x3" in column 5 of row 0 and its name "d3" in
        // column 5 of the title row.
        for (int k : c.slots) {
            EXPECT_EQ(g_strSnDefaultsCompare[0][2 + k], "x" + std::to_string(k));
            EXPECT_EQ(g_strSnDefaultsCompare[67][2 + k], "d" + std::to_string(k));
        }
        EXPECT_EQ(g_strSeries, "4600KR");
    }
}

TEST_F(CompareDefaultsTest, TheLeadDocumentKeysTheDefaultsAndEmptyOnLinesDiffer)
{
    ASSERT_TRUE(Start());
    // A 4600DN document in control mode "01" at its defaults: keyed by its own Sn-13, no row but
    // Sn-13 itself (the factory mode is "00"); its On lines are empty, so every On parameter with a
    // default is a row.
    const char* model = "QXWDLPZE0002UW";
    const std::string path = WriteDoc("dn.DN2", "4600DN", model, [&] {
        g_strSnValues[12] = "01";
        FillDefaults("4600DN", model);
        // Set a second time because FillDefaults has just written the factory "00" over it. The
        // first assignment decides which defaults are used, this one what the saved document
        // contains.
        g_strSnValues[12] = "01";
        for (int i = 0; i < 24; ++i)
            g_strOnValues[i] = "";
    });
    RunCompare(ID_COMPARE_DEFAULTS, {"", path});
    ASSERT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    // The index counts from 0, so Sn-13 is listed as "12".
    EXPECT_EQ(Indices(3, GROUP_SN), (std::vector<std::string>{"12"}));
    EXPECT_EQ(g_strSnDefaultsCompare[0][2], "00");
    EXPECT_EQ(g_strSnDefaultsCompare[0][4], "01");
    for (ParameterGroup g : {GROUP_CN, GROUP_AN, GROUP_BN})
        EXPECT_EQ(Indices(3, g), (std::vector<std::string>{})) << GroupKey(g);
    // Counts the On defaults that are not empty. The document has no On text at all, so each of
    // them must become a row, while an empty default equals the empty value and gives none.
    int nOnDefaults = 0;
    for (const std::string& text : GetCompareDefaultTexts(DriveContext{SERIES_4700HL, model, "", "", "", ""}, GROUP_ON))
        nOnDefaults += !text.empty();
    // Without this, a table with no defaults would make the next check pass with 0 on both sides.
    EXPECT_GT(nOnDefaults, 0);
    EXPECT_EQ(g_paramStore.CountCompareRows(3, GROUP_ON), nOnDefaults);
    EXPECT_EQ(g_strOnDefaultsCompare[0][4], "");
    EXPECT_EQ(g_strOnDefaultsCompare[24][4], "dn");
    EXPECT_EQ(g_strOnDefaultsCompare[24][3], "");
    // Slot 2 leads: its series and model; the document's Sn-13 survives the pages.
    EXPECT_EQ(g_strSeries, "4600DN");
    EXPECT_EQ(g_strModel, model);

    // Copied before the file is reopened, since reopening refills the same global tables.
    const auto sn = Rows(3, GROUP_SN), cn = Rows(3, GROUP_CN);
    SaveAndReopen("dn.mdn");
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DEFAULTS);
    EXPECT_EQ(Rows(3, GROUP_SN), sn);
    EXPECT_EQ(Rows(3, GROUP_CN), cn);
}

TEST_F(CompareDefaultsTest, A4600VTComparisonNeverListsPn76OrPn77)
{
    ASSERT_TRUE(Start());
    const char* model = "QXWVLRZE0002YR";
    const std::string path = WriteDoc("vt.VT2", "4600VT", model, [&] {
        FillDefaults("4600VT", model);
        // Pn starts at Pn-00, so the index is the parameter number. Both values are written after
        // the defaults and are left out of the rows, while the emptied Pn-03 must be listed.
        g_strPnValues[76] = "0009";
        g_strPnValues[77] = "9.99";
        g_strPnValues[3] = "";
    });
    RunCompare(ID_COMPARE_DEFAULTS, {path});
    EXPECT_EQ(Indices(3, GROUP_PN), (std::vector<std::string>{"3"}));
    EXPECT_EQ(g_strPnDefaultsCompare[0][3], "") << "an empty value against a default is a difference";
    EXPECT_NE(g_strPnDefaultsCompare[0][2], "");
    EXPECT_EQ(Page(0)->m_grid.GetItemText(1, 1), "Pn-03");
    const auto pn = Rows(3, GROUP_PN);
    SaveAndReopen("vt.mvt");
    EXPECT_EQ(Rows(3, GROUP_PN), pn);
}

TEST_F(CompareDefaultsTest, TheChecksRefuseInTheirOrder)
{
    ASSERT_TRUE(Start());
    const std::string kr = WriteDoc("kr.KR2", "4600KR", "QXWKLPZC0015UW");
    const std::string krOther = WriteDoc("other.KR2", "4600KR", "QXWKLPZC0005UW");
    const std::string krNoModel = WriteDoc("nomodel.KR2", "4600KR", "");
    // Has the same model code as the first document, so that only the series check can refuse the
    // pair. The one with the other model shares the series for the same reason.
    const std::string dn = WriteDoc("dn.DN2", "4600DN", "QXWKLPZC0015UW");
    const std::string noSeries = WriteRaw("blank.KR2", {"h", "0", "", "QXWKLPZC0015UW"});
    const std::string other = WriteRaw("other.HL3", {"h", "0", "4800XX", ""});
    // No path; a document of no series (twice: in slot 3, then slot 2 with slot 1 good); series
    // apart; models apart; then "" in slot 1 against a code in slot 2 passes.
    m_driver.OnDialog(IDD_COMPARE_DEFAULTS, [&](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE3));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE3));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE1));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE3));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE3));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        EXPECT_EQ(g_nDocKind, DOC_NONE) << "nothing is compared while a check fails";
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE3));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE1));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    // The answers are used in the order of the clicks above: a file for each browse button and a
    // box for each OK that is refused. The last OK passes and has no box. A click added or moved
    // above needs its answer moved to the same place here.
    m_driver.AnswerBox(IDOK)
        .AnswerFile(noSeries).AnswerBox(IDOK)
        .AnswerFile(other).AnswerFile(kr).AnswerBox(IDOK)
        .AnswerFile(dn).AnswerBox(IDOK)
        .AnswerFile(krOther).AnswerBox(IDOK)
        .AnswerFile(kr).AnswerFile(krNoModel);
    // The dialog runs inside this call, so its handler and all answers have to be queued
    // beforehand.
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DEFAULTS);
    std::vector<std::string> texts;
    for (const auto& box : m_driver.Boxes()) {
        texts.push_back(box.text);
        EXPECT_EQ(box.icon, UINT(MB_ICONWARNING));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"请先选择要比较的文档！", "文档格式不正确，无法打开！",
                                                "文档格式不正确，无法打开！", "变频器系列不同，无法比较！",
                                                "变频器机种不同，无法比较！"}));
    // Slot 1 leads with its empty model.
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DEFAULTS);
    EXPECT_EQ(g_strModel, "");
    EXPECT_EQ(g_strSnDefaultsCompare[67][3], "nomodel");
    EXPECT_EQ(g_strSnDefaultsCompare[67][5], "kr");
}

TEST_F(CompareDefaultsTest, TheCloseBoxEmptiesEveryColumnOKWrites)
{
    ASSERT_TRUE(Start());
    // Fills every cell, title rows included, so that each cell the dialog empties can be told from
    // one it leaves alone.
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int r = 0; r <= GroupSize(g); ++r)
            for (int s = 0; s < 7; ++s)
                g_paramStore.DefaultsCompare(g).SetAt(r, s, "x");
    m_driver.OnDialog(IDD_COMPARE_DEFAULTS, [&](CDialog& d) { EXPECT_TRUE(m_driver.Click(d, IDCANCEL)); });
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DEFAULTS);
    // Cancel leaves the tables as they were; this cell stands for the rest.
    EXPECT_EQ(g_strCnDefaultsCompare[5][4], "x");
    m_driver.OnDialog(IDD_COMPARE_DEFAULTS, [&](CDialog& d) { EXPECT_TRUE(m_driver.Close(d)); });
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DEFAULTS);
    for (int g = 0; g < GROUP_COUNT; ++g) {
        for (int r = 0; r <= GroupSize(g); ++r) {
            const CTextArray row = g_paramStore.DefaultsCompare(g)[r];
            // Columns 0 and 1 keep their "x" each, while 2 to 6, the ones a comparison fills, are
            // emptied by the close box.
            EXPECT_EQ(row.GetAt(0) + row.GetAt(1), "xx");
            EXPECT_EQ(row.GetAt(2) + row.GetAt(3) + row.GetAt(4) + row.GetAt(5) + row.GetAt(6), "") << g << " " << r;
        }
    }
    EXPECT_EQ(View(), nullptr);
}

TEST_F(CompareDefaultsTest, EachCompareCommandStopsWhileTheDocumentWindowStaysOpen)
{
    ASSERT_TRUE(Start());
    g_bConnected = 1;
    g_strConnectedStations = "01 ";
    for (UINT nCommand : {ID_COMPARE_DEFAULTS, ID_COMPARE_DOCS, ID_COMPARE_DRIVE}) {
        SCOPED_TRACE(nCommand);
        // A window is opened only when none is there. Since a refused command must leave it open,
        // later passes normally reuse the first one.
        if (!View()) {
            ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        }
        // The modified flag is what brings up the save prompt; without it the command would go on,
        // and the queued answer would stay unused.
        g_bModified = 1;
        g_strActivity = "打开文档...";
        m_driver.AnswerBox(IDCANCEL);  // the save prompt: keep the document
        Main()->SendMessage(WM_COMMAND, nCommand);
        // No step left means the prompt did appear and took its answer.
        EXPECT_EQ(m_driver.PendingSteps(), 0u);
        EXPECT_NE(View(), nullptr);
        EXPECT_EQ(g_strActivity, "打开文档...");
        // Two timer periods give a job that was started by mistake the time to show itself; the
        // connect button must not have turned indeterminate.
        m_driver.Advance(CMainFrame::JOB_TIMER_MS * 2);
        EXPECT_FALSE(Main()->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_CONNECT));
    }
    // Both flags are globals that outlive the test. A document still marked as modified could
    // bring up the save prompt again with no answer queued.
    g_bModified = 0;
    g_bConnected = 0;
}
}  // namespace
