// A message box on a desktop: the window manager frames it with its caption whole; a key typed
// while the program waits on the line is not for the box that came up meanwhile but for its window,
// once the box is answered, on X as on Wayland;
// a window's Cancel given before a box showed is the window's once the box has gone; as a Wayland
// client the program takes Qt's window system events for that, or says it cannot.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "platform/core/Clock.h"
#include "platform/core/Dialog.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/wayland/QtWaylandInput.h"
#include "res/Resource.h"
#include "tests/platform/qt/CancelWatchDlg.h"
#include "tests/support/DeskUser.h"

namespace {
TEST(DesktopBox, AShortBoxIsWideEnoughForItsCaption)
{
    if (!g_strNoDesktop.empty())
        GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
    ResetMessageQueue();
    int frameWidth = 0, titleHeight = 0;
    QString caption;
    QTimer::singleShot(0, [&] {
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        ASSERT_NE(pBox, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pBox->windowHandle(), 10000));
        // The frame comes a moment after the window is shown: on a loaded machine, seconds.
        QMargins frame;
        for (int i = 0; i < 500 && !CDeskUser::FrameExtents(pBox->winId(), &frame); ++i)
            QTest::qWait(20);
        caption = pBox->windowTitle();
        frameWidth = pBox->width() + frame.left() + frame.right();
        titleHeight = frame.top();
        QGuiApplication::primaryScreen()->grabWindow(0).copy(pBox->geometry().marginsAdded(frame)).save(TestPicture(QStringLiteral("desktop_box.png")));
        pBox->buttons().front()->click();
    });
    EXPECT_EQ(AfxMessageBox(G("好"), MB_OK), IDOK);
    EXPECT_EQ(caption, QStringLiteral("KR/VT/DN/HL Parvitune"));
    ASSERT_GT(titleHeight, 0) << "the window manager put no frame around the box";
    // What openbox's title bar takes: the caption in its bold 8 point face, and its icon and three
    // buttons, each about as wide as the bar is high.
    QFont titleFont(QStringLiteral("Sans"), 8, QFont::Bold);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(caption) + 4 * titleHeight;
    EXPECT_GE(frameWidth, needed);
}

// A window to come up on a loaded machine; an effect of a key that the program has.
constexpr int kSlowMs = 20000;
constexpr int kEffectMs = 2000;

// Which window's widgets took the keys Qt hands out (once the program no longer holds them).
class CTakenKeys : public QObject {
public:
    explicit CTakenKeys(const QWidget* pMain) : m_pMain(pMain) {}
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress || !pWatched->isWidgetType())
            return false;
        const QWidget* pWindow = static_cast<QWidget*>(pWatched)->window();
        const QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        const std::string key = QKeySequence(static_cast<const QKeyEvent*>(pEvent)->keyCombination()).toString().toStdString();
        std::lock_guard<std::mutex> lock(m_mutex);
        // The box's where a key goes first (one a widget leaves goes on to its parents); the main
        // window's wherever in it.
        if (pBox && pWindow == pBox && pWatched == (pBox->focusWidget() ? pBox->focusWidget() : pBox))
            m_box.push_back(key);
        else if (pWindow == m_pMain)
            m_main.push_back(key);
        return false;
    }
    std::vector<std::string> Box() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_box;
    }
    std::vector<std::string> Main() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_main;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_box.clear();
        m_main.clear();
    }

private:
    const QWidget* m_pMain;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_box, m_main;
};

// A tick that waits on the line, as a monitor's poll after a scroll does, until the user has typed,
// and then refuses with a box, as the monitor refuses a stop given on a panel that changed. Busy,
// it takes no input meanwhile (work of its own, not a wait on the line): what the user typed is
// still with the window system as the box comes up.
class CWaitThenRefuse : public CWnd {
public:
    CWaitThenRefuse(std::atomic<bool>& bStart, std::atomic<bool>& bWaiting, std::atomic<bool>& bTyped,
                    std::atomic<int>& nAnswer, bool bBusy)
        : m_bStart(bStart), m_bWaiting(bWaiting), m_bTyped(bTyped), m_nAnswer(nAnswer), m_bBusy(bBusy)
    {
    }

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (!m_bStart)
            return;
        KillTimer(nIDEvent);
        m_bWaiting = true;
        const long long start = CDeskUser::NowMs();
        while (!m_bTyped && CDeskUser::NowMs() - start < kSlowMs)
            Pause(20);
        Pause(500);  // the key reaches the program while it waits
        m_nAnswer = AfxMessageBox(G("此面板已改为显示站别 05，请再按一次。"), MB_OK | MB_ICONWARNING);
    }

private:
    void Pause(int ms) const
    {
        if (!m_bBusy) {
            GetClock().Sleep(ms);
            return;
        }
        const timespec pause{0, long(ms) * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }

    std::atomic<bool>& m_bStart;
    std::atomic<bool>& m_bWaiting;
    std::atomic<bool>& m_bTyped;
    std::atomic<int>& m_nAnswer;
    bool m_bBusy;
};

// A key the user types on the main window, and what the main window does with it.
struct TypedAhead {
    const char* xdotool;
    const char* qt;
    // What shows once the main window took it ("" for nothing but the key), and the keys that
    // close that.
    const char* opened;
    std::vector<std::string> close;
};

