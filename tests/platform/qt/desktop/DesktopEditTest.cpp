// Edit boxes and the grid's cell editor on a desktop, worked as a user works them through the X
// server (tests/support/DeskUser.h): the caret by a click, the editing keys, selection by the
// mouse, another program's clipboard (xclip), the edit menu in Chinese, dropped-in limits and
// characters GBK cannot hold; on a document's page, the current cell's outline where the keys
// move it, judged from the screen's own pixels, and typing editing that cell. What the program
// holds is what the screen shows at every step, and what the program uses afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "comm/ModbusLink.h"
#include "monitor/FrequencyCommand.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "DesktopTest.h"
#include "ScreenGrab.h"
#include "pages/ParameterPage.h"
#include "platform/core/Clock.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"
#include "platform/grid/GridCtrl.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtText.h"
#include "print/PrintTitleDlg.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/DriveIdentity.h"
#include "state/MainFrameState.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/DeskUser.h"
#include "tests/support/DriveSimProcess.h"
#include "transfer/ConnectDlg.h"

namespace {
// How long an effect may take after a still input, and a window to come up, on a loaded machine.
constexpr int kEffectMs = 5000;
constexpr int kSlowMs = 20000;
constexpr int kTries = 5;
// Connects in a row: a fault of one connect in some tens shows in a good part of the runs.
constexpr int kConnectTries = 20;

// A cell of a grid, as the looks name it.
std::string CellName(int row, int col)
{
    return std::to_string(row) + "," + std::to_string(col);
}

// An edit box as the user sees it and as the program holds it: "text|anchor,caret" (UTF-8 text,
// positions in the program's bytes), under name and name + ".shown"; its place, and the points
// where a click puts the caret before each character (name + ".at" + index) and past the end.
void LookAtEdit(DeskLook& look, const std::string& name, const CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    auto* pLine = qobject_cast<QLineEdit*>(W(pWnd));
    const CEditText* pModel = EditTextOf(pWnd);
    if (!pLine || !pModel || !pLine->isVisible())
        return;
    look.places[name] = QRect(pLine->mapToGlobal(QPoint(0, 0)), pLine->size());
    look.texts[name] = ToQt(pModel->GetText()).toStdString() + "|" + std::to_string(pModel->GetAnchor()) + "," +
                       std::to_string(pModel->GetCaret());
    const QString shown = pLine->text();
    auto bytes = [&](int chars) { return std::to_string(FromQt(shown.left(chars)).size()); };
    const int caret = pLine->cursorPosition();
    int anchor = caret;
    if (pLine->hasSelectedText())
        anchor = pLine->selectionStart() == caret ? pLine->selectionEnd() : pLine->selectionStart();
    look.texts[name + ".shown"] = shown.toStdString() + "|" + bytes(anchor) + "," + bytes(caret);
    if (CWnd::GetFocus() == pWnd)
        look.texts["focus"] = name;
    // A click in the middle of the span where the caret goes before character i lands it there.
    const int y = pLine->height() / 2;
    int from = -1, last = -1;
    for (int x = 0; x <= pLine->width(); ++x) {
        const int at = pLine->cursorPositionAt(QPoint(x, y));
        if (at != last) {
            if (last >= 0 && from >= 0 && last < shown.size())
                look.places[name + ".at" + std::to_string(last)] = QRect(pLine->mapToGlobal(QPoint((from + x - 1) / 2, y)), QSize(1, 1));
            if (at == shown.size())
                look.places[name + ".at" + std::to_string(at)] = QRect(pLine->mapToGlobal(QPoint(std::min(x + 4, pLine->width() - 3), y)), QSize(1, 1));
            from = x;
            last = at;
        }
    }
}

// The edit menu when it is up: its items by their names (edit-paste, edit-delete ...) with their
// texts, and whether each can be chosen.
void LookAtMenu(DeskLook& look)
{
    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!pMenu || !pMenu->isVisible())
        return;
    look.places["menu"] = pMenu->geometry();
    std::string all;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || !pAction->isVisible())
            continue;
        const std::string name = "menu." + pAction->objectName().toStdString();
        look.places[name] = QRect(pMenu->mapToGlobal(pMenu->actionGeometry(pAction).topLeft()), pMenu->actionGeometry(pAction).size());
        look.texts[name] = pAction->isEnabled() ? "on" : "off";
        all += pAction->text().toStdString() + " ";
    }
    look.texts["menu"] = all;
}

// The box in front, with its 确定 button.
void LookAtBox(DeskLook& look)
{
    QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
    if (!pBox || !pBox->isVisible())
        return;
    look.texts["box"] = pBox->text().toStdString();
    for (QAbstractButton* pButton : pBox->buttons()) {
        if (pBox->isActiveWindow() && pButton->text() == QString::fromUtf8("确定"))
            look.places["box.ok"] = QRect(pButton->mapToGlobal(QPoint(0, 0)), pButton->size());
    }
}

void LookAtDialog(DeskLook& look, const CDialog& dlg)
{
    QWidget* pWindow = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
    if (pWindow && pWindow->isVisible() && pWindow->isActiveWindow() && !CQtScreen::Get()->CurrentMessageBox())
        look.texts["dialog"] = "active";
}

