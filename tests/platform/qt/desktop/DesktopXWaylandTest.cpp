// The program as an X client of XWayland in a Wayland compositor (weston, its output a window of
// the test's desktop), as most Wayland desktops run X programs: the user's input reaches it through
// the compositor. The program runs as a child on XWayland's display; the test acts on its own
// desktop, which the compositor takes the input from, and looks at XWayland's windows.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DesktopTest.h"
#include "DesktopWriteAll.h"
#include "OnXWayland.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DeskUser.h"
#include "tests/support/WestonCompositor.h"

namespace {
// How long a step's effect may take to show on a loaded machine.
constexpr int kAppearMs = 30000;
// The about box's caption begins with 关于, as the window system has it (UTF-8).
const std::string kAboutCaption = "\xE5\x85\xB3\xE4\xBA\x8E";
// The file dialog's caption, 打开.
const std::string kOpenCaption = "\xE6\x89\x93\xE5\xBC\x80";

// Between two looks at XWayland's windows (each look a tool run): the machine is left to the
// program and the compositor meanwhile.
void PauseBetweenLooks()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

// The program and the compositor for one test, in a session folder of the test's own.
class DesktopXWaylandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!g_strNoDesktop.empty())
            GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
        if (g_nXLagMs)
            GTEST_SKIP() << "the X traffic is held " << g_nXLagMs << " ms each way: the compositor's would be too";
        for (const char* tool : {"xdotool", "xwininfo"}) {
            if (FindInPath(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
        }
        m_dir = ::testing::TempDir() + "parvitune_xwayland_" + std::to_string(getpid());
        std::filesystem::remove_all(m_dir);
        for (const char* sub : {"", "/home", "/config", "/run"})
            mkdir((m_dir + sub).c_str(), 0700);
        WestonOptions options;
        options.bXWayland = true;
        options.panelPosition = PanelPosition();
        m_pWeston = std::make_unique<CWestonCompositor>();
        if (!m_pWeston->Start(std::getenv("DISPLAY"), m_dir, options))
            GTEST_SKIP() << "no Wayland compositor with XWayland: " << m_pWeston->Why();
        m_xwayland = m_pWeston->XWaylandDisplay();
        const std::string program = ProgramDir() + "/parvitune";
        ASSERT_EQ(access(program.c_str(), X_OK), 0) << "not found: " << program;
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string e = *p;
            const std::string name = e.substr(0, e.find('='));
            if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR" && name != "DISPLAY" &&
                name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
                env.push_back(e);
        }
        env.insert(env.end(), {"HOME=" + m_dir + "/home", "XDG_CONFIG_HOME=" + m_dir + "/config",
                               "XDG_RUNTIME_DIR=" + m_dir + "/run", "DISPLAY=" + m_xwayland, "QT_QPA_PLATFORM=xcb"});
        ASSERT_TRUE(m_program.Start({program}, true, &env));
        const long long start = CDeskUser::NowMs();
        while (m_main.empty() && CDeskUser::NowMs() - start < kAppearMs) {
            for (const std::string& window : ShownWindows()) {
                if (Place(window).width() > 300)
                    m_main = window;
            }
        }
        ASSERT_FALSE(m_main.empty()) << "no main window on XWayland's display " << m_xwayland << ": "
                                     << m_program.Output();
    }
    // Where the compositor's desktop has its panel ("": its own place).
    virtual std::string PanelPosition() const { return {}; }
    void TearDown() override
    {
        // The program, then the compositor (its runtime folder is in the session's).
        m_program.End();
        m_pWeston.reset();
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }

    // What a tool prints on a display ("" for the test's own), or "" when it fails; with
    // bErrors what it says on its standard error too (it then says it there only).
    static std::string Tool(const std::string& display, const std::vector<std::string>& args, bool bErrors = false)
    {
        return ToolOn(display, args, bErrors);
    }
    // The program's windows on XWayland's display that are on the screen.
    std::vector<std::string> ShownWindows() const
    {
        std::istringstream lines(Tool(m_xwayland, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(m_program.Pid())}));
        std::vector<std::string> windows;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty())
                windows.push_back(line);
        }
        return windows;
    }
    // A window's place on XWayland's screen (empty when it is gone).
    QRect Place(const std::string& window) const { return XWaylandPlace(m_xwayland, window); }
    // A popup of the program on the screen (a menu), or "".
    std::string ShownPopup() const
    {
        for (const std::string& window : ShownWindows()) {
            if (window != m_main)
                return window;
        }
        return {};
    }
    // Waits for a popup of the program (a menu, a dialog) to show; "" when none came.
    std::string WaitForPopup() const
    {
        std::string popup;
        const long long start = CDeskUser::NowMs();
        for (;;) {
            popup = ShownPopup();
            if (!popup.empty() || CDeskUser::NowMs() - start >= kAppearMs)
                return popup;
            PauseBetweenLooks();
        }
    }
    // The program's window on the screen whose caption holds text, or "".
    std::string ShownWindowNamed(const std::string& text) const
    {
        for (const std::string& window : ShownWindows()) {
            if (Tool(m_xwayland, {"xdotool", "getwindowname", window}).find(text) != std::string::npos)
                return window;
        }
        return {};
    }
    // Waits until the compositor gave the keyboard to the window.
    bool WaitActive(const std::string& window) const
    {
        const long long start = CDeskUser::NowMs();
        while (CDeskUser::NowMs() - start < kAppearMs) {
            // (It says "failed" while no window has it.)
            std::string active = Tool(m_xwayland, {"xdotool", "getactivewindow"}, true);
            if (active.substr(0, active.find('\n')) == window)
                return true;
            PauseBetweenLooks();
        }
        return false;
    }
    // The pointer where the compositor has it: XWayland's pointer over the program's windows.
    QPoint CompositorPointer() const { return XWaylandPointer(m_xwayland); }
    // Moves the pointer to a place on XWayland's screen, over a window of the program.
    bool MovePointer(const QPoint& to) const { return MoveXWaylandPointer(m_xwayland, to, kAppearMs); }
    // Whether a row of the screen shows the selection's colour across half a place at least (the
    // chosen entry of a menu).
    static bool ShowsSelection(const QRect& place, int y)
    {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QColor selection = QGuiApplication::palette().color(QPalette::Highlight);
        int near = 0;
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (std::abs(c.red() - selection.red()) + std::abs(c.green() - selection.green()) +
                    std::abs(c.blue() - selection.blue()) <
                40)
                ++near;
        }
        return near >= place.width() / 2;
    }

    // Waits until a window is no longer on the screen.
    bool WaitGone(const std::string& window) const
    {
        const long long start = CDeskUser::NowMs();
        while (!Place(window).isEmpty()) {
            if (CDeskUser::NowMs() - start >= kAppearMs)
                return false;
            PauseBetweenLooks();
        }
        return true;
    }
    // Rounds of a dialog ended by Enter and a key typed a while after it went, the user's pointer
    // resting on the main window's title bar (the compositor's frame) or inside the window: the
    // compositor's window manager gives the keyboard to no window or to PointerRoot for a while,
    // and then to the main window. Each key takes effect: Ctrl+O opens the file dialog, Alt+O the
    // 操作 menu. (From about a second after the dialog's end until the compositor gives its
    // keyboard to the main window's surface, it gives XWayland no keys at all: none is typed
    // then.)
    void KeysTypedAtSeveralMomentsAfterADialogTakeEffect()
    {
        ASSERT_TRUE(WaitActive(m_main)) << "the main window never had the keyboard";
        const struct {
            const char* dialog;  // the about box (Alt+H, A) or the model dialog (Ctrl+N)
            bool bTitleBar;      // the pointer on the title bar, or inside the window
            int gapMs;           // from the dialog's end to the key
            const char* key;
        } rounds[] = {
            {"about", true, 200, "ctrl+o"},
            {"model", true, 200, "ctrl+o"},
            {"about", true, 400, "alt+o"},
            {"about", false, 400, "alt+o"},
        };
        for (const auto& r : rounds) {
            SCOPED_TRACE(std::string(r.dialog) + (r.bTitleBar ? ", the pointer on the title bar, " : ", the pointer inside, ") +
                         r.key + " " + std::to_string(r.gapMs) + " ms after");
            ASSERT_TRUE(WaitActive(m_main)) << "the main window did not have the keyboard";
            const QRect main = Place(m_main);
            // The compositor's title bar is above the window's inside; inside, clear of where the
            // menus open.
            const QPoint pointer = r.bTitleBar ? QPoint(main.left() + main.width() / 4, main.top() - 12)
                                               : QPoint(main.right() - 60, main.center().y());
            ASSERT_TRUE(MovePointer(pointer)) << "the compositor's pointer is at " << CompositorPointer().x() << ","
                                              << CompositorPointer().y();
            if (std::string(r.dialog) == "about")
                Tool({}, {"xdotool", "key", "alt+h", "a"});
            else
                Tool({}, {"xdotool", "key", "ctrl+n"});
            const std::string dialog = WaitForPopup();
            ASSERT_FALSE(dialog.empty()) << "no " << r.dialog << " dialog";
            ASSERT_TRUE(WaitActive(dialog)) << "the dialog never had the keyboard";
            Tool({}, {"xdotool", "key", "Return"});
            ASSERT_TRUE(WaitGone(dialog)) << "Enter did not end the dialog";
            // The user's pace: the key a while after he saw the dialog go.
            std::this_thread::sleep_for(std::chrono::milliseconds(r.gapMs));
            Tool({}, {"xdotool", "key", r.key});
            std::string effect;
            const long long typed = CDeskUser::NowMs();
            while (effect.empty() && CDeskUser::NowMs() - typed < kAppearMs) {
                effect = std::string(r.key) == "ctrl+o" ? ShownWindowNamed(kOpenCaption) : ShownPopup();
                if (effect.empty())
                    PauseBetweenLooks();
            }
            EXPECT_FALSE(effect.empty()) << r.key << " took no effect";
            if (effect.empty())
                continue;
            Tool({}, {"xdotool", "key", "Escape"});
            ASSERT_TRUE(WaitGone(effect)) << "Esc did not end what the key opened";
        }
    }

    std::unique_ptr<CWestonCompositor> m_pWeston;
    CChildProcess m_program{SIGKILL};
    std::string m_dir;
    std::string m_xwayland;
    std::string m_main;
};

