#pragma once
// Helpers of the backend's tests. These files are compiled with UTF-8 literals (Qt's headers need
// it), so the layer's GBK texts are made with G().
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWindow>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <list>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Wnd.h"
#include "platform/qt/QtScreen.h"
#include "platform/sys/Gbk.h"

// A GBK copy of a UTF-8 text that lives as long as the program (for templates).
inline const char* G(const char* utf8)
{
    static std::list<std::string> texts;
    texts.push_back(Utf8ToGbk(utf8));
    return texts.back().c_str();
}

// Where a test keeps a picture it took, for a person to look at: a folder among the tests'
// temporary files (named on standard output when it is first made), never the working folder.
inline QString TestPicture(const QString& name)
{
    static const QString folder = [] {
        const std::string path = ::testing::TempDir() + "parvitune_pictures";
        std::filesystem::create_directories(path);
        std::printf("pictures are kept in %s\n", path.c_str());
        return QString::fromStdString(path);
    }();
    return folder + QLatin1Char('/') + name;
}

// While alive, the clock in force is the real one, as the program's: a wait on the line is served
// by the screen, which holds the user's input meanwhile.
class CRealClockScope {
public:
    CRealClockScope() : m_pPrevious(SetClock(&m_real)) {}
    ~CRealClockScope() { SetClock(m_pPrevious); }
    CRealClockScope(const CRealClockScope&) = delete;
    CRealClockScope& operator=(const CRealClockScope&) = delete;

private:
    CRealClock m_real;
    CClock* m_pPrevious;
};

inline QWidget* W(const CWnd* pWnd)
{
    return CQtScreen::Get()->WidgetOf(pWnd);
}

// Lets Qt deliver what is pending, then runs every message the input caused.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        CQtScreen::Get()->RunActions();
        PumpMessages();
    }
}

// Shows a window and waits until it is on the screen; its native window, or null if it never came.
inline QWindow* ShowExposed(CWnd& wnd)
{
    wnd.ShowWindow(SW_SHOW);
    Settle();
    QWindow* pWindow = W(&wnd)->window()->windowHandle();
    return pWindow && QTest::qWaitForWindowExposed(pWindow) ? pWindow : nullptr;
}
