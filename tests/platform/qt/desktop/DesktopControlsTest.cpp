// Controls on a desktop, used as a user uses them: keys, clicks and the wheel through the X server
// (xdotool, tests/support/DeskUser.h), the user then keeping still. A closed combo box takes its
// keys and the wheel, a radio group is one tab stop whose choice the arrows move, the page tabs
// follow Ctrl+Tab and its kin (right after File New and File Open too), the menu bar opens by F10
// and Alt; after each step the screen shows what the program holds. And the focus as the screen draws it on each kind of control.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QCompleter>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QtTest/QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DesktopTest.h"
#include "KeyboardMover.h"
#include "OnXWayland.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "model/ModelSelectDlg.h"
#include "pages/ParameterTable.h"
#include "platform/core/Button.h"
#include "platform/core/Clock.h"
#include "platform/core/ComboBox.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "res/Resource.h"
#include "state/ParamFile.h"
#include "tests/support/DeskUser.h"
#include "transfer/ConnectDlg.h"

namespace {
// How long an input's effect is waited for before the input counts as lost. The program waits on
// nothing here, so the effect comes at once; the bound is for a loaded machine, where the desktop
// itself can be seconds behind.
constexpr int kEffectMs = 10000;
// A window to come up and be given the keys on a loaded machine.
constexpr int kSlowMs = 20000;
constexpr int kTries = 5;

void PlaceOf(DeskLook& look, const std::string& name, const QWidget* pWidget)
{
    if (pWidget && pWidget->isVisible())
        look.places[name] = QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
}

std::string Id(const CWnd* pWnd)
{
    return pWnd ? std::to_string(pWnd->GetDlgCtrlID()) : std::string();
}

// The control of pDlg whose widget has the screen's focus.
const CWnd* ShownFocus(const CWnd* pDlg)
{
    for (const CWnd* p : pDlg->GetChildren()) {
        CQtMirror* pMirror = CQtScreen::Get()->MirrorOf(p->GetSafeHwnd());
        if (pMirror && pMirror->FocusWidget() && pMirror->FocusWidget() == QApplication::focusWidget())
            return p;
    }
    return nullptr;
}

// Runs a modal dialog until it ends, the user acting meanwhile; a user who gave up closes it.
void RunWithUser(CDialog& dlg, CDeskUser& user, const std::function<void(CDeskUser&)>& script)
{
    std::atomic<bool> bEnded{false};
    user.Act([&](CDeskUser& u) {
        script(u);
        if (!u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kEffectMs))
            u.GiveUp();
    });
    dlg.DoModal();
    bEnded = true;
    user.Join();
}

// What ends a dialog whose user gave up.
void EndForUser(CDialog& dlg, const CDeskUser& user)
{
    if (user.GaveUp() && dlg.GetSafeHwnd())
        ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
}

class DesktopControlsTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
        if (IsSkipped())
            return;
        m_pMain = dynamic_cast<CMainFrame*>(Start());
        ASSERT_NE(m_pMain, nullptr);
        m_pMain->ShowWindow(SW_RESTORE);
        m_pMain->MoveWindow(30, 30, 1000, 720);
        Settle();
        ASSERT_TRUE(QTest::qWaitForWindowActive(W(m_pMain)->windowHandle(), kSlowMs));
    }

    // The read dialog made (shown later) at the desktop's lower right, clear of the other windows.
    static bool CreateReadDialogAside(CDialog& read)
    {
        if (!read.Create(IDD_READ_PARAMS))
            return false;
        read.SetWindowPos(nullptr, 800, 650, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return true;
    }

    CMainFrame* m_pMain = nullptr;
};

// The model selection counts the series list's change notifications.
class CCountingModelSelectDlg : public CModelSelectDlg {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        if (nID == IDC_SERIES_LIST && nCode == CBN_SELCHANGE)
            ++m_nSeriesChanges;
        return CModelSelectDlg::OnCmdMsg(nID, nCode, pExtra);
    }
    int m_nSeriesChanges = 0;
};

TEST_F(DesktopControlsTest, AClosedComboBoxTakesItsKeysAndTheWheelAndEachChoiceIsNotified)
{
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("opening #" + std::to_string(i + 1));
        CCountingModelSelectDlg dlg;
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            if (!dlg.GetSafeHwnd())
                return;
            auto* pSeries = qobject_cast<QComboBox*>(W(&dlg.m_cbSeries));
            auto* pModel = qobject_cast<QComboBox*>(W(&dlg.m_cbModel));
            if (!pSeries || !pModel)
                return;
            if (W(&dlg)->isActiveWindow())
                look.texts["active"] = "yes";
            look.texts["series"] = GbkToUtf8(dlg.m_cbSeries.GetLBText(dlg.m_cbSeries.GetCurSel()));
            look.texts["series.shown"] = pSeries->currentText().toStdString();
            look.texts["model"] = GbkToUtf8(dlg.m_cbModel.GetLBText(dlg.m_cbModel.GetCurSel()));
            look.texts["model.shown"] = pModel->currentText().toStdString();
            look.texts["changes"] = std::to_string(dlg.m_nSeriesChanges);
            look.texts["list"] = pSeries->view()->isVisible() ? "open" : "closed";
            look.texts["focus"] = CWnd::GetFocus() == &dlg.m_cbSeries ? "series" : "";
            PlaceOf(look, "series", pSeries);
        });
        RunWithUser(dlg, user, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("active") == "yes"; }, kSlowMs));
            QRect series;
            ASSERT_TRUE(u.WaitForStill("series", kSlowMs, &series));
            // A click drops the list and gives the box the focus; Escape takes the list up again
            // and leaves the dialog open.
            ASSERT_TRUE(u.Click(series)) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("list") == "open"; }, kEffectMs))
                << "a click did not drop the list";
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) { return look.Text("list") == "closed" && look.Text("focus") == "series"; },
                kEffectMs))
                << "Escape left the list open, or the box without the focus";
            EXPECT_EQ(u.Look().Text("active"), "yes") << "Escape on the list closed the dialog";
            // Each step by the keys or the wheel: the item it chooses, notified once, shown as held.
            const struct {
                std::vector<std::string> keys;
                int notches;  // of the wheel when no keys
                const char* series;
                int notified;  // choices made (each notch of the wheel is one)
            } steps[] = {
                {{"End"}, 0, "4700HL", 1},  {{"Home"}, 0, "4600VT", 1}, {{"Down"}, 0, "4600KR", 1},
                {{"Right"}, 0, "4600DN", 1}, {{"Up"}, 0, "4600KR", 1},   {{"4"}, 0, "4600DN", 1},
                {{}, -1, "4700HL", 1},       {{}, 2, "4600KR", 2},       {{"Left"}, 0, "4600VT", 1},
                {{"Up"}, 0, "4600VT", 0},
            };
            for (const auto& step : steps) {
                SCOPED_TRACE(step.keys.empty() ? "wheel " + std::to_string(step.notches) : step.keys.front());
                const DeskLook before = u.Look();
                const int changes = std::stoi(before.Text("changes")) + step.notified;
                ASSERT_TRUE(step.keys.empty() ? u.Wheel(series, step.notches) : u.Keys(step.keys)) << u.LastError();
                EXPECT_TRUE(u.WaitFor(
                    [&](const DeskLook& look) {
                        return look.Text("series") == step.series && look.Text("series.shown") == step.series &&
                               look.Text("changes") == std::to_string(changes) && !look.Text("model").empty() &&
                               look.Text("model.shown") == look.Text("model") && look.Text("list") == "closed";
                    },
                    kEffectMs))
                    << "after " << kEffectMs << " ms: " << u.Look().Text("series") << " held, "
                    << u.Look().Text("series.shown") << " shown, " << u.Look().Text("changes") << " notified";
            }
            // Alt+Down drops the list, Escape takes it up with the choice as it was.
            ASSERT_TRUE(u.Keys({"alt+Down"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("list") == "open"; }, kEffectMs));
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor(
                [](const DeskLook& look) { return look.Text("list") == "closed" && look.Text("series") == "4600VT"; },
                kEffectMs));
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        });
        EXPECT_FALSE(user.GaveUp());
    }
}

