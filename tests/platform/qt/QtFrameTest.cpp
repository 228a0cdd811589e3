// The program's main window on the screen: title, menus, toolbar and status panes as the frame
// has them, fly-by prompts, the document window, and the end from the menu. The document window's
// buttons and the menus' entries are the user's input, which a box over the window refuses.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "QtProgramTest.h"
#include "QtTestSupport.h"
#include "app/ParvituneApp.h"
#include "platform/core/Clock.h"
#include "platform/core/ControlBars.h"
#include "platform/core/FrameWnd.h"
#include "platform/core/MDIFrameWnd.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "state/DocumentState.h"
#include "tests/app/AppTestState.h"
#include "tests/platform/qt/CancelWatchDlg.h"

namespace {
class QtFrameTest : public QtProgramTest {
protected:
    // The popup's entries as the user sees them when it opens.
    static QStringList Entries(QMenu* pMenu)
    {
        emit pMenu->aboutToShow();
        QStringList out;
        for (QAction* p : pMenu->actions())
            out << (p->isSeparator() ? QStringLiteral("-") : p->text());
        emit pMenu->aboutToHide();
        return out;
    }
    static QMenu* Popup(QMenuBar* pBar, const char* utf8)
    {
        for (QAction* p : pBar->actions()) {
            if (p->text() == QString::fromUtf8(utf8))
                return p->menu();
        }
        return nullptr;
    }

    static QAction* Entry(QMenu* pMenu, const char* utf8)
    {
        for (QAction* p : pMenu->actions()) {
            if (p->text() == QString::fromUtf8(utf8))
                return p;
        }
        return nullptr;
    }
    static QLabel* Pane(CFrameWnd* pMain, int i)
    {
        return W(pMain->GetControlBar(AFX_IDW_STATUS_BAR))->findChild<QLabel*>(QStringLiteral("pane%1").arg(i));
    }

    CVirtualClockScope m_clock;
};

TEST_F(QtFrameTest, TheMainWindowShowsTitleMenusToolbarAndPanesAndEndsFromTheMenu)
{
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pWindow = W(pMain);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_TRUE(pWindow->isMaximized());
    // The frame's client area is the size the screen gave the maximised window.
    CRect rect;
    pMain->GetClientRect(&rect);
    QWidget* pClient = CQtScreen::Get()->MirrorOf(pMain->GetSafeHwnd())->ChildHost();
    EXPECT_EQ(QSize(rect.Width(), rect.Height()), pClient->size());
    EXPECT_EQ(pWindow->windowTitle(), ToQt(pMain->GetWindowText()));
    EXPECT_TRUE(pWindow->windowTitle().contains(QStringLiteral("Parvitune")));

    // Menus: the frame's entries, mnemonics and the keys after a tab.
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    CMenu* pMenu = pMain->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pBar->actions().size(), pMenu->GetMenuItemCount());
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
        EXPECT_EQ(pBar->actions()[i]->text(), ToQt(pMenu->GetItem(i)->strText));
    QMenu* pFile = pBar->actions()[0]->menu();
    ASSERT_NE(pFile, nullptr);
    QStringList file = Entries(pFile);
    EXPECT_TRUE(file.contains(QString::fromUtf8("退出(&X)"))) << file.join(QLatin1Char('|')).toStdString();
    CMenu* pFileMenu = pMenu->GetSubMenu(0);
    ASSERT_EQ(file.size(), pFileMenu->GetMenuItemCount());
    for (int i = 0; i < pFileMenu->GetMenuItemCount(); ++i) {
        const CMenu::Item* pItem = pFileMenu->GetItem(i);
        if (!(pItem->nFlags & MF_SEPARATOR)) {
            EXPECT_EQ(file[i], ToQt(pItem->strText));
        }
        // Disabled entries show disabled (the frame's update rules ran before the popup showed).
        if (!(pItem->nFlags & (MF_SEPARATOR | MF_POPUP))) {
            EXPECT_EQ(pFile->actions()[i]->isEnabled(), !(pItem->nFlags & MF_GRAYED)) << file[i].toStdString();
        }
    }

