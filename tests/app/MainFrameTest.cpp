// The main window: its panes, prompts and toolbar look, and closing it (refused while connected;
// the save prompt, which goes on only after a good save; an open cell edit ends first).
#include "StartedApp.h"

namespace {
using MainFrameTest = StartedAppTest;

// The globals are set directly and nothing else tells the window, so the pane texts checked here
// come from the idle pass that Idle() runs. A new value shows in the status bar only after it.
TEST_F(MainFrameTest, PanesShowTheStateAtIdle)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    CStatusBar& status = pMain->m_wndStatusBar;
    g_strActivity = "读参数...";
    g_bConnected = 1;
    g_strConnectedStations = "01 05 ";
    g_strSeries = "4700HL";
    g_strModel = "0075HL";
    Idle();
    EXPECT_EQ(status.GetPaneText(0), "读参数...");
    EXPECT_EQ(status.GetPaneText(1), "连接站别: 01 05 ");
    // The series is shown with a leading blank and no label, while the station and model panes put
    // a label in front of the value.
    EXPECT_EQ(status.GetPaneText(2), " 4700HL");
    EXPECT_EQ(status.GetPaneText(3), "机种: 0075HL");
    // The document's title wins over the activity; a direct write lasts until the next idle.
    g_strDocTitle = "泵站";
    status.SetPaneText(0, "");
    Idle();
    EXPECT_EQ(status.GetPaneText(0), "泵站");
}

TEST_F(MainFrameTest, PromptsOfButtonsAndMenuEntriesShowInPaneZeroWhileThePointerIsThere)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    CStatusBar& status = pMain->m_wndStatusBar;
    g_strActivity = "打开文档...";
    Idle();
    pMain->m_wndToolBar.HoverButton(pMain->m_wndToolBar.CommandToIndex(ID_CONNECT));
    EXPECT_EQ(status.GetPaneText(0), "连接cpu与变频器");
    // The idle pass also writes pane zero, so it must leave the prompt alone while the pointer is
    // on a button. Otherwise the activity text would replace the prompt at once.
    Idle();
    EXPECT_EQ(status.GetPaneText(0), "连接cpu与变频器");
    // Index -1 means the pointer is on no button. The activity text is back without another
    // Idle().
    pMain->m_wndToolBar.HoverButton(-1);
    EXPECT_EQ(status.GetPaneText(0), "打开文档...");
    const struct {
        UINT id;
        const char* prompt;
    } entries[] = {
        {ID_COMPARE_DRIVE, "变频器与默认值比较"}, {ID_STATION_TITLES, "设置监控站別标题"}, {ID_SERIES_4700HL, "选择4700HL系列变频器"},
        {ID_ONLINE_EDIT, "在线编辑选择"},        {ID_PRINT, "打印活动文档"},               {ID_FILE_OPEN, "打开现有文档"},
        {ID_APP_EXIT, "退出程序；提示保存文档"},
    };
    for (const auto& e : entries) {
        // WM_MENUSELECT carries the command ID in the low word and the menu flags in the high
        // word. Zero flags stand for a plain, enabled entry.
        pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(e.id, 0));
        EXPECT_EQ(status.GetPaneText(0), e.prompt) << e.id;
    }
    // A greyed entry shows its prompt; a row that opens a popup has none.
    pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_PRINT, MF_GRAYED));
    EXPECT_EQ(status.GetPaneText(0), "打印活动文档");
    // With MF_POPUP the low word is a position in the menu and not a command ID, so 3 must not be
    // looked up as a prompt. The blank pane also has to survive the idle pass.
    pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(3, MF_POPUP));
    Idle();
    EXPECT_EQ(status.GetPaneText(0), "");
    // Flags of 0xFFFF with no menu handle are how Windows reports that the menu has closed, which
    // ends the prompt.
    pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(status.GetPaneText(0), "打开文档...");
}

TEST_F(MainFrameTest, TheJobsGreyLookChangesOnlyTheLook)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    CToolBar& bar = pMain->m_wndToolBar;
    pMain->GrayToolbar();
    int grey = 0;
    for (int i = 0; i < bar.GetCount(); ++i)
        grey += (bar.GetButtonStyle(i) & TBBS_INDETERMINATE) != 0;
    // The number counts the buttons that carry the grey look, so it changes when a button covered
    // by GrayToolbar() is added or removed.
    EXPECT_EQ(grey, 11);
    // The idle pass may update button states. It runs here to show that it neither disables the
    // button nor takes the grey look away before RestoreToolbar().
    Idle();
    EXPECT_TRUE(bar.IsButtonEnabled(ID_NEW_DOCUMENT));
    EXPECT_TRUE(bar.IsButtonIndeterminate(ID_NEW_DOCUMENT));
    pMain->RestoreToolbar();
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_FALSE(bar.GetButtonStyle(i) & TBBS_INDETERMINATE) << i;
}