// A click on a menu's title opens the menu and leaves it open; the entry then clicked runs its
// command. The first menu's last entry ends the program.
TEST_F(DesktopXWaylandTest, AMenuEntryClickedByTheMouseRunsItsCommand)
{
    // The first title of the menu bar, at the top left of the window's inside, once the window
    // stays where the compositor put it (it maximises the window after it showed it).
    QRect main;
    const long long start = CDeskUser::NowMs();
    do {
        main = Place(m_main);
        ASSERT_TRUE(MovePointer(main.topLeft() + QPoint(12, 10)))
            << "the compositor's pointer is at " << CompositorPointer().x() << "," << CompositorPointer().y();
    } while (Place(m_main) != main && CDeskUser::NowMs() - start < kAppearMs);
    Tool({}, {"xdotool", "click", "1"});
    const std::string popup = WaitForPopup();
    ASSERT_FALSE(popup.empty()) << "no menu open after the click on its title";
    // The user goes down to the last entry, which shows it is the one under the pointer: the menu
    // is still open after the click that opened it, and has taken the pointer's move.
    const QRect menu = Place(popup);
    ASSERT_FALSE(menu.isEmpty()) << "the menu closed as the click ended";
    // It opens under its title, at the window's left edge, as the server has the window: the
    // program knows where the compositor's window manager put its window.
    const QRect placed = Place(m_main);
    std::printf("the window at %d,%d, its first menu at %d,%d\n", placed.x(), placed.y(), menu.x(), menu.y());
    EXPECT_LE(std::abs(menu.left() - placed.left()), 8) << "the menu is not under its title";
    EXPECT_GE(menu.top(), placed.top() + 10) << "the menu is not under its title";
    EXPECT_LE(menu.top(), placed.top() + 40) << "the menu is not under its title";
    const QPoint exit(menu.left() + menu.width() / 3, menu.bottom() - 14);
    ASSERT_TRUE(MovePointer(exit));
    bool bSelected = false;
    const long long moved = CDeskUser::NowMs();
    while (!bSelected && CDeskUser::NowMs() - moved < kAppearMs)
        bSelected = !Place(popup).isEmpty() && ShowsSelection(menu.adjusted(4, 0, -4, 0), exit.y());
    QGuiApplication::primaryScreen()->grabWindow(0).save(TestPicture(QStringLiteral("xwayland_menu.png")));
    ASSERT_TRUE(bSelected) << "the menu did not stay open after the click on its title";
    Tool({}, {"xdotool", "click", "1"});
    EXPECT_EQ(m_program.Wait(kAppearMs), 0) << "the program did not end by its menu: " << m_program.Output();
}