    // Toolbar: the buttons in the bar's order, at its places, with their tips.
    auto* pTools = dynamic_cast<CToolBar*>(pMain->GetControlBar(AFX_IDW_TOOLBAR));
    ASSERT_NE(pTools, nullptr);
    QList<QWidget*> items = W(pTools)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(items.size(), pTools->GetCount());
    for (int i = 0; i < pTools->GetCount(); ++i) {
        SCOPED_TRACE(i);
        CRect r;
        pTools->GetItemRect(i, &r);
        EXPECT_EQ(items[i]->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));
        auto* pButton = qobject_cast<QToolButton*>(items[i]);
        EXPECT_EQ(pButton != nullptr, pTools->GetItemID(i) != 0);
        if (pButton) {
            EXPECT_EQ(pButton->toolTip(), ToQt(pTools->GetToolTipText(i)));
            EXPECT_FALSE(pButton->icon().isNull());
            EXPECT_EQ(pButton->isEnabled(), !(pTools->GetButtonStyle(i) & TBBS_DISABLED));
        }
    }

    // Status bar: five panes with the bar's texts and widths.
    auto* pStatus = dynamic_cast<CStatusBar*>(pMain->GetControlBar(AFX_IDW_STATUS_BAR));
    ASSERT_NE(pStatus, nullptr);
    ASSERT_EQ(pStatus->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* pPane = W(pStatus)->findChild<QLabel*>(QStringLiteral("pane%1").arg(i));
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->text(), ToQt(pStatus->GetPaneText(i)));
        if (!(pStatus->GetPaneStyle(i) & SBPS_STRETCH)) {
            EXPECT_EQ(pPane->width(), pStatus->GetPaneWidth(i));
        }
    }

    // The pointer over a button shows its prompt in pane 0; leaving the bar takes it away.
    int first = 0;
    while (first < pTools->GetCount() && !pTools->GetItemID(first))
        ++first;
    ASSERT_LT(first, pTools->GetCount());
    std::string prompt;
    pMain->GetMessageString(pTools->GetItemID(first), prompt);
    QTest::mouseMove(items[first], items[first]->rect().center());
    Settle();
    auto* pPane0 = W(pStatus)->findChild<QLabel*>(QStringLiteral("pane0"));
    EXPECT_EQ(pPane0->text(), ToQt(prompt));

    // The document window fills the document area, maximised, with its close box on the menu bar.
    auto* pMdi = dynamic_cast<CMDIFrameWnd*>(pMain);
    if (pMdi && pMdi->MDIGetActive()) {
        CWnd* pChild = pMdi->MDIGetActive();
        EXPECT_TRUE(W(pChild)->isVisible());
        EXPECT_EQ(W(pChild)->size(), W(pMdi->GetMDIClient())->size());
        ASSERT_NE(pBar->cornerWidget(Qt::TopRightCorner), nullptr);
        EXPECT_EQ(pBar->cornerWidget(Qt::TopRightCorner)->isVisible(), pChild->IsZoomed() != 0);
    }

    // A look at the whole window (not compared: fonts differ by machine).
    EXPECT_TRUE(pWindow->grab().save(TestPicture(QStringLiteral("qt_main_window.png"))));

    // File > Exit ends the program: the window and its widget are gone.
    emit pFile->aboutToShow();
    QAction* pExit = nullptr;
    for (QAction* p : pFile->actions()) {
        if (p->text() == QString::fromUtf8("退出(&X)"))
            pExit = p;
    }
    ASSERT_NE(pExit, nullptr);
    pExit->trigger();
    emit pFile->aboutToHide();
    Settle();
    EXPECT_EQ(AfxGetMainWnd(), nullptr) << DumpWindowTree();
    EXPECT_TRUE(GetTopLevelWindows().empty()) << DumpWindowTree();
}
TEST_F(QtFrameTest, TheMenuPromptFollowsTheEntryUnderThePointerEnabledOrNot)
{
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QMenu* pOperate = Popup(MenuBarOf(*CQtScreen::Get(), pMain), "操作(&O)");
    ASSERT_NE(pOperate, nullptr);
    g_strActivity = G("打开文档...");
    theApp.OnIdle(0);
    Settle();
    const QString before = Pane(pMain, 0)->text();
    ASSERT_EQ(before, QString::fromUtf8("打开文档..."));
    pOperate->popup(W(pMain)->mapToGlobal(QPoint(40, 40)));
    Settle();
    QAction* pConnect = Entry(pOperate, "连接(&L)...");
    QAction* pRead = Entry(pOperate, "读参数(&R)...");
    QAction* pMonitor = Entry(pOperate, "监控(&M)");
    ASSERT_TRUE(pConnect && pRead && pMonitor);
    ASSERT_TRUE(pConnect->isEnabled());
    ASSERT_FALSE(pRead->isEnabled()) << "offline, reading is not offered";
    ASSERT_NE(pMonitor->menu(), nullptr);
    const struct {
        QAction* pAction;
        const char* prompt;
    } steps[] = {{pConnect, "连接cpu与变频器"}, {pRead, "从变频器读取参数"}, {pConnect, "连接cpu与变频器"}, {pMonitor, ""}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pAction->text().toStdString());
        QTest::mouseMove(pOperate, pOperate->actionGeometry(step.pAction).center());
        Settle();
        EXPECT_EQ(Pane(pMain, 0)->text(), QString::fromUtf8(step.prompt));
    }
    // The menu goes: the pane shows what it shows without one.
    pOperate->hide();
    Settle();
    EXPECT_EQ(Pane(pMain, 0)->text(), before);
}
// The activity texts are the program's own (GBK) wherever they are named: a file compiled for
// UTF-8 texts, as this one is, that sets one as the monitors' tests do shows what the program shows.
TEST_F(QtFrameTest, EachActivityTextShowsInTheFirstPaneAsWritten)
{
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    const struct {
        const char* pszActivity;
        const char* pszShown;
    } cases[] = {
        {ACTIVITY_READ_PARAMS, "读参数..."},
        {ACTIVITY_READ_FROM_DRIVE, "变频器读出数据"},
        {ACTIVITY_COMPARE_DRIVE, "变频器与默认值比较..."},
        {ACTIVITY_COMPARE_DOCS, "文档与文档比较..."},
        {ACTIVITY_COMPARE_DEFAULTS, "文档与默认值比较..."},
        {ACTIVITY_NEW_DOCUMENT, "创建新文档..."},
        {ACTIVITY_OPEN_DOCUMENT, "打开文档..."},
        {ACTIVITY_SINGLE_MONITOR, "单机监控..."},
        {ACTIVITY_MULTI_MONITOR, "多机监控..."},
        {ACTIVITY_WRITE_ALL, "写入所有变频器..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszShown);
        g_strActivity = c.pszActivity;
        theApp.OnIdle(0);
        Settle();
        EXPECT_EQ(Pane(pMain, 0)->text().toStdString(), c.pszShown);
    }
}
TEST_F(QtFrameTest, AfterTheUserResizesTheWindowTheStatusPanesAreLaidOutAtOnce)
{
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    auto* pStatus = dynamic_cast<CStatusBar*>(pMain->GetControlBar(AFX_IDW_STATUS_BAR));
    ASSERT_NE(pStatus, nullptr);
    QWidget* pWindow = W(pMain);
    pWindow->showNormal();
    Settle();
    auto panes = [&] {
        QList<QRect> out;
        for (int i = 0; i < pStatus->GetCount(); ++i)
            out << Pane(pMain, i)->geometry();
        return out;
    };
    for (QSize size : {QSize(900, 600), QSize(640, 480), QSize(1200, 700)}) {
        SCOPED_TRACE(size.width());
        pWindow->resize(size);
        Settle();
        ASSERT_EQ(W(pStatus)->width(), size.width());
        const QList<QRect> shown = panes();
        for (int i = 0; i < pStatus->GetCount(); ++i) {
            if (!(pStatus->GetPaneStyle(i) & SBPS_STRETCH)) {
                EXPECT_EQ(shown[i].width(), pStatus->GetPaneWidth(i)) << "pane " << i;
            }
        }
        EXPECT_LT(shown.back().right(), size.width());
        // Nothing waits for the next mouse move or key: a later idle step changes nothing.
        theApp.OnIdle(0);
        Settle();
        EXPECT_EQ(panes(), shown);
    }
}
// A moved frame stays where it was put: its menu bar lies inside its rectangle, so the window's
// position must not creep down by the bar's height at each move. Its rectangle is its frame's.
TEST_F(QtFrameTest, AMovedWindowStaysWhereItWasPut)
{
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pWindow = W(pMain);
    pWindow->showNormal();
    Settle();
    for (QPoint at : {QPoint(40, 30), QPoint(120, 90), QPoint(120, 90)}) {
        SCOPED_TRACE(at.x());
        pWindow->move(at);
        Settle();
        theApp.OnIdle(0);
        Settle();
        EXPECT_EQ(pWindow->pos(), at);
        CRect rect;
        pMain->GetWindowRect(&rect);
        EXPECT_EQ(QPoint(rect.left, rect.top), pWindow->pos());
    }
}

// Notes the keys a message box's widgets take.
class CBoxKeyWatch : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pEvent->type() == QEvent::KeyPress && pBox && pWatched->isWidgetType() &&
            static_cast<QWidget*>(pWatched)->window() == pBox)
            m_took << QKeySequence(static_cast<QKeyEvent*>(pEvent)->keyCombination()).toString();
        return false;
    }
    QStringList m_took;
};

