// The backend's tests run on Qt's offscreen platform: one application for the whole program.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/qt/QtScreen.h"
#include "platform/qt/Screen.h"

namespace {
// The offscreen platform's remark about size hints says nothing about the program.
QtMessageHandler g_previous = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QStringLiteral("propagateSizeHints")) && g_previous)
        g_previous(type, context, text);
}
}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    g_previous = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
    if (!OpenScreen(argc, argv))
        return 1;
    // A loop that would wait for a user who never comes gives up instead of hanging the test.
    CQtScreen::Get()->SetMaxWaitMs(5000);
    int result = RUN_ALL_TESTS();
    CloseScreen();
    return result;
}
