// The main window's title bar, with the program a native Wayland client of a compositor that leaves
// decorations to the client (OnWeston.h): its caption, minimise, maximise and close are on the
// screen; its maximise maximises the window and, once the compositor did, gives it back; its close
// box closes as the window system's does, so an edited document asks to be saved. Where the
// compositor decorates the window itself (kwin, sway) or is a kiosk's (cage), the window draws none
// of its own: the menu bar is at its top.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "DesktopTest.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "platform/core/MDIFrameWnd.h"
#include "res/Resource.h"
#include "state/DocumentState.h"

namespace {
constexpr int kSlowMs = 30000;
// How many pixels of the picture differ clearly from its commonest colour (a bar's ground).
int InkOn(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 0;
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    int nInk = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qGray(p) - qGray(ground)) > 60)
                ++nInk;
        }
    }
    return nInk;
}

// Where the top of the window's rendering (its title bar and menu bar, which a mostly plain window
// places by) shows on the screen, near where the whole rendering matched: the place where the most
// of its pixels are the same.
QPoint TopOnScreen(const QImage& rendering, QPoint rough)
{
    constexpr int kNear = 40;
    const QImage top = rendering.copy(0, 0, rendering.width(), std::min(rendering.height(), 60)).convertToFormat(QImage::Format_RGB32);
    const QRect around(rough - QPoint(kNear, kNear), top.size() + QSize(2 * kNear, 2 * kNear));
    const QImage screen = GrabScreen(around.intersected(QRect(0, 0, 1280, 1024))).convertToFormat(QImage::Format_RGB32);
    const QPoint origin = around.intersected(QRect(0, 0, 1280, 1024)).topLeft();
    QPoint best = rough;
    long long bestSame = -1;
    for (int oy = 0; oy + top.height() <= screen.height(); ++oy) {
        for (int ox = 0; ox + top.width() <= screen.width(); ++ox) {
            long long same = 0;
            for (int y = 0; y < top.height(); y += 2) {
                const auto* sRow = reinterpret_cast<const QRgb*>(screen.constScanLine(oy + y));
                const auto* tRow = reinterpret_cast<const QRgb*>(top.constScanLine(y));
                for (int x = 0; x < top.width(); x += 2)
                    same += sRow[ox + x] == tRow[x];
            }
            if (same > bestSame) {
                bestSame = same;
                best = origin + QPoint(ox, oy);
            }
        }
    }
    return best;
}

class DesktopWaylandMainTitleBarTest : public DesktopProgramTest {
protected:
    // bWhole: then its maximise and restore, a new document, edited, and the close box.
    void TitleBarMaximisesAndClosesAsTheWindowSystems(bool bWhole = true);
    void NoTitleBarOfItsOwn(const char* pszCompositor);
};

void DesktopWaylandMainTitleBarTest::NoTitleBarOfItsOwn(const char* pszCompositor)
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    std::atomic<bool> bDone{false}, bWanted{false};
    std::mutex renderingMutex;
    QImage rendering;
    CDeskUser user([&](DeskLook& look) {
        if (bDone || !pMainWidget->isVisible())
            return;
        look.places["window"] = PlaceOf(pMainWidget);
        if (QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain))
            look.places["menu"] = QRect(pBar->mapTo(pMainWidget, QPoint(0, 0)), pBar->size());
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bWanted.exchange(false))
            rendering = pMainWidget->grab().toImage();
    });
    RunLoopWithUser(user, [&](CDeskUser& u) {
        QPoint at;
        const bool bUp = u.WaitFor([](const DeskLook& look) { return look.Has("menu"); }, kSlowMs) &&
                         u.WaitForStill("window", kSlowMs) &&
                         WaitOnScreen(u, renderingMutex, bWanted, rendering, &at, kSlowMs);
        GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_main_%1.png").arg(QLatin1String(pszCompositor))));
        EXPECT_TRUE(bUp) << "the main window did not come up";
        if (bUp) {
            EXPECT_EQ(u.Look().places.at("menu").top(), 0) << "the main window draws a title bar of its own on " << pszCompositor;
        }
        bDone = true;
    });
}