// Waits until the program holds and the screen shows state ("text|anchor,caret").
::testing::AssertionResult Shows(const CDeskUser& user, const std::string& name, const std::string& state)
{
    if (user.WaitFor([&](const DeskLook& l) { return l.Text(name) == state && l.Text(name + ".shown") == state; }, kEffectMs))
        return ::testing::AssertionSuccess();
    const DeskLook look = user.Look();
    return ::testing::AssertionFailure() << name << ": wanted " << state << ", the program holds " << look.Text(name)
                                         << " and the screen shows " << look.Text(name + ".shown");
}

// Runs an X client of the desktop (xclip) and its standard output.
std::string RunTool(const std::vector<std::string>& args, int* pStatus = nullptr)
{
    CChildProcess tool;
    std::vector<std::string> all = args;
    all[0] = FindInPath(args[0]);
    int status = -1;
    if (!all[0].empty() && tool.Start(all))
        status = tool.Wait(kSlowMs);
    if (pStatus)
        *pStatus = status;
    return tool.Output();
}

class DesktopEditTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool", "xclip", "xmodmap"});
    }

    // Another program takes the clipboard with text (UTF-8).
    void OtherProgramCopies(const std::string& text)
    {
        const std::string file = m_dir + "/clip.txt";
        std::ofstream(file, std::ios::binary) << text;
        // xclip stays behind to serve the text until another program takes the clipboard: it
        // gets no pipe of ours to hold open.
        const std::string tool = FindInPath("xclip");
        std::vector<std::string> args = {tool, "-selection", "clipboard", "-i", file};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (int fd : {0, 1, 2})
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
        pid_t pid = -1;
        const int error = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(error, 0);
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Puts keys for the characters (keysyms "U4E8C" ...) on the keyboard map, as an input method's
    // characters would come without one: xdotool binding a spare key for each stroke races the
    // program's reading of the changed map (a busy program reads the map of a later stroke).
    static ::testing::AssertionResult KeysFor(const std::vector<std::string>& keysyms)
    {
        std::vector<std::string> args = {"xmodmap"};
        int keycode = 250;
        for (const std::string& k : keysyms)
            args.insert(args.end(), {"-e", "keycode " + std::to_string(keycode++) + " = " + k});
        int status = -1;
        const std::string out = RunTool(args, &status);
        if (status != 0)
            return ::testing::AssertionFailure() << "xmodmap: " << status << " " << out;
        return ::testing::AssertionSuccess();
    }
    static std::string OtherProgramPastes() { return RunTool({"xclip", "-selection", "clipboard", "-o"}); }

    static void EndForUser(CDialog& dlg, const CDeskUser& user)
    {
        if (!user.GaveUp())
            return;
        if (QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            pMenu->close();
        if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox())
            pBox->buttons().front()->click();
        else if (dlg.GetSafeHwnd())
            ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
    }
    static bool Active(const CDeskUser& u)
    {
        return u.WaitFor([](const DeskLook& l) { return l.Text("dialog") == "active"; }, kSlowMs);
    }
    // The connect dialog up with "1" in its stations box: a click at the end of the "1" puts the
    // caret there, and "-3" typed makes "1-3".
    static void TypeStationsAfterTheOne(CDeskUser& u)
    {
        ASSERT_TRUE(Active(u));
        ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("stations.shown").rfind("1|", 0) == 0; }, kSlowMs));
        ASSERT_TRUE(u.Click(u.Look().places["stations.at1"])) << u.LastError();
        ASSERT_TRUE(Shows(u, "stations", "1|1,1"));
        ASSERT_TRUE(u.Type("-3")) << u.LastError();
        ASSERT_TRUE(Shows(u, "stations", "1-3|3,3"));
    }
    // A right click on the box, then a click on the menu's item.
    static ::testing::AssertionResult ChooseFromMenu(CDeskUser& u, const std::string& box, const std::string& item,
                                                     const char* szShot = nullptr)
    {
        if (!u.Xdotool({"mousemove", std::to_string(u.Look().places[box].center().x()),
                        std::to_string(u.Look().places[box].center().y()), "click", "3"}))
            return ::testing::AssertionFailure() << u.LastError();
        QRect place;
        if (!u.WaitForStill("menu." + item, kSlowMs, &place))
            return ::testing::AssertionFailure() << "no menu item " << item << " (menu: " << u.Look().Text("menu") << ")";
        if (u.Look().Text("menu." + item) != "on")
            return ::testing::AssertionFailure() << "the menu's " << item << " cannot be chosen";
        const std::string texts = u.Look().Text("menu");
        if (texts.find("粘贴") == std::string::npos || texts.find("删除") == std::string::npos)
            return ::testing::AssertionFailure() << "the menu is not in Chinese: " << texts;
        if (szShot) {
            const QRect menu = u.Look().places["menu"];
            // Taken on the user's thread from the X server, as a screenshot tool would.
            RunTool({"import", "-window", "root", "-crop",
                     std::to_string(menu.width() + 200) + "x" + std::to_string(menu.height() + 60) + "+" +
                         std::to_string(std::max(0, menu.x() - 160)) + "+" + std::to_string(std::max(0, menu.y() - 40)),
                     TestPicture(QString::fromLatin1(szShot)).toStdString()});
        }
        if (!u.Click(place))
            return ::testing::AssertionFailure() << u.LastError();
        return ::testing::AssertionSuccess();
    }
};

// Stations the simulator was asked for in its log (its diagnostic probes).
std::set<std::string> ProbedStations(const std::string& log)
{
    std::set<std::string> out;
    static const std::regex probe(" ([0-9A-F]{2}) 08 00 00 AA 55 ");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), probe); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