// The user types a key on the main window while the program waits on the line (or is busy); the
// wait ends in a refusal's box. The key was typed before the box was on the screen: the box stays
// for the user, who answers it by Esc, and the main window takes the key after that.
void KeysTypedBeforeABox(CFrameWnd* pMain, const std::vector<TypedAhead>& keys, int nRounds = 3, bool bBusy = false)
{
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    CTakenKeys taken(pMainWidget);
    qApp->installEventFilter(&taken);
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    for (int round = 0; round < nRounds; ++round) {
        for (const TypedAhead& key : keys) {
            SCOPED_TRACE(std::string(key.xdotool) + ", round #" + std::to_string(round + 1));
            taken.Clear();
            std::atomic<bool> bStart{false}, bWaiting{false}, bTyped{false};
            std::atomic<int> nAnswer{0};
            // Whatever of the main window's opened or ran while the box was up (a menu, marked or
            // open, or a window such as the file dialog).
            std::set<std::string> underBox;
            // The box as it draws itself, drawn when the user asks for it.
            std::mutex renderingMutex;
            QImage boxRendering;
            std::atomic<bool> bBoxWanted{false};
            CDeskUser user([&](DeskLook& look) {
                look.texts["main"] = pMainWidget->isActiveWindow() ? "active" : "";
                look.texts["bar"] = pBar->activeAction() ? "marked" : "";
                QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
                const bool bBoxUp = pBox && pBox->isVisible();
                // What opened over the main window: its menu, or another window.
                if (pBar->activeAction() && pBar->activeAction() == pBar->actions().front() &&
                    QApplication::activePopupWidget())
                    look.texts["opened"] = "the File menu";
                for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                    if (pWidget->isVisible() && pWidget != pBox && pWidget != pMainWidget && !qobject_cast<QMenu*>(pWidget))
                        look.texts["opened"] = "a window";
                }
                if (!bBoxUp)
                    return;
                if (CQtWindowSystem::Presented(pBox->windowHandle()))
                    look.texts["box"] = "shown";
                look.texts["held"] = CQtScreen::Get()->Held().Empty() ? "none" : "some";
                if (bBoxWanted.exchange(false)) {
                    std::lock_guard<std::mutex> lock(renderingMutex);
                    boxRendering = pBox->grab().toImage();
                }
                if (pBar->activeAction())
                    underBox.insert("the menu bar at " + pBar->activeAction()->text().toStdString());
                for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                    if (pWidget->isVisible() && pWidget != pBox && pWidget != pMainWidget)
                        underBox.insert(pWidget->metaObject()->className());
                }
            });
            CWaitThenRefuse refuse(bStart, bWaiting, bTyped, nAnswer, bBusy);
            refuse.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
            refuse.SetTimer(1, 20);
            RunLoopWithUser(user, [&](CDeskUser& u) {
                if (!u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs)) {
                    ADD_FAILURE() << "the main window never had the keyboard";
                    return;
                }
                bStart = true;
                // Typed once the program waits, as a user's key during a drive's answer.
                if (!u.WaitFor([&](const DeskLook&) { return bWaiting.load(); }, kSlowMs)) {
                    ADD_FAILURE() << "the program never began its wait";
                    return;
                }
                if (!u.Keys({key.xdotool}))
                    ADD_FAILURE() << u.LastError();
                bTyped = true;
                // The box on the screen, and nothing of the user's held any more: the key was
                // given on, or kept from the box.
                const bool bBox = u.WaitFor(
                    [](const DeskLook& look) { return look.Text("box") == "shown" && look.Text("held") == "none"; },
                    kSlowMs);
                EXPECT_TRUE(bBox) << "no box stayed on the screen; seen: " << u.Look().Describe();
                QPoint boxAt;
                EXPECT_TRUE(bBox && WaitOnScreen(u, renderingMutex, bBoxWanted, boxRendering, &boxAt, kSlowMs))
                    << "the box is nowhere on the screen";
                GrabScreen(QRect(0, 0, 1280, 1024))
                    .save(TestPicture(QStringLiteral("desktop_box_typed_ahead_%1.png").arg(QString::fromLatin1(key.xdotool))));
                EXPECT_EQ(u.Look().Text("box"), "shown") << "the key typed before the box answered it";
                EXPECT_EQ(taken.Box(), std::vector<std::string>()) << "the box took the key typed before it";
                // The user, who sees the box, answers it by Esc: then the main window has the key.
                if (!bBox || !u.Keys({"Escape"}) ||
                    !u.WaitFor([&](const DeskLook&) { return nAnswer.load() != 0; }, kSlowMs)) {
                    ADD_FAILURE() << "Esc did not answer the box; seen: " << u.Look().Describe();
                    return;
                }
                if (*key.opened) {
                    const bool bOpened = u.WaitFor(
                        [&](const DeskLook& look) { return look.Text("opened") == key.opened; }, kSlowMs);
                    EXPECT_TRUE(bOpened) << key.qt << ", typed before the box, did not open " << key.opened
                                         << " once the box was answered; seen: " << u.Look().Describe();
                    if (bOpened && !u.Keys(key.close))
                        ADD_FAILURE() << u.LastError();
                    EXPECT_TRUE(u.WaitFor(
                        [](const DeskLook& look) { return look.Text("opened").empty() && look.Text("bar").empty(); },
                        kSlowMs))
                        << "what opened did not close; seen: " << u.Look().Describe();
                    return;
                }
                const bool bMainTook = u.WaitFor(
                    [&](const DeskLook&) {
                        const std::vector<std::string> main = taken.Main();
                        return std::find(main.begin(), main.end(), key.qt) != main.end();
                    },
                    kSlowMs);
                EXPECT_TRUE(bMainTook) << "round #" << round + 1 << ": the main window never took " << key.qt << ", typed before the box; it took: "
                                       << ::testing::PrintToString(taken.Main()) << "; the box: "
                                       << ::testing::PrintToString(taken.Box());
            });
            refuse.DestroyWindow();
            EXPECT_EQ(nAnswer, IDOK);
            EXPECT_EQ(taken.Box(), std::vector<std::string>{"Esc"});
            EXPECT_EQ(underBox, std::set<std::string>()) << "opened or ran under the box";
            Settle();
            EXPECT_EQ(pBar->activeAction(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
    SetClock(pPrevious);
    qApp->removeEventFilter(&taken);
}

class DesktopBoxKeysTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
        if (IsSkipped())
            return;
        m_pMain = StartRestored();
        ASSERT_NE(m_pMain, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(W(m_pMain)->windowHandle(), kSlowMs));
    }
    CFrameWnd* m_pMain = nullptr;
};

