#include "platform/qt/x11/QtX11Activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformwindow.h>
#include <utility>
#include <xcb/xcb.h>

#include "platform/qt/x11/QtX11Server.h"

namespace {
// The first look comes this long after the watch began, each later one twice as long after the one
// before: a window manager on a loaded machine may take a second to act on the window that went.
// Qt, told that a window of the program lost the keyboard, waits 100 ms for a focus-in before it
// names no window as having it. A look's request for a window comes back to that window, and Qt
// takes it for the keyboard (weston's window manager gives it only later): Qt's word of none,
// coming after that, would take it away again and close a menu that a key typed meanwhile opened.
// So the first look comes after Qt's wait, counted from the last focus-out; timers fire in the
// order they are due, whatever the load.
constexpr int kFirstLookMs = 150;
constexpr int kLooks = 5;
}  // namespace

CQtX11Activation::CQtX11Activation(CQtX11Server& x11, std::function<QWindow*()> wanted)
    : m_x11(x11), m_wanted(std::move(wanted))
{
    m_look.setSingleShot(true);
    QObject::connect(&m_look, &QTimer::timeout, this, [this] { Look(); });
}

void CQtX11Activation::Request(QWindow* pWindow)
{
    // Asked of the server only while Qt names none of the program's windows as the one with it.
    if (!QGuiApplication::focusWindow() && m_x11.Keyboard() == CQtX11Server::EHolder::OtherProgram) {
        // The user works in another program: the window manager shows him that the program asks
        // for him, and the keyboard stays where he types (a window manager may grant a program's
        // request whatever its time). The focus waits in the window for his coming back.
        pWindow->alert(0);
    } else {
        m_x11.TakeServerTime(pWindow->screen());
        pWindow->requestActivate();
    }
    Watch();
}

void CQtX11Activation::Watch()
{
    m_nLooks = 0;
    m_look.start(kFirstLookMs);
}

void CQtX11Activation::StateChanged(QWindow* pWindow)
{
    if (!m_x11.Connection() || !(pWindow->windowStates() & Qt::WindowMinimized))
        return;
    if (pWindow->modality() == Qt::NonModal && !pWindow->transientParent())
        return;
    // Once Qt is done with the change it tells of.
    QMetaObject::invokeMethod(
        this,
        [this, pShown = QPointer<QWindow>(pWindow)] {
            if (!pShown || !pShown->isVisible() || !(pShown->windowStates() & Qt::WindowMinimized))
                return;
            // As the widget it is: the widget keeps a state of its own.
            for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                if (pWidget->windowHandle() == pShown)
                    pWidget->setWindowState(pWidget->windowState() & ~Qt::WindowMinimized);
            }
            Request(pShown);
        },
        Qt::QueuedConnection);
}

void CQtX11Activation::Filter(const void* pXcbEvent)
{
    const auto* pEvent = static_cast<const xcb_generic_event_t*>(pXcbEvent);
    if ((pEvent->response_type & 0x7F) != XCB_FOCUS_OUT || !m_look.isActive())
        return;
    // Qt waits after each focus-out of its windows but one the pointer's place alone made.
    const auto* pFocus = reinterpret_cast<const xcb_focus_out_event_t*>(pEvent);
    if (pFocus->detail == XCB_NOTIFY_DETAIL_POINTER || !CQtX11Server::ProgramWindow(pFocus->event))
        return;
    if (m_look.remainingTime() < kFirstLookMs)
        m_look.start(kFirstLookMs);
}

void CQtX11Activation::FocusChanged(const QWindow* pWindow)
{
    if (!pWindow)
        return;
    m_bHadKeyboard = true;
    m_look.stop();
    // The user is back in the program: no window of it asks for him any longer, the one that asked
    // included where he came back by another (Qt takes the mark off the window he came to only).
    for (QWindow* pOther : QGuiApplication::topLevelWindows()) {
        if (QPlatformWindow* pPlatform = pOther->handle(); pPlatform && pPlatform->isAlertState())
            pPlatform->setAlertState(false);
    }
}

void CQtX11Activation::Look()
{
    if (QGuiApplication::focusWindow())
        return;
    QWindow* pWanted = m_wanted ? m_wanted() : nullptr;
    if (!pWanted || !pWanted->isVisible() || !pWanted->handle())
        return;
    if (!m_x11.Connection())
        return;
    const auto lookAgain = [this] {
        if (++m_nLooks < kLooks)
            m_look.start(kFirstLookMs << m_nLooks);
    };
    // A window of the program has it, and Qt is yet to tell; another program's is the user's.
    switch (m_x11.Keyboard()) {
    case CQtX11Server::EHolder::Program:
        lookAgain();
        return;
    case CQtX11Server::EHolder::OtherProgram:
        return;
    case CQtX11Server::EHolder::NoWindow:
        break;
    }
    m_x11.TakeServerTime(pWanted->screen());
    pWanted->requestActivate();
    lookAgain();
}

void CQtX11Activation::Mapping(QWindow* pWindow)
{
    if (!m_x11.Connection() || !pWindow->isTopLevel() || pWindow->type() == Qt::Popup ||
        pWindow->type() == Qt::ToolTip)
        return;
    // Before the user ever worked in the program its windows are the start he asked for.
    const bool bAway = m_bHadKeyboard && !QGuiApplication::focusWindow() &&
                       m_x11.Keyboard() == CQtX11Server::EHolder::OtherProgram;
    // Qt maps a window with user time 0 where this is set, and with its latest time where not.
    pWindow->setProperty("_q_showWithoutActivating", bAway);
    m_pAttention = bAway ? pWindow : nullptr;
    m_bAttentionModal = bAway && pWindow->isModal();
    Remodal();
    if (m_bAttentionModal) {
        // Qt asks the window manager to activate a modal window it maps, and the window is
        // made modal to Qt once that map is asked for: the windows it blocks are blocked then.
        m_pUnmodal = pWindow;
        m_modality = pWindow->modality();
        pWindow->setModality(Qt::NonModal);
    }
}

void CQtX11Activation::MapAsked(QWindow* pWindow)
{
    if (pWindow && pWindow == m_pUnmodal)
        Remodal();
}

void CQtX11Activation::Remodal()
{
    QWindow* pWindow = std::exchange(m_pUnmodal, nullptr);
    if (!pWindow)
        return;
    pWindow->setModality(m_modality);
    if (pWindow->isVisible())
        QGuiApplicationPrivate::showModalWindow(pWindow);
}

void CQtX11Activation::Exposed(QWindow* pWindow)
{
    if (!pWindow || pWindow != m_pAttention || !pWindow->isExposed())
        return;
    m_pAttention = nullptr;
    MapAsked(pWindow);
    xcb_connection_t* pConnection = m_x11.Connection();
    if (pConnection && m_bAttentionModal) {
        // Mapped as modal to no window manager: told now, as a client changes a mapped window's
        // state (add _NET_WM_STATE_MODAL, from an application).
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(pWindow->winId());
        event.type = m_x11.Atom("_NET_WM_STATE");
        event.data.data32[0] = 1;
        event.data.data32[1] = m_x11.Atom("_NET_WM_STATE_MODAL");
        event.data.data32[3] = 1;
        xcb_send_event(pConnection, 0, m_x11.Root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(pConnection);
    }
    if (!QGuiApplication::focusWindow())  // (the user may have come back meanwhile)
        pWindow->alert(0);
}
