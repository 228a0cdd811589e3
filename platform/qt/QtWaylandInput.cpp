#include "platform/qt/QtWaylandInput.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>
#include <QtGlobal>
#include <QtGui/qpa/qwindowsysteminterface_p.h>
#include <cstdio>
#include <cstring>

#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWaylandShown.h"
#include "platform/qt/QtX11Input.h"

class CQtWaylandInput::CHandler : public QWindowSystemEventHandler {
public:
    explicit CHandler(CQtScreen& screen) : m_screen(screen) {}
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
    static void RedirectKey(QWindowSystemInterfacePrivate::KeyEvent& event);
    bool TakeInputBeforeBox(QWindowSystemInterfacePrivate::WindowSystemEvent& event);

    CQtScreen& m_screen;
};

CQtWaylandInput::CQtWaylandInput(CQtScreen& screen)
{
    if (!CQtWaylandShown::OnWayland())
        return;
    // A Qt other than the one the program was built with may lay its events out otherwise.
    const char* pszWhy = nullptr;
    auto pHandler = std::make_unique<CHandler>(screen);
    if (std::strcmp(qVersion(), QT_VERSION_STR) != 0)
        pszWhy = "Qt " QT_VERSION_STR " was built in, another runs";
    else if (!pHandler->Install())
        pszWhy = "another handler holds Qt's place for them";
    if (pszWhy) {
        std::fprintf(stderr,
                     "parvitune: Qt's window system events cannot be taken (%s): on this Wayland display, keys "
                     "and clicks given before a box showed are lost\n",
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
        RedirectKey(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(pEvent));
    else if (pEvent->type == QWindowSystemInterfacePrivate::Mouse || pEvent->type == QWindowSystemInterfacePrivate::Close)
        bTaken = TakeInputBeforeBox(*pEvent);
    return bTaken || QWindowSystemEventHandler::sendEvent(pEvent);
}

void CQtWaylandInput::CHandler::RedirectKey(QWindowSystemInterfacePrivate::KeyEvent& event)
{
    // Qt gives a key to the window that has the compositor's keyboard focus. A box that has not had
    // the focus yet takes the keys given to the window it blocks: a compositor need not give it the
    // keyboard ever (one that lets no program activate its window). Once it had it, a key for a
    // window it blocks is for no one, as on a disabled window.
    QWindow* pModal = QGuiApplication::modalWindow();
    if (CQtScreen::IsBlocked(event.window) && !pModal->property(kHadFocusProperty).toBool())
        event.window = pModal;
}

bool CQtWaylandInput::CHandler::TakeInputBeforeBox(QWindowSystemInterfacePrivate::WindowSystemEvent& event)
{
    // CQtHeldInput's rule for what comes while a box is not yet on the screen; read here only then.
    if (!CQtHeldInput::BoxNotYetShown())
        return false;
    if (event.type == QWindowSystemInterfacePrivate::Close) {
        // A compositor tells no time of a close.
        QWindow* pWindow = static_cast<QWindowSystemInterfacePrivate::CloseEvent&>(event).window;
        return m_screen.Held().TakeInputBeforeBox(pWindow, QEvent::Close, Qt::NoButton, {}, {}, 0);
    }
    const auto& mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent&>(event);
    return m_screen.Held().TakeInputBeforeBox(mouse.window, mouse.buttonType, mouse.button, mouse.localPos,
                                              mouse.modifiers, mouse.timestamp);
}