// Enter, the refusal's answer; Alt+F, the File menu's key; Ctrl+O, the accelerator of File Open.
TEST_F(DesktopBoxKeysTest, AKeyHeldDuringAWaitLeavesTheBoxThatCameUpMeanwhileToTheUserAndReachesTheMainWindowAfterIt)
{
    KeysTypedBeforeABox(m_pMain, {{"Return", "Return", "", {}},
                                  {"alt+f", "Alt+F", "the File menu", {"Escape", "Escape"}},
                                  {"ctrl+o", "Ctrl+O", "a window", {"Escape"}}});
}

// The same while the program is busy, not waiting: the layer holds nothing, and the key comes from
// the window system once the box is up, before it is on the screen.
TEST_F(DesktopBoxKeysTest, AKeyTypedWhileTheProgramIsBusyLeavesTheBoxThatCameUpThenToTheUserAndReachesTheMainWindowAfterIt)
{
    KeysTypedBeforeABox(m_pMain, {{"Return", "Return", "", {}}, {"alt+f", "Alt+F", "the File menu", {"Escape", "Escape"}}},
                        2, true);
}

// A modal dialog whose tick waits on the line until the user has typed, then refuses with a box
// whose answer ends the dialog, as the connect dialog's walk ends with its box.
class CWaitRefuseAndEnd : public CDialog {
public:
    CWaitRefuseAndEnd(std::atomic<bool>& bWaiting, std::atomic<bool>& bTyped)
        : CDialog(IDD_WRITE_ALL), m_bWaiting(bWaiting), m_bTyped(bTyped)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(1, 20);
        return TRUE;
    }
    void OnTimer(UINT nIDEvent) override
    {
        KillTimer(nIDEvent);
        m_bWaiting = true;
        const long long start = CDeskUser::NowMs();
        while (!m_bTyped && CDeskUser::NowMs() - start < kSlowMs)
            GetClock().Sleep(20);
        GetClock().Sleep(500);  // the key reaches the program while it waits
        AfxMessageBox(G("机种不同！无法写入！"), MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
    }

private:
    std::atomic<bool>& m_bWaiting;
    std::atomic<bool>& m_bTyped;
};

// Ctrl+O typed at a modal dialog while it waits, before its box came: the box stays for the user,
// and its answer ends the dialog. The key was the dialog's, which has gone: it opens nothing at the
// main window under it. Ctrl+O typed at the main window afterwards opens the file dialog there.
TEST_F(DesktopBoxKeysTest, AKeyTypedAtADialogThatTheBoxsAnswerEndedGoesNowhere)
{
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    std::atomic<bool> bWaiting{false}, bTyped{false}, bEnded{false};
    QWidget* pMainWidget = W(m_pMain)->window();
    CDeskUser user([&](DeskLook& look) {
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible() && CQtWindowSystem::Presented(pBox->windowHandle()))
            look.texts["box"] = "shown";
        if (QWidget* pModal = QApplication::activeModalWidget(); pModal && pModal != pBox && pModal->isActiveWindow())
            look.texts["dialog"] = "active";
        look.texts["main"] = pMainWidget->isActiveWindow() ? "active" : "";
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (pWidget->isVisible() && qobject_cast<QFileDialog*>(pWidget))
                look.texts["opened"] = "the file dialog";
        }
    });
    CWaitRefuseAndEnd dlg(bWaiting, bTyped);
    user.Act([&](CDeskUser& u) {
        if (!u.WaitFor([](const DeskLook& look) { return look.Text("dialog") == "active"; }, kSlowMs) ||
            !u.WaitFor([&](const DeskLook&) { return bWaiting.load(); }, kSlowMs)) {
            ADD_FAILURE() << "the dialog never had the keyboard, or never waited";
            bTyped = true;
            return;
        }
        EXPECT_TRUE(u.Keys({"ctrl+o"})) << u.LastError();
        bTyped = true;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "shown"; }, kSlowMs))
            << "no box; seen: " << u.Look().Describe();
        ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        // The dialog ends; what its key opened meanwhile, if anything, is closed for it.
        ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return bEnded.load() || !look.Text("opened").empty(); }, kSlowMs))
            << "the dialog did not end";
        if (!bEnded) {
            ADD_FAILURE() << "Ctrl+O typed at the dialog opened " << u.Look().Text("opened") << " once the box was answered";
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs)) << "the dialog did not end";
        }
    });
    dlg.DoModal();
    bEnded = true;
    user.Join();
    // The main window back with the keyboard, and nothing opened by the dialog's key.
    RunLoopWithUser(user, [&](CDeskUser& u) {
        EXPECT_FALSE(u.WaitFor([](const DeskLook& look) { return !look.Text("opened").empty(); }, kEffectMs))
            << "Ctrl+O typed at the dialog opened " << u.Look().Text("opened") << " at the main window";
        if (!u.Look().Text("opened").empty()) {
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("opened").empty(); }, kSlowMs));
        }
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs));
        ASSERT_TRUE(u.Keys({"ctrl+o"})) << u.LastError();
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("opened") == "the file dialog"; }, kSlowMs))
            << "Ctrl+O typed at the main window opened nothing";
        ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("opened").empty(); }, kSlowMs));
    });
    SetClock(pPrevious);
}

