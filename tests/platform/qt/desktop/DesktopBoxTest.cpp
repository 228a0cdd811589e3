// A message box on a desktop: the window manager frames it with its caption whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "DesktopTest.h"
#include "platform/core/MessageBox.h"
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
        QGuiApplication::primaryScreen()->grabWindow(0).copy(pBox->geometry().marginsAdded(frame)).save(QStringLiteral("desktop_box.png"));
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
}  // namespace
