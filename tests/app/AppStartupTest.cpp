// Starting the program: the window tree it shows, the registration switches, the command line
// and the recent-file list kept across starts.
#include "StartedApp.h"

namespace {
using AppStartupTest = StartedAppTest;

// The whole menu as Dump writes it, compared as one text, so blanks and tabs count too. Each level
// is indented by two blanks, a separator is a row of dashes, a command ends with its id in
// brackets, and a submenu has no id.
const char kExpectedMenu[] = u8R"(文件(&F)
  新建(&N)	Ctrl+N [32802]
  打开(&O)...	Ctrl+O [57601]
  关闭(&C) [57602]
  比较(&M)
    变频器与默认值(&I)... [32786]
    文档与文档(&F)... [32787]
    文档与默认值(&D)... [32788]
  ----
  保存(&S)	Ctrl+S [57603]
  另存为(&A)... [57604]
  ----
  打印标题(&R)... [32789]
  打印预览(&V) [57609]
  打印(&P)...	Ctrl+P [32805]
  ----
  最近的文件 [57616]
  ----
  退出(&X) [57665]
编辑(&E)
  站别标题(&T)... [32790]
  变频器系列(&I)
    4600VT系列 [32791]
    4600KR系列 [32792]
    4600DN系列 [32793]
    4700HL系列 [32794]
操作(&O)
  连接(&L)... [32795]
  读参数(&R)... [32796]
  写参数(&W)... [32797]
  监控(&M)
    单机监控(&O)... [32798]
    多机监控(&M)... [32799]
  在线编辑(&E) [32800]
帮助(&H)
  KR/VT/DN/HL Parvitune帮助(&H) 	F1 [32801]
  关于KR/DN/HL Parvitune(&A)... [57664]
)";

TEST_F(AppStartupTest, StartShowsTheMaximisedMainWindowWithItsMenuToolbarAndPanes)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pMain->GetWindowText(), "KR/VT/DN/HL Parvitune Ver:1.01");
    EXPECT_TRUE(pMain->IsWindowVisible());
    EXPECT_TRUE(pMain->IsZoomed());
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_FALSE(g_strAppDir.empty());
    // The global must point at the very template the application owns, not at an equal one.
    EXPECT_EQ(g_pDocTemplate, theApp.GetDocTemplates().front().get());

    EXPECT_EQ(pMain->GetMenu()->Dump(), kExpectedMenu);

    // Toolbar: 11 buttons and 2 separators, flat, at the top, with tool tips and fly-by prompts.
    const UINT buttons[] = {ID_NEW_DOCUMENT, ID_FILE_OPEN, ID_FILE_SAVE, ID_PRINT, ID_FILE_PRINT_PREVIEW, 0, ID_CONNECT,
                            ID_SINGLE_MONITOR, ID_MULTI_MONITOR, ID_READ_PARAMS, ID_WRITE_PARAMS, 0, ID_HELP_FILE};
    CToolBar& bar = pMain->m_wndToolBar;
    // ASSERT, because the loop indexes the table by the bar's own count.
    ASSERT_EQ(bar.GetCount(), int(std::size(buttons)));
    for (int i = 0; i < bar.GetCount(); ++i) {
        EXPECT_EQ(bar.GetItemID(i), buttons[i]) << i;
        // The separator bit must be set exactly where the table has 0, so a button in a
        // separator's place fails as well.
        EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_SEPARATOR) != 0, buttons[i] == 0) << i;
        if (buttons[i]) {
            EXPECT_NE(bar.GetImageId(i), 0u) << i;
        }
    }
    EXPECT_TRUE(bar.GetCtrlStyle() & TBSTYLE_FLAT);
    EXPECT_EQ(bar.GetBarStyle() & (CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC),
              DWORD(CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    EXPECT_EQ(bar.GetToolTipText(bar.CommandToIndex(ID_CONNECT)), "连接");
    EXPECT_EQ(bar.GetToolTipText(bar.CommandToIndex(ID_FILE_OPEN)), "打开");
    EXPECT_EQ(bar.GetToolTipText(bar.CommandToIndex(ID_NEW_DOCUMENT)), "新建");

    // Status bar: the five panes and what they show at the start.
    Idle();
    CStatusBar& status = pMain->m_wndStatusBar;
    const UINT ids[] = {ID_INDICATOR_TITLE, ID_INDICATOR_STATIONS, ID_INDICATOR_SERIES, ID_INDICATOR_MODEL, ID_INDICATOR_ONLINE};
    // Padding blanks are part of the expected texts.
    const char* texts[] = {"", "无连接站别                                      ", " 4600KR", "机种: ", "  离线编辑   "};
    ASSERT_EQ(status.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // The style starts at 1 because SBPS_NORMAL is 0: a call that left it untouched would fail
        // the check below.
        UINT id = 0, style = 1;
        int cx = 0;
        status.GetPaneInfo(i, id, style, cx);
        EXPECT_EQ(id, ids[i]);
        EXPECT_EQ(style, UINT(SBPS_NORMAL));
        EXPECT_EQ(status.GetPaneText(i), texts[i]) << i;
    }
}

// In each case pane 1 takes the width less 662, and the other four keep theirs: 1280 - 662 = 618
// and 1000 - 662 = 338. At 662 nothing is left, and at 500 the result of -162 becomes 0.
TEST_F(AppStartupTest, PaneWidthsFollowTheClientWidthAndPaneOneNeverGoesBelowZero)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    const struct {
        int cx;
        int widths[5];
    } cases[] = {
        {1280, {225, 618, 63, 246, 78}},
        {1000, {225, 338, 63, 246, 78}},
        {662, {225, 0, 63, 246, 78}},
        {500, {225, 0, 63, 246, 78}},
    };
    for (const auto& c : cases) {
        // The main window starts maximised, so it is restored before it is given a size.
        pMain->ShowWindow(SW_RESTORE);
        pMain->MoveWindow(0, 0, c.cx, 700);
        Idle();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pMain->m_wndStatusBar.GetPaneWidth(i), c.widths[i]) << c.cx << " pane " << i;
    }
}

