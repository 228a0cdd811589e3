#include "platform/qt/Screen.h"

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/qt/QtScreen.h"

namespace {
std::unique_ptr<QApplication> g_pApp;
std::unique_ptr<CQtScreen> g_pScreen;

BOOL HasDisplay()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
}  // namespace

BOOL OpenScreen(int& argc, char** argv)
{
    if (g_pScreen)
        return TRUE;
    if (!QApplication::instance()) {
        if (!HasDisplay()) {
            std::fprintf(stderr, "No display to show the program's window on (DISPLAY is not set).\n");
            return FALSE;
        }
        g_pApp = std::make_unique<QApplication>(argc, argv);
    }
    // The program's texts are Chinese: a face that has the glyphs comes first.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("WenQuanYi Micro Hei"), font.family()});
    font.setPixelSize(12);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);
    g_pScreen = std::make_unique<CQtScreen>();
    return TRUE;
}

void CloseScreen()
{
    g_pScreen.reset();
    g_pApp.reset();
}