// The key releases the box's widgets took.
class CBoxReleases : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pEvent->type() == QEvent::KeyRelease && pBox && pWatched == (pBox->focusWidget() ? pBox->focusWidget() : pBox))
            m_keys.push_back(QKeySequence(static_cast<const QKeyEvent*>(pEvent)->keyCombination()).toString().toStdString());
        return false;
    }
    std::vector<std::string> m_keys;
};

// A walk's window that also counts the presses of Space its controls took (a key held repeats).
class CSpaceWatchDlg : public CCancelWatchDlg {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE)
            ++m_nSpaces;
        return CCancelWatchDlg::PreTranslateMessage(pMsg);
    }
    std::atomic<int> m_nSpaces{0};
};

// Space pressed on a window's focused Cancel, and let go once a box that came up meanwhile has the
// keyboard: the press and its release stay a pair. The box takes neither; once it is answered, the
// Cancel takes the release (it is not left down, and is clicked). The press reached the program
// while it was busy, still with the window system as the box came, or the Cancel took it before
// the box came.
void KeyPressedBeforeABoxAndReleasedAtIt()
{
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    for (const bool bTakenBeforeBox : {false, true}) {
        SCOPED_TRACE(bTakenBeforeBox ? "the press taken before the box" : "the press given while the program was busy");
        CSpaceWatchDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
        dlg.ShowWindow(SW_SHOW);
        dlg.GetDlgItem(IDCANCEL)->SetFocus();
        QPointer<QAbstractButton> pCancel = qobject_cast<QAbstractButton*>(W(dlg.GetDlgItem(IDCANCEL)));
        ASSERT_NE(pCancel, nullptr);
        CBoxReleases boxReleases;
        qApp->installEventFilter(&boxReleases);
        std::atomic<bool> bStart{false}, bWaiting{false}, bTyped{false};
        std::atomic<int> nAnswer{0};
        CDeskUser user([&](DeskLook& look) {
            if (pCancel && pCancel->isVisible() && pCancel->hasFocus() && pCancel->window()->isActiveWindow())
                look.texts["cancel"] = "focused";
            look.texts["down"] = pCancel && pCancel->isDown() ? "yes" : "no";
            look.texts["cancels"] = std::to_string(dlg.m_nCancels.load());
            look.texts["spaces"] = std::to_string(dlg.m_nSpaces.load());
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
                pBox && pBox->isActiveWindow() && CQtWindowSystem::Presented(pBox->windowHandle()))
                look.texts["box"] = "active";
        });
        CWaitThenRefuse refuse(bStart, bWaiting, bTyped, nAnswer, true);
        refuse.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        refuse.SetTimer(1, 20);
        RunLoopWithUser(user, [&](CDeskUser& u) {
            if (!u.WaitFor([](const DeskLook& look) { return look.Text("cancel") == "focused"; }, kSlowMs)) {
                ADD_FAILURE() << "the Cancel never had the keyboard; seen: " << u.Look().Describe();
                bTyped = true;
                return;
            }
            if (bTakenBeforeBox) {
                EXPECT_TRUE(u.Xdotool({"keydown", "space"})) << u.LastError();
                EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("spaces") != "0"; }, kSlowMs))
                    << "the Cancel never took the press; seen: " << u.Look().Describe();
                bTyped = true;
            }
            bStart = true;
            if (!u.WaitFor([&](const DeskLook&) { return bWaiting.load(); }, kSlowMs)) {
                ADD_FAILURE() << "the program's work did not begin";
                bTyped = true;
                return;
            }
            if (!bTakenBeforeBox) {
                EXPECT_TRUE(u.Xdotool({"keydown", "space"})) << u.LastError();
                bTyped = true;
            }
            const bool bBox = u.WaitFor([](const DeskLook& look) { return look.Text("box") == "active"; }, kSlowMs);
            EXPECT_TRUE(u.Xdotool({"keyup", "space"})) << u.LastError();
            ASSERT_TRUE(bBox) << "the box never had the keyboard; seen: " << u.Look().Describe();
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return nAnswer.load() != 0; }, kSlowMs)) << "Esc did not answer the box";
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("cancels") == "1"; }, kSlowMs))
                << "Space, pressed and let go on the Cancel, did not click it after the box; seen: " << u.Look().Describe();
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("down") == "no"; }, kSlowMs))
                << "the Cancel was left down";
        });
        qApp->removeEventFilter(&boxReleases);
        refuse.DestroyWindow();
        if (IsWindow(dlg.GetSafeHwnd()))
            dlg.DestroyWindow();
        EXPECT_EQ(nAnswer, IDOK);
        // (Esc, which answered it, ends it as it is pressed.)
        EXPECT_EQ(boxReleases.m_keys, std::vector<std::string>()) << "the box took a release not its own";
        EXPECT_EQ(dlg.m_nCancels, 1);
        EXPECT_GE(dlg.m_nSpaces, 1);  // (a compositor repeats a key held, for the window that has it)
        EXPECT_FALSE(dlg.m_bUnderBox);
    }
    SetClock(pPrevious);
}