// A click that reaches the document window's buttons on the menu bar, or a menu's entry, while a
// box is up (as one held during a wait may) does nothing: not File > Close, not the close box,
// not a minimise, nor any of them after the box. Once the box has gone, the buttons act: restore,
// the window's own maximise on its caption, the close box.
TEST_F(QtFrameTest, TheDocumentWindowsButtonsAndTheMenusDoNothingUnderABox)
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(Start());
    ASSERT_NE(pMain, nullptr);
    UseFactoryValuesOf4600KR();
    g_nDocKind = DOC_PARAMETERS;
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    Settle();
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    ASSERT_TRUE(pChild->IsZoomed());
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    QWidget* pCorner = pBar->cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(pCorner && pCorner->isVisible());
    const QList<QToolButton*> buttons = pCorner->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 3);  // minimise, restore, close
    QMenu* pFile = Popup(pBar, "文件(&F)");
    ASSERT_NE(pFile, nullptr);
    Entries(pFile);
    QAction* pClose = Entry(pFile, "关闭(&C)");
    ASSERT_TRUE(pClose && pClose->isEnabled());

    QTimer::singleShot(0, [&] {
        for (QToolButton* pButton : buttons)
            pButton->click();
        pClose->trigger();
        Settle();
        if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox())
            pBox->buttons().front()->click();
    });
    EXPECT_EQ(AfxMessageBox(G("机种不同！无法写入！"), MB_OK | MB_ICONWARNING), IDOK);
    Settle();
    ASSERT_EQ(pMain->MDIGetActive(), pChild);
    EXPECT_TRUE(pChild->IsZoomed());

    buttons[1]->click();
    Settle();
    EXPECT_FALSE(pChild->IsZoomed() || pChild->IsIconic());
    QList<QToolButton*> caption;  // minimise, maximise, close
    for (QToolButton* pButton : W(pChild)->findChildren<QToolButton*>())
        if (pButton->parentWidget()->parentWidget() == W(pChild))
            caption << pButton;
    ASSERT_EQ(caption.size(), 3);
    caption[1]->click();
    Settle();
    EXPECT_TRUE(pChild->IsZoomed());
    buttons.back()->click();
    Settle();
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
}