void DesktopWaylandMainTitleBarTest::TitleBarMaximisesAndClosesAsTheWindowSystems(bool bWhole)
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    std::mutex renderingMutex;
    // The window's rendering as last drawn for the user, and a copy that a search on the screen takes.
    QImage rendering, found;
    std::atomic<bool> bWanted{false}, bDone{false}, bPlace{false}, bEdit{false};
    CDeskUser user([&](DeskLook& look) {
        if (bDone) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        // The program gives the window it started maximised a place of the test's own, whole on
        // the compositor's output.
        if (bPlace.exchange(false)) {
            pMain->ShowWindow(SW_RESTORE);
            pMain->MoveWindow(20, 20, 640, 400);
        }
        // The user's edit of the document.
        if (bEdit.exchange(false))
            g_bModified = 1;
        look.texts["layer"] = pMain->IsIconic() ? "minimised" : pMain->IsZoomed() ? "maximised" : "normal";
        look.texts["modified"] = g_bModified ? "yes" : "no";
        if (auto* pFrame = dynamic_cast<CMDIFrameWnd*>(pMain); pFrame && pFrame->MDIGetActive())
            look.texts["document"] = pFrame->MDIGetActive()->GetWindowText();
        if (ModalControl(IDD_MODEL_SELECT, IDOK))
            look.texts["dialog"] = "model";
        if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible())
            look.texts["box"] = pBox->windowTitle().toStdString() + ": " + pBox->text().toStdString();
        if (!pMainWidget->isVisible() || !pMainWidget->windowHandle())
            return;
        look.texts["state"] = StateName(pMainWidget->windowHandle()->windowStates());
        look.texts["caption"] = pMainWidget->windowTitle().toStdString();
        look.places["window"] = PlaceOf(pMainWidget);
        look.places["window.frame"] = PlaceOf(pMainWidget).marginsAdded(pMainWidget->windowHandle()->frameMargins());
        // The menu bar's place in the window: what is above it is the window's title bar.
        if (QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain))
            look.places["menu"] = QRect(pBar->mapTo(pMainWidget, QPoint(0, 0)), pBar->size());
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bWanted.exchange(false))
            found = rendering = pMainWidget->grab().toImage();
    });
    auto frameOnScreen = [&](CDeskUser& u, QRect* pFrame) {
        QPoint at;
        if (!u.WaitForStill("window", kSlowMs) || !WaitOnScreen(u, renderingMutex, bWanted, found, &at, kSlowMs))
            return false;
        at = TopOnScreen(rendering, at);
        const DeskLook look = u.Look();
        *pFrame = look.places.at("window.frame").translated(at - look.places.at("window").topLeft());
        return true;
    };
    // The title bar as the user sees it: its caption and its three buttons drawn on it.
    auto expectTitleBar = [&](CDeskUser& u, const QRect& frame, const char* pszWhen) {
        const DeskLook look = u.Look();
        ASSERT_TRUE(look.Has("menu"));
        const int barBottom = frame.top() + look.places.at("menu").top() - 1;
        ASSERT_GE(barBottom - frame.top(), kTitleMiddle + 8) << "no title bar above the menu bar " << pszWhen;
        const QImage bar = GrabScreen(QRect(QPoint(frame.left(), frame.top() + 8), QPoint(frame.right(), barBottom - 4)));
        ASSERT_FALSE(bar.isNull());
        const int buttonsFrom = bar.width() - 80;
        EXPECT_GT(InkOn(bar.copy(0, 0, buttonsFrom, bar.height())), 40)
            << "no caption on the title bar " << pszWhen << " (" << look.Text("caption") << ")";
        for (const int fromRight : {kCloseFromRight, kMaximiseFromRight, kMinimiseFromRight}) {
            const QImage button = bar.copy(bar.width() - fromRight - 10, 0, 20, bar.height());
            EXPECT_GT(InkOn(button), 3) << "no button " << fromRight << " px left of the title bar's right end " << pszWhen;
            if (InkOn(button) <= 3)
                bar.save(TestPicture(QStringLiteral("wayland_main_bar_%1.png").arg(fromRight)));
        }
    };
    RunLoopWithUser(user, [&](CDeskUser& u) {
        [&] {
            ASSERT_TRUE(AlignPointers(u)) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Has("window"); }, kSlowMs))
                << "the main window did not come up";
            bPlace = true;
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("state") == "normal" && look.Has("window") && look.places.at("window").width() < 700;
                },
                kSlowMs))
                << "the main window was not restored: " << u.Look().Text("state");
            QRect frame;
            ASSERT_TRUE(frameOnScreen(u, &frame)) << "the main window is nowhere on the screen";
            GrabScreen(frame.adjusted(-20, -20, 20, 20)).save(TestPicture(QStringLiteral("wayland_main_title.png")));
            expectTitleBar(u, frame, "of the window at its own size");
            if (!bWhole)
                return;
            const QSize ownSize = u.Look().places.at("window").size();
            // Its maximise: the compositor maximises it, the program with it.
            ASSERT_TRUE(u.Click(QPoint(frame.right() - kMaximiseFromRight, frame.top() + kTitleMiddle))) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [&](const DeskLook& look) {
                    return look.Text("state") == "maximised" && look.Text("layer") == "maximised" &&
                           look.places.at("window").size() != ownSize;
                },
                kSlowMs))
                << "the title bar's maximise did not maximise the window: " << u.Look().Text("state") << ", "
                << u.Look().Text("layer");
            const bool bSeen = frameOnScreen(u, &frame);
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_main_maximised.png")));
            ASSERT_TRUE(bSeen) << "the maximised main window is nowhere on the screen";
            expectTitleBar(u, frame, "of the maximised window");
            // The same button gives it back, at its own size.
            ASSERT_TRUE(u.Click(QPoint(frame.right() - kMaximiseFromRight, frame.top() + kTitleMiddle))) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [&](const DeskLook& look) {
                    return look.Text("state") == "normal" && look.Text("layer") == "normal" &&
                           look.places.at("window").size() == ownSize;
                },
                kSlowMs))
                << "the title bar's restore did not give the window back: " << u.Look().Text("state") << ", "
                << u.Look().Text("layer") << ", " << u.Look().places["window"].width() << "x"
                << u.Look().places["window"].height() << " for " << ownSize.width() << "x" << ownSize.height();
            ASSERT_TRUE(frameOnScreen(u, &frame)) << "the main window is nowhere on the screen once restored";
            // A new document, which the user edits.
            ASSERT_TRUE(u.Keys({"ctrl+n"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("dialog") == "model"; }, kSlowMs))
                << "ctrl+n brought no model choice";
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("dialog").empty() && !look.Text("document").empty(); },
                                  kSlowMs))
                << "no new document";
            bEdit = true;
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("modified") == "yes"; }, kSlowMs));
            // Its close box: the document asks to be saved; the user cancels, and the window stays.
            ASSERT_TRUE(frameOnScreen(u, &frame)) << "the main window is nowhere on the screen with its document";
            GrabScreen(frame.adjusted(-20, -20, 20, 20)).save(TestPicture(QStringLiteral("wayland_main_title_document.png")));
            ASSERT_TRUE(u.Click(QPoint(frame.right() - kCloseFromRight, frame.top() + kTitleMiddle))) << u.LastError();
            const bool bAsked = u.WaitFor(
                [](const DeskLook& look) { return look.Text("box").find("是否保存") != std::string::npos; }, kSlowMs);
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_main_close_asks.png")));
            ASSERT_TRUE(bAsked) << "the close box did not ask to save the edited document: " << u.Look().Text("box");
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("box").empty() && look.Has("window") && look.Text("modified") == "yes";
                },
                kSlowMs))
                << "the window did not stay with its document once the save was cancelled";
        }();
        bDone = true;
    });
}

