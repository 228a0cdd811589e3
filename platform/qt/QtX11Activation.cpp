#include "platform/qt/QtX11Activation.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qpa/qplatformwindow.h>
#include <utility>

#include "platform/qt/QtX11Server.h"

namespace {
// The first look comes this long after the watch began, each later one twice as long after the one
// before: a window manager on a loaded machine may take a second to act on the window that went.
constexpr int kFirstLookMs = 100;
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

void CQtX11Activation::FocusChanged(const QWindow* pWindow)
{
    if (!pWindow)
        return;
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