TEST_F(DesktopBoxKeysTest, AKeyPressedBeforeABoxAndReleasedAtItReachesItsWindowAsAPairAfterTheBox)
{
    KeyPressedBeforeABoxAndReleasedAtIt();
}
}  // namespace

namespace {
// Runs the box once the user has acted: the program is busy (it takes no input) until then, so
// that what the user gave is still with the window system when the box comes up.
class CBoxAfterUser : public CWnd {
public:
    CBoxAfterUser(std::atomic<bool>& bStart, std::atomic<bool>& bBusy, std::atomic<bool>& bGiven)
        : m_bStart(bStart), m_bBusy(bBusy), m_bGiven(bGiven)
    {
    }

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (!m_bStart)
            return;
        KillTimer(nIDEvent);
        m_bBusy = true;
        for (int i = 0; i < 3000 && !m_bGiven; ++i) {
            const timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        AfxMessageBox(G("机种不同！无法写入！"), MB_OK | MB_ICONWARNING);
        PostQuitMessage(0);
    }

private:
    std::atomic<bool>& m_bStart;
    std::atomic<bool>& m_bBusy;
    std::atomic<bool>& m_bGiven;
};

// Waits until the program's work began (CBoxAfterUser); false, with the failure said, when it
// did not in time.
bool WaitUntilBusy(CDeskUser& user, const std::atomic<bool>& bBusy)
{
    const bool bBegan = user.WaitFor([&](const DeskLook&) { return bBusy.load(); }, kSlowMs);
    EXPECT_TRUE(bBegan) << "the program's work did not begin";
    return bBegan;
}

using DesktopBoxEndingTest = DesktopProgramTest;

// The Cancel of a walk's window clicked, or Alt+F4 on it, while the program is busy, and a box
// comes up before the program takes the input: the user gave it before he could see the box, and
// the window takes it once the box has gone.
TEST_F(DesktopBoxEndingTest, AWindowsCancelGivenBeforeABoxShowsIsTakenOnceTheBoxHasGone)
{
    SkipWithout({"xdotool"});
    ASSERT_NE(StartRestored(), nullptr);
    for (const bool bAltF4 : {false, true}) {
        SCOPED_TRACE(bAltF4 ? "Alt+F4" : "Cancel");
        CCancelWatchDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
        dlg.ShowWindow(SW_SHOW);
        std::atomic<bool> bStart{false}, bBusy{false}, bGiven{false};
        CDeskUser user([&](DeskLook& look) {
            if (QWidget* pCancel = IsWindow(dlg.GetSafeHwnd()) ? W(dlg.GetDlgItem(IDCANCEL)) : nullptr) {
                look.places["cancel"] = QRect(pCancel->mapToGlobal(QPoint(0, 0)), pCancel->size());
                if (pCancel->window()->isActiveWindow())
                    look.texts["active"] = "yes";
            }
            // The box on the screen with the keyboard: an Enter typed before it was there is not its.
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isActiveWindow())
                look.texts["box"] = "up";
        });
        CBoxAfterUser box(bStart, bBusy, bGiven);
        box.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        box.SetTimer(1, 20);
        user.Act([&](CDeskUser& u) {
            bool bReady = u.WaitForStill("cancel", 20000) &&
                          u.WaitFor([](const DeskLook& look) { return look.Text("active") == "yes"; }, 20000);
            EXPECT_TRUE(bReady) << u.Look().Describe();
            const QRect cancel = u.Look().places["cancel"];
            bStart = true;  // the program's work (a poll, a step) begins
            bReady = WaitUntilBusy(u, bBusy) && bReady;
            if (bReady) {
                EXPECT_TRUE(bAltF4 ? u.Keys({"alt+F4"}) : u.Click(cancel)) << u.LastError();
            }
            bGiven = true;
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "up"; }, 20000));
            EXPECT_EQ(dlg.m_nCancels, 0) << "taken under the box";
            EXPECT_TRUE(u.Keys({"Return"})) << u.LastError();
        });
        RunMessageLoop();
        user.Join();
        Settle();
        EXPECT_EQ(dlg.m_nCancels, 1);
        EXPECT_FALSE(dlg.m_bUnderBox);
        EXPECT_FALSE(dlg.IsWindowVisible());
        box.DestroyWindow();
        dlg.DestroyWindow();
    }
}
}  // namespace