TEST_F(DesktopControlsTest, ARadioGroupIsOneTabStopAndTheArrowsMoveItsChoice)
{
    const UINT ports[] = {IDC_PORT_COM1, IDC_PORT_COM2, IDC_PORT_COM3, IDC_PORT_COM4};
    const UINT bits[] = {IDC_DATA_BITS_7, IDC_DATA_BITS_8};
    const UINT bauds[] = {IDC_BAUD_1, IDC_BAUD_2, IDC_BAUD_3, IDC_BAUD_4};
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("opening #" + std::to_string(i + 1));
        CConnectDlg dlg;
        // The checked button of a group, as the program holds it and as the screen shows it.
        auto checked = [&](DeskLook& look, const std::string& name, const UINT* ids, size_t count) {
            for (size_t k = 0; k < count; ++k) {
                if (dlg.IsDlgButtonChecked(ids[k]) == BST_CHECKED)
                    look.texts[name] += std::to_string(ids[k]);
                auto* pRadio = qobject_cast<QRadioButton*>(W(dlg.GetDlgItem(ids[k])));
                if (pRadio && pRadio->isChecked())
                    look.texts[name + ".shown"] += std::to_string(ids[k]);
            }
        };
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            if (!dlg.GetSafeHwnd() || !W(&dlg))
                return;
            if (W(&dlg)->isActiveWindow())
                look.texts["active"] = "yes";
            CWnd* pFocus = CWnd::GetFocus();
            look.texts["focus"] = pFocus && pFocus->GetParent() == &dlg ? Id(pFocus) : "";
            look.texts["focus.shown"] = Id(ShownFocus(&dlg));
            checked(look, "port", ports, 4);
            checked(look, "bits", bits, 2);
            checked(look, "baud", bauds, 4);
        });
        RunWithUser(dlg, user, [&](CDeskUser& u) {
            // The dialog opens with the focus on the checked port.
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("active") == "yes" && !look.Text("port").empty() &&
                           look.Text("focus") == look.Text("port") && look.Text("focus.shown") == look.Text("focus");
                },
                kSlowMs))
                << "focus " << u.Look().Text("focus") << ", port " << u.Look().Text("port");
            const std::string first = u.Look().Text("port");
            size_t at = 0;
            while (at < 4 && std::to_string(ports[at]) != first)
                ++at;
            ASSERT_LT(at, 4u);
            // The arrows move the choice round the group: the button they reach has the focus and
            // is checked, on the screen as in the program.
            const struct {
                const char* key;
                int move;
            } arrows[] = {{"Down", 1}, {"Right", 1}, {"Up", -1}, {"Left", -1}, {"Up", -1}, {"Down", 1}};
            for (const auto& arrow : arrows) {
                SCOPED_TRACE(arrow.key);
                at = (at + size_t(4 + arrow.move)) % 4;
                const std::string port = std::to_string(ports[at]);
                ASSERT_TRUE(u.Keys({arrow.key})) << u.LastError();
                EXPECT_TRUE(u.WaitFor(
                    [&](const DeskLook& look) {
                        return look.Text("port") == port && look.Text("port.shown") == port && look.Text("focus") == port &&
                               look.Text("focus.shown") == port;
                    },
                    kEffectMs))
                    << "port " << u.Look().Text("port") << " shown " << u.Look().Text("port.shown") << ", focus "
                    << u.Look().Text("focus") << " shown " << u.Look().Text("focus.shown");
            }
            // Tab: one stop a group, its checked button: two Tabs from the port to the data bits.
            const DeskLook now = u.Look();
            for (const auto& [keys, group] : std::vector<std::pair<std::vector<std::string>, std::string>>{
                     {{"Tab"}, "baud"}, {{"Tab"}, "bits"}, {{"shift+Tab"}, "baud"}, {{"shift+Tab"}, "port"}, {{"Tab", "Tab"}, "bits"}}) {
                SCOPED_TRACE(keys.front() + " to " + group);
                const std::string want = now.Text(group);
                ASSERT_TRUE(u.Keys(keys)) << u.LastError();
                EXPECT_TRUE(u.WaitFor(
                    [&](const DeskLook& look) { return look.Text("focus") == want && look.Text("focus.shown") == want; },
                    kEffectMs))
                    << "focus " << u.Look().Text("focus") << ", wanted " << want;
            }
            // The data bits' two buttons: Right takes the other, Left comes back.
            const std::string before = u.Look().Text("bits");
            const std::string other = before == std::to_string(bits[0]) ? std::to_string(bits[1]) : std::to_string(bits[0]);
            for (const auto& [key, want] : {std::pair<const char*, std::string>{"Right", other}, {"Left", before}}) {
                ASSERT_TRUE(u.Keys({key})) << u.LastError();
                EXPECT_TRUE(u.WaitFor(
                    [&](const DeskLook& look) {
                        return look.Text("bits") == want && look.Text("bits.shown") == want && look.Text("focus") == want;
                    },
                    kEffectMs))
                    << key << ": bits " << u.Look().Text("bits");
            }
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        });
        EXPECT_FALSE(user.GaveUp());
    }
}

// A document of the 4600KR series, its four pages behind their tabs.
CParvituneView* OpenDocument(CMainFrame* pMain, const std::string& path)
{
    UseFactoryValuesOf4600KR();
    if (CParamFile::Write(path, DOC_PARAMETERS) != 1)
        return nullptr;
    CloseDocumentFile();
    g_paramStore.EmptyAll();
    if (!g_pDocTemplate->OpenDocumentFile(path.c_str()))
        return nullptr;
    Settle();
    theApp.OnIdle(0);
    Settle();
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    return pChild ? dynamic_cast<CParvituneView*>(pChild->GetActiveView()) : nullptr;
}