// Keys typed right after a dialog ended reach the window it came from. The compositor gives the
// keyboard back to that window only a while later (once the dialog faded out); the server gives
// the keys meanwhile to no window.
TEST_F(DesktopXWaylandTest, KeysTypedRightAfterADialogEndsReachItsOwner)
{
    ASSERT_TRUE(WaitActive(m_main)) << "the main window never had the keyboard";
    // The user's pointer rests on the window, clear of where its first menu opens: a menu that
    // comes up under the pointer may take the entry there for the chosen one.
    const QRect main = Place(m_main);
    ASSERT_TRUE(MovePointer(QPoint(main.right() - 60, main.center().y())));
    Tool({}, {"xdotool", "key", "alt+h", "a"});
    std::string about;
    const long long start = CDeskUser::NowMs();
    while (about.empty() && CDeskUser::NowMs() - start < kAppearMs) {
        about = ShownWindowNamed(kAboutCaption);
        if (about.empty())
            PauseBetweenLooks();
    }
    ASSERT_FALSE(about.empty()) << "no about box";
    ASSERT_TRUE(WaitActive(about)) << "the about box never had the keyboard";
    // Enter ends the box; Alt+F, as soon as the box went from the screen, opens the main window's
    // first menu.
    Tool({}, {"xdotool", "key", "Return"});
    ASSERT_TRUE(WaitGone(about)) << "Enter did not end the about box";
    Tool({}, {"xdotool", "key", "alt+f"});
    std::string menu;
    const long long typed = CDeskUser::NowMs();
    while (menu.empty() && CDeskUser::NowMs() - typed < kAppearMs) {
        for (const std::string& window : ShownWindows()) {
            if (window != m_main && window != about)
                menu = window;
        }
        if (menu.empty())
            PauseBetweenLooks();
    }
    ASSERT_FALSE(menu.empty()) << "Alt+F typed as the box ended opened no menu";
    // The menu is on the screen, its first entry chosen, over its window, which has the keyboard
    // again.
    EXPECT_TRUE(WaitActive(m_main)) << "the main window did not get the keyboard back";
    const QRect place = Place(menu);
    ASSERT_FALSE(place.isEmpty()) << "the menu closed";
    bool bShown = false;
    const long long opened = CDeskUser::NowMs();
    while (!bShown && CDeskUser::NowMs() - opened < kAppearMs)
        bShown = !Place(menu).isEmpty() && ShowsSelection(place.adjusted(4, 0, -4, 0), place.top() + 12);
    QGuiApplication::primaryScreen()->grabWindow(0).save(TestPicture(QStringLiteral("xwayland_keys_after_box.png")));
    EXPECT_TRUE(bShown) << "the menu is not on the screen";
    EXPECT_TRUE(ShownWindowNamed(kAboutCaption).empty()) << "the about box is still there";
}