// Alt+F4 that no window manager took, typed on the main window, asks as Exit does: a changed
// document's save prompt comes up, and Alt+F4 on the prompt is its 取消: the document and the
// program stay.
TEST_F(QtFrameTest, AltF4OnTheMainWindowAsksAsExitDoesAndOnItsPromptCancels)
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(Start());
    ASSERT_NE(pMain, nullptr);
    UseFactoryValuesOf4600KR();
    g_nDocKind = DOC_PARAMETERS;
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    Settle();
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    g_bModified = 1;
    std::string prompt;
    bool bPromptStayed = false;
    // The prompt, once it is up: its text, then Alt+F4 on it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (!pBox || !pBox->isVisible() || !prompt.empty())
            return;
        prompt = pBox->text().toStdString();
        QTest::keyClick(pBox->windowHandle(), Qt::Key_F4, Qt::AltModifier);
        bPromptStayed = pBox->isVisible();
        if (bPromptStayed)
            pBox->buttons().back()->click();
    });
    watch.start(10);
    QTest::keyClick(W(pMain)->windowHandle(), Qt::Key_F4, Qt::AltModifier);
    Settle();
    watch.stop();
    EXPECT_FALSE(prompt.empty()) << "no save prompt";
    EXPECT_FALSE(bPromptStayed);
    EXPECT_EQ(pMain->MDIGetActive(), pChild);
    EXPECT_TRUE(pMain->IsWindowVisible());
    EXPECT_TRUE(g_bModified);
    g_bModified = 0;
}