TEST_F(DesktopControlsTest, CtrlTabAndCtrlPageKeysTurnTheDocumentsPagesAsAClickOnATabDoes)
{
    CParvituneView* pView = OpenDocument(m_pMain, m_dir + "/pages.KR2");
    ASSERT_NE(pView, nullptr);
    CPageTabCtrl& tabs = pView->m_tabPages;
    ASSERT_EQ(tabs.GetPageCount(), 4);
    auto* pBar = W(&tabs)->findChild<QTabBar*>();
    ASSERT_NE(pBar, nullptr);
    CDeskUser user([&](DeskLook& look) {
        look.texts["page"] = std::to_string(g_nCurrentPage);
        look.texts["visible"] = std::to_string(tabs.GetVisiblePage());
        look.texts["tab"] = std::to_string(tabs.GetCurSel());
        look.texts["tab.shown"] = std::to_string(pBar->currentIndex());
        for (int k = 0; k < tabs.GetPageCount(); ++k) {
            QWidget* pPage = W(tabs.GetPage(k));
            if (pPage && pPage->isVisible())
                look.texts["page.shown"] += std::to_string(k);
        }
        if (pBar->isVisible())
            look.places["tab0"] = QRect(pBar->mapToGlobal(pBar->tabRect(0).topLeft()), pBar->tabRect(0).size());
        look.texts["focus"] = CWnd::GetFocus() == &tabs ? "tabs" : "";
    });
    RunLoopWithUser(user, [&](CDeskUser& u) {
        QRect tab0;
        ASSERT_TRUE(u.WaitForStill("tab0", kSlowMs, &tab0));
        ASSERT_TRUE(u.Click(tab0)) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("focus") == "tabs"; }, kEffectMs));
        int page = 0;
        for (int round = 0; round < kTries; ++round) {
            SCOPED_TRACE("round #" + std::to_string(round + 1));
            const struct {
                const char* key;
                int move;
            } keys[] = {{"ctrl+Tab", 1}, {"ctrl+Tab", 1}, {"ctrl+shift+Tab", -1}, {"ctrl+Next", 1},
                        {"ctrl+Prior", -1}, {"ctrl+Prior", -1}, {"ctrl+Prior", -1}, {"ctrl+Tab", 1}};
            for (const auto& k : keys) {
                SCOPED_TRACE(k.key);
                page = (page + 4 + k.move) % 4;
                const std::string want = std::to_string(page);
                ASSERT_TRUE(u.Keys({k.key})) << u.LastError();
                EXPECT_TRUE(u.WaitFor(
                    [&](const DeskLook& look) {
                        return look.Text("page") == want && look.Text("visible") == want && look.Text("tab") == want &&
                               look.Text("tab.shown") == want && look.Text("page.shown") == want;
                    },
                    kEffectMs))
                    << "page " << u.Look().Text("page") << ", tab " << u.Look().Text("tab") << " shown "
                    << u.Look().Text("tab.shown") << ", page shown " << u.Look().Text("page.shown") << "; wanted " << want;
            }
        }
    });
}

// After File New and after File Open, given by their keys, Ctrl+PageDown turns the new document's
// page: no click into the document comes before it. New runs with no document and, from the
// second round on, over the one last opened. The file dialog ends by Enter while the list of the
// names that complete the typed path is open, as a user who types a name ends it.
TEST_F(DesktopControlsTest, CtrlPageDownTurnsThePageRightAfterFileNewAndFileOpen)
{
    UseFactoryValuesOf4600KR();
    const std::string path = m_dir + "/open.KR2";
    ASSERT_EQ(CParamFile::Write(path, DOC_PARAMETERS), 1);
    CloseDocumentFile();
    g_strDocPath.clear();
    g_strDocTitle.clear();
    bool bShot = false;
    CDeskUser user([&](DeskLook& look) {
        // A user who gave up leaves nothing modal up, whatever came up (a box too, or the file
        // dialog's own box over it): the program's loop ends.
        if (user.GaveUp()) {
            QFileDialog* pFiles = CQtScreen::Get()->CurrentFileDialog();
            auto* pOwnBox = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (pFiles && pOwnBox && pOwnBox != pFiles && pOwnBox->parentWidget() == pFiles)
                pOwnBox->reject();
            else if (pFiles)
                pFiles->reject();
            else if (CModalFrame* frame = GetInnermostModalFrame(); frame && frame->m_hDialog)
                ::PostMessage(frame->m_hDialog, WM_CLOSE);
            else if (frame)
                frame->End(-1);
        }
        if (W(m_pMain)->isActiveWindow())
            look.texts["active"] = "main";
        if (CModalFrame* frame = GetInnermostModalFrame()) {
            look.texts["modal"] = frame->m_kind == CModalFrame::Dialog ? std::to_string(frame->m_nTemplateId) : "file";
            CWnd* pDlg = CWnd::FromHandle(frame->m_hDialog);
            if (pDlg && W(pDlg) && W(pDlg)->isActiveWindow())
                look.texts["active"] = "dialog";
            if (auto* pSeries = pDlg ? dynamic_cast<CComboBox*>(pDlg->GetDlgItem(IDC_SERIES_LIST)) : nullptr)
                look.texts["series"] = pSeries->GetCurSel() >= 0 ? pSeries->GetLBText(pSeries->GetCurSel()) : "";
        }
        if (QFileDialog* pFiles = CQtScreen::Get()->CurrentFileDialog(); pFiles && pFiles->isActiveWindow()) {
            look.texts["active"] = "file";
            // Its list as the user reads it, once the path is typed (its sizes, kinds and dates
            // in the program's language).
            auto* pName = pFiles->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!bShot && pName && pName->text() == QString::fromStdString(path))
                bShot = pFiles->grab().save(TestPicture(QStringLiteral("desktop_file_open.png")));
            // The list of names that complete what is typed.
            if (pName && pName->completer() && pName->completer()->popup()->isVisible())
                look.texts["names"] = pName->text().toStdString();
        }
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        auto* pView = pChild ? dynamic_cast<CParvituneView*>(pChild->GetActiveView()) : nullptr;
        if (pView && pChild->IsWindowVisible() && W(pChild)->isVisible()) {
            look.texts["document"] = pChild->GetActiveDocument()->GetTitle();
            look.texts["pages"] = std::to_string(pView->m_tabPages.GetPageCount());
            look.texts["page"] = std::to_string(g_nCurrentPage);
            QWidget* pPage = W(pView->m_tabPages.GetPage(pView->m_tabPages.GetVisiblePage()));
            auto* pBar = W(&pView->m_tabPages)->findChild<QTabBar*>();
            look.texts["page.shown"] = pPage && pPage->isVisible() && pBar ? std::to_string(pBar->currentIndex()) : "";
        }
        if (m_pMain->MDIGetActive() && !GetInnermostModalFrame())
            look.texts["focus"] = CWnd::GetFocus() ? CWnd::GetFocus()->GetClassName() : "none";
    });
    // Ctrl+PageDown once the document shows: the second page, on the screen as in the program.
    const auto turn = [](CDeskUser& u, const std::string& what) {
        ASSERT_TRUE(u.Keys({"ctrl+Next"})) << u.LastError();
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("page") == "1" && look.Text("page.shown") == "1"; },
                              kEffectMs))
            << what << ": page " << u.Look().Text("page") << " shown " << u.Look().Text("page.shown") << ", focus "
            << u.Look().Text("focus");
    };
    const auto script = [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("active") == "main"; }, kSlowMs));
        for (int round = 0; round < kTries; ++round) {
            SCOPED_TRACE("round #" + std::to_string(round + 1));
            // File New: the model selection, its OK button first in the tab order; two Tabs to
            // the series list, Down to 4600KR, Enter for its first model.
            ASSERT_TRUE(u.Keys({"ctrl+n"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("modal") == std::to_string(IDD_MODEL_SELECT) && look.Text("active") == "dialog";
                },
                kSlowMs))
                << "no model selection: " << u.Look().Describe();
            ASSERT_TRUE(u.Keys({"Tab", "Tab", "Down"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("series") == "4600KR"; }, kEffectMs))
                << u.Look().Describe();
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("modal").empty() && look.Text("active") == "main" && look.Text("pages") == "4" &&
                           look.Text("page") == "0" && look.Text("page.shown") == "0" && look.Text("document") != "open.KR2";
                },
                kSlowMs))
                << "no new document: " << u.Look().Describe();
            turn(u, "new");
            // File Open: the file's path typed, Enter while the list of names that complete it is
            // open.
            ASSERT_TRUE(u.Keys({"ctrl+o"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("active") == "file"; }, kSlowMs))
                << "no file dialog: " << u.Look().Describe();
            ASSERT_TRUE(u.Type(path)) << u.LastError();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("names") == path; }, kSlowMs))
                << "no list of names: " << u.Look().Describe();
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("modal").empty() && look.Text("active") == "main" && look.Text("document") == "open.KR2" &&
                           look.Text("page") == "0" && look.Text("page.shown") == "0";
                },
                kSlowMs))
                << "not opened: " << u.Look().Describe();
            turn(u, "open");
        }
    };
    RunLoopWithUser(user, [&](CDeskUser& u) {
        script(u);
        u.GiveUp();  // done, or stopped by a failure: a dialog still up is closed
    });
}

