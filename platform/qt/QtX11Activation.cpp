#include "platform/qt/QtX11Activation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace {
// The first look comes this long after the watch began, each later one twice as long after the one
// before: a window manager on a loaded machine may take a second to act on the window that went.
constexpr int kFirstLookMs = 100;
constexpr int kLooks = 5;

// The window manager is to act with the server's time of now: Qt's time is that of the last input it
// read, which a change of the focus the window manager made since has overtaken.
void TakeServerTime(QScreen* pScreen)
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    if (!pNative || !pScreen)
        return;
    using SetTime = void (*)(QScreen*, xcb_timestamp_t);
    // Qt hands its functions out under one type; this one takes the screen and the time.
    auto setTime = reinterpret_cast<SetTime>(
        reinterpret_cast<void (*)()>(pNative->nativeResourceFunctionForScreen("setapptime")));
    void* pTime = pNative->nativeResourceForScreen("gettimestamp", pScreen);
    if (setTime && pTime)
        setTime(pScreen, xcb_timestamp_t(reinterpret_cast<quintptr>(pTime)));
}
}  // namespace

CQtX11Activation::CQtX11Activation(std::function<QWindow*()> wanted) : m_wanted(std::move(wanted))
{
    m_look.setSingleShot(true);
    QObject::connect(&m_look, &QTimer::timeout, this, [this] { Look(); });
}

void CQtX11Activation::Request(QWindow* pWindow)
{
    TakeServerTime(pWindow->screen());
    pWindow->requestActivate();
    Watch();
}

void CQtX11Activation::Watch()
{
    m_nLooks = 0;
    m_look.start(kFirstLookMs);
}

void CQtX11Activation::FocusChanged(const QWindow* pWindow)
{
    if (pWindow)
        m_look.stop();
}

void CQtX11Activation::Look()
{
    if (QGuiApplication::focusWindow())
        return;
    QWindow* pWanted = m_wanted ? m_wanted() : nullptr;
    if (!pWanted || !pWanted->isVisible() || !pWanted->handle())
        return;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return;
    const auto lookAgain = [this] {
        if (++m_nLooks < kLooks)
            m_look.start(kFirstLookMs << m_nLooks);
    };
    // Where the server gives keys, and the window manager's own window (where it puts the keyboard
    // when it gives it to no window): asked together, one wait for both.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
    const xcb_get_input_focus_cookie_t focusCookie = xcb_get_input_focus(pConnection);
    const xcb_get_property_cookie_t checkCookie =
        xcb_get_property(pConnection, 0, root, ManagerCheckAtom(), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_input_focus_reply_t* pFocus = xcb_get_input_focus_reply(pConnection, focusCookie, nullptr);
    xcb_get_property_reply_t* pCheck = xcb_get_property_reply(pConnection, checkCookie, nullptr);
    const xcb_window_t focus = pFocus ? pFocus->focus : XCB_NONE;
    xcb_window_t manager = XCB_NONE;
    if (pCheck && pCheck->format == 32 && xcb_get_property_value_length(pCheck) >= 4)
        std::memcpy(&manager, xcb_get_property_value(pCheck), sizeof manager);
    std::free(pFocus);
    std::free(pCheck);
    if (focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus != root && focus != manager) {
        // A window of the program has it, and Qt is yet to tell; another program's is the user's.
        for (const QWindow* pWindow : QGuiApplication::allWindows()) {
            if (pWindow->handle() && xcb_window_t(pWindow->winId()) == focus) {
                lookAgain();
                return;
            }
        }
        return;
    }
    TakeServerTime(pWanted->screen());
    pWanted->requestActivate();
    lookAgain();
}

std::uint32_t CQtX11Activation::ManagerCheckAtom()
{
    static const char kName[] = "_NET_SUPPORTING_WM_CHECK";
    if (m_nCheckAtom)
        return m_nCheckAtom;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return XCB_NONE;
    xcb_intern_atom_reply_t* pReply =
        xcb_intern_atom_reply(pConnection, xcb_intern_atom(pConnection, 0, sizeof kName - 1, kName), nullptr);
    if (pReply)
        m_nCheckAtom = pReply->atom;
    std::free(pReply);
    return m_nCheckAtom;
}