// Ctrl+O typed as soon as the model dialog, ended by Enter, went from the screen opens the file
// dialog. The compositor gives the keyboard to no window for a while, and Qt names the main window
// as the one with the keyboard before the server gives it to it: the keys meanwhile reach the main
// window once it has the keyboard, with the modifier they were typed with.
TEST_F(DesktopXWaylandTest, CtrlOTypedRightAfterTheModelDialogEndsOpensTheFileDialog)
{
    ASSERT_TRUE(WaitActive(m_main)) << "the main window never had the keyboard";
    Tool({}, {"xdotool", "key", "ctrl+n"});
    const std::string models = WaitForPopup();
    ASSERT_FALSE(models.empty()) << "no model dialog";
    ASSERT_TRUE(WaitActive(models)) << "the model dialog never had the keyboard";
    // Enter takes the chosen model and opens a document; Ctrl+O as soon as the dialog went.
    Tool({}, {"xdotool", "key", "Return"});
    ASSERT_TRUE(WaitGone(models)) << "Enter did not end the model dialog";
    Tool({}, {"xdotool", "key", "ctrl+o"});
    std::string open;
    const long long typed = CDeskUser::NowMs();
    while (open.empty() && CDeskUser::NowMs() - typed < kAppearMs) {
        open = ShownWindowNamed(kOpenCaption);
        if (open.empty())
            PauseBetweenLooks();
    }
    ASSERT_FALSE(open.empty()) << "Ctrl+O typed as the dialog ended opened no file dialog";
    QGuiApplication::primaryScreen()->grabWindow(0).save(TestPicture(QStringLiteral("xwayland_ctrl_o_after_dialog.png")));
}

