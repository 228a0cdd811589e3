#include "platform/qt/Screen.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTranslator>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <pthread.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clipboard.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SessionEnd.h"
#include "platform/qt/QtPrint.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowSystem.h"

namespace {
// Held outside the program's static objects, which an exit() with the screen open (Qt's own, when
// the display goes) destroys after Qt's own state: nothing of the screen is taken down then.
template <class T>
std::unique_ptr<T>& Kept()
{
    static auto* pHeld = new std::unique_ptr<T>;
    return *pHeld;
}
std::unique_ptr<QApplication>& g_pApp = Kept<QApplication>();
std::unique_ptr<CQtScreen>& g_pScreen = Kept<CQtScreen>();
std::unique_ptr<QTranslator>& g_pQtTexts = Kept<QTranslator>();
std::unique_ptr<QLocale>& g_pLocaleBefore = Kept<QLocale>();
// Wakes the display's wait when the session ends: the loop then ends the program.
std::unique_ptr<QSocketNotifier>& g_pSessionEnd = Kept<QSocketNotifier>();

// The display's connection. Once it breaks (the X server or the compositor gone, a protocol
// error) Qt warns and ends the process itself (exit on X, _exit on Wayland), from inside its own
// event processing: the warning is the last moment the program has to end as a session's end
// does, the port let go as it was found.
xcb_connection_t* g_pXcbConnection = nullptr;
wl_display* g_pWaylandDisplay = nullptr;
pthread_t g_screenThread;
QtMessageHandler g_displayPreviousHandler = nullptr;

bool IsDisplayLost()
{
    return (g_pXcbConnection && xcb_connection_has_error(g_pXcbConnection)) ||
           (g_pWaylandDisplay && wl_display_get_error(g_pWaylandDisplay));
}

void WatchDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_displayPreviousHandler)
        g_displayPreviousHandler(type, context, text);
    if (type == QtDebugMsg || type == QtInfoMsg || !IsDisplayLost())
        return;
    EndSessionForLostDisplay();
    if (pthread_equal(pthread_self(), g_screenThread)) {
        // No handler of the program's is left to return to: it ends here. The end takes windows
        // down, about which Qt may speak again: it runs once.
        static bool s_bEnding = false;
        if (!s_bEnding) {
            s_bEnding = true;
            EndProgramIfSessionEnded();
        }
        return;
    }
    // Elsewhere the screen's thread ends it at its next turn (woken for it), unless Qt gets
    // there first.
    for (int i = 0; i < 3000; ++i)
        usleep(10000);
}

// Qt's fallback when no platform named first comes up: taken for "no display" (it shows
// nothing), unless the user asked for it.
constexpr const char* kFallbackPlatform = "minimal";

// The program draws everything with Qt's raster engine, into shared memory. Qt's Wayland client
// would still take its OpenGL buffer integration, and with it the system's OpenGL driver (a
// software rasteriser and its compiler where there is no GPU): twice the program's memory for
// nothing. Named an integration that does not exist, it takes none; what it says about that is
// held with the rest of what Qt says while it comes up.
constexpr const char* kBufferIntegrationVariable = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
constexpr const char* kNoBufferIntegration = "none";

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Without a screen nothing can ever arrive: the first wait says why, and the loops end.
class CNoScreen : public CEventWaiter {
public:
    BOOL WaitForEvent(CModalFrame*) override
    {
        if (!m_bTold)
            std::fprintf(stderr, "%s\n", m_strReason.c_str());
        m_bTold = TRUE;
        return FALSE;
    }
    std::string m_strReason;
    BOOL m_bTold = FALSE;
};
CNoScreen g_noScreen;