TEST_F(DesktopControlsTest, F10AndAltAloneTakeTheKeysToTheMenuBar)
{
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), m_pMain);
    ASSERT_NE(pBar, nullptr);
    bool bSaved = false;
    CDeskUser user([&](DeskLook& look) {
        QAction* pActive = pBar->activeAction();
        look.texts["menu"] = pActive ? pActive->text().toStdString() : "";
        look.texts["open"] = pActive && pActive->menu() && pActive->menu()->isVisible() ? "yes" : "no";
        if (W(m_pMain)->isActiveWindow())
            look.texts["active"] = "yes";
        // The menus drawn marked (in the highlight's colour), by their text.
        const QImage bar = pBar->grab().toImage();
        const QColor highlight = pBar->palette().color(QPalette::Highlight);
        for (QAction* pAction : pBar->actions()) {
            const QRect r = pAction->isVisible() ? pBar->actionGeometry(pAction) : QRect();
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); y += 2)
                for (int x = r.left(); x <= r.right(); x += 2)
                    n += bar.valid(x, y) && bar.pixelColor(x, y) == highlight;
            if (n > r.width() * r.height() / 16)
                look.texts["marked"] += pAction->text().toStdString();
        }
        if (!look.Text("marked").empty() && look.Text("open") == "no" && !bSaved)
            bSaved = bar.save(TestPicture(QStringLiteral("desktop_menu_marked.png")));
    });
    const std::string first = pBar->actions().front()->text().toStdString();
    const std::string second = pBar->actions().at(1)->text().toStdString();
    RunLoopWithUser(user, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("active") == "yes"; }, kSlowMs));
        for (int round = 0; round < kTries; ++round) {
            SCOPED_TRACE("round #" + std::to_string(round + 1));
            // F10 opens the first menu; Escape twice leaves the menus (each once the last is seen
            // taken: a second Escape given while the menu still closes can be lost, Qt's popup).
            ASSERT_TRUE(u.Keys({"F10"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("menu") == first && look.Text("open") == "yes"; },
                                  kEffectMs))
                << "F10: " << u.Look().Text("menu") << " " << u.Look().Text("open");
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("open") == "no"; }, kEffectMs));
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("menu").empty(); }, kEffectMs))
                << "F10, Escape twice: " << u.Look().Text("menu") << " " << u.Look().Text("open");
            // Alt pressed and let go alone marks the first menu, as the user sees; Right and Left
            // move the mark; Down opens the marked menu; Escape twice leaves.
            const auto seen = [&] {
                const DeskLook look = u.Look();
                return "menu " + look.Text("menu") + " open " + look.Text("open") + ", marked " + look.Text("marked");
            };
            const auto marked = [&](const std::string& menu) {
                return [&, menu](const DeskLook& look) {
                    return look.Text("menu") == menu && look.Text("open") == "no" && look.Text("marked") == menu;
                };
            };
            ASSERT_TRUE(u.Keys({"Alt_L"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor(marked(first), kEffectMs)) << "Alt: " << seen();
            ASSERT_TRUE(u.Keys({"Right"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor(marked(second), kEffectMs)) << "Right: " << seen();
            ASSERT_TRUE(u.Keys({"Left"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor(marked(first), kEffectMs)) << "Left: " << seen();
            ASSERT_TRUE(u.Keys({"Down"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("menu") == first && look.Text("open") == "yes"; },
                                  kEffectMs));
            // Escape closes the menu, which stays marked; a second Escape leaves the bar.
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor(marked(first), kEffectMs)) << "Escape: " << seen();
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("menu").empty() && look.Text("marked").empty(); },
                                  kEffectMs))
                << "left: " << seen();
        }
    });
}

// The menu F10 opened, and the one Alt marked, stay so while the bar takes a new width (the window
// manager may still be placing the window the user already gives keys to): Qt's bar lays itself out
// anew for a width and would forget its current entry, the menu left open unmarked.
TEST_F(DesktopControlsTest, AMenuOpenOrMarkedStaysSoWhileTheBarTakesANewWidth)
{
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), m_pMain);
    ASSERT_NE(pBar, nullptr);
    // The width the bar is to take, asked of the program's thread (0: none).
    std::atomic<int> widthDue{0};
    CDeskUser user([&](DeskLook& look) {
        if (const int width = widthDue.exchange(0))
            pBar->resize(width, pBar->height());
        QAction* pActive = pBar->activeAction();
        look.texts["menu"] = pActive ? pActive->text().toStdString() : "";
        look.texts["open"] = pActive && pActive->menu() && pActive->menu()->isVisible() ? "yes" : "no";
        if (W(m_pMain)->isActiveWindow())
            look.texts["active"] = "yes";
        look.texts["width"] = std::to_string(pBar->width());
    });
    const std::string first = pBar->actions().front()->text().toStdString();
    const struct {
        const char* key;
        const char* open;  // the menu open, or only marked
        int escapes;       // to leave the bar
    } cases[] = {{"F10", "yes", 2}, {"Alt_L", "no", 1}};
    RunLoopWithUser(user, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("active") == "yes"; }, kSlowMs));
        for (int round = 0; round < kTries; ++round) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.key) + " #" + std::to_string(round + 1));
                ASSERT_TRUE(u.Keys({c.key})) << u.LastError();
                const auto kept = [&](const DeskLook& look) { return look.Text("menu") == first && look.Text("open") == c.open; };
                ASSERT_TRUE(u.WaitFor(kept, kEffectMs)) << u.Look().Text("menu") << " " << u.Look().Text("open");
                const int width = std::stoi(u.Look().Text("width")) - 40;
                widthDue = width;
                ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("width") == std::to_string(width); }, kEffectMs))
                    << "width " << u.Look().Text("width");
                EXPECT_TRUE(kept(u.Look())) << "after the width: " << u.Look().Text("menu") << " " << u.Look().Text("open");
                for (int i = 0; i < c.escapes; ++i) {
                    ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
                    ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("open") == "no" && (i + 1 < c.escapes || look.Text("menu").empty()); },
                                          kEffectMs))
                        << "Escape: " << u.Look().Text("menu") << " " << u.Look().Text("open");
                }
            }
        }
    });
}

