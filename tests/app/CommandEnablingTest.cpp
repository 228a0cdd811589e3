// The main window's enabling rules over the four facts they read (cell editor open, connected,
// activity text, online edit possible), through the command route, the menus and the toolbar;
// and the check marks.
#include <memory>

#include "StartedApp.h"
#include "transfer/ConnectAllDlg.h"
#include "transfer/WriteAllVTDlg.h"

namespace {
using CommandEnablingTest = StartedAppTest;

// One combination of the four facts. The sweep below stores them in g_bCellEditing, g_bConnected,
// g_strActivity (true means not empty) and the main frame's m_bOnlineEditEnabled.
struct Facts {
    bool editing, connected, activity, online;
};

// The rule of each command, as the facts decide it.
struct Rule {
    UINT id;
    // A plain function pointer, so a rule's lambda can capture nothing and has to decide from the
    // facts alone.
    bool (*enabled)(const Facts&);
};
// The expected results, written independently of the program's own update handlers. The sweep
// tries each row with all 16 combinations, so a command added here is covered without touching the
// test.
const Rule kRules[] = {
    {ID_NEW_DOCUMENT, [](const Facts& f) { return !f.editing; }},
    {ID_FILE_OPEN, [](const Facts& f) { return !f.editing; }},
    {ID_COMPARE_DOCS, [](const Facts& f) { return !f.editing; }},
    {ID_COMPARE_DEFAULTS, [](const Facts& f) { return !f.editing; }},
    {ID_CONNECT, [](const Facts& f) { return !f.editing; }},
    {ID_FILE_SAVE, [](const Facts& f) { return f.activity; }},
    {ID_FILE_SAVE_AS, [](const Facts& f) { return f.activity; }},
    {ID_PRINT_TITLE, [](const Facts& f) { return f.activity && !f.editing; }},
    {ID_FILE_PRINT_PREVIEW, [](const Facts& f) { return f.activity && !f.editing; }},
    {ID_PRINT, [](const Facts& f) { return f.activity && !f.editing; }},
    {ID_COMPARE_DRIVE, [](const Facts& f) { return f.connected && !f.editing; }},
    {ID_STATION_TITLES, [](const Facts& f) { return f.connected && !f.editing; }},
    {ID_READ_PARAMS, [](const Facts& f) { return f.connected && !f.editing; }},
    {ID_WRITE_PARAMS, [](const Facts& f) { return f.connected && !f.editing; }},
    {ID_SINGLE_MONITOR, [](const Facts& f) { return f.connected && !f.editing; }},
    {ID_MULTI_MONITOR, [](const Facts& f) { return f.connected && !f.editing; }},
    {ID_ONLINE_EDIT, [](const Facts& f) { return f.online && !f.editing; }},
    {ID_SERIES_4600VT, [](const Facts& f) { return !f.activity && !f.connected; }},
    {ID_SERIES_4600KR, [](const Facts& f) { return !f.activity && !f.connected; }},
    {ID_SERIES_4600DN, [](const Facts& f) { return !f.activity && !f.connected; }},
    {ID_SERIES_4700HL, [](const Facts& f) { return !f.activity && !f.connected; }},
    // No rule of their own: always there to choose.
    {ID_APP_EXIT, [](const Facts&) { return true; }},
    {ID_HELP_FILE, [](const Facts&) { return true; }},
    {ID_APP_ABOUT, [](const Facts&) { return true; }},
    // Only while a document is open (none is here).
    {ID_FILE_CLOSE, [](const Facts&) { return false; }},
};

std::string Describe(const Facts& f)
{
    // Names only the facts that are true, for failure messages: editing with activity gives
    // "editing activity ", and no facts at all gives an empty text.
    return std::string(f.editing ? "editing " : "") + (f.connected ? "connected " : "") + (f.activity ? "activity " : "") +
           (f.online ? "online" : "");
}

TEST_F(CommandEnablingTest, EveryCommandFollowsItsRuleInMenusToolbarAndRoute)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    CMenu* pBar = pMain->GetMenu();
    for (int bits = 0; bits < 16; ++bits) {
        // Each bit is one fact, so 0 to 15 covers every combination. For example 5 (binary 0101)
        // is editing and activity without connection or online: Save is then expected enabled, but
        // Print is not, because a cell is being edited.
        Facts f{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        g_bCellEditing = f.editing;
        g_bConnected = f.connected;
        g_strActivity = f.activity ? "打开文档..." : "";
        pMain->m_bOnlineEditEnabled = f.online;
        // Toolbar buttons are brought up to date in idle time, so this has to follow the four
        // assignments; otherwise the button check below would read the previous combination's
        // state.
        Idle();
        for (int i = 0; i < pBar->GetMenuItemCount(); ++i)
            pMain->SendMessage(WM_INITMENUPOPUP, WPARAM(pBar->GetSubMenu(i)), 0);
        for (const Rule& r : kRules) {
            bool expected = r.enabled(f);
            // Asks the command route directly, which works for every row, including commands that
            // have neither a menu item nor a button.
            EXPECT_EQ(pMain->IsCommandEnabled(r.id) != 0, expected) << r.id << " with " << Describe(f);
            int pos = 0;
            // Gives the popup that directly holds the command, which may be nested below a
            // top-level menu, or null when no menu has it. The position is not needed, as the
            // state is read by command id.
            CMenu* pMenu = pBar->FindCommand(r.id, &pos);
            if (pMenu) {
                // Submenus are brought up to date when they open.
                pMain->SendMessage(WM_INITMENUPOPUP, WPARAM(pMenu), 0);
                EXPECT_EQ(!(pMenu->GetMenuState(r.id, MF_BYCOMMAND) & MF_GRAYED), expected)
                    << "menu " << r.id << " with " << Describe(f);
            }
            // A negative index means the toolbar has no button for this command, so there is
            // nothing to compare.
            if (pMain->m_wndToolBar.CommandToIndex(r.id) >= 0) {
                EXPECT_EQ(pMain->m_wndToolBar.IsButtonEnabled(r.id) != 0, expected) << "button " << r.id << " with " << Describe(f);
            }
        }
    }
}

TEST_F(CommandEnablingTest, ADisabledCommandDoesNothingWhenItArrives)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    g_strActivity = "打开文档...";
    pMain->SendMessage(WM_COMMAND, ID_SERIES_4600VT);
    EXPECT_EQ(g_strSeries, "4600KR");
    // Emptying the text is enough to enable the series commands: their rule also needs no
    // connection, and this test never sets one.
    g_strActivity.clear();
    pMain->SendMessage(WM_COMMAND, ID_SERIES_4600VT);
    EXPECT_EQ(g_strSeries, "4600VT");
    // Online edit switches only while a document from a drive allows it.
    pMain->SendMessage(WM_COMMAND, ID_ONLINE_EDIT);
    // Still 0 because m_bOnlineEditEnabled has not been set yet. The same command sent after
    // setting it switches the mode on.
    EXPECT_EQ(pMain->m_bOnlineEdit, 0);
    pMain->m_bOnlineEditEnabled = 1;
    pMain->SendMessage(WM_COMMAND, ID_ONLINE_EDIT);
    EXPECT_EQ(pMain->m_bOnlineEdit, 1);
}