// The cases alternate between registering and unregistering, so each unregister run comes after a
// run that registered.
TEST_F(AppStartupTest, RegistrationSwitchesInAnyCaseChangeTheSettingsAndEndWithoutAWindow)
{
    const struct {
        const char* arg;
        BOOL registered;
    } cases[] = {
        {"/RegServer", TRUE}, {"-unregserver", FALSE}, {"-REGSERVER", TRUE}, {"/UnRegServer", FALSE}, {"/regSERVER", TRUE},
    };
    for (const auto& c : cases) {
        // The switch stands behind a document name, so it has to be found among the other
        // arguments and win over the document.
        std::vector<std::string> args = {"a.KR2", c.arg};
        EXPECT_FALSE(Start(args)) << c.arg;
        // A registration run leaves no application running, so the fixture's flag is set to match
        // before the next pass.
        m_bStarted = FALSE;
        EXPECT_EQ(AfxGetMainWnd(), nullptr) << c.arg;
        EXPECT_TRUE(GetTopLevelWindows().empty()) << c.arg;
        CSettingsStore store = Store();
        // After unregistering, the entry under APPID has to be gone altogether, while the one
        // under the program's name only has to read as an empty text.
        EXPECT_EQ(store.Get("AppID", CParvituneApp::APPID).has_value(), bool(c.registered)) << c.arg;
        EXPECT_EQ(store.GetString("AppID", "VORA Parvitune.EXE"), c.registered ? CParvituneApp::APPID : "") << c.arg;
        if (c.registered) {
            EXPECT_EQ(store.GetString("AppID", CParvituneApp::APPID), "VORA Parvitune");
        }
    }
}

// Goes through AfxWinMain itself instead of the fixture's Start, so the exit code is covered too:
// a registration run returns 0, not an error.
TEST_F(AppStartupTest, TheEntryPointEndsARegistrationRunWithoutAWindow)
{
    // Writable arrays, as argv takes char* and not const char*. The closing null is not counted in
    // the 2.
    char prog[] = "parvitune";
    char arg[] = "/RegServer";
    char* argv[] = {prog, arg, nullptr};
    EXPECT_EQ(AfxWinMain(2, argv), 0);
    EXPECT_TRUE(GetTopLevelWindows().empty());
    EXPECT_EQ(Store().GetString("AppID", "VORA Parvitune.EXE"), CParvituneApp::APPID);
}