// After each connect the main window has the keyboard: Alt+F opens its File menu. The window
// manager, once a box and the dialog under it went together, now and then gave it to no window.
TEST_F(DesktopEditTest, StationsTypedAfterAClickAtTheEndOfTheBoxAreTheStationsProbedAndTheMainWindowTakesTheKeys)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(sim.Launch({"--station", "1:4600KR", "--station", "2:4600KR", "--station", "3:4600KR", "--station", "4:4600KR",
                            "--station", "31:4600KR", "--delay-ms", "1"}));
    setenv("PARVITUNE_COM1", sim.Link().c_str(), 1);
    CFrameWnd* pMain = StartRestored();
    ASSERT_NE(pMain, nullptr);
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    QMenu* pFileMenu = pBar->actions().front()->menu();
    ASSERT_NE(pFileMenu, nullptr);
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    size_t nSeen = 0;
    for (int i = 0; i < kConnectTries; ++i) {
        SCOPED_TRACE("try #" + std::to_string(i + 1));
        CConnectDlg dlg(pMain);
        std::atomic<bool> bEnded{false}, bDone{false};
        bool bQuit = false;  // the program's thread's own
        CDeskUser user([&](DeskLook& look) {
            if (!bEnded) {
                EndForUser(dlg, user);
                LookAtDialog(look, dlg);
                LookAtEdit(look, "stations", dlg.GetSafeHwnd() ? dlg.GetDlgItem(IDC_STATION_LIST) : nullptr);
                LookAtBox(look);
                return;
            }
            // The dialog has ended: the program's loop runs until the user is done.
            if (bDone || user.GaveUp()) {
                if (!bQuit) {
                    bQuit = true;
                    pFileMenu->close();
                    PostQuitMessage(0);
                }
                return;
            }
            if (pFileMenu->isVisible() && QApplication::activePopupWidget() == pFileMenu)
                look.places["file menu"] = pFileMenu->geometry();
            if (pBar->activeAction())
                look.texts["bar"] = "marked";
            if (QGuiApplication::focusWindow() == W(pMain)->window()->windowHandle())
                look.texts["keyboard"] = "main";
        });
        user.Act([&](CDeskUser& u) {
            [&] {
                ASSERT_NO_FATAL_FAILURE(TypeStationsAfterTheOne(u));
                ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("box") == "连接成功！"; }, kSlowMs))
                    << "box: " << u.Look().Text("box");
                ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs));
                ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
                // The user goes on with the main window's menu key once its title shows it has
                // the keyboard.
                ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("keyboard") == "main"; }, kSlowMs))
                    << "no window took the keyboard after the box and the dialog";
                ASSERT_TRUE(u.Keys({"alt+f"})) << u.LastError();
                EXPECT_TRUE(u.WaitForStill("file menu", kSlowMs)) << "Alt+F opened no File menu after the box";
                ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return !l.Has("file menu"); }, kEffectMs));
                // The menu bar left marked by the Escape lets go with another.
                if (u.Look().Text("bar") == "marked") {
                    ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
                    ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("bar").empty(); }, kEffectMs));
                }
            }();
            if (!bEnded)
                u.GiveUp();
            bDone = true;
        });
        dlg.DoModal();
        bEnded = true;
        RunMessageLoop();
        bDone = true;
        user.Join();
        EXPECT_FALSE(user.GaveUp());
        // The last probe is station 1's; all before it are in the log by then.
        sim.WaitFor(" 01 08 00 00 AA 55 ", kSlowMs, nSeen);
        const std::string log = sim.Output().substr(nSeen);
        EXPECT_EQ(ProbedStations(log), (std::set<std::string>{"01", "02", "03"})) << log;
        nSeen = sim.Output().size();
        EXPECT_EQ(g_strConnectedStations, "01 02 03 ");
        g_modbusLink.Close();
        g_bConnected = 0;
        g_strConnectedStations.clear();
    }
    SetClock(pPrevious);
}