namespace {
using DesktopWaylandBoxTest = DesktopProgramTest;

// Where the window's own rendering of part of it (place: where the window's sampled rendering
// was found on the screen) shows on the screen pixel for pixel, a few pixels about place; *pAt is
// where the window is then. A window of much one colour matches its samples a few pixels off too.
bool FindExactly(const QImage& part, const QRect& place, QPoint* pAt)
{
    constexpr int kAbout = 12;
    const QImage p = part.convertToFormat(QImage::Format_RGB32);
    const QImage s = GrabScreen(place.adjusted(-kAbout, -kAbout, kAbout, kAbout)).convertToFormat(QImage::Format_RGB32);
    if (p.isNull() || s.isNull())
        return false;
    for (int oy = 0; oy + p.height() <= s.height(); ++oy) {
        for (int ox = 0; ox + p.width() <= s.width(); ++ox) {
            bool bSame = true;
            for (int y = 0; y < p.height() && bSame; ++y)
                bSame = std::memcmp(s.constScanLine(oy + y) + 4 * ox, p.constScanLine(y), 4 * p.width()) == 0;
            if (bSame) {
                *pAt += QPoint(ox - kAbout, oy - kAbout);
                return true;
            }
        }
    }
    return false;
}

// As a Wayland client the program takes Qt's window system events, of which Qt gives one handler
// alone: where that place is another's, the program says so as it starts, and what took it keeps
// it.
TEST_F(DesktopWaylandBoxTest, TheProgramTakesQtsWindowSystemEventsOrSaysItCannot)
{
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    EXPECT_TRUE(CQtScreen::Get()->WaylandInput().Taking()) << "the program's own did not take them";
    ::testing::internal::CaptureStderr();
    {
        CQtWaylandInput second(CQtScreen::Get()->Held());
        EXPECT_FALSE(second.Taking());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Qt's window system events cannot be taken (another handler holds"), std::string::npos)
        << "said: " << said;
    EXPECT_TRUE(CQtScreen::Get()->WaylandInput().Taking()) << "lost to the one that could not take them";
}

// The same with the program a native Wayland client: the Enter reaches the program during the
// wait, or after the box came up, given by the compositor to the window the box blocks.
TEST_F(DesktopWaylandBoxTest, AnEnterHeldDuringAWaitLeavesTheBoxThatCameUpMeanwhileToTheUserAndReachesTheMainWindowAfterIt)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W(pMain)->window()->windowHandle(), kSlowMs));
    // One round: weston sends no key to any client for a second or two after a dialog ended.
    KeysTypedBeforeABox(pMain, {{"Return", "Return", "", {}}}, 1);
}

// The same with the program a native Wayland client: the compositor gives the release to the box.
TEST_F(DesktopWaylandBoxTest, AKeyPressedBeforeABoxAndReleasedAtItReachesItsWindowAsAPairAfterTheBox)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    ASSERT_NE(Start(), nullptr);
    KeyPressedBeforeABoxAndReleasedAtIt();
}

// A tick that asks with a box, and once the box is answered works on (busy: it looks at nothing
// the compositor sends) until the user has typed after the answer.
class CBoxThenBusy : public CWnd {
public:
    CBoxThenBusy(std::atomic<bool>& bStart, std::atomic<int>& nAnswer, std::atomic<bool>& bTyped)
        : m_bStart(bStart), m_nAnswer(nAnswer), m_bTyped(bTyped)
    {
    }

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (!m_bStart)
            return;
        KillTimer(nIDEvent);
        m_nAnswer = AfxMessageBox(G("设定值超出范围！"), MB_OK | MB_ICONWARNING);
        const long long start = CDeskUser::NowMs();
        while (!m_bTyped && CDeskUser::NowMs() - start < kSlowMs) {
            const timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
    }

private:
    std::atomic<bool>& m_bStart;
    std::atomic<int>& m_nAnswer;
    std::atomic<bool>& m_bTyped;
};

// The program a native Wayland client, its traffic held 300 ms each way: keys typed at once after a
// box's answer, while the program works on, reach the window under the box, every one. The
// compositor gives them to the box until it hears that the box went, which the program took down
// as it was answered: Qt drops them.
TEST_F(DesktopWaylandBoxTest, KeysTypedRightAfterABoxsAnswerAllReachTheWindowUnderIt)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnLaggingWeston(300); }))
        return;
    ASSERT_NE(LaggingWaylandDisplay(), nullptr) << "the program's traffic is not held";
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    CTakenKeys taken(pMainWidget);
    qApp->installEventFilter(&taken);
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    std::atomic<bool> bStart{false}, bTyped{false};
    std::atomic<int> nAnswer{0};
    CDeskUser user([&](DeskLook& look) {
        look.texts["main"] = pMainWidget->isActiveWindow() ? "active" : "";
        if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
            pBox && pBox->isActiveWindow() && CQtWindowSystem::Presented(pBox->windowHandle()))
            look.texts["box"] = "active";
    });
    CBoxThenBusy box(bStart, nAnswer, bTyped);
    box.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    box.SetTimer(1, 20);
    const std::vector<std::string> typed = {"1", "2", "3", "4"};
    RunLoopWithUser(user, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs))
            << "the main window never had the keyboard";
        bStart = true;
        if (!u.WaitFor([](const DeskLook& look) { return look.Text("box") == "active"; }, kSlowMs)) {
            ADD_FAILURE() << "the box never had the keyboard; seen: " << u.Look().Describe();
            bTyped = true;
            return;
        }
        EXPECT_TRUE(u.Keys({"Return"})) << u.LastError();
        if (!u.WaitFor([&](const DeskLook&) { return nAnswer.load() != 0; }, kSlowMs)) {
            ADD_FAILURE() << "Enter did not answer the box";
            bTyped = true;
            return;
        }
        EXPECT_TRUE(u.Keys(typed)) << u.LastError();
        bTyped = true;
        // (A key a widget leaves goes on to its parents: each counts once.)
        auto mainTook = [&] {
            std::vector<std::string> keys = taken.Main();
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            return keys;
        };
        EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return mainTook() == typed; }, kSlowMs))
            << "the main window took " << ::testing::PrintToString(mainTook()) << " of "
            << ::testing::PrintToString(typed);
        EXPECT_TRUE(u.Keys({"Escape"})) << u.LastError();  // what the keys opened, if anything
    });
    box.DestroyWindow();
    SetClock(pPrevious);
    qApp->removeEventFilter(&taken);
    EXPECT_EQ(nAnswer, IDOK);
}