// The model dialog's 机种 list, clicked, opens at its box (its chosen entry over the box, the others
// under it, as Qt's own style draws it, or as near as the screen's bottom lets it show whole), as
// on a plain X desktop: the program knows where the compositor's window manager put the dialog, as
// it knows its main window's place for its menus. (The compositor may still move the new dialog
// after it gave it the keyboard: the user clicks where it stays.)
TEST_F(DesktopXWaylandTest, TheModelDialogsListOpensAtItsBox)
{
    ASSERT_TRUE(WaitActive(m_main)) << "the main window never had the keyboard";
    Tool({}, {"xdotool", "key", "ctrl+n"});
    const std::string models = WaitForPopup();
    ASSERT_FALSE(models.empty()) << "no model dialog";
    ASSERT_TRUE(WaitActive(models)) << "the model dialog never had the keyboard";
    // The box is at 41,107 of the dialog's 187 by 132 units, 79 wide and a line high. The pointer
    // goes there once the dialog stays where the compositor put it: the compositor may move a
    // dialog it has already given the keyboard.
    QRect dialog;
    auto at = [&](double x, double y) {
        return dialog.topLeft() + QPoint(int(dialog.width() * x / 187), int(dialog.height() * y / 132));
    };
    const long long shown = CDeskUser::NowMs();
    do {
        dialog = Place(models);
        ASSERT_TRUE(MovePointer(at(41 + 79 / 2.0, 107 + 5)));
    } while (Place(models) != dialog && CDeskUser::NowMs() - shown < kAppearMs);
    const QPoint box = at(41, 107);
    Tool({}, {"xdotool", "click", "1"});
    std::string list;
    const long long clicked = CDeskUser::NowMs();
    while (list.empty() && CDeskUser::NowMs() - clicked < kAppearMs) {
        for (const std::string& window : ShownWindows()) {
            if (window != m_main && window != models)
                list = window;
        }
        if (list.empty())
            PauseBetweenLooks();
    }
    ASSERT_FALSE(list.empty()) << "no list open after the click on its box";
    const QRect place = Place(list);
    QGuiApplication::primaryScreen()->grabWindow(0).save(TestPicture(QStringLiteral("xwayland_dialog_list.png")));
    std::printf("the dialog at %d,%d %dx%d, its box at %d,%d, the list at %d,%d %dx%d\n", dialog.x(), dialog.y(),
                dialog.width(), dialog.height(), box.x(), box.y(), place.x(), place.y(), place.width(), place.height());
    EXPECT_LE(std::abs(place.left() - box.x()), 8) << "the list is not at its box";
    // (A style that opens it under the box puts it a line lower.) A list that would run past the
    // screen's bottom is lifted to end there, whole: a face with taller lines makes it taller.
    int width = 0, height = 0;
    std::sscanf(Tool(m_xwayland, {"xdotool", "getdisplaygeometry"}).c_str(), "%d %d", &width, &height);
    ASSERT_GT(height, 0) << "no size of XWayland's screen";
    EXPECT_LE(place.bottom(), height - 1) << "the list runs past the screen's bottom";
    EXPECT_GE(place.top(), std::min(box.y(), height - place.height()) - 8) << "the list is not at its box";
    EXPECT_LE(place.top(), box.y() + 30) << "the list is not at its box";
}