TEST_F(DesktopEditTest, TheStationsBoxTakesTheDesktopsKeysMouseClipboardAndEditMenu)
{
    CFrameWnd* pMain = StartRestored();
    ASSERT_NE(pMain, nullptr);
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("try #" + std::to_string(i + 1));
        CConnectDlg dlg(pMain);
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtDialog(look, dlg);
            LookAtEdit(look, "stations", dlg.GetSafeHwnd() ? dlg.GetDlgItem(IDC_STATION_LIST) : nullptr);
            LookAtMenu(look);
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_NO_FATAL_FAILURE(TypeStationsAfterTheOne(u));
            // A click between two characters puts the caret between them (after a moment: at
            // once it would be a double click).
            const QPoint between = u.Look().places["stations.at1"].center();
            ASSERT_TRUE(u.Xdotool({"sleep", "0.6", "mousemove", std::to_string(between.x()), std::to_string(between.y()), "click", "1"}))
                << u.LastError();
            ASSERT_TRUE(Shows(u, "stations", "1-3|1,1"));
            const std::pair<const char*, const char*> keys[] = {
                {"Delete", "13|1,1"}, {"Home", "13|0,0"}, {"End", "13|2,2"}, {"shift+Home", "13|2,0"},
                {"ctrl+a", "13|0,2"}, {"BackSpace", "|0,0"}, {"ctrl+z", "13|0,2"},
            };
            for (auto [key, state] : keys) {
                ASSERT_TRUE(u.Keys({key})) << u.LastError();
                ASSERT_TRUE(Shows(u, "stations", state)) << "after " << key;
            }
            // Ctrl+C to another program, Ctrl+V from it.
            ASSERT_TRUE(u.Keys({"ctrl+c"})) << u.LastError();
            EXPECT_EQ(OtherProgramPastes(), "13");
            OtherProgramCopies("1-3");
            ASSERT_TRUE(u.Keys({"ctrl+v"})) << u.LastError();
            ASSERT_TRUE(Shows(u, "stations", "1-3|3,3"));
            // A double click takes the word under it.
            const QPoint three = u.Look().places["stations.at2"].center();
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(three.x()), std::to_string(three.y()), "click", "--repeat", "2",
                                   "--delay", "60", "1"}))
                << u.LastError();
            ASSERT_TRUE(Shows(u, "stations", "1-3|2,3"));
            // The edit menu, in Chinese: Delete and Paste change what the program holds.
            ASSERT_TRUE(ChooseFromMenu(u, "stations", "edit-delete", i == 0 ? "desktop_edit_menu.png" : nullptr));
            ASSERT_TRUE(Shows(u, "stations", "1-|2,2"));
            OtherProgramCopies("3,5");
            ASSERT_TRUE(ChooseFromMenu(u, "stations", "edit-paste"));
            ASSERT_TRUE(Shows(u, "stations", "1-3,5|5,5"));
            ASSERT_TRUE(ChooseFromMenu(u, "stations", "select-all"));
            ASSERT_TRUE(Shows(u, "stations", "1-3,5|0,5"));
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
        });
        EXPECT_FALSE(user.GaveUp());
    }
}

TEST_F(DesktopEditTest, ThePrintTitleTakesTheMenuAndKeepsItsLimitsAndGbk)
{
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("try #" + std::to_string(i + 1));
        g_strPrintTitle[0] = Utf8ToGbk("旧标题");
        g_strPrintTitle[1] = "V1";
        CPrintTitleDlg dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtDialog(look, dlg);
            LookAtEdit(look, "title", dlg.GetSafeHwnd() ? dlg.GetDlgItem(IDC_PRINT_TITLE) : nullptr);
            LookAtEdit(look, "version", dlg.GetSafeHwnd() ? dlg.GetDlgItem(IDC_PRINT_VERSION) : nullptr);
            LookAtMenu(look);
        });
        int nResult = 0;
        user.Act([&](CDeskUser& u) {
            [&] {
                ASSERT_TRUE(Active(u));
                ASSERT_TRUE(u.WaitForStill("title", kSlowMs));
                ASSERT_TRUE(u.Click(u.Look().places["title"])) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("focus") == "title"; }, kEffectMs));
                ASSERT_TRUE(u.Keys({"ctrl+a"})) << u.LastError();
                ASSERT_TRUE(Shows(u, "title", "旧标题|0,6"));
                ASSERT_TRUE(ChooseFromMenu(u, "title", "edit-delete"));
                ASSERT_TRUE(Shows(u, "title", "|0,0"));
                // A character GBK cannot hold is refused, typed or pasted; one it can hold goes in.
                ASSERT_TRUE(KeysFor({"UD55C", "U65B0"}));
                ASSERT_TRUE(u.Type("한新")) << u.LastError();
                ASSERT_TRUE(Shows(u, "title", "新|2,2"));
                OtherProgramCopies("A한");
                ASSERT_TRUE(u.Keys({"ctrl+v"})) << u.LastError();
                ASSERT_TRUE(u.Type("7")) << u.LastError();
                ASSERT_TRUE(Shows(u, "title", "新7|3,3"));
                // A paste beyond the limit is cut as typing stops (the version takes 8 bytes).
                ASSERT_TRUE(u.Click(u.Look().places["version"])) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("focus") == "version"; }, kEffectMs));
                ASSERT_TRUE(u.Keys({"ctrl+a"})) << u.LastError();
                OtherProgramCopies("1234567890");
                ASSERT_TRUE(ChooseFromMenu(u, "version", "edit-paste"));
                ASSERT_TRUE(Shows(u, "version", "12345678|8,8"));
                ASSERT_TRUE(u.Type("9")) << u.LastError();
                ASSERT_TRUE(u.Keys({"Home"})) << u.LastError();
                ASSERT_TRUE(Shows(u, "version", "12345678|0,0"));
                ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
            }();
            if (!bEnded)
                u.GiveUp();
        });
        nResult = int(dlg.DoModal());
        bEnded = true;
        user.Join();
        EXPECT_FALSE(user.GaveUp());
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(GbkToUtf8(g_strPrintTitle[0]), "新7");
        EXPECT_EQ(g_strPrintTitle[1], "12345678");
    }
}

// A dialog with a grid whose second column the user edits; the ends of its edits, in order.
enum : UINT { IDD_DESK_GRID = 9202 };
const DialogControl kGridControls[1] = {{IDCANCEL, CtlKind::Button, "Close", 4, 150, 50, 14, BS_PUSHBUTTON}};
const DialogTemplate kGridDialog = {IDD_DESK_GRID, "Grid", 0, 0, 260, 170, "MS Sans Serif", 9,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU, kGridControls};