// The platforms to try, most wanted first: the user's choice, else the displays the session
// names. An X display comes first wherever there is one (XWayland in a Wayland session too): the
// program's input rules rest on the X server's own order of events (platform/qt/QtScreenOrder.h).
// Empty when there is none.
std::string WantedPlatforms()
{
    std::string chosen = Env("QT_QPA_PLATFORM");
    if (!chosen.empty())
        return chosen;
    std::vector<std::string> names;
    if (!Env("DISPLAY").empty())
        names.push_back("xcb");
    if (!Env("WAYLAND_DISPLAY").empty())
        names.push_back("wayland");
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ";") + n;
    return out;
}

// What Qt says while it looks for a platform: kept back, since a platform that fails (a display
// that does not answer) is the program's to report, in one line.
std::vector<std::pair<QtMsgType, std::string>> g_held;
std::vector<std::string> g_heldCategories;
QtMessageHandler g_previousHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && g_previousHandler) {
        // Qt gives up all the same: everything it said is the user's to read.
        for (const auto& [heldType, heldText] : g_held)
            g_previousHandler(heldType, QMessageLogContext(), QString::fromStdString(heldText));
        g_previousHandler(type, context, text);
        return;
    }
    g_held.emplace_back(type, text.toStdString());
    g_heldCategories.emplace_back(context.category ? context.category : "");
}

// Why there is no screen, as the one line the program prints, with how to get one.
std::string NoDisplayLine(const char* szProgram, const std::string& why)
{
    std::string program = szProgram ? szProgram : "parvitune";
    program = program.substr(program.rfind('/') + 1);
    return program + ": no display to show the window on (" + why +
           "); run it in a desktop session, or on a virtual display: xvfb-run " + program;
}

BOOL NoScreen(const std::string& line)
{
    g_noScreen.m_strReason = line;
    g_noScreen.m_bTold = FALSE;
    SetEventWaiter(&g_noScreen);
    return FALSE;
}
}  // namespace