// Each document opened or closed gives the main window another menu: the menus of the one before
// go, opened or not, so that a long session holds no more of them than its first minutes did.
TEST_F(QtFrameTest, TheMenuBarHoldsNoMoreMenusAfterManyDocumentsOpenedAndClosed)
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(Start());
    ASSERT_NE(pMain, nullptr);
    UseFactoryValuesOf4600KR();
    g_nDocKind = DOC_PARAMETERS;
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    auto menusHeld = [&] {
        Settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pBar->findChildren<QMenu*>().size();
    };
    qsizetype nFirst = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("document #" + std::to_string(i + 1));
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        Settle();
        ASSERT_NE(pMain->MDIGetActive(), nullptr);
        // The document's menu, its popups opened as a user would.
        ASSERT_NE(pBar->actions().size(), 0);
        for (QAction* p : pBar->actions())
            if (p->menu())
                Entries(p->menu());
        pMain->MDIGetActive()->SendMessage(WM_CLOSE);
        Settle();
        ASSERT_EQ(pMain->MDIGetActive(), nullptr);
        const qsizetype nHeld = menusHeld();
        if (i == 0)
            nFirst = nHeld;
        EXPECT_EQ(nHeld, nFirst) << "menus held after the document closed";
    }
}

TEST_F(QtFrameTest, AMenuKeyGivenDuringAWaitIsLookedUpWhereItGoesWhenTakenAndNeverByABoxThatCameAfterIt)
{
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    QWindow* pWindow = W(pMain)->window()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow));
    CBoxKeyWatch watch;
    qApp->installEventFilter(&watch);
    struct WatchScope {
        CBoxKeyWatch& watch;
        ~WatchScope() { qApp->removeEventFilter(&watch); }
    } watching{watch};
    // A wait on the line holds the user's input; the real clock's, as the program's.
    const CRealClockScope clock;
    for (const bool bBox : {false, true}) {
        SCOPED_TRACE(bBox ? "a box came up meanwhile" : "no box");
        ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow));
        watch.m_took.clear();
        // Alt+F, the File menu's key, comes from the window system while the program waits.
        QTimer::singleShot(0, [pWindow] { QTest::keyClick(pWindow, Qt::Key_F, Qt::AltModifier); });
        GetClock().Sleep(50);
        EXPECT_EQ(pBar->activeAction(), nullptr) << "taken during the wait";
        if (bBox) {
            // The key was typed before the box came: the box does not take it, nor does a menu of
            // the window under the box open while it is up.
            std::string underBox;
            QTimer::singleShot(0, [&] {
                if (QWidget* pPopup = QApplication::activePopupWidget())
                    underBox = pPopup->metaObject()->className();
                if (pBar->activeAction())
                    underBox += " the menu bar at " + pBar->activeAction()->text().toStdString();
                if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox())
                    pBox->buttons().front()->click();
            });
            EXPECT_EQ(AfxMessageBox(G("机种不同！无法写入！"), MB_OK | MB_ICONWARNING), IDOK);
            EXPECT_EQ(underBox, "");
            EXPECT_TRUE(watch.m_took.isEmpty()) << "the box took the key typed before it came: "
                                                 << watch.m_took.join(u' ').toStdString();
        }
        {
            // Where it goes then, as a key typed then would (once the box has gone): the File
            // menu opens.
            Settle();
            ASSERT_NE(pBar->activeAction(), nullptr);
            EXPECT_EQ(pBar->activeAction(), pBar->actions().front());
            ASSERT_NE(pBar->activeAction()->menu(), nullptr);
            EXPECT_TRUE(pBar->activeAction()->menu()->isVisible());
            pBar->activeAction()->menu()->hide();
        }
    }
}