class CGridDialog : public CDialog {
public:
    CGridDialog() : CDialog(IDD_DESK_GRID) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_grid.CreateEx(this, 2000, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 380, 220));
        m_grid.SetColumnCount(2);
        m_grid.SetRowCount(5);
        m_grid.SetFixedRowCount(1);
        m_grid.SetColumnWidth(0, 120);
        m_grid.SetColumnWidth(1, 200);
        for (int r = 1; r < 5; ++r) {
            m_grid.SetItemText(r, 0, "Sn-0" + std::to_string(r));
            m_grid.SetItemState(r, 0, GVIS_READONLY);
            m_grid.SetItemText(r, 1, "00");
        }
        m_grid.SetFocus();
        return FALSE;
    }
    CGridCtrl m_grid;
};

TEST_F(DesktopEditTest, TheCellEditorTakesTheSameKeysMouseClipboardAndMenuAndWholeCharacters)
{
    RegisterDialogTemplate(&kGridDialog);
    std::vector<std::string> ends;
    auto previous = CGridCtrl::SetEndEditCellHandler([&](CGridCtrl* pGrid, int row, int col, const std::string& text) {
        ends.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + GbkToUtf8(text));
        pGrid->SetItemText(row, col, text);
    });
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("try #" + std::to_string(i + 1));
        ends.clear();
        CGridDialog dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtDialog(look, dlg);
            if (!dlg.GetSafeHwnd() || !dlg.m_grid.GetSafeHwnd())
                return;
            if (QWidget* pGrid = W(&dlg.m_grid); pGrid && pGrid->isVisible()) {
                for (int r = 1; r < 5; ++r) {
                    CRect cell;
                    dlg.m_grid.GetCellRect(r, 1, &cell);
                    look.places["cell" + std::to_string(r)] =
                        QRect(pGrid->mapToGlobal(QPoint(cell.left, cell.top)), QSize(cell.Width(), cell.Height()));
                }
            }
            look.texts["ends"] = std::to_string(ends.size());
            LookAtEdit(look, "editor", dlg.m_grid.GetInPlaceEdit());
            LookAtMenu(look);
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(Active(u));
            ASSERT_TRUE(u.WaitForStill("cell1", kSlowMs));
            ASSERT_TRUE(u.Click(u.Look().places["cell1"])) << u.LastError();
            ASSERT_TRUE(Shows(u, "editor", "00|2,2"));
            ASSERT_TRUE(u.Click(u.Look().places["editor.at1"])) << u.LastError();
            ASSERT_TRUE(Shows(u, "editor", "00|1,1"));
            ASSERT_TRUE(u.Type("2")) << u.LastError();
            ASSERT_TRUE(Shows(u, "editor", "020|2,2"));
            const std::pair<const char*, const char*> keys[] = {
                {"Delete", "02|2,2"}, {"Home", "02|0,0"}, {"End", "02|2,2"}, {"shift+Home", "02|2,0"},
                {"ctrl+a", "02|0,2"}, {"ctrl+c", "02|0,2"}, {"BackSpace", "|0,0"}, {"ctrl+z", "02|0,2"},
            };
            for (auto [key, state] : keys) {
                ASSERT_TRUE(u.Keys({key})) << u.LastError();
                ASSERT_TRUE(Shows(u, "editor", state)) << "after " << key;
            }
            EXPECT_EQ(OtherProgramPastes(), "02");
            OtherProgramCopies("15");
            ASSERT_TRUE(u.Keys({"ctrl+v"})) << u.LastError();
            ASSERT_TRUE(Shows(u, "editor", "15|2,2"));
            const QPoint five = u.Look().places["editor.at1"].center();
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(five.x()), std::to_string(five.y()), "click", "--repeat", "2",
                                   "--delay", "60", "1"}))
                << u.LastError();
            ASSERT_TRUE(Shows(u, "editor", "15|0,2"));
            ASSERT_TRUE(ChooseFromMenu(u, "editor", "edit-delete"));
            ASSERT_TRUE(Shows(u, "editor", "|0,0"));
            OtherProgramCopies("30");
            ASSERT_TRUE(ChooseFromMenu(u, "editor", "edit-paste"));
            ASSERT_TRUE(Shows(u, "editor", "30|2,2"));
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("ends") == "1" && !l.Has("editor"); }, kEffectMs));
            // A Chinese character typed on a cell opens its editor and arrives whole.
            ASSERT_TRUE(KeysFor({"U4E8C", "U53F7"}));
            ASSERT_TRUE(u.Keys({"Down"})) << u.LastError();
            ASSERT_TRUE(u.Type("二号")) << u.LastError();
            ASSERT_TRUE(Shows(u, "editor", "二号|4,4"));
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("ends") == "2"; }, kEffectMs));
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
        });
        EXPECT_FALSE(user.GaveUp());
        EXPECT_EQ(ends, (std::vector<std::string>{"1,1=30", "2,1=二号"}));
    }
    CGridCtrl::SetEndEditCellHandler(previous);
}