BOOL OpenScreen(int& argc, char** argv)
{
    if (g_pScreen)
        return TRUE;
    if (!QApplication::instance()) {
        const std::string wanted = WantedPlatforms();
        if (wanted.empty())
            return NoScreen(NoDisplayLine(argv ? argv[0] : nullptr, "DISPLAY is not set"));
        // Qt ends the program when no platform it tries comes up; with a fallback at the end
        // of the list it goes on, and the program tells the user instead.
        const bool bFallbackWanted = (";" + wanted + ";").find(std::string(";") + kFallbackPlatform + ";") != std::string::npos;
        const std::string previous = Env("QT_QPA_PLATFORM");
        const bool bHadPrevious = std::getenv("QT_QPA_PLATFORM") != nullptr;
        setenv("QT_QPA_PLATFORM", (wanted + ";" + kFallbackPlatform).c_str(), 1);
        const std::string previousBuffers = Env(kBufferIntegrationVariable);
        const bool bHadBuffers = std::getenv(kBufferIntegrationVariable) != nullptr;
        setenv(kBufferIntegrationVariable, kNoBufferIntegration, 1);
        g_held.clear();
        g_heldCategories.clear();
        g_previousHandler = qInstallMessageHandler(HoldMessage);
        g_pApp = std::make_unique<QApplication>(argc, argv);
        // The Wayland client chooses its integration when first asked about OpenGL: now, while the
        // variable holds and Qt's words are held. (Asked on X, Qt would load its OpenGL there.)
        if (CQtWindowSystem::OnWayland())
            QGuiApplicationPrivate::platformIntegration()->hasCapability(QPlatformIntegration::OpenGL);
        qInstallMessageHandler(g_previousHandler);
        // Programs the user opens from here choose for themselves.
        if (bHadPrevious)
            setenv("QT_QPA_PLATFORM", previous.c_str(), 1);
        else
            unsetenv("QT_QPA_PLATFORM");
        if (bHadBuffers)
            setenv(kBufferIntegrationVariable, previousBuffers.c_str(), 1);
        else
            unsetenv(kBufferIntegrationVariable);
        if (!bFallbackWanted && QGuiApplication::platformName() == QLatin1String(kFallbackPlatform)) {
            g_pApp.reset();
            std::string display = !Env("DISPLAY").empty() ? Env("DISPLAY") : Env("WAYLAND_DISPLAY");
            std::string why = bHadPrevious ? "no platform of QT_QPA_PLATFORM=" + previous + " came up"
                                           : "the display " + display + " does not answer";
            return NoScreen(NoDisplayLine(argv ? argv[0] : nullptr, why));
        }
        // A platform came up: what Qt said about the ones it tried first is of no concern.
        for (size_t i = 0; i < g_held.size(); ++i) {
            if (g_heldCategories[i].rfind("qt.qpa", 0) != 0)
                qt_message_output(g_held[i].first, QMessageLogContext(), QString::fromStdString(g_held[i].second));
        }
        g_held.clear();
        g_heldCategories.clear();
    }
    // The program's texts are Chinese: a face that has the glyphs comes first.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("WenQuanYi Micro Hei"), font.family()});
    font.setPixelSize(12);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own texts (the edit menu, the file dialog) in the program's language, and what Qt
    // formats itself (the file dialog's dates and sizes) in its locale.
    g_pLocaleBefore = std::make_unique<QLocale>();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto pQtTexts = std::make_unique<QTranslator>();
    if (pQtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(pQtTexts.get());
        g_pQtTexts = std::move(pQtTexts);
    }
    // The desktop's clipboard, for the edit boxes.
    SetClipboardHandler(ClipboardHandler{
        [](const std::string& text) { QGuiApplication::clipboard()->setText(ToQt(text)); },
        [](std::string& text) -> BOOL {
            const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
            if (!pData || !pData->hasText() || !GbkHolds(pData->text()))
                return FALSE;
            text = FromQt(pData->text());
            return TRUE;
        },
        []() -> BOOL {
            const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
            return pData && pData->hasText() && !pData->text().isEmpty();
        }});
    // The edit boxes' sign of refused input.
    SetBeepHandler([](UINT) { QApplication::beep(); });
    g_pScreen = std::make_unique<CQtScreen>();
    g_screenThread = pthread_self();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            g_pXcbConnection = pX11->connection();
    } else if (CQtWindowSystem::OnWayland()) {
        if (QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface())
            g_pWaylandDisplay = static_cast<wl_display*>(pNative->nativeResourceForIntegration("wl_display"));
    }
    if (g_pXcbConnection || g_pWaylandDisplay)
        g_displayPreviousHandler = qInstallMessageHandler(WatchDisplay);
    if (SessionEndDescriptor() >= 0) {
        g_pSessionEnd = std::make_unique<QSocketNotifier>(SessionEndDescriptor(), QSocketNotifier::Read);
        QObject::connect(g_pSessionEnd.get(), &QSocketNotifier::activated, [] { DrainSessionEnd(); });
    }
    // Printing goes to the file target or the default printer.
    static CQtPrinterBackend printers;
    SetPrinterBackend(&printers);
    return TRUE;
}

void CloseScreen()
{
    if (g_pXcbConnection || g_pWaylandDisplay) {
        // A handler installed since stays.
        const QtMessageHandler current = qInstallMessageHandler(g_displayPreviousHandler);
        if (current != WatchDisplay)
            qInstallMessageHandler(current);
    }
    g_pXcbConnection = nullptr;
    g_pWaylandDisplay = nullptr;
    g_displayPreviousHandler = nullptr;
    SetPrinterBackend(nullptr);
    g_pSessionEnd.reset();
    g_pScreen.reset();
    SetClipboardHandler({});
    SetBeepHandler({});
    if (g_pQtTexts) {
        QCoreApplication::removeTranslator(g_pQtTexts.get());
        g_pQtTexts.reset();
    }
    if (g_pLocaleBefore) {
        QLocale::setDefault(*g_pLocaleBefore);
        g_pLocaleBefore.reset();
    }
    g_pApp.reset();
}