TEST_F(AppStartupTest, ADocumentNamedOnTheCommandLineIsNotOpened)
{
    std::string path = WriteDocument("named.KR2");
    // Three command lines: the document alone, the document behind -Embedding, and /Automation
    // with no document. The first element spells out its type, because the list's element type is
    // deduced from it.
    for (std::vector<std::string> args : {std::vector<std::string>{path}, {"-Embedding", path}, {"/Automation"}}) {
        ASSERT_TRUE(Start(args));
        CMainFrame* pMain = Main();
        ASSERT_NE(pMain, nullptr);
        // Started embedded or for automation the window shows all the same.
        EXPECT_TRUE(pMain->IsWindowVisible());
        EXPECT_EQ(pMain->MDIGetActive(), nullptr);
        // CParamFile::Read sets the activity and the kind when it succeeds and shows a message box
        // when it refuses a file. Together with the empty box list, these checks rule out both a
        // successful and a failed read.
        EXPECT_TRUE(g_strActivity.empty());
        EXPECT_EQ(g_nDocKind, DOC_NONE);
        EXPECT_TRUE(m_driver.Boxes().empty());
        EXPECT_EQ(theApp.GetRecentFileList()->GetCount(), 0);
        // Ends this pass, so that the next command line gets a start of its own.
        Stop();
    }
}

// Five documents are written in the first run and four must survive into the second, newest first:
// entry 0 is five.KR2, entry 3 is two.KR2, and one.KR2 has dropped out.
TEST_F(AppStartupTest, TheRecentListKeepsFourEntriesAcrossARestartAndOpensWithoutChecks)
{
    ASSERT_TRUE(Start());
    std::vector<std::string> paths;
    for (const char* name : {"one.KR2", "two.KR2", "three.KR2", "four.KR2", "five.KR2"})
        paths.push_back(WriteDocument(name));
    // After the stop the list can only come from what was kept outside the running application.
    Stop();

    ASSERT_TRUE(Start());
    CRecentFileList* pList = theApp.GetRecentFileList();
    ASSERT_NE(pList, nullptr);
    // ASSERT, as the entries are indexed from here on.
    ASSERT_EQ(pList->GetCount(), 4);
    EXPECT_EQ((*pList)[0], paths[4]);
    EXPECT_EQ((*pList)[3], paths[1]);

    CMainFrame* pMain = Main();
    CMenu* pFile = pMain->GetMenu()->GetSubMenu(0);
    // Sent as if the File menu were being opened, so that its entries are brought up to date
    // before they are read.
    pMain->SendMessage(WM_INITMENUPOPUP, WPARAM(pFile), 0);
    for (int i = 0; i < 4; ++i) {
        UINT id = ID_FILE_MRU_FILE1 + UINT(i);
        // Entry 0 reads "&1 " followed by its full path, so the digits 1 to 4 are the access keys.
        EXPECT_EQ(pFile->GetMenuString(id, MF_BYCOMMAND), "&" + std::to_string(i + 1) + " " + (*pList)[i]);
        EXPECT_FALSE(pFile->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
    }
    // Greyed while a cell is being edited.
    g_bCellEditing = 1;
    // The menu has to be opened again for the changed flag to show in its entries.
    pMain->SendMessage(WM_INITMENUPOPUP, WPARAM(pFile), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pFile->GetMenuState(ID_FILE_MRU_FILE1 + UINT(i), MF_BYCOMMAND) & MF_GRAYED) << i;
    // Cleared before the command below, which has to open a document.
    g_bCellEditing = 0;

    // An entry opens its file through the reader, whatever the series chosen now.
    g_strSeries = "4600VT";
    // The third entry. With the newest first the list is five, four, three, two, so this is
    // paths[2]. The series was set to 4600VT just before, so 4600KR afterwards must come from the
    // file.
    pMain->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 2);
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(pChild->IsZoomed());
    EXPECT_EQ(g_strSeries, "4600KR");
    EXPECT_EQ(g_strActivity, "打开文档...");
    EXPECT_EQ(g_strDocTitle, "three");
    EXPECT_EQ(g_strDocPath, paths[2]);
    // The document's own title keeps the extension, while g_strDocTitle is cut at the last point
    // by GetFileTitle.
    EXPECT_EQ(pChild->GetActiveDocument()->GetTitle(), "three.KR2");
    // Opening moves the entry from third place to the front.
    EXPECT_EQ((*pList)[0], paths[2]);
}
}  // namespace
