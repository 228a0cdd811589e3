// When what the program drew reached the screen, as the compositor tells it, with the program a
// native Wayland client (OnWeston.h): the word asked for a drawing is that of the commit that
// carries it, whether Qt draws it then or drew it already, so that it comes while nothing else on
// the screen changes (a compositor presents a commit asked about later only with a later one).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <string>

#include "DesktopTest.h"
#include "OnWeston.h"
#include "platform/qt/wayland/QtWaylandShown.h"

namespace {
constexpr int kSlowMs = 30000;

class DesktopWaylandShownTest : public DesktopProgramTest {
protected:
    void DrawingsAreToldShown();
};

void DesktopWaylandShownTest::DrawingsAreToldShown()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    ASSERT_NE(Start(), nullptr);
    // A window of a caption and nothing that moves: no commit of its but the ones in question.
    QWidget window;
    auto* pCaption = new QLabel(QString::fromUtf8(u8"站别 01"), &window);
    pCaption->setGeometry(10, 10, 200, 30);
    window.resize(240, 60);
    window.show();
    CQtWaylandShown shown;
    // The mark asked for: 1 with a new caption that Qt draws as it is marked, 2 with nothing new
    // (the drawing went already).
    std::atomic<int> nAsk{0};
    CDeskUser user([&](DeskLook& look) {
        QWindow* pWindow = window.windowHandle();
        if (!window.isVisible() || !pWindow || !pWindow->isExposed())
            return;
        look.texts["exposed"] = "yes";
        if (const int nMark = nAsk.exchange(0)) {
            shown.MarkShown(ShownMark(nMark), pWindow, [&] {
                if (nMark == 1)
                    pCaption->setText(QString::fromUtf8(u8"站别 02"));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            });
        }
        for (const ShownMark nMark : {ShownMark(1), ShownMark(2)}) {
            if (const CQtWaylandShown::Mark* pMark = shown.Find(nMark))
                look.texts["mark" + std::to_string(nMark)] = !pMark->bAsked ? "unasked" : pMark->bShown ? "shown" : "waiting";
        }
    });
    RunLoopWithUser(user, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("exposed") == "yes"; }, kSlowMs))
            << "the window did not come up";
        for (const int nMark : {1, 2}) {
            SCOPED_TRACE(nMark == 1 ? "a new caption" : "nothing new");
            const std::string name = "mark" + std::to_string(nMark);
            nAsk = nMark;
            ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text(name) == "shown"; }, kSlowMs))
                << "the compositor never told the drawing shown: " << u.Look().Text(name);
        }
    });
    window.hide();
}

// weston presents a commit at its next frame.
TEST_F(DesktopWaylandShownTest, ADrawingIsToldShownWhileNothingElseChangesOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    DrawingsAreToldShown();
}

}  // namespace