TEST_F(CommandEnablingTest, CheckMarksShowOnlineEditAndTheCurrentSeries)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    CMenu* pBar = pMain->GetMenu();
    int pos = 0;
    // Found through one series command, but the loop below reads all four series items from this
    // same popup.
    CMenu* pSeries = pBar->FindCommand(ID_SERIES_4600VT, &pos);
    CMenu* pOperate = pBar->FindCommand(ID_ONLINE_EDIT, &pos);
    const struct {
        const char* series;
        UINT checked;
    } cases[] = {{"4600VT", ID_SERIES_4600VT}, {"4600KR", ID_SERIES_4600KR}, {"4600DN", ID_SERIES_4600DN}, {"4700HL", ID_SERIES_4700HL}};
    for (const auto& c : cases) {
        g_strSeries = c.series;
        pMain->SendMessage(WM_INITMENUPOPUP, WPARAM(pSeries), 0);
        // Walks the ids as a range, so the four series ids must stay consecutive, from 4600VT to
        // 4700HL. Checking each one also proves that the marks of the other three series are gone.
        for (UINT id = ID_SERIES_4600VT; id <= ID_SERIES_4700HL; ++id)
            EXPECT_EQ((pSeries->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0, id == c.checked) << c.series << " " << id;
    }
    for (int on : {0, 1}) {
        pMain->m_bOnlineEdit = on;
        pMain->SendMessage(WM_INITMENUPOPUP, WPARAM(pOperate), 0);
        EXPECT_EQ((pOperate->GetMenuState(ID_ONLINE_EDIT, MF_BYCOMMAND) & MF_CHECKED) != 0, on == 1);
        // The menu mark is refreshed by the popup message, the status bar pane only in idle time.
        // The pane texts are compared with their padding spaces.
        Idle();
        EXPECT_EQ(pMain->m_wndStatusBar.GetPaneText(4), on ? "  在线编辑     " : "  离线编辑   ");
    }
}