TEST_F(DesktopEditTest, TheMultiMonitorsSetPointSendsTheValueShownAfterAPasteFromTheMenu)
{
    // The line of the run script: station 1 running, the monitor's start condition at 0.0 s.
    CDriveSimProcess sim(SIGTERM);
    std::vector<std::string> args;
    for (const char* n : {"1", "2", "3"})
        args.insert(args.end(), {"--station", std::string(n) + ":4600KR:QXWKLPZC0050YR", "--reg", std::string(n) + ":Cn-27=0000"});
    args.insert(args.end(), {"--run", "1:30"});
    ASSERT_TRUE(sim.Launch(args));
    StartOn(sim, "01 02 03 ");
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("try #" + std::to_string(i + 1));
        g_strActivity = ACTIVITY_MULTI_MONITOR;
        CMultiMonitorDlg dlg;
        std::atomic<bool> bEnded{false};
        const std::string entry = std::to_string(i + 1) + "5";  // typed, then its "5" pasted
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            QWidget* pWindow = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
            if (!pWindow || !pWindow->isVisible())
                return;
            if (pWindow->isActiveWindow())
                look.texts["dialog"] = "active";
            MonitorPanel& panel = dlg.Panel(1);
            LookAtEdit(look, "entry", &panel.m_editFrequencyEntry);
            LookAtMenu(look);
            if (panel.m_btnSetFrequency.IsWindowEnabled()) {
                look.texts["panel1"] = "on";
                if (QWidget* pApply = W(&panel.m_btnSetFrequency))
                    look.places["apply"] = QRect(pApply->mapToGlobal(QPoint(0, 0)), pApply->size());
            }
            // The word the program's encoder makes of what the entry shows.
            if (auto* pLine = qobject_cast<QLineEdit*>(W(&panel.m_editFrequencyEntry)))
                look.texts["word"] = EncodeFrequencyCommand(SERIES_4600KR, FromQt(pLine->text()), panel.m_strMaxFreq).strWord;
        });
        const size_t nSeen = sim.Output().size();
        std::string word;
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("panel1") == "on" && l.Text("dialog") == "active"; }, kSlowMs));
            ASSERT_TRUE(u.WaitForStill("entry", kSlowMs));
            ASSERT_TRUE(u.Click(u.Look().places["entry"])) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("focus") == "entry"; }, kEffectMs));
            ASSERT_TRUE(u.Keys({"ctrl+a"})) << u.LastError();
            ASSERT_TRUE(u.Type(entry.substr(0, 1))) << u.LastError();
            ASSERT_TRUE(Shows(u, "entry", entry.substr(0, 1) + "|1,1"));
            OtherProgramCopies("5");
            ASSERT_TRUE(ChooseFromMenu(u, "entry", "edit-paste"));
            ASSERT_TRUE(Shows(u, "entry", entry + "|2,2"));
            word = u.Look().Text("word");
            ASSERT_EQ(word.size(), 4u);
            ASSERT_TRUE(u.Click(u.Look().places["apply"])) << u.LastError();
            const std::string write = " 10 00 01 00 01 02 " + word.substr(0, 2) + " " + word.substr(2, 2) + " ";
            EXPECT_TRUE(sim.WaitFor(write, kSlowMs, nSeen)) << "no write of " << word << " for " << entry;
            ASSERT_TRUE(u.Keys({"alt+F4"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
        });
        EXPECT_FALSE(user.GaveUp());
        // Only the value shown was written: no other set-point went to the drives.
        const std::string log = sim.Output().substr(nSeen);
        EXPECT_EQ(log.find(" 10 00 01 00 01 02 "), log.rfind(" 10 00 01 00 01 02 ")) << log;
    }
}
// ---- The current cell of a document's page: where the screen draws its outline, and what
// typing then edits.

// The model selection while it is up; else the page the document shows: its grid's place, each
// body cell wholly in view ("cell r,c"), the code of each row in view ("code r"), the last row, how
// many body rows a page holds, and the open cell editor's cell ("editor") and box ("edit").
void LookAtDocument(DeskLook& look, CMainFrame* pMain)
{
    QWidget* pMainWindow = W(pMain);
    look.places["main"] = pMainWindow->frameGeometry();
    if (pMainWindow->isMaximized())
        look.texts["maximised"] = "yes";
    if (pMainWindow->isActiveWindow())
        look.texts["active"] = "main";
    if (CModalFrame* pFrame = GetInnermostModalFrame()) {
        look.texts["modal"] = std::to_string(pFrame->m_nTemplateId);
        CWnd* pDlg = CWnd::FromHandle(pFrame->m_hDialog);
        if (pDlg && W(pDlg) && W(pDlg)->isActiveWindow())
            look.texts["active"] = "dialog";
        if (auto* pSeries = pDlg ? dynamic_cast<CComboBox*>(pDlg->GetDlgItem(IDC_SERIES_LIST)) : nullptr)
            look.texts["series"] = pSeries->GetCurSel() >= 0 ? pSeries->GetLBText(pSeries->GetCurSel()) : "";
        return;
    }
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    auto* pView = pChild ? dynamic_cast<CParvituneView*>(pChild->GetActiveView()) : nullptr;
    auto* pPage = pView ? dynamic_cast<CParameterPage*>(pView->m_tabPages.GetPage(pView->m_tabPages.GetVisiblePage())) : nullptr;
    CGridCtrl* pGrid = pPage ? &pPage->m_grid : nullptr;
    QWidget* pWidget = pGrid && pGrid->GetSafeHwnd() ? W(pGrid) : nullptr;
    const int fixed = pGrid ? pGrid->GetFixedRowCount() : 0;
    if (!pWidget || !pWidget->isVisible() || pGrid->GetRowCount() <= fixed)
        return;
    look.texts["document"] = g_strSeries;
    look.places["grid"] = QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
    int header = 0;
    for (int r = 0; r < fixed; ++r)
        header += pGrid->GetRowHeight(r);
    look.texts["last row"] = std::to_string(pGrid->GetRowCount() - 1);
    look.texts["page rows"] = std::to_string((pWidget->height() - header) / std::max(1, pGrid->GetRowHeight(fixed)));
    for (int r = fixed; r < pGrid->GetRowCount(); ++r) {
        for (int c = 0; c < pGrid->GetColumnCount(); ++c) {
            CRect cell;
            if (!pGrid->GetCellRect(r, c, &cell) || cell.top < header || cell.bottom > pWidget->height() ||
                cell.left >= pWidget->width())
                continue;
            look.places["cell " + CellName(r, c)] =
                QRect(pWidget->mapToGlobal(QPoint(cell.left, cell.top)), QSize(cell.Width(), cell.Height()));
            look.texts["code " + std::to_string(r)] = GbkToUtf8(pGrid->GetItemText(r, 1));
        }
    }
    if (CInPlaceEdit* pEdit = pGrid->GetInPlaceEdit()) {
        look.texts["editor"] = CellName(pEdit->GetRow(), pEdit->GetColumn());
        LookAtEdit(look, "edit", pEdit);
    }
}