TEST_F(MainFrameTest, ExitWhileConnectedShowsTheMessageAndStays)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    g_bConnected = 1;
    // Two answers are queued up front because the message box is modal and needs its answer before
    // SendMessage() can return. One is for the exit command, the other for the close box.
    m_driver.AnswerBox(IDOK).AnswerBox(IDOK);
    pMain->SendMessage(WM_COMMAND, ID_APP_EXIT);
    m_driver.Close(*pMain);
    ASSERT_EQ(m_driver.Boxes().size(), 2u);
    for (const auto& box : m_driver.Boxes()) {
        EXPECT_EQ(box.text, "请先断开所有变频器连接！");
        EXPECT_EQ(box.caption, "KR/VT/DN/HL Parvitune");
        EXPECT_EQ(box.buttons, UINT(MB_OK));
        EXPECT_EQ(box.icon, UINT(MB_ICONWARNING));
    }
    EXPECT_EQ(AfxGetMainWnd(), pMain);
    EXPECT_TRUE(pMain->IsWindowVisible());
}

// A modified new 4600KR parameter document in the main window.
class MainFrameCloseTest : public StartedAppTest {
protected:
    // The document is created first and the globals are then set over whatever its creation left.
    // With g_bModified at 1, closing raises the save prompt. A failed ASSERT here makes GoogleTest
    // skip the test body.
    void SetUp() override
    {
        StartedAppTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        g_strActivity = "创建新文档...";
        g_nDocKind = DOC_PARAMETERS;
        g_bModified = 1;
    }
    void Exit() { Main()->SendMessage(WM_COMMAND, ID_APP_EXIT); }
    // The main window pointer serves as the sign of life: it is null once the program has ended,
    // so Main() is of use only while this returns true.
    BOOL Running() const { return AfxGetMainWnd() != nullptr; }
    void ExpectSavePrompt()
    {
        ASSERT_FALSE(m_driver.Boxes().empty());
        const auto& box = m_driver.Boxes().front();
        EXPECT_EQ(box.text, "文档未保存，是否保存？");
        EXPECT_EQ(box.caption, "保存");
        EXPECT_EQ(box.buttons, UINT(MB_YESNOCANCEL));
        EXPECT_EQ(box.icon, UINT(MB_ICONQUESTION));
        // After the program has ended there is no main window to compare with, and the owner is
        // compared with itself. The check therefore says something only while the window is still
        // there, as after Cancel.
        EXPECT_EQ(box.pOwner, AfxGetMainWnd() ? AfxGetMainWnd() : box.pOwner);
    }
};

TEST_F(MainFrameCloseTest, CancelKeepsEverything)
{
    g_strDocPath = m_dir + "/kept.KR2";
    m_driver.AnswerBox(IDCANCEL);
    Exit();
    ExpectSavePrompt();
    EXPECT_TRUE(Running());
    EXPECT_EQ(g_bModified, 1);
    EXPECT_EQ(g_strDocPath, m_dir + "/kept.KR2");
}

TEST_F(MainFrameCloseTest, NoDropsTheChangesAndEnds)
{
    m_driver.AnswerBox(IDNO);
    Exit();
    m_driver.Pump();
    ExpectSavePrompt();
    EXPECT_FALSE(Running());
    EXPECT_EQ(g_bModified, 0);
    // No path was set in this test, so an empty one shows that answering No did not give the
    // document a file.
    EXPECT_TRUE(g_strDocPath.empty());
}

TEST_F(MainFrameCloseTest, YesSavesToTheDocumentsPathThenEnds)
{
    std::string path = m_dir + "/saved.KR2";
    g_strDocPath = path;
    m_driver.AnswerBox(IDYES);
    Exit();
    m_driver.Pump();
    EXPECT_FALSE(Running());
    EXPECT_TRUE(std::filesystem::exists(path));
    // Header (29 + 2, 1 + 2, 6 + 2, 0 + 2 bytes) and 210 empty value lines.
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(31 + 3 + 8 + 2 + 210 * 2));
}

