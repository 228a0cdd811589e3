// The main window's operating commands, its own messages and its job timers: what each command
// closes before it starts and which prompt the document gets, the panes it starts from, Write
// without a document, help with and without its file, the pages' save and print requests, the
// model and online resets, and the one-shot job timers with the grey toolbar.
#include <fstream>

#include "StartedApp.h"
#include "state/FrameMessages.h"
#include "pages/ParameterPage.h"

namespace {
class OperatingCommandsTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        ASSERT_TRUE(Start());
    }
    // A modified new 4600KR parameter document.
    void OpenModified(const char* pszActivity = "创建新文档...")
    {
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        g_strActivity = pszActivity;
        g_nDocKind = DOC_PARAMETERS;
        g_bModified = 1;
    }
    CMDIChildWnd* Child() { return Main()->MDIGetActive(); }
    void Command(UINT nID) { Main()->SendMessage(WM_COMMAND, nID); }
    CStatusBar& Panes() { return Main()->m_wndStatusBar; }
    // Panes 0, 3 and 4 set to a mark, to see which a command resets.
    void MarkPanes()
    {
        for (int i : {0, 3, 4})
            Panes().SetPaneText(i, "mark");
    }
    void ExpectPanesReset(const std::string& strModel)
    {
        EXPECT_EQ(Panes().GetPaneText(3), "机种: " + strModel);
        EXPECT_EQ(Panes().GetPaneText(0), "");
        EXPECT_EQ(Panes().GetPaneText(4), "  离线编辑   ");
    }
    int IndeterminateButtons()
    {
        CToolBar& bar = Main()->m_wndToolBar;
        int n = 0;
        for (int i = 0; i < bar.GetCount(); ++i)
            n += (bar.GetButtonStyle(i) & TBBS_INDETERMINATE) != 0;
        return n;
    }
};

TEST_F(OperatingCommandsTest, ConnectOffersTheFullPromptAndOpensItsDialogWhateverTheAnswer)
{
    const struct {
        int answer;
        bool stays;
    } cases[] = {{IDCANCEL, true}, {IDNO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        OpenModified();
        g_strModel = "QXWKLPZC0040UW";
        MarkPanes();
        m_driver.ClearBoxes();
        bool bDialog = false;
        m_driver.AnswerBox(c.answer).OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
            bDialog = true;
            // A closed document took its model with it; a kept one still shows.
            if (c.stays) {
                EXPECT_EQ(Panes().GetPaneText(0), "创建新文档...");
                EXPECT_EQ(Panes().GetPaneText(3), "机种: QXWKLPZC0040UW");
                EXPECT_EQ(Panes().GetPaneText(4), "  离线编辑   ");
            } else {
                ExpectPanesReset("");
            }
            m_driver.Click(dlg, IDCANCEL);
        });
        Command(ID_CONNECT);
        EXPECT_TRUE(bDialog);
        ASSERT_EQ(m_driver.Boxes().size(), 1u);
        EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_YESNOCANCEL));
        EXPECT_EQ(Child() != nullptr, c.stays);
        if (Child()) {
            g_bModified = 0;
            Child()->SendMessage(WM_CLOSE);
        }
    }
}

// The forced close that reading a drive uses cannot be refused: Yes and No only, and the window
// goes; a later close is a normal one again.
TEST_F(OperatingCommandsTest, AForcedCloseAsksYesOrNoAndAlwaysCloses)
{
    OpenModified("变频器读出数据");
    m_driver.AnswerBox(IDNO);
    EXPECT_EQ(Main()->CloseDocumentWindow(1), 1);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_YESNO));
    EXPECT_EQ(Child(), nullptr);
    EXPECT_EQ(g_bForcedClose, 0);

    OpenModified();
    m_driver.AnswerBox(IDCANCEL);
    EXPECT_EQ(Main()->CloseDocumentWindow(), 0);
    ASSERT_EQ(m_driver.Boxes().size(), 2u);
    EXPECT_EQ(m_driver.Boxes()[1].buttons, UINT(MB_YESNOCANCEL));
    EXPECT_NE(Child(), nullptr);
    m_driver.AnswerBox(IDYES).CancelFile();
    EXPECT_EQ(Main()->CloseDocumentWindow(1), 1);
    ASSERT_EQ(m_driver.Boxes().size(), 3u);
    EXPECT_EQ(m_driver.Boxes()[2].buttons, UINT(MB_YESNO));
    EXPECT_EQ(Child(), nullptr);
    EXPECT_EQ(Main()->CloseDocumentWindow(), 1);  // nothing left to close
    EXPECT_EQ(m_driver.Boxes().size(), 3u);
}

