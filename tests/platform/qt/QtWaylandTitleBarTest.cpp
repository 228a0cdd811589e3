// Which size a window with the program's own title bar takes where a compositor configures it: the
// size of a state in which the compositor sizes it, otherwise its own where it is of fixed size or
// where it has an owner and is offered its whole screen (a kiosk's offer, which leaves the window
// where it placed it at its own size); a sizable window takes any other size offered (the user
// sizes it by the compositor's key or button).
#include <gtest/gtest.h>

#include <QSize>
#include <string>

#include "platform/qt/wayland/QtWaylandTitleBar.h"

namespace {
struct SizeCase {
    std::string what;
    Qt::WindowStates states;
    QSize offered;
    bool bFixed;
    bool bOwned;
    bool bKeeps;
};

const QSize kOwn(600, 418);
const QSize kScreen(1200, 950);

TEST(QtWaylandTitleBar, AWindowKeepsItsOwnSizeOnlyWhereTheCompositorMerelyOffersOneThatWouldRunItOffTheScreen)
{
    const SizeCase cases[] = {
        {"a dialog offered its whole output by a kiosk", Qt::WindowNoState, kScreen, true, true, true},
        {"a file dialog offered its whole output by a kiosk", Qt::WindowNoState, kScreen, false, true, true},
        {"a file dialog offered more than its output", Qt::WindowActive, QSize(1300, 1000), false, true, true},
        {"a file dialog sized by the compositor's key", Qt::WindowNoState, QSize(800, 500), false, true, false},
        {"a file dialog sized to the output's width only", Qt::WindowNoState, QSize(1200, 500), false, true, false},
        {"a fixed dialog offered another size", Qt::WindowNoState, QSize(800, 500), true, true, true},
        {"a fixed window without an owner offered another size", Qt::WindowNoState, QSize(800, 500), true, false, true},
        {"a sizable window without an owner offered its output", Qt::WindowNoState, kScreen, false, false, false},
        {"a file dialog maximised", Qt::WindowMaximized, kScreen, false, true, false},
        {"a fixed dialog made full screen", Qt::WindowFullScreen, kScreen, true, true, false},
        {"a dialog offered its own size", Qt::WindowNoState, kOwn, true, true, false},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(CQtWaylandTitleBar::KeepsOwnSize(c.states, c.offered, kOwn, c.bFixed, c.bOwned, kScreen), c.bKeeps)
            << c.what;
    }
    // A window not yet sized, or a screen not known, keeps nothing of a sizable window's.
    EXPECT_FALSE(CQtWaylandTitleBar::KeepsOwnSize(Qt::WindowNoState, kScreen, QSize(), true, true, kScreen));
    EXPECT_FALSE(CQtWaylandTitleBar::KeepsOwnSize(Qt::WindowNoState, kScreen, kOwn, false, true, QSize()));
}
}  // namespace