TEST_F(DesktopWaylandMainTitleBarTest, TheMainWindowsTitleBarMaximisesRestoresAndAsksToSaveOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    TitleBarMaximisesAndClosesAsTheWindowSystems();
}

// The program's traffic held 50 or 200 ms each way: a restore asked while the compositor is yet
// to answer the maximise before it (the program starts maximised) reaches the compositor all the
// same; the window shows at its own size with its title bar.
TEST_F(DesktopWaylandMainTitleBarTest, TheMainWindowStartedMaximisedIsRestoredOnALaggingWeston)
{
    SkipWithout({"xdotool"});
    for (const int lagMs : {50, 200}) {
        SCOPED_TRACE("lag " + std::to_string(lagMs) + " ms");
        if (RanAsWaylandClient([lagMs] { RunTestOnLaggingWeston(lagMs); }))
            continue;
        ASSERT_NE(LaggingWaylandDisplay(), nullptr) << "the program's traffic is not held";
        TitleBarMaximisesAndClosesAsTheWindowSystems(false);
        return;
    }
}

TEST_F(DesktopWaylandMainTitleBarTest, TheMainWindowsTitleBarMaximisesRestoresAndAsksToSaveOnMutter)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnMutter(); }))
        return;
    TitleBarMaximisesAndClosesAsTheWindowSystems();
}
// kwin and sway draw the title bar of a window that lets them (server-side decorations).
TEST_F(DesktopWaylandMainTitleBarTest, TheMainWindowDrawsNoTitleBarWhereTheCompositorDrawsItOnKwin)
{
    if (RanAsWaylandClient([] { RunTestOnKwin(); }))
        return;
    NoTitleBarOfItsOwn("kwin");
}

TEST_F(DesktopWaylandMainTitleBarTest, TheMainWindowDrawsNoTitleBarWhereTheCompositorDrawsItOnSway)
{
    if (RanAsWaylandClient([] { RunTestOnSway(); }))
        return;
    NoTitleBarOfItsOwn("sway");
}

// cage takes the decorations on itself and draws none: a kiosk's window has no title bar.
TEST_F(DesktopWaylandMainTitleBarTest, TheMainWindowDrawsNoTitleBarOnAKioskOnCage)
{
    if (RanAsWaylandClient([] { RunTestOnCage(); }))
        return;
    NoTitleBarOfItsOwn("cage");
}
}  // namespace