// Reading a drive closes a modified document with the forced prompt, whether it is saved or not:
// the read dialog opens over no document.
TEST_F(OperatingCommandsTest, ReadClosesAModifiedDocumentWithYesOrNoOnly)
{
    g_bConnected = 1;
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        OpenModified();
        m_driver.ClearBoxes();
        m_driver.AnswerBox(answer);
        if (answer == IDYES)
            m_driver.CancelFile();
        bool bDialog = false;
        m_driver.OnDialog(IDD_READ_PARAMS, [&](CDialog& dlg) {
            bDialog = true;
            EXPECT_EQ(Child(), nullptr);
            m_driver.Click(dlg, IDCANCEL);
        });
        Command(ID_READ_PARAMS);
        EXPECT_TRUE(bDialog);
        ASSERT_EQ(m_driver.Boxes().size(), 1u);
        EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_YESNO));
        EXPECT_EQ(g_bForcedClose, 0);
    }
}

// The monitors and the comparisons fill and empty the parameter store: when the user keeps the
// document at the prompt, they end there; otherwise they go on (the drive comparison from reset
// panes).
TEST_F(OperatingCommandsTest, MonitorsAndComparisonsEndWhenTheDocumentIsKept)
{
    const UINT commands[] = {ID_MULTI_MONITOR, ID_COMPARE_DRIVE, ID_COMPARE_DOCS, ID_COMPARE_DEFAULTS};
    for (UINT nID : commands) {
        SCOPED_TRACE(nID);
        g_bConnected = 1;
        OpenModified();
        g_strModel = "QXWKLPZC0040UW";
        MarkPanes();
        m_driver.ClearBoxes();
        m_driver.AnswerBox(IDCANCEL);
        Command(nID);
        ASSERT_EQ(m_driver.Boxes().size(), 1u);
        EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_YESNOCANCEL));
        EXPECT_NE(Child(), nullptr);
        // Nothing was reset: the pane shows the kept document, as it did under its prompt.
        EXPECT_EQ(Panes().GetPaneText(0), "创建新文档...");
        EXPECT_EQ(g_strActivity, "创建新文档...");

        m_driver.AnswerBox(IDNO);
        // The monitor's and the comparisons' dialogs come up: closed or cancelled here (they are
        // tested with them).
        if (nID == ID_MULTI_MONITOR)
            m_driver.OnDialog(IDD_MULTI_MONITOR, [this](CDialog& dlg) { EXPECT_TRUE(m_driver.Close(dlg)); });
        else
            m_driver.OnDialog(0, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL)); });
        Command(nID);
        EXPECT_EQ(Child(), nullptr);
        // The panes as the last window came up (the multi-station monitor's activity is set
        // before its window).
        if (nID == ID_COMPARE_DRIVE)
            ExpectPanesReset("");
        else
            EXPECT_EQ(Panes().GetPaneText(0), nID == ID_MULTI_MONITOR ? "多机监控..." : "");
    }
}

TEST_F(OperatingCommandsTest, WriteNeedsADocumentAndClosesNothing)
{
    g_bConnected = 1;
    m_driver.AnswerBox(IDOK);
    Command(ID_WRITE_PARAMS);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "无数据能被写入变频器！");
    EXPECT_EQ(m_driver.Boxes()[0].caption, "KR/VT/DN/HL Parvitune");
    EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_OK));
    EXPECT_EQ(m_driver.Boxes()[0].icon, 0u);

    // With a document its write dialog comes; cancelled, nothing follows.
    OpenModified();
    m_driver.OnDialog(IDD_WRITE_PARAMS, [this](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL)); });
    Command(ID_WRITE_PARAMS);
    m_driver.Advance(100);
    EXPECT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(IndeterminateButtons(), 0);
    EXPECT_NE(Child(), nullptr);
    EXPECT_EQ(g_bModified, 1);
    g_bModified = 0;
}