// The screen's picture of a control and a few pixels round it.
QImage Picture(const QWidget* pWidget)
{
    const QRect r(pWidget->mapToGlobal(QPoint(0, 0)) - QPoint(3, 3), pWidget->size() + QSize(6, 6));
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// Counts the paints a widget takes.
class CPaintCount : public QObject {
public:
    explicit CPaintCount(QObject* pWidget) : m_pWidget(pWidget) { pWidget->installEventFilter(this); }
    ~CPaintCount() override { m_pWidget->removeEventFilter(this); }
    int m_nPaints = 0;
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        m_nPaints += pEvent->type() == QEvent::Paint;
        return false;
    }

private:
    QObject* m_pWidget;
};

// Gives pCtl the layer's focus and waits until the screen shows it there, drawn: the control
// painted after the focus came (with the controls it left, in the same paint of the window), and
// the loop turned since, which sent the paint to the X server ahead of any later look at the screen.
bool FocusShown(CWnd* pCtl)
{
    CQtMirror* pMirror = CQtScreen::Get()->MirrorOf(pCtl->GetSafeHwnd());
    if (!pMirror)
        return false;
    CPaintCount paints(pMirror->FocusWidget());
    pCtl->SetFocus();
    bool bPainted = false;
    return QTest::qWaitFor(
        [&] {
            Settle();
            const bool bFocused =
                QApplication::focusWidget() == pMirror->FocusWidget() && pMirror->Widget()->window()->isActiveWindow();
            if (bFocused && bPainted)
                return true;
            bPainted = bFocused && paints.m_nPaints > 0;
            return false;
        },
        kSlowMs);
}

TEST_F(DesktopControlsTest, TheFocusIsSeenOnEveryKindOfControl)
{
    CParvituneView* pView = OpenDocument(m_pMain, m_dir + "/focus.KR2");
    ASSERT_NE(pView, nullptr);
    CDialog connect(IDD_CONNECT);
    ASSERT_TRUE(connect.Create(IDD_CONNECT));
    connect.CheckDlgButton(IDC_PORT_COM1, BST_CHECKED);
    connect.ShowWindow(SW_SHOW);
    CDialog read(IDD_READ_PARAMS);
    ASSERT_TRUE(CreateReadDialogAside(read));
    auto* pStations = static_cast<CComboBox*>(read.GetDlgItem(IDC_READ_STATION));
    pStations->AddString("01");
    pStations->SetCurSel(0);
    read.ShowWindow(SW_SHOW);
    Settle();
    const struct {
        const char* kind;
        CWnd* pControl;
        CWnd* pElsewhere;  // where the focus goes meanwhile
    } cases[] = {
        {"push_button", connect.GetDlgItem(IDC_DEFAULTS), connect.GetDlgItem(IDCANCEL)},
        {"radio_button", connect.GetDlgItem(IDC_PORT_COM1), connect.GetDlgItem(IDCANCEL)},
        {"check_box", read.GetDlgItem(IDC_GROUP_SN), read.GetDlgItem(IDCANCEL)},
        {"combo_box", pStations, read.GetDlgItem(IDCANCEL)},
        {"page_tabs", &pView->m_tabPages, &pView->m_pageSn.m_grid},
    };
    for (int round = 0; round < kTries; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + " #" + std::to_string(round + 1));
            ASSERT_TRUE(c.pControl && c.pElsewhere);
            // The part that shows the focus (the tab row of the tabs).
            QWidget* pWidget = CQtScreen::Get()->MirrorOf(c.pControl->GetSafeHwnd())->FocusWidget();
            ASSERT_TRUE(FocusShown(c.pElsewhere));
            const QImage without = Picture(pWidget);
            ASSERT_TRUE(FocusShown(c.pControl)) << "the screen did not put the focus on it";
            const QImage with = Picture(pWidget);
            EXPECT_NE(with, without) << "the focus does not show";
            if (round == 0) {
                // Both looks side by side, without the focus and with it, for a person to check.
                QImage both(with.width() * 2 + 4, with.height(), QImage::Format_RGB32);
                both.fill(Qt::white);
                QPainter painter(&both);
                painter.drawImage(0, 0, without);
                painter.drawImage(with.width() + 4, 0, with);
                painter.end();
                both.save(TestPicture(QStringLiteral("desktop_focus_%1.png").arg(QString::fromLatin1(c.kind))));
            }
        }
    }
    read.DestroyWindow();
    connect.DestroyWindow();
}

// The focus given back to the main window from a dialog of its own takes the keyboard there, though
// the window manager last moved the keyboard at a time later than any input the program has read:
// there Qt gives the keyboard itself, and the server drops a change timed before its last one.
TEST_F(DesktopControlsTest, TheFocusGivenBackToTheMainWindowTakesTheKeyboardThoughTheManagerMovedItLater)
{
    CParvituneView* pView = OpenDocument(m_pMain, m_dir + "/back.KR2");
    ASSERT_NE(pView, nullptr);
    CDialog read(IDD_READ_PARAMS);
    ASSERT_TRUE(CreateReadDialogAside(read));
    read.ShowWindow(SW_SHOW);
    CKeyboardMover manager;
    for (int round = 0; round < kTries; ++round) {
        SCOPED_TRACE("round #" + std::to_string(round + 1));
        ASSERT_TRUE(FocusShown(read.GetDlgItem(IDCANCEL)));
        // The dialog has the keyboard; the manager moves it there once more, and at once, before
        // the program reads anything, the program gives the focus to the main window.
        ASSERT_TRUE(manager.Give(W(&read)->winId()));
        EXPECT_TRUE(FocusShown(&pView->m_pageSn.m_grid)) << "the main window did not take the keyboard";
    }
    read.DestroyWindow();
}