TEST_F(MainFrameCloseTest, YesWhoseSaveFailsKeepsTheProgramOpen)
{
    // The folder does not exist, so the file cannot be created. The second queued answer is for
    // the error message that follows the prompt.
    g_strDocPath = m_dir + "/no such folder/doc.KR2";
    m_driver.AnswerBox(IDYES).AnswerBox(IDOK);
    Exit();
    ASSERT_EQ(m_driver.Boxes().size(), 2u);
    EXPECT_EQ(m_driver.Boxes()[1].text, "无法保存文档！");
    EXPECT_TRUE(Running());
    // The changes still count as unsaved after the failed save, so a later exit asks again and
    // does not drop them.
    EXPECT_EQ(g_bModified, 1);
    EXPECT_NE(Main()->MDIGetActive(), nullptr);
}

TEST_F(MainFrameCloseTest, YesWithoutAPathAsksForOneAndACancelledDialogKeepsTheProgramOpen)
{
    // The prompt's Yes leads to a save dialog because the document has no path. Cancelling that
    // dialog has to stop the exit just as Cancel in the prompt does.
    m_driver.AnswerBox(IDYES).CancelFile();
    Exit();
    ASSERT_EQ(m_driver.FileDialogs().size(), 1u);
    const FileDialogRequest& request = m_driver.FileDialogs()[0];
    EXPECT_FALSE(request.bOpen);
    EXPECT_EQ(request.filter, "4600KR Files(*.KR2)|*.KR2||");
    EXPECT_EQ(request.defaultExt, "KR2");
    EXPECT_EQ(request.fileName, "无标题");
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(request.flags & OFN_HIDEREADONLY);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(g_strDocPath.empty());
}

TEST_F(MainFrameCloseTest, SaveAsFiltersFollowSeriesAndKind)
{
    // Kind 0 takes the extension of the series, as in VT2 for 4600VT. Kinds 1 to 3 share the
    // compare filter, whose extension is "m" plus the series letters in lower case: 4600VT gives
    // mvt.
    const struct {
        const char* series;
        int kind;
        const char* filter;
        const char* ext;
    } cases[] = {
        {"4600VT", 0, "4600VT Files(*.VT2)|*.VT2||", "VT2"}, {"4600DN", 0, "4600DN Files(*.DN2)|*.DN2||", "DN2"},
        {"4700HL", 0, "4700HL Files(*.HL3)|*.HL3||", "HL3"}, {"4600KR", 1, "compare file(*.mkr)|*.mkr||", "mkr"},
        {"4600VT", 2, "compare file(*.mvt)|*.mvt||", "mvt"}, {"4700HL", 3, "compare file(*.mhl)|*.mhl||", "mhl"},
    };
    for (const auto& c : cases) {
        g_strSeries = c.series;
        g_nDocKind = c.kind;
        m_driver.CancelFile();
        Main()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
        // Requests pile up over the rounds, so back() is the dialog of the current one. Cancelling
        // it means that no file is written.
        ASSERT_FALSE(m_driver.FileDialogs().empty());
        EXPECT_EQ(m_driver.FileDialogs().back().filter, c.filter);
        EXPECT_EQ(m_driver.FileDialogs().back().defaultExt, c.ext);
    }
    g_strSeries = "4600KR";
    g_nDocKind = DOC_PARAMETERS;
}

TEST_F(MainFrameCloseTest, AnOpenCellEditEndsBeforeTheSavePrompt)
{
    auto* pView = dynamic_cast<CParvituneView*>(Main()->MDIGetActive()->GetActiveView());
    ASSERT_NE(pView, nullptr);
    // SetUp() sets the document kind after the view was created, so the pages have to be set up
    // again to match it.
    pView->ResetPages();  // the pages of a parameter document
    CListGridCtrl& grid = pView->m_pageSn.m_grid;
    CRect rc;
    ASSERT_TRUE(grid.GetCellRect(1, 4, &rc));  // Sn-01: any entry goes
    m_driver.ClickAt(&grid, rc.CenterPoint());
    ASSERT_EQ(g_bCellEditing, 1);
    m_driver.PressKey('9');
    // Typing may already have set the flag. Clearing it means the prompt can appear only if ending
    // the edit stores the entry and marks the document modified again.
    g_bModified = 0;
    std::vector<std::string> log;
    // The callback runs when the prompt comes up, before its answer, and records the value at that
    // moment. Had the edit ended later, the log would not show the 9.
    m_driver.Then([&] { log.push_back("prompt, Sn-01 " + g_strSnValues[0]); }).AnswerBox(IDNO);
    // The exit command is greyed in no case; the close box works the same way.
    m_driver.Close(*Main());
    EXPECT_EQ(log, (std::vector<std::string>{"prompt, Sn-01 9"}));
    ExpectSavePrompt();
    EXPECT_FALSE(Running());
}
}  // namespace