TEST_F(OperatingCommandsTest, HelpOpensTheHelpFileOfTheProgramsFolder)
{
    g_strAppDir = m_dir;
    const std::string help = m_dir + "/VORA-Parvitune.chm";
    // Missing: the message, and nothing is opened. The menu, the toolbar and F1 in a grid alike.
    for (int i = 0; i < 2; ++i) {
        m_driver.AnswerBox(IDOK);
        if (i == 0)
            Command(ID_HELP_FILE);
        else
            Main()->SendMessage(WM_HELP_KEY, VK_F1);
    }
    ASSERT_EQ(m_driver.Boxes().size(), 2u);
    for (const auto& box : m_driver.Boxes()) {
        EXPECT_EQ(box.text, "无法找到相关文件，请重装KR/VT/DN/HL Parvitune！");
        EXPECT_EQ(box.caption, "KR/VT/DN/HL Parvitune");
        EXPECT_EQ(box.icon, 0u);
    }
    EXPECT_TRUE(m_driver.ShellOpens().empty());

    std::ofstream(help) << "help";
    Command(ID_HELP_FILE);
    Main()->SendMessage(WM_HELP_KEY, VK_F1);
    EXPECT_EQ(m_driver.ShellOpens(), (std::vector<std::string>{help, help}));
    EXPECT_EQ(m_driver.Boxes().size(), 2u);

    // There, but the desktop cannot open it.
    m_driver.SetShellOpenResult(2);
    m_driver.AnswerBox(IDOK);
    Command(ID_HELP_FILE);
    EXPECT_EQ(m_driver.Boxes().size(), 3u);
}

