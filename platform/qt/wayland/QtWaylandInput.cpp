#include "platform/qt/wayland/QtWaylandInput.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QtGlobal>
#include <QtGui/qpa/qwindowsysteminterface_p.h>
#include <cstdio>
#include <cstring>

#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtWindowSystem.h"

class CQtWaylandInput::CHandler : public QWindowSystemEventHandler {
public:
    explicit CHandler(CQtHeldInput& held) : m_held(held) {}
    ~CHandler() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    CHandler(const CHandler&) = delete;
    CHandler& operator=(const CHandler&) = delete;

    // Takes Qt's one place for a handler; false when it is another's.
    bool Install()
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        return Installed();
    }
    bool Installed() const { return QWindowSystemInterfacePrivate::eventHandler == this; }
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* pEvent) override;

private:
    bool RedirectKey(QWindowSystemInterfacePrivate::KeyEvent& event);
    static void KeepBoxActive(QWindowSystemInterfacePrivate::ActivatedWindowEvent& event);
    bool TakeInputBeforeBox(QWindowSystemInterfacePrivate::WindowSystemEvent& event);

    CQtHeldInput& m_held;
};

CQtWaylandInput::CQtWaylandInput(CQtHeldInput& held)
{
    if (!CQtWindowSystem::OnWayland())
        return;
    // A Qt other than the one the program was built with may lay its events out otherwise.
    const char* pszWhy = nullptr;
    auto pHandler = std::make_unique<CHandler>(held);
    if (std::strcmp(qVersion(), QT_VERSION_STR) != 0)
        pszWhy = "Qt " QT_VERSION_STR " was built in, another runs";
    else if (!pHandler->Install())
        pszWhy = "another handler holds Qt's place for them";
    if (pszWhy) {
        std::fprintf(stderr,
                     "parvitune: Qt's window system events cannot be taken (%s): on this Wayland display, keys "
                     "given to a window that a box blocks are lost, those typed before the box showed included "
                     "(its window would have taken them once the box had gone); clicks and window closes given "
                     "to it before the box showed are lost too; and a click on it may leave Qt's keyboard with "
                     "that window, under the box\n",
                     pszWhy);
        return;
    }
    m_pHandler = std::move(pHandler);
}

CQtWaylandInput::~CQtWaylandInput() = default;

BOOL CQtWaylandInput::Taking() const
{
    return m_pHandler && m_pHandler->Installed();
}

bool CQtWaylandInput::CHandler::sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* pEvent)
{
    bool bTaken = false;
    if (pEvent->type == QWindowSystemInterfacePrivate::Key)
        bTaken = RedirectKey(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(pEvent));
    else if (pEvent->type == QWindowSystemInterfacePrivate::Mouse || pEvent->type == QWindowSystemInterfacePrivate::Close)
        bTaken = TakeInputBeforeBox(*pEvent);
    if (pEvent->type == QWindowSystemInterfacePrivate::ActivatedWindow)
        KeepBoxActive(*static_cast<QWindowSystemInterfacePrivate::ActivatedWindowEvent*>(pEvent));
    return bTaken || QWindowSystemEventHandler::sendEvent(pEvent);
}

bool CQtWaylandInput::CHandler::RedirectKey(QWindowSystemInterfacePrivate::KeyEvent& event)
{
    // Qt gives a key to the window that has the compositor's keyboard focus. A box takes the keys
    // given to a window it blocks, as the box has the keyboard while it is up wherever the user
    // clicked: a compositor need not give it the keyboard ever (one that lets no program activate
    // its window), and one gives it to the window clicked, which the box blocks.
    if (!CQtHeldInput::IsBlocked(event.window))
        return false;
    // Typed while the box was away from the screen, without seeing it: not the box's.
    if (CQtWaylandBringBack::Away())
        return true;
    if (QWindow* pBox = m_held.KeyKeptFor(event.window, event.keyType == QEvent::KeyPress, event.nativeScanCode)) {
        // But not a message box that was not yet on the screen: the user typed the key before he
        // could see it. The window he gave it to takes it once the box has gone.
        auto pKey = std::make_unique<QKeyEvent>(event.keyType, event.key, event.modifiers, event.nativeScanCode,
                                                event.nativeVirtualKey, event.nativeModifiers, event.unicode,
                                                event.repeat, event.repeatCount);
        pKey->setTimestamp(event.timestamp);
        m_held.KeepForAfterBox(pBox, event.window, std::move(pKey));
        return true;
    }
    event.window = QGuiApplication::modalWindow();
    return false;
}

void CQtWaylandInput::CHandler::KeepBoxActive(QWindowSystemInterfacePrivate::ActivatedWindowEvent& event)
{
    // A compositor that gives the keyboard to the window clicked gives it to a window that a box
    // blocks. For Qt the box keeps it: Qt asks the compositor for the window it counts active,
    // which would then be the blocked one, after the box asked for itself.
    QWindow* pModal = QGuiApplication::modalWindow();
    if (event.activated && pModal && pModal->isVisible() && CQtHeldInput::IsBlocked(event.activated))
        event.activated = pModal;
}

bool CQtWaylandInput::CHandler::TakeInputBeforeBox(QWindowSystemInterfacePrivate::WindowSystemEvent& event)
{
    // CQtHeldInput's rules for what comes for a window a box blocks while the box is not yet on the
    // screen, or while input is held.
    if (!CQtHeldInput::BoxNotYetShown()) {
        if (event.type != QWindowSystemInterfacePrivate::Mouse)
            return false;
        const auto& mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent&>(event);
        return m_held.HoldButton(mouse.window, mouse.buttonType, mouse.button, mouse.localPos, mouse.modifiers,
                                 mouse.timestamp, FALSE);
    }
    if (event.type == QWindowSystemInterfacePrivate::Close) {
        // A compositor tells no time of a close.
        QWindow* pWindow = static_cast<QWindowSystemInterfacePrivate::CloseEvent&>(event).window;
        return m_held.TakeInputBeforeBox(pWindow, QEvent::Close, Qt::NoButton, {}, {}, 0);
    }
    const auto& mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent&>(event);
    return m_held.TakeInputBeforeBox(mouse.window, mouse.buttonType, mouse.button, mouse.localPos,
                                              mouse.modifiers, mouse.timestamp);
}