// Whether the picture shows a cell's dotted outline: dots along its inner left and top edges,
// where neither its text nor a grid line is drawn. place is the cell's in the picture.
bool OutlineIn(const QImage& shot, const QRect& place)
{
    const auto dark = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 96; };
    int left = 0, top = 0;
    const int x = place.left() + 1, y = place.top() + 1;
    for (int i = place.top() + 2; i < place.bottom() - 2; ++i)
        left += dark(x, i);
    const int span = place.width() / 2;
    for (int i = place.left() + 2; i < place.left() + span; ++i)
        top += dark(i, y);
    return left * 5 >= place.height() - 4 && top * 5 >= span - 2;
}

// The cells the screen shows outlined, of those the look has in view, with their rows' codes.
std::string OutlinedCells(const DeskLook& look, const QImage& shot)
{
    const QPoint origin = look.places.at("grid").topLeft();
    std::string out;
    for (const auto& [name, place] : look.places) {
        if (name.rfind("cell ", 0) != 0 || !OutlineIn(shot, place.translated(-origin)))
            continue;
        const std::string cell = name.substr(5);
        out += (out.empty() ? "" : " ") + cell + "(" + look.Text("code " + cell.substr(0, cell.find(','))) + ")";
    }
    return out;
}

// Waits until the screen shows the outline on cell alone, wholly in view, no editor open (the
// picture taken from the X server between two looks that agree); what it showed last in *pSeen.
bool OutlineShownOn(const CDeskUser& u, int row, int col, std::string* pSeen)
{
    const std::string cell = CellName(row, col);
    const long long start = CDeskUser::NowMs();
    for (;;) {
        const DeskLook before = u.Look();
        if (before.Has("grid") && !before.Has("edit")) {
            const QImage shot = GrabScreen(before.places.at("grid"));
            if (!shot.isNull() && u.Look().places == before.places) {
                *pSeen = OutlinedCells(before, shot);
                if (*pSeen == cell + "(" + before.Text("code " + std::to_string(row)) + ")")
                    return true;
            }
        }
        if (CDeskUser::NowMs() - start > kSlowMs)
            return false;
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

// A row of the page by its code, while it is in view; -1 when it is not.
int RowOf(const DeskLook& look, const std::string& code)
{
    for (const auto& [name, text] : look.texts)
        if (name.rfind("code ", 0) == 0 && text == code)
            return std::stoi(name.substr(5));
    return -1;
}

class DesktopGridTest : public DesktopEditTest {
protected:
    // A new document of the series by the keys: File New, the series chosen in the model
    // selection (downs below its first entry), Enter for its first model.
    static void NewDocument(CDeskUser& u, const std::string& series, int downs)
    {
        ASSERT_TRUE(u.Keys({"ctrl+n"})) << u.LastError();
        ASSERT_TRUE(u.WaitFor(
            [](const DeskLook& l) { return l.Text("modal") == std::to_string(IDD_MODEL_SELECT) && l.Text("active") == "dialog"; },
            kSlowMs))
            << "no model selection: " << u.Look().Describe();
        std::vector<std::string> keys = {"Tab", "Tab"};
        keys.insert(keys.end(), size_t(downs), "Down");
        ASSERT_TRUE(u.Keys(keys)) << u.LastError();
        ASSERT_TRUE(u.WaitFor([&](const DeskLook& l) { return l.Text("series") == series; }, kSlowMs)) << u.Look().Describe();
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        ASSERT_TRUE(u.WaitFor(
            [&](const DeskLook& l) { return l.Text("modal").empty() && l.Text("active") == "main" && l.Text("document") == series; },
            kSlowMs))
            << "no new document: " << u.Look().Describe();
        ASSERT_TRUE(u.WaitForStill("grid", kSlowMs));
    }
    // A key on the grid moves the outline to (row, col): the screen shows it there alone.
    static void KeyMoves(CDeskUser& u, const std::string& key, int row, int col)
    {
        SCOPED_TRACE(key);
        ASSERT_TRUE(u.Keys({key})) << u.LastError();
        std::string seen;
        ASSERT_TRUE(OutlineShownOn(u, row, col, &seen))
            << "wanted the outline on " << CellName(row, col) << ", the screen shows it on: " << seen << "; grid "
            << u.Look().places["grid"].height() << " high, " << u.Look().Text("page rows") << " rows a page";
    }
    // A key opens the editor of (row, col), over the cell, its text as given ("5|1,1": the typed
    // digit); Escape ends it unchanged, the outline staying there.
    static void EditorOpensOn(CDeskUser& u, const std::function<bool()>& key, int row, int col, const std::string& text)
    {
        const std::string cell = CellName(row, col);
        ASSERT_TRUE(key()) << u.LastError();
        ASSERT_TRUE(u.WaitFor(
            [&](const DeskLook& l) {
                return l.Text("editor") == cell && (text.empty() || (l.Text("edit") == text && l.Text("edit.shown") == text)) &&
                       l.Has("cell " + cell) && l.Has("edit") && l.places.at("cell " + cell).contains(l.places.at("edit").center());
            },
            kSlowMs))
            << "the editor opened on " << u.Look().Text("editor") << ", not on " << cell;
        ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        std::string seen;
        ASSERT_TRUE(OutlineShownOn(u, row, col, &seen)) << "after Escape the screen shows the outline on: " << seen;
    }
    // Typing "5" edits the outlined cell (row, col).
    static void TypingEdits(CDeskUser& u, int row, int col)
    {
        EditorOpensOn(u, [&] { return u.Type("5"); }, row, col, "5|1,1");
    }
    // A click on the cell opens its editor.
    static void ClickEdits(CDeskUser& u, int row, int col)
    {
        const std::string cell = CellName(row, col);
        ASSERT_TRUE(u.Look().Has("cell " + cell)) << cell << " is not in view";
        ASSERT_TRUE(u.Click(u.Look().places["cell " + cell])) << u.LastError();
        ASSERT_TRUE(u.WaitFor([&](const DeskLook& l) { return l.Text("editor") == cell && l.Has("edit"); }, kSlowMs))
            << "no editor on " << cell << ": " << u.Look().Text("editor");
    }
};

TEST_F(DesktopGridTest, TheKeysMoveTheOutlineOfTheCurrentCellAndTypingEditsTheCellItMarks)
{
    // The main window as the program shows it, maximised: a size the window manager does not
    // change under the test.
    auto* pMain = dynamic_cast<CMainFrame*>(Start());
    ASSERT_NE(pMain, nullptr);
    CDeskUser user([&](DeskLook& look) {
        // A user who gave up leaves no dialog up: the program's loop ends.
        if (user.GaveUp())
            if (CModalFrame* pFrame = GetInnermostModalFrame(); pFrame && pFrame->m_hDialog)
                ::PostMessage(pFrame->m_hDialog, WM_CLOSE);
        LookAtDocument(look, pMain);
    });
    constexpr int kValue = 4;  // 当前设定, a parameter page's last column
    const struct {
        const char* series;
        int downs;  // in the model selection's list
        const char* first;
    } documents[] = {{"4600VT", 0, "Pn-10"}, {"4700HL", 3, "Sn-10"}};
    RunLoopWithUser(user, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("maximised") == "yes" && l.Text("active") == "main"; }, kSlowMs));
        ASSERT_TRUE(u.WaitForStill("main", kSlowMs));
        for (const auto& d : documents) {
            SCOPED_TRACE(d.series);
            ASSERT_NO_FATAL_FAILURE(NewDocument(u, d.series, d.downs));
            const int s = RowOf(u.Look(), d.first);
            ASSERT_GT(s, 0) << d.first << " is not in view: " << u.Look().Describe();
            const int last = std::stoi(u.Look().Text("last row"));
            const int page = std::stoi(u.Look().Text("page rows"));
            ASSERT_GT(page, 3);
            // The editor opened by a click and ended by Escape: the outline on its cell.
            ASSERT_NO_FATAL_FAILURE(ClickEdits(u, s, kValue));
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            std::string seen;
            ASSERT_TRUE(OutlineShownOn(u, s, kValue, &seen)) << "after Escape: " << seen;
            // Down three times, and typing edits the cell outlined.
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Down", s + 1, kValue));
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Down", s + 2, kValue));
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Down", s + 3, kValue));
            GrabScreen(u.Look().places["grid"]).save(TestPicture(QStringLiteral("desktop_grid_outline_%1.png").arg(QLatin1String(d.series))));
            ASSERT_NO_FATAL_FAILURE(TypingEdits(u, s + 3, kValue));
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Up", s + 2, kValue));
            // A page down (to the last row at most) and back up.
            const int down = std::min(last, s + 2 + page);
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Next", down, kValue));
            const int at = std::max(1, down - page);
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Prior", at, kValue));
            // Tab runs on to the next row's first cell (read-only); Shift+Tab back opens the
            // editor of the cell it reaches.
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Tab", at + 1, 0));
            ASSERT_NO_FATAL_FAILURE(EditorOpensOn(u, [&] { return u.Keys({"shift+Tab"}); }, at, kValue, ""));
            ASSERT_NO_FATAL_FAILURE(TypingEdits(u, at, kValue));
            // Tab out of the cell editor.
            ASSERT_NO_FATAL_FAILURE(ClickEdits(u, at, kValue));
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "Tab", at + 1, 0));
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "ctrl+End", last, kValue));
            ASSERT_NO_FATAL_FAILURE(KeyMoves(u, "ctrl+Home", 1, 0));
        }
        u.GiveUp();  // done, or stopped by a failure: a dialog still up is closed
    });
}
}  // namespace