namespace {
TEST_F(MainFrameCloseTest, ARecentFileThatCannotBeOpenedLeavesTheOpenDocumentAndItsFile)
{
    std::string kept = WriteDocument("kept.KR2");
    std::string gone = WriteDocument("gone.KR2");
    // Without unsaved changes the child window closes with no save prompt. No answer is queued for
    // one, and the single box counted below is the open error.
    g_bModified = 0;
    // The open document now holds kept.KR2.
    Main()->MDIGetActive()->SendMessage(WM_CLOSE);
    ASSERT_NE(theApp.OpenDocumentFile(kept.c_str()), nullptr);
    ASSERT_EQ(g_bDocFileOpen, 1);
    // The file is removed only now, once it is in the recent list, so the menu entry still exists
    // but points to nothing.
    std::filesystem::remove(gone);
    m_driver.AnswerBox(IDOK);
    Main()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);  // gone.KR2, second newest
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "打开文档失败。");
    // The failed open must not touch the state of the document that is still open. If the path
    // changed, a later save would go to the wrong file.
    EXPECT_EQ(g_bDocFileOpen, 1);
    EXPECT_EQ(g_strDocPath, kept);
    EXPECT_EQ(Main()->MDIGetActive()->GetActiveDocument()->GetPathName(), kept);
    // And it leaves the list.
    EXPECT_EQ(theApp.GetRecentFileList()->GetCount(), 1);
}
}  // namespace

namespace {
TEST_F(MainFrameTest, TheDocumentsEndResetsItsStateAndTheOnlineFlags)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    g_strActivity = "变频器读出数据";
    g_strSeries = "4700HL";
    g_strDocTitle = "泵站";
    g_strDocStation = "05";
    g_strModel = "4700HL-0075";
    g_nDocKind = DOC_DRIVE_VS_DEFAULTS;
    g_bNewDocument = 1;
    g_nCurrentPage = 3;
    // One late element stands for a whole array here and below, so a reset that cleared just the
    // first entries would be noticed.
    g_strOnValues[23] = "1";
    g_strPnDefaultsCompare[79][6] = "h";
    g_strPrintTitle[5] = "备注";
    g_strStationTitles[30] = "三十一号机";
    // These two flags belong to the main window, which outlives the document, so closing the
    // document has to clear them explicitly.
    pMain->m_bOnlineEditEnabled = 1;
    pMain->m_bOnlineEdit = 1;
    pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    ASSERT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(g_strDocTitle, "");
    EXPECT_EQ(g_strDocStation, "");
    EXPECT_EQ(g_strModel, "");
    EXPECT_EQ(g_nDocKind, DOC_NONE);
    EXPECT_EQ(g_bNewDocument, 0);
    EXPECT_EQ(g_nCurrentPage, 0);
    EXPECT_EQ(g_strOnValues[23], "");
    EXPECT_EQ(g_strPnDefaultsCompare[79][6], "");
    EXPECT_EQ(g_strPrintTitle[5], "");
    EXPECT_EQ(pMain->m_bOnlineEditEnabled, 0);
    EXPECT_EQ(pMain->m_bOnlineEdit, 0);
    // File Close leaves the activity, the series and the station titles.
    EXPECT_EQ(g_strActivity, "变频器读出数据");
    EXPECT_EQ(g_strSeries, "4700HL");
    EXPECT_EQ(g_strStationTitles[30], "三十一号机");
}
}  // namespace

namespace {
// Code below the shell reaches the main window's members and toolbar through its state; with no
// main window it gets a spare that changes nothing on the screen.
TEST_F(MainFrameTest, LowerFloorsReachTheMainWindowThroughItsState)
{
    // There is no main window yet, so this write lands in the spare. The check after Start() shows
    // that it is not carried over to the real window.
    MainFrameState().m_bOnlineEdit = 1;
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    // The cast yields the address of the state base inside the frame, so equal addresses prove
    // that both names reach the same object and not a copy.
    ASSERT_EQ(&MainFrameState(), static_cast<CMainFrameState*>(pMain));
    EXPECT_EQ(pMain->m_bOnlineEdit, 0);
    MainFrameState().GrayToolbar();
    EXPECT_TRUE(pMain->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_CONNECT));
    MainFrameState().RestoreToolbar();
    EXPECT_FALSE(pMain->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_CONNECT));
}
}  // namespace