// Keys typed at several moments after a dialog ended reach the main window wherever the user's
// pointer rests: on the compositor's title bar too, where the server gives the keys to the
// compositor's frame while the keyboard is at PointerRoot.
TEST_F(DesktopXWaylandTest, KeysTypedAtSeveralMomentsAfterADialogEndsReachTheMainWindowWhereverThePointerRests)
{
    KeysTypedAtSeveralMomentsAfterADialogTakeEffect();
}

// The same on a desktop without a panel, as on a panel PC.
class DesktopXWaylandNoPanelTest : public DesktopXWaylandTest {
protected:
    std::string PanelPosition() const override { return "none"; }
};

TEST_F(DesktopXWaylandNoPanelTest, KeysTypedAtSeveralMomentsAfterADialogEndsReachTheMainWindowWhereverThePointerRests)
{
    KeysTypedAtSeveralMomentsAfterADialogTakeEffect();
}

// The write to every station with the program an X client of XWayland (in a child of the test's
// own): the compositor's window manager places the program's windows, and what Qt is told of
// their places may be off. The user clicks a control where the X server has its window, through
// XWayland's own input (the compositor's pointer shows its windows where it placed them, which need
// not be where XWayland has them).
class DesktopXWaylandWriteAllTest : public DesktopWriteAllTest {
protected:
    bool ClickOn(CDeskUser& u, const std::string& name) override
    {
        const DeskLook look = u.Look();
        auto inside = look.places.find(name + ".inside");
        if (inside == look.places.end())
            return false;
        const std::string xwayland = XWaylandChildDisplay();
        const QRect window = XWaylandPlace(xwayland, look.Text(name + ".window"));
        const QPoint at = window.topLeft() + inside->second.center();
        return !window.isEmpty() &&
               !ToolOn(xwayland, {"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1",
                                  "getmouselocation"})
                    .empty();
    }
};

// 取消 clicked while a station is written: the walk's window shows that the walk is ending, as
// on a plain X desktop; the program finds the click's control by its place in the window it was
// given to.
TEST_F(DesktopXWaylandWriteAllTest, ACancelWhileAStationIsWrittenShowsTheWalkEndingUntilThatStationsLastRequest)
{
    if (IsSkipped())
        return;
    if (XWaylandChildDisplay().empty()) {
        RunTestOnXWayland();
        return;
    }
    CancelWhileAStationIsWritten();
}
}  // namespace
