#include "platform/qt/QtWaylandInput.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface_p.h>

#include "platform/core/Wnd.h"
#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtScreenOrder.h"
#include "platform/qt/QtWaylandShown.h"
#include "platform/qt/QtX11Input.h"

class CQtWaylandInput::CHandler : public QWindowSystemEventHandler {
public:
    explicit CHandler(CQtScreen& screen) : m_screen(screen)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~CHandler() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    CHandler(const CHandler&) = delete;
    CHandler& operator=(const CHandler&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* pEvent) override;

private:
    static void RedirectKey(QWindowSystemInterfacePrivate::KeyEvent& event);
    bool TakeInputBeforeBox(QWindowSystemInterfacePrivate::WindowSystemEvent& event);

    CQtScreen& m_screen;
};

CQtWaylandInput::CQtWaylandInput(CQtScreen& screen)
{
    if (CQtWaylandShown::OnWayland())
        m_pHandler = std::make_unique<CHandler>(screen);
}

CQtWaylandInput::~CQtWaylandInput() = default;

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
    // Only while a box that blocks the window has not yet been on the screen: what the compositor
    // brings then, the user gave before he could see the box.
    const QWindow* pModal = QGuiApplication::modalWindow();
    if (!pModal || pModal->isExposed())
        return false;
    if (event.type == QWindowSystemInterfacePrivate::Close) {
        // The window's close box: the window's, as it would have been had the box come later.
        QWindow* pWindow = static_cast<QWindowSystemInterfacePrivate::CloseEvent&>(event).window;
        if (!pWindow || !CQtScreen::IsBlocked(pWindow))
            return false;
        CQtMirror* pMirror = m_screen.MirrorOfWidget(m_screen.TopWidgetOfWindow(pWindow));
        CWnd* pWnd = pMirror ? pMirror->Wnd() : nullptr;
        if (pWnd && (pWnd->GetStyle() & WS_SYSMENU)) {
            m_screen.Order().BeginGiving(0);
            m_screen.PostInput(pMirror->Handle(), WM_CLOSE);
            m_screen.Order().EndGiving();
        }
        return true;
    }
    const auto& mouse = static_cast<const QWindowSystemInterfacePrivate::MouseEvent&>(event);
    QWindow* pWindow = mouse.window;
    const QEvent::Type type = mouse.buttonType;
    // The first button only, as the layer takes it.
    if (!pWindow || !CQtScreen::IsBlocked(pWindow) || mouse.button != Qt::LeftButton ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
        return false;
    m_screen.Held().GiveButtonUnderBox(pWindow, type, mouse.localPos, mouse.globalPos, Qt::LeftButton, mouse.modifiers,
                                       mouse.timestamp);
    return true;
}