// The program's traffic held 500 ms each way: the compositor configures the box (Qt calls it
// exposed then) long before it shows a frame of it. Enter typed at that moment is not the box's,
// which nobody has seen yet: the main window takes it once the box has gone. Esc typed once the box
// was shown answers it.
TEST_F(DesktopWaylandBoxTest, AnEnterTypedAsTheBoxIsConfiguredBeforeItsFrameShowsReachesTheMainWindowAfterIt)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnLaggingWeston(500); }))
        return;
    ASSERT_NE(LaggingWaylandDisplay(), nullptr) << "the program's traffic is not held";
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    CTakenKeys taken(pMainWidget);
    qApp->installEventFilter(&taken);
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    std::atomic<bool> bStart{false}, bWaiting{false}, bTyped{true}, bDone{false};
    std::atomic<int> nAnswer{0};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        look.texts["main"] = pMainWidget->isActiveWindow() ? "active" : "";
        look.texts["answer"] = std::to_string(nAnswer.load());
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (!pBox || !pBox->isVisible() || !pBox->windowHandle() || !pBox->windowHandle()->isExposed())
            return;
        look.texts["box"] = CQtWindowSystem::Presented(pBox->windowHandle()) ? "shown" : "configured";
    });
    CWaitThenRefuse refuse(bStart, bWaiting, bTyped, nAnswer, false);
    refuse.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    refuse.SetTimer(1, 20);
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs))
            << "the main window never had the keyboard";
        bStart = true;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return !look.Text("box").empty(); }, kSlowMs)) << "no box came up; seen: " << u.Look().Describe();
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "shown" || look.Text("answer") != "0"; },
                              kSlowMs))
            << "the box was never shown; seen: " << u.Look().Describe();
        EXPECT_EQ(u.Look().Text("answer"), "0") << "Enter typed before the box showed answered it";
        if (u.Look().Text("answer") == "0") {
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        }
        EXPECT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                const std::vector<std::string> main = taken.Main();
                return look.Text("answer") != "0" && std::find(main.begin(), main.end(), "Return") != main.end();
            },
            kSlowMs))
            << "the main window never took Enter; it took: " << ::testing::PrintToString(taken.Main())
            << "; the box: " << ::testing::PrintToString(taken.Box());
    });
    refuse.DestroyWindow();
    SetClock(pPrevious);
    qApp->removeEventFilter(&taken);
    EXPECT_EQ(nAnswer, IDOK);
    EXPECT_EQ(taken.Box(), std::vector<std::string>{"Esc"}) << "the box did not take Esc alone";
}

// Whether the box's window, mapped anew, counted as presented as it was configured anew: the new
// surface can have been shown by then, as Qt draws and commits it only after that.
class CPresentedAtExpose : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::Expose || !pWatched->isWindowType())
            return false;
        auto* pWindow = static_cast<QWindow*>(pWatched);
        if (!pWindow->isExposed())
            m_bUnexposed = true;
        else if (m_bUnexposed && m_said.empty())
            m_said = CQtWindowSystem::Presented(pWindow) ? "presented" : "not presented";
        return false;
    }
    // "" until the window was exposed again.
    std::string m_said;

private:
    bool m_bUnexposed = false;
};

// The program's traffic held 500 ms each way: a box on the screen that the program maps anew (as it
// brings a box back) has a new surface, which the compositor configures long before it shows a
// frame of it. The box counts as presented only once that frame was shown, whatever was shown of
// the old one: input given before then is not the box's. Esc once it was shown answers it.
TEST_F(DesktopWaylandBoxTest, ABoxMappedAnewCountsAsPresentedOnlyOnceAFrameOfItsNewSurfaceWasShown)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnLaggingWeston(500); }))
        return;
    ASSERT_NE(LaggingWaylandDisplay(), nullptr) << "the program's traffic is not held";
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    CPresentedAtExpose atExpose;
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    std::atomic<bool> bStart{false}, bWaiting{false}, bTyped{true}, bDone{false}, bMapAnew{false};
    std::atomic<int> nAnswer{0};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        look.texts["main"] = pMainWidget->isActiveWindow() ? "active" : "";
        look.texts["answer"] = std::to_string(nAnswer.load());
        look.texts["at expose"] = atExpose.m_said;
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible() && pBox->windowHandle() && bMapAnew.exchange(false)) {
            // Hidden and shown as the widget it is, as the program maps a box anew.
            pBox->windowHandle()->installEventFilter(&atExpose);
            pBox->hide();
            pBox->show();
        }
        if (pBox && pBox->isVisible() && pBox->windowHandle() && pBox->windowHandle()->isExposed())
            look.texts["box"] = CQtWindowSystem::Presented(pBox->windowHandle()) ? "shown" : "configured";
    });
    CWaitThenRefuse refuse(bStart, bWaiting, bTyped, nAnswer, false);
    refuse.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    refuse.SetTimer(1, 20);
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs))
            << "the main window never had the keyboard";
        bStart = true;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "shown"; }, kSlowMs))
            << "the box was never shown; seen: " << u.Look().Describe();
        bMapAnew = true;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return !look.Text("at expose").empty(); }, kSlowMs))
            << "the box mapped anew was never configured; seen: " << u.Look().Describe();
        EXPECT_EQ(u.Look().Text("at expose"), "not presented")
            << "the box mapped anew counted as presented as soon as the compositor configured it";
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "shown"; }, kSlowMs))
            << "the box mapped anew was never shown; seen: " << u.Look().Describe();
        ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("answer") != "0"; }, kSlowMs))
            << "Esc did not answer the box mapped anew";
    });
    refuse.DestroyWindow();
    SetClock(pPrevious);
    EXPECT_EQ(nAnswer, IDOK);
}