// Keys typed while the window manager keeps the keyboard on a window of its own after a dialog
// ended (openbox's way when it gives it to no client) reach the main window once it has the
// keyboard again: that window is no other program's. Typed at several moments after the dialog.
// A key typed while another program's window has the keyboard is that program's.
TEST_F(DesktopControlsTest, KeysTypedWhileTheManagerParksTheKeyboardAfterADialogReachTheMainWindow)
{
    CParvituneView* pView = OpenDocument(m_pMain, m_dir + "/parked.KR2");
    ASSERT_NE(pView, nullptr);
    CPageTabCtrl& tabs = pView->m_tabPages;
    auto* pBar = W(&tabs)->findChild<QTabBar*>();
    ASSERT_NE(pBar, nullptr);
    // How long after the user's key the manager moves the keyboard on.
    constexpr int kManagerMs = 500;
    CKeyboardMover manager;
    const unsigned long parking = manager.ManagerWindow();
    ASSERT_NE(parking, 0ul) << "the window manager has no window of its own";
    const unsigned long main = W(m_pMain)->winId();
    const unsigned long otherProgram = manager.OpenWindow(1060, 60);
    ASSERT_NE(otherProgram, 0ul);
    CDeskUser user([&](DeskLook& look) {
        look.texts["page"] = std::to_string(g_nCurrentPage);
        look.texts["active"] = W(m_pMain)->isActiveWindow() ? "main" : "";
        look.texts["box"] = QApplication::activeModalWidget() ? "up" : "";
        look.texts["focus"] = CWnd::GetFocus() == &tabs ? "tabs" : "";
        if (pBar->isVisible())
            look.places["tab0"] = QRect(pBar->mapToGlobal(pBar->tabRect(0).topLeft()), pBar->tabRect(0).size());
    });
    RunLoopWithUser(user, [&](CDeskUser& u) {
        QRect tab0;
        ASSERT_TRUE(u.WaitForStill("tab0", kSlowMs, &tab0));
        ASSERT_TRUE(u.Click(tab0)) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("focus") == "tabs"; }, kEffectMs));
        int page = 0;
        for (const int gapMs : {200, 900, 1800}) {
            SCOPED_TRACE("Ctrl+Tab " + std::to_string(gapMs) + " ms after the about box ended");
            ASSERT_TRUE(u.Keys({"alt+h", "a"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "up"; }, kSlowMs))
                << "no about box";
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs))
                << "Enter did not end the about box";
            // The manager keeps the keyboard on its own window; the user types a while after he saw
            // the box go; the manager gives the keyboard to the main window a while later (weston's
            // does so about two seconds after a window went).
            ASSERT_TRUE(manager.Give(parking));
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            ASSERT_TRUE(u.Keys({"ctrl+Tab"})) << u.LastError();
            std::this_thread::sleep_for(std::chrono::milliseconds(kManagerMs));
            ASSERT_TRUE(manager.Give(main));
            page = (page + 1) % 4;
            const std::string want = std::to_string(page);
            EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("page") == want; }, kEffectMs))
                << "page " << u.Look().Text("page") << ", wanted " << want;
            page = std::stoi(u.Look().Text("page"));
        }
        // The other program has the keyboard as the box ends, and takes Ctrl+Shift+Tab; the main
        // window then has it again and takes Ctrl+Tab: one page on, none back.
        ASSERT_TRUE(u.Keys({"alt+h", "a"})) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "up"; }, kSlowMs));
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs));
        ASSERT_TRUE(manager.Give(otherProgram));
        ASSERT_TRUE(u.Keys({"ctrl+shift+Tab"})) << u.LastError();
        std::this_thread::sleep_for(std::chrono::milliseconds(kManagerMs));
        ASSERT_TRUE(manager.Give(main));
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("active") == "main"; }, kSlowMs));
        ASSERT_TRUE(u.Keys({"ctrl+Tab"})) << u.LastError();
        const std::string want = std::to_string((page + 1) % 4);
        EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("page") == want; }, kEffectMs))
            << "page " << u.Look().Text("page") << ", wanted " << want;
    });
}

// Polls without a break while bPolling: each tick waits on the line, and the next one is due by
// the time it ends, as a monitor's are on a slow line.
class CPoller : public CWnd {
public:
    explicit CPoller(const std::atomic<bool>& bPolling) : m_bPolling(bPolling) {}

protected:
    void OnTimer(UINT) override
    {
        if (m_bPolling)
            GetClock().Sleep(30);
    }

private:
    const std::atomic<bool>& m_bPolling;
};

// While the program polls without a break, the window manager parks the keyboard on a window of
// its own for a moment after a dialog ended, so briefly that Qt goes on naming the main window as
// the one with the keyboard; the user types meanwhile. The keys reach the main window once the
// manager gives it the keyboard back, in order, the polls going on: the server's focus event is
// all that tells of it. The program is busy as the manager moves the keyboard (as on a loaded
// machine), so that it reads the keyboard's going and its coming back together.
TEST_F(DesktopControlsTest, KeysTypedWhileTheManagerParksTheKeyboardForAMomentReachTheMainWindowThoughThePollsGoOn)
{
    CParvituneView* pView = OpenDocument(m_pMain, m_dir + "/moment.KR2");
    ASSERT_NE(pView, nullptr);
    CPageTabCtrl& tabs = pView->m_tabPages;
    auto* pBar = W(&tabs)->findChild<QTabBar*>();
    ASSERT_NE(pBar, nullptr);
    CKeyboardMover manager;
    const unsigned long parking = manager.ManagerWindow();
    ASSERT_NE(parking, 0ul) << "the window manager has no window of its own";
    const unsigned long main = W(m_pMain)->winId();
    QWindow* pMainWindow = W(m_pMain)->window()->windowHandle();
    // Whether Qt named another window than the main window as the one with the keyboard, or none.
    bool bNamedOther = false;
    const QMetaObject::Connection named = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* pWindow) { bNamedOther |= pWindow != pMainWindow; });
    std::atomic<bool> bPolling{false};
    CPoller poller(bPolling);
    poller.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    poller.SetTimer(1, 1);
    CDeskUser user([&](DeskLook& look) {
        look.texts["page"] = std::to_string(g_nCurrentPage);
        look.texts["active"] = W(m_pMain)->isActiveWindow() ? "main" : "";
        look.texts["box"] = QApplication::activeModalWidget() ? "up" : "";
        look.texts["focus"] = CWnd::GetFocus() == &tabs ? "tabs" : "";
        look.texts["named"] = bNamedOther ? "other" : "";
        PlaceOf(look, "ok", ModalControl(IDD_ABOUTBOX, IDC_ABOUT_OK));
        if (pBar->isVisible())
            look.places["tab0"] = QRect(pBar->mapToGlobal(pBar->tabRect(0).topLeft()), pBar->tabRect(0).size());
    });
    RunLoopWithUser(user, [&](CDeskUser& u) {
        QRect tab0;
        ASSERT_TRUE(u.WaitForStill("tab0", kSlowMs, &tab0));
        ASSERT_TRUE(u.Click(tab0)) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("focus") == "tabs"; }, kEffectMs));
        const int page = std::stoi(u.Look().Text("page"));
        ASSERT_TRUE(u.Keys({"alt+h", "a"})) << u.LastError();
        // Ended with the mouse: no key after the box went tells the program yet that its main
        // window has the keyboard.
        QRect ok;
        ASSERT_TRUE(u.WaitForStill("ok", kSlowMs, &ok)) << "no about box";
        ASSERT_TRUE(u.Click(ok)) << u.LastError();
        ASSERT_TRUE(u.WaitFor(
            [](const DeskLook& look) { return look.Text("box").empty() && look.Text("active") == "main"; }, kSlowMs))
            << "the click did not end the about box, or the main window did not take the keyboard back";
        bPolling = true;
        // The program busy until the manager has given the keyboard back.
        std::promise<void> busy, done;
        std::future<void> isBusy = busy.get_future();
        std::shared_future<void> isDone = done.get_future().share();
        QMetaObject::invokeMethod(
            qApp,
            [&busy, &bNamedOther, isDone] {
                bNamedOther = false;
                busy.set_value();
                isDone.wait();
            },
            Qt::QueuedConnection);
        const bool bBusy = isBusy.wait_for(std::chrono::milliseconds(kSlowMs)) == std::future_status::ready;
        const bool bParked = bBusy && manager.Give(parking);
        // Each with the modifiers it was typed with: two pages on, one back, one on.
        const bool bTyped = bParked && u.Keys({"ctrl+Tab", "ctrl+Tab", "ctrl+shift+Tab", "ctrl+Tab"});
        const bool bBack = bTyped && manager.Give(main);
        done.set_value();  // whatever failed: the program goes on
        ASSERT_TRUE(bBusy) << "the program never took up its work";
        ASSERT_TRUE(bParked && bTyped && bBack) << u.LastError();
        const std::string want = std::to_string((page + 2) % 4);
        EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("page") == want; }, kEffectMs))
            << "page " << u.Look().Text("page") << ", wanted " << want;
        EXPECT_EQ(u.Look().Text("named"), "")
            << "Qt named another window than the main window as the one with the keyboard: the case is not the one meant";
        bPolling = false;
    });
    poller.DestroyWindow();
    QObject::disconnect(named);
}