TEST_F(OperatingCommandsTest, SaveRequestsOfEveryPageSaveTheDocumentAndPrintRequestsNeedOne)
{
    const UINT saves[] = {WM_SAVE_REQUEST_SN, WM_SAVE_REQUEST_CN, WM_SAVE_REQUEST_AN,
                          WM_SAVE_REQUEST_BN, WM_SAVE_REQUEST_ON, WM_SAVE_REQUEST_PN};
    const UINT prints[] = {WM_PRINT_REQUEST_SN, WM_PRINT_REQUEST_CN, WM_PRINT_REQUEST_AN,
                           WM_PRINT_REQUEST_BN, WM_PRINT_REQUEST_ON, WM_PRINT_REQUEST_PN};
    // No document: nothing happens.
    for (UINT message : saves)
        EXPECT_EQ(Main()->SendMessage(message, 'S'), 0);
    for (UINT message : prints)
        EXPECT_EQ(Main()->SendMessage(message, 'P'), 0);
    EXPECT_TRUE(m_driver.FileDialogs().empty());

    OpenModified();
    const std::string path = m_dir + "/request.KR2";
    g_strDocPath = path;
    for (UINT message : saves) {
        SCOPED_TRACE(message);
        std::filesystem::remove(path);
        g_bModified = 1;
        Main()->SendMessage(message, 'S');
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(g_bModified, 0);
    }
    // Each print request runs the print options (cancelled here: no preview).
    int nOptions = 0;
    for (UINT message : prints) {
        m_driver.OnDialog(IDD_PRINT_OPTIONS, [&](CDialog& dlg) {
            ++nOptions;
            dlg.EndDialog(IDCANCEL);
        });
        Main()->SendMessage(message, 'P');
    }
    EXPECT_EQ(nOptions, 6);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

TEST_F(OperatingCommandsTest, ModelChangedAndResetOnlineSetThePanes)
{
    g_strModel = "QXWKLPZC0040UW";
    Main()->SendMessage(WM_MODEL_CHANGED);
    EXPECT_EQ(Panes().GetPaneText(3), "机种: QXWKLPZC0040UW");

    Main()->m_bOnlineEditEnabled = 1;
    Main()->m_bOnlineEdit = 1;
    MarkPanes();
    Main()->SendMessage(WM_RESET_ONLINE);
    EXPECT_EQ(Main()->m_bOnlineEditEnabled, 0);
    EXPECT_EQ(Main()->m_bOnlineEdit, 0);
    ExpectPanesReset("");

    // The monitor's model message has no handler.
    MarkPanes();
    EXPECT_EQ(Main()->SendMessage(WM_MONITOR_MODEL_CHANGED), 0);
    EXPECT_EQ(Panes().GetPaneText(3), "mark");
}

TEST_F(OperatingCommandsTest, OnlineEditAndTheSeriesChoice)
{
    Main()->m_bOnlineEditEnabled = 1;
    Command(ID_ONLINE_EDIT);
    EXPECT_EQ(Main()->m_bOnlineEdit, 1);
    Command(ID_ONLINE_EDIT);
    EXPECT_EQ(Main()->m_bOnlineEdit, 0);

    const struct {
        UINT nID;
        const char* series;
    } cases[] = {{ID_SERIES_4600VT, "4600VT"}, {ID_SERIES_4600DN, "4600DN"}, {ID_SERIES_4700HL, "4700HL"},
                 {ID_SERIES_4600KR, "4600KR"}};
    for (const auto& c : cases) {
        Command(c.nID);
        EXPECT_EQ(g_strSeries, c.series);
    }
}

TEST_F(OperatingCommandsTest, StationTitlesAboutAndPrintTitleRunTheirDialogs)
{
    g_bConnected = 1;
    std::vector<UINT> shown;
    auto close = [&](CDialog& dlg) {
        shown.push_back(dlg.GetTemplateId());
        dlg.EndDialog(IDCANCEL);
    };
    m_driver.OnDialog(IDD_STATION_TITLES, close).OnDialog(IDD_ABOUTBOX, close).OnDialog(IDD_PRINT_TITLE, close);
    Command(ID_STATION_TITLES);
    Command(ID_APP_ABOUT);
    g_strActivity = "打开文档...";
    Command(ID_PRINT_TITLE);
    EXPECT_EQ(shown, (std::vector<UINT>{IDD_STATION_TITLES, IDD_ABOUTBOX, IDD_PRINT_TITLE}));
    EXPECT_TRUE(m_driver.Boxes().empty());
}

TEST_F(OperatingCommandsTest, AJobTimerTicksOnceAfterFiveMillisecondsWithTheToolbarGrey)
{
    const int nBefore = GetTimerCount();
    for (UINT nID = CMainFrame::IDT_READ_PARAMS; nID <= CMainFrame::IDT_WRITE_PARAMS_VT; ++nID) {
        SCOPED_TRACE(nID);
        // The read jobs and the drive comparison's read run: with no port open, the link's boxes
        // say so.
        if (nID == CMainFrame::IDT_READ_PARAMS || nID == CMainFrame::IDT_READ_PARAMS_VT ||
            nID == CMainFrame::IDT_COMPARE_DRIVE)
            m_driver.AnswerBox(IDOK).AnswerBox(IDOK);
        // The write job finds station 0 of its empty list not connected.
        if (nID == CMainFrame::IDT_WRITE_PARAMS)
            m_driver.AnswerBox(IDOK);
        Main()->StartJob(nID);
        EXPECT_EQ(IndeterminateButtons(), 11);
        EXPECT_EQ(GetTimerCount(), nBefore + 1);
        m_driver.Advance(4);
        EXPECT_EQ(GetTimerCount(), nBefore + 1);
        m_driver.Advance(1);
        EXPECT_EQ(GetTimerCount(), nBefore);
        Main()->RestoreToolbar();
    }
    // Any other id is not a job's: it is neither killed nor does it run anything.
    for (UINT nID : {0u, 6u, 42u}) {
        SCOPED_TRACE(nID);
        Main()->SetTimer(nID, 5);
        m_driver.Advance(15);
        EXPECT_EQ(GetTimerCount(), nBefore + 1);
        Main()->KillTimer(nID);
    }
}
}  // namespace