// A modal dialog's tick (a monitor's poll) that waits on the line while the user types Esc on the
// dialog, then raises a box, which the user answers with its OK; a tick due once the queue has
// nothing else ends the dialog where nothing else did.
class CEscBeforeBox : public CWnd {
public:
    explicit CEscBeforeBox(CCancelWatchDlg& dlg) : m_dlg(dlg) {}
    int m_nAnswer = 0;
    QStringList m_boxTook;

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (nIDEvent == 2) {
            KillTimer(nIDEvent);
            if (!m_dlg.m_nCancels)
                m_dlg.EndDialog(IDABORT);
            return;
        }
        QWidget* pTop = m_dlg.GetSafeHwnd() ? W(&m_dlg) : nullptr;
        QWindow* pWindow = pTop ? pTop->window()->windowHandle() : nullptr;
        if (!pWindow || !pWindow->isExposed())
            return;  // the dialog is not on the screen yet
        KillTimer(nIDEvent);
        // The control with the focus is off during the wait, as a monitor's panel is while it takes
        // up its new station: the layer's focus is nowhere then.
        CWnd* pFocus = CWnd::GetFocus();
        if (pFocus)
            pFocus->EnableWindow(FALSE);
        QTimer::singleShot(0, [pWindow] { QTest::keyClick(pWindow, Qt::Key_Escape); });
        GetClock().Sleep(50);
        if (pFocus)
            pFocus->EnableWindow(TRUE);
        CBoxKeyWatch watch;
        qApp->installEventFilter(&watch);
        QTimer::singleShot(0, [] {
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox())
                pBox->buttons().front()->click();
        });
        m_nAnswer = AfxMessageBox(G("此面板已改为显示站别 05，请再按一次。"), MB_OK | MB_ICONWARNING);
        qApp->removeEventFilter(&watch);
        m_boxTook = watch.m_took;
        SetTimer(2, 0);
    }

private:
    CCancelWatchDlg& m_dlg;
};

// A key given to a modal dialog while the program waited, before a box came up over the dialog,
// is the dialog's once the box is answered, also where the layer's focus is nowhere: the dialog
// blocks the main window, the layer's fallback.
TEST_F(QtFrameTest, AKeyTypedOnAModalDialogBeforeABoxCameIsTheDialogsOnceTheBoxIsAnswered)
{
    ASSERT_NE(Start(), nullptr);
    const CRealClockScope clock;
    CCancelWatchDlg dlg;
    CEscBeforeBox wait(dlg);
    wait.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    wait.SetTimer(1, 10);
    const int nEnded = dlg.DoModal();
    wait.DestroyWindow();
    EXPECT_EQ(wait.m_nAnswer, IDOK);
    EXPECT_TRUE(wait.m_boxTook.isEmpty()) << "the box took the key typed before it came: "
                                          << wait.m_boxTook.join(u' ').toStdString();
    EXPECT_EQ(nEnded, IDCANCEL) << "the dialog did not take the Esc once the box was answered";
    EXPECT_EQ(dlg.m_nCancels, 1);
}
}  // namespace