// The user works in another program when the program gives the focus to a control of another of
// its windows (as when a read ends): the keyboard stays where he types, and the window manager
// shows him that the program asks for him. Back in the program by its title bar, he finds the focus
// it gave, and the next focus it gives moves the keyboard between its windows again. Back by
// another window of the program, no window of it asks for him any longer.
TEST_F(DesktopControlsTest, AFocusGivenWhileTheUserTypesInAnotherProgramLeavesHimTheKeyboard)
{
    CParvituneView* pView = OpenDocument(m_pMain, m_dir + "/other.KR2");
    ASSERT_NE(pView, nullptr);
    CDialog read(IDD_READ_PARAMS);
    ASSERT_TRUE(CreateReadDialogAside(read));
    read.ShowWindow(SW_SHOW);
    ASSERT_TRUE(FocusShown(read.GetDlgItem(IDCANCEL)));
    CKeyboardMover mover;
    const unsigned long other = mover.OpenWindow(1060, 60);
    ASSERT_NE(other, 0ul);
    QWidget* pMainWindow = W(m_pMain)->window();
    const unsigned long main = pMainWindow->winId();
    CWnd* pGrid = &pView->m_pageSn.m_grid;
    CWnd* pCancel = read.GetDlgItem(IDCANCEL);
    CDeskUser user([&](DeskLook& look) {
        const QWindow* pKeys = QGuiApplication::focusWindow();
        look.texts["keys"] = !pKeys                                 ? ""
                             : pKeys == pMainWindow->windowHandle() ? "main"
                             : pKeys == W(&read)->windowHandle()    ? "read"
                                                                    : "another";
        look.texts["focus"] = CWnd::GetFocus() == pGrid ? "grid" : CWnd::GetFocus() == pCancel ? "cancel" : "";
        look.places["main.frame"] = pMainWindow->frameGeometry();
        look.places["read.frame"] = W(&read)->window()->frameGeometry();
    });
    auto giveFocus = [](CWnd* pTo) { QMetaObject::invokeMethod(qApp, [pTo] { pTo->SetFocus(); }, Qt::QueuedConnection); };
    RunLoopWithUser(user, [&](CDeskUser& u) {
        // He clicks the other program's window and types there (it notes when, as programs do).
        ASSERT_TRUE(u.Click(QPoint(1160, 135))) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys").empty(); }, kSlowMs));
        ASSERT_TRUE(u.Keys({"a"})) << u.LastError();
        ASSERT_TRUE(mover.NoteTyping(other, kEffectMs)) << "the key did not reach the other program";
        giveFocus(pGrid);
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("focus") == "grid"; }, kEffectMs));
        bool bAsks = false;
        EXPECT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                bAsks = mover.DemandsAttention(main);
                return bAsks || look.Text("keys") == "main";
            },
            kSlowMs))
            << "the window manager heard nothing of the program";
        EXPECT_TRUE(bAsks) << "the main window took the keyboard";
        EXPECT_EQ(mover.Keyboard(), other) << "the keyboard left the program he types in";
        const QRect frame = u.Look().places.at("main.frame");
        ASSERT_TRUE(u.Click(QPoint(frame.center().x(), frame.top() + 8))) << u.LastError();
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys") == "main" && look.Text("focus") == "grid"; },
                              kSlowMs))
            << "back in the main window, the focus is not on the grid";
        giveFocus(pCancel);
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys") == "read" && look.Text("focus") == "cancel"; },
                              kSlowMs))
            << "the focus given to the dialog did not take the keyboard there";
        // He types in the other program again (the main window may cover it now: he goes there as
        // by the window manager's keys), and the program gives the focus to the main window: it
        // asks for him. He comes back by the dialog's title bar: no window of the program asks for
        // him any longer.
        ASSERT_TRUE(mover.Give(other));
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys").empty(); }, kSlowMs));
        ASSERT_TRUE(u.Keys({"b"})) << u.LastError();
        ASSERT_TRUE(mover.NoteTyping(other, kEffectMs)) << "the key did not reach the other program";
        giveFocus(pGrid);
        ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return mover.DemandsAttention(main); }, kSlowMs))
            << "the main window did not ask for him";
        const QRect readFrame = u.Look().places.at("read.frame");
        ASSERT_TRUE(u.Click(QPoint(readFrame.center().x(), readFrame.top() + 8))) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys") == "read"; }, kSlowMs))
            << "the dialog did not take the keyboard";
        EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return !mover.DemandsAttention(main); }, kEffectMs))
            << "the main window still asks for him";
    });
    read.DestroyWindow();
}

namespace {
// Raises a box once asked, as a job's end does while the user may be elsewhere.
class CBoxWhenAsked : public CWnd {
public:
    explicit CBoxWhenAsked(const std::atomic<bool>& bAsked) : m_bAsked(bAsked) {}
    std::atomic<bool> m_bAnswered{false};

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (!m_bAsked)
            return;
        KillTimer(nIDEvent);
        AfxMessageBox(G("连接成功！"), MB_OK | MB_ICONINFORMATION);
        m_bAnswered = true;
    }

private:
    const std::atomic<bool>& m_bAsked;
};
}  // namespace

// The program raises a box while the user types in another program: every key he types reaches
// that program, and the box only asks for him (openbox gives the keyboard to a window mapped with
// a user time newer than the one of the window he types in). Back by the box's title bar, he
// answers it with Enter.
TEST_F(DesktopControlsTest, ABoxRaisedWhileTheUserTypesInAnotherProgramLeavesHimTheKeyboard)
{
    CKeyboardMover mover;
    const unsigned long other = mover.OpenWindow(1060, 60);
    ASSERT_NE(other, 0ul);
    std::atomic<bool> bRaise{false}, bDone{false};
    std::atomic<unsigned long> box{0};
    CBoxWhenAsked raiser(bRaise);
    raiser.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    raiser.SetTimer(1, 20);
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        const QWindow* pKeys = QGuiApplication::focusWindow();
        look.texts["keys"] = !pKeys ? "" : pBox && pKeys == pBox->windowHandle() ? "box" : "program";
        look.texts["answered"] = raiser.m_bAnswered ? "yes" : "";
        if (pBox && pBox->windowHandle() && pBox->windowHandle()->isExposed()) {
            box = pBox->winId();
            look.places["box.frame"] = pBox->frameGeometry();
        }
    });
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        // He clicks the other program's window and types there (it notes when, as programs do).
        ASSERT_TRUE(u.Click(QPoint(1160, 135))) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys").empty(); }, kSlowMs));
        ASSERT_TRUE(u.Keys({"a"})) << u.LastError();
        ASSERT_TRUE(mover.NoteTyping(other, kEffectMs)) << "the key did not reach the other program";
        // He types on while the box comes up, and after.
        bRaise = true;
        int nAfter = 0;
        for (int nKeys = 0; nAfter < 3 && nKeys < 200; ++nKeys) {
            const bool bUp = u.Look().Has("box.frame");
            ASSERT_TRUE(u.Keys({"b"})) << u.LastError();
            ASSERT_TRUE(mover.NoteTyping(other, kEffectMs)) << "key " << nKeys + 1 << " did not reach the other program";
            nAfter += bUp ? 1 : 0;
        }
        ASSERT_EQ(nAfter, 3) << "no box came up";
        bool bAsks = false;
        EXPECT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                bAsks = mover.DemandsAttention(box);
                return bAsks || !look.Text("keys").empty();
            },
            kSlowMs))
            << "the window manager heard nothing of the box";
        EXPECT_TRUE(bAsks) << "the box took the keyboard";
        EXPECT_EQ(mover.Keyboard(), other) << "the keyboard left the program he types in";
        const QRect frame = u.Look().places.at("box.frame");
        ASSERT_TRUE(u.Click(QPoint(frame.center().x(), frame.top() + 8))) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys") == "box"; }, kSlowMs))
            << "the box did not take the keyboard";
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("answered") == "yes"; }, kEffectMs))
            << "Enter did not answer the box";
    });
    raiser.DestroyWindow();
}