TEST_F(CommandEnablingTest, FileCloseExistsOnlyWithADocument)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    EXPECT_FALSE(pMain->IsCommandEnabled(ID_FILE_CLOSE));
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    EXPECT_TRUE(pMain->IsCommandEnabled(ID_FILE_CLOSE));
    // Even while a cell is being edited: it has no rule of its own.
    g_bCellEditing = 1;
    EXPECT_TRUE(pMain->IsCommandEnabled(ID_FILE_CLOSE));
    // The flag was set by hand with no editor open, so it is put back before the close command
    // runs.
    g_bCellEditing = 0;
    pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_FALSE(pMain->IsCommandEnabled(ID_FILE_CLOSE));
}
}  // namespace

namespace {
TEST_F(CommandEnablingTest, WhileAWriteToAllOrConnectAllWindowRunsTheDocumentAndConnectionStayPut)
{
    ASSERT_TRUE(Start());
    CMainFrame* pMain = Main();
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    // Connected, with an activity, a document open and no cell being edited, the ordinary rules
    // would allow the blocked commands. A refusal below therefore comes from the running window.
    // The series commands are in neither list, since a connection already disables them.
    g_bConnected = 1;
    g_strActivity = "写入所有变频器...";
    const UINT blocked[] = {ID_NEW_DOCUMENT, ID_FILE_OPEN,      ID_FILE_CLOSE,    ID_READ_PARAMS,    ID_COMPARE_DRIVE,
                            ID_COMPARE_DOCS, ID_COMPARE_DEFAULTS, ID_CONNECT,      ID_WRITE_PARAMS,   ID_SINGLE_MONITOR,
                            ID_MULTI_MONITOR, ID_FILE_MRU_FILE1};
    const UINT still[] = {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_PRINT, ID_STATION_TITLES, ID_HELP_FILE};
    // Real windows (no step runs: the clock stands), whose objects outlive them.
    auto pScan = std::make_unique<CConnectAllDlg>();
    auto pWalk = std::make_unique<CWriteAllDlg>();
    auto pWalkVT = std::make_unique<CWriteAllVTDlg>();
    CStationStepDlg* windows[] = {pScan.get(), pWalk.get(), pWalkVT.get()};
    for (int which = 0; which < 3; ++which) {
        // All three pointers are set in each round, but only one window is created. The commands
        // must come back after DestroyWindow with the pointers still set, so it is the existing
        // window that blocks, not a non-null pointer.
        g_pConnectAllDlg = pScan.get();
        g_pWriteAllDlg = pWalk.get();
        g_pWriteAllVTDlg = pWalkVT.get();
        ASSERT_TRUE(windows[which]->Create(which == 0 ? IDD_CONNECT_ALL : IDD_WRITE_ALL));
        for (UINT id : blocked)
            EXPECT_FALSE(pMain->IsCommandEnabled(id)) << id << " job " << which;
        for (UINT id : still)
            EXPECT_TRUE(pMain->IsCommandEnabled(id)) << id << " job " << which;
        windows[which]->DestroyWindow();
        for (UINT id : blocked) {
            // A recent-file command also depends on the list having an entry, so it is checked
            // only while the window exists.
            if (id != ID_FILE_MRU_FILE1) {
                EXPECT_TRUE(pMain->IsCommandEnabled(id)) << id << " job " << which;
            }
        }
    }
    // The dialog objects are destroyed when this body ends, before TearDown runs, so the globals
    // must let go of them first.
    g_pConnectAllDlg = nullptr;
    g_pWriteAllDlg = nullptr;
    g_pWriteAllVTDlg = nullptr;
}
}  // namespace
