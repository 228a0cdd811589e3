#include "platform/qt/x11/QtX11Activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformwindow.h>
#include <algorithm>
#include <chrono>
#include <utility>
#include <xcb/xcb.h>

#include "platform/qt/x11/QtX11Server.h"

namespace {
std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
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
    m_times.Watch(NowMs());
    StartLookTimer();
}

void CQtX11Activation::StartLookTimer()
{
    const std::int64_t nDue = m_times.DueMs();
    if (nDue < 0)
        m_look.stop();
    else
        m_look.start(int(std::max<std::int64_t>(0, nDue - NowMs())));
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
    if ((pEvent->response_type & 0x7F) != XCB_FOCUS_OUT || m_times.DueMs() < 0)
        return;
    // Qt waits after each focus-out of its windows but one the pointer's place alone made.
    const auto* pFocus = reinterpret_cast<const xcb_focus_out_event_t*>(pEvent);
    if (pFocus->detail == XCB_NOTIFY_DETAIL_POINTER || !CQtX11Server::ProgramWindow(pFocus->event))
        return;
    m_times.FocusOut(NowMs());
    StartLookTimer();
}

void CQtX11Activation::FocusChanged(const QWindow* pWindow)
{
    if (!pWindow)
        return;
    m_bHadKeyboard = true;
    m_times.Stop();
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
    m_times.Looked(NowMs(), LookedAgain());
    StartLookTimer();
}

bool CQtX11Activation::LookedAgain()
{
    if (QGuiApplication::focusWindow())
        return false;
    QWindow* pWanted = m_wanted ? m_wanted() : nullptr;
    if (!pWanted || !pWanted->isVisible() || !pWanted->handle())
        return false;
    if (!m_x11.Connection())
        return false;
    // A window of the program has it, and Qt is yet to tell; another program's is the user's.
    switch (m_x11.Keyboard()) {
    case CQtX11Server::EHolder::Program:
        return true;
    case CQtX11Server::EHolder::OtherProgram:
        return false;
    case CQtX11Server::EHolder::NoWindow:
        break;
    }
    m_x11.TakeServerTime(pWanted->screen());
    pWanted->requestActivate();
    return true;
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