// The same with the program a native Wayland client (OnWeston.h): Qt drops a button given to a
// window that a box blocks, also before the box was on the screen. The user clicks the walk
// window's Cancel while the program is busy, a box comes up before the program takes the click,
// and the window takes it once the box has gone.
TEST_F(DesktopWaylandBoxTest, AWindowsCancelGivenBeforeABoxShowsIsTakenOnceTheBoxHasGone)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    // The main window as the program shows it (the compositor places and sizes it).
    ASSERT_NE(Start(), nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round #" + std::to_string(round + 1));
        CCancelWatchDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
        dlg.ShowWindow(SW_SHOW);
        // Each round's window in a colour of its own: the window a round finds on the screen is
        // never the last round's, which the compositor may still show as it fades out (placed
        // elsewhere, and its box over the main window).
        QWidget* pTop = W(&dlg)->window();
        QPalette palette = pTop->palette();
        palette.setColor(QPalette::Window, QColor::fromHsv(120 * round, 48, 236));
        pTop->setPalette(palette);
        std::atomic<bool> bStart{false}, bBusy{false}, bGiven{false}, bRenderingWanted{false}, bSeen{false};
        std::mutex renderingMutex;
        QImage rendering;  // the window, drawn when the user asks for it
        CDeskUser user([&](DeskLook& look) {
            QWidget* pCancel = IsWindow(dlg.GetSafeHwnd()) ? W(dlg.GetDlgItem(IDCANCEL)) : nullptr;
            if (pCancel && pCancel->isVisible()) {
                look.places["cancel"] = QRect(pCancel->mapToGlobal(QPoint(0, 0)), pCancel->size());
                look.places["window"] = QRect(pCancel->window()->mapToGlobal(QPoint(0, 0)), pCancel->window()->size());
                if (pCancel->window()->isActiveWindow())
                    look.texts["active"] = "yes";
                if (bRenderingWanted.exchange(false)) {
                    std::lock_guard<std::mutex> lock(renderingMutex);
                    rendering = pCancel->window()->grab().toImage();
                }
            }
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible()) {
                look.texts["box"] = "up";
                if (bSeen)
                    pBox->accept();
            }
        });
        CBoxAfterUser box(bStart, bBusy, bGiven);
        box.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        box.SetTimer(1, 20);
        user.Act([&](CDeskUser& u) {
            bool bReady = u.WaitForStill("cancel", kSlowMs) &&
                          u.WaitFor([](const DeskLook& look) { return look.Text("active") == "yes"; }, kSlowMs);
            // Where the compositor shows the window: its screen coordinates are the program's plus
            // the difference. Found once its Cancel shows there as the window draws it, with
            // nothing over it (a window of the last round still fading out).
            QPoint offset;
            bReady = bReady && u.WaitFor(
                                   [&](const DeskLook& look) {
                                       QImage seen;
                                       {
                                           std::lock_guard<std::mutex> lock(renderingMutex);
                                           seen = std::exchange(rendering, QImage());
                                       }
                                       if (!look.Has("cancel") || !look.Has("window"))
                                           return false;
                                       const QRect cancel =
                                           look.places.at("cancel").translated(-look.places.at("window").topLeft());
                                       QPoint at;
                                       if (seen.isNull() || !FindOnScreen(seen, GrabScreen(QRect(0, 0, 1280, 1024)), &at) ||
                                           !FindExactly(seen.copy(cancel), cancel.translated(at), &at)) {
                                           bRenderingWanted = true;
                                           return false;
                                       }
                                       offset = at - look.places.at("window").topLeft();
                                       return true;
                                   },
                                   kSlowMs);
            EXPECT_TRUE(bReady) << "the window was not found on the screen: " << u.Look().Describe();
            EXPECT_TRUE(AlignPointers(u)) << u.LastError();
            const QRect cancel = u.Look().places["cancel"].translated(offset);
            bStart = true;  // the program's work (a poll, a step) begins
            bReady = WaitUntilBusy(u, bBusy) && bReady;
            if (bReady) {
                EXPECT_TRUE(u.Click(cancel)) << u.LastError();
            }
            bGiven = true;
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "up"; }, kSlowMs))
                << "no box came up";
            EXPECT_EQ(dlg.m_nCancels, 0) << "taken under the box";
            // The box is answered for the user: a compositor that lets no program activate its
            // windows (weston 10) need not give it the keyboard.
            bSeen = true;
        });
        RunMessageLoop();
        user.Join();
        Settle();
        EXPECT_EQ(dlg.m_nCancels, 1);
        EXPECT_FALSE(dlg.m_bUnderBox);
        EXPECT_FALSE(dlg.IsWindowVisible());
        box.DestroyWindow();
        dlg.DestroyWindow();
    }
}
}  // namespace