// The same where the window manager weighs the user times of the windows mapped, as kwin does as
// XWayland's (openbox keeps the keyboard where the user types whatever the program asks): the
// program, an X client of kwin's XWayland, raises a box while the user types in another program.
// Every key he types reaches that program, and the box only asks for him; back in the box by the
// box by a click, he answers it with Enter. His keys and clicks are XWayland's own.
TEST_F(DesktopControlsTest, ABoxRaisedWhileTheUserTypesInAnotherProgramLeavesHimTheKeyboardOnKwinsXWayland)
{
    if (IsSkipped())
        return;
    const std::string xwayland = XWaylandChildDisplay();
    if (xwayland.empty()) {
        RunTestOnKwinXWayland();
        return;
    }
    CKeyboardMover mover(xwayland.c_str());
    const unsigned long other = mover.OpenWindow(1000, 60);
    ASSERT_NE(other, 0ul);
    // xdotool on XWayland's display; what it said, for a failure.
    std::string toolSaid;
    const auto tool = [&](std::vector<std::string> args) {
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            if (std::string(*p).rfind("DISPLAY=", 0) != 0)
                env.push_back(*p);
        }
        env.push_back("DISPLAY=" + xwayland);
        args.insert(args.begin(), FindInPath("xdotool"));
        CChildProcess xdotool;
        const bool bRan = xdotool.Start(args, true, &env) && xdotool.Wait() == 0;
        toolSaid = xdotool.Output();
        return bRan;
    };
    const auto clickAt = [&](const QPoint& at) {
        return tool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    };
    std::atomic<bool> bRaise{false}, bDone{false};
    std::atomic<unsigned long> box{0};
    CBoxWhenAsked raiser(bRaise);
    raiser.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    raiser.SetTimer(1, 20);
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        const QWindow* pKeys = QGuiApplication::focusWindow();
        look.texts["keys"] = !pKeys ? "" : pBox && pKeys == pBox->windowHandle() ? "box" : "program";
        look.texts["answered"] = raiser.m_bAnswered ? "yes" : "";
        if (pBox && pBox->windowHandle() && pBox->windowHandle()->isExposed()) {
            box = pBox->winId();
            look.texts["box"] = "shown";
        }
    });
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        // He clicks the other program's window and types there (it notes when).
        const QRect otherPlace = XWaylandPlace(xwayland, std::to_string(other));
        ASSERT_FALSE(otherPlace.isEmpty()) << "the other program's window is not on the screen";
        ASSERT_TRUE(clickAt(otherPlace.center())) << toolSaid;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys").empty(); }, kSlowMs));
        ASSERT_TRUE(tool({"key", "a"})) << toolSaid;
        ASSERT_TRUE(mover.NoteTyping(other, kEffectMs)) << "the key did not reach the other program";
        // He types on while the box comes up, and after.
        bRaise = true;
        int nAfter = 0;
        for (int nKeys = 0; nAfter < 3 && nKeys < 200; ++nKeys) {
            const bool bUp = u.Look().Text("box") == "shown";
            ASSERT_TRUE(tool({"key", "b"})) << toolSaid;
            ASSERT_TRUE(mover.NoteTyping(other, kEffectMs)) << "key " << nKeys + 1 << " did not reach the other program";
            nAfter += bUp ? 1 : 0;
        }
        ASSERT_EQ(nAfter, 3) << "no box came up";
        bool bAsks = false;
        EXPECT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                bAsks = mover.DemandsAttention(box);
                return bAsks || !look.Text("keys").empty();
            },
            kSlowMs))
            << "the window manager heard nothing of the box";
        EXPECT_TRUE(bAsks) << "the box took the keyboard";
        EXPECT_EQ(mover.Keyboard(), other) << "the keyboard left the program he types in";
        // Back in the box by a click on its margin.
        const QRect boxPlace = XWaylandPlace(xwayland, std::to_string(box));
        ASSERT_FALSE(boxPlace.isEmpty()) << "the box is not on the screen";
        ASSERT_TRUE(clickAt(boxPlace.topLeft() + QPoint(4, 4))) << toolSaid;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("keys") == "box"; }, kSlowMs))
            << "the box did not take the keyboard";
        ASSERT_TRUE(tool({"key", "Return"})) << toolSaid;
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("answered") == "yes"; }, kEffectMs))
            << "Enter did not answer the box";
    });
    raiser.DestroyWindow();
}

// The focus the program gives to a control of another window activates that window, though the
// window manager has still to activate a window the program showed just before (it activates the
// windows it maps): once that window is on the screen, the window with the focus is the active one.
TEST_F(DesktopControlsTest, AWindowGivenTheFocusIsActiveThoughAnotherWasShownJustBefore)
{
    for (int round = 0; round < kTries; ++round) {
        SCOPED_TRACE("round #" + std::to_string(round + 1));
        CDialog connect(IDD_CONNECT);
        ASSERT_TRUE(connect.Create(IDD_CONNECT));
        connect.ShowWindow(SW_SHOW);
        // (A window counts as active for Qt's own wait while the window it belongs to is.)
        ASSERT_TRUE(QTest::qWaitFor([&] { return W(&connect)->isActiveWindow(); }, kSlowMs));
        // The second made and shown (it takes the focus), and at once the focus given to a button
        // of the first.
        CDialog read(IDD_READ_PARAMS);
        ASSERT_TRUE(CreateReadDialogAside(read));
        read.ShowWindow(SW_SHOW);
        CWnd* pButton = connect.GetDlgItem(IDCANCEL);
        pButton->SetFocus();
        QWidget* pFocus = CQtScreen::Get()->MirrorOf(pButton->GetSafeHwnd())->FocusWidget();
        // Looked at every 10 ms until it has held for ten looks.
        int held = 0;
        for (const long long start = CDeskUser::NowMs(); held < 10 && CDeskUser::NowMs() - start < kSlowMs;) {
            QTest::qWait(10);
            const bool shown = W(&read)->windowHandle() && W(&read)->windowHandle()->isExposed();
            held = shown && W(&connect)->isActiveWindow() && QApplication::focusWidget() == pFocus ? held + 1 : 0;
        }
        EXPECT_EQ(held, 10) << "active: " << (W(&read)->isActiveWindow() ? "the window shown after" : "")
                            << (W(&connect)->isActiveWindow() ? "the window with the focus" : "");
        read.DestroyWindow();
        connect.DestroyWindow();
        Settle();
    }
}
}  // namespace
