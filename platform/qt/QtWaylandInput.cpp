#include "platform/qt/QtWaylandInput.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface_p.h>
#include <deque>

#include "platform/core/Wnd.h"
#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtScreenOrder.h"
#include "platform/qt/QtWaylandShown.h"
#include "platform/qt/QtX11Input.h"

class CQtWaylandInput::CHandler : public QWindowSystemEventHandler {
public:
    explicit CHandler(CQtScreen& screen);
    ~CHandler() override;
    CHandler(const CHandler&) = delete;
    CHandler& operator=(const CHandler&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* pEvent) override;

private:
    struct Key {
        unsigned long nTime = 0;
        QEvent::Type type = QEvent::KeyPress;
        int nKey = 0;
        Qt::KeyboardModifiers modifiers;
        quint32 nScanCode = 0, nVirtualKey = 0, nNativeModifiers = 0;
        QString text;
        bool bRepeat = false;
        ushort nCount = 1;
    };
    bool TakeKey(const QWindowSystemInterfacePrivate::KeyEvent& event);
    bool TakeInputBeforeBox(QWindowSystemInterfacePrivate::WindowSystemEvent& event);
    // Gives the keys kept to the window that has the focus, once that can take them: after Qt's
    // handling of what is under way.
    void ReplaySoon();
    void Replay();

    CQtScreen& m_screen;
    std::deque<Key> m_strayKeys;
    bool m_bReplayDue = false;
    QMetaObject::Connection m_focusChanged, m_awake;
    QObject m_replays;  // the replay due goes with the handler
};

CQtWaylandInput::CQtWaylandInput(CQtScreen& screen)
{
    if (CQtWaylandShown::OnWayland())
        m_pHandler = std::make_unique<CHandler>(screen);
}

CQtWaylandInput::~CQtWaylandInput() = default;

CQtWaylandInput::CHandler::CHandler(CQtScreen& screen) : m_screen(screen)
{
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    // Keys given to a window that a new box blocked go to the box once it has the focus; keys for
    // the window under a box that ended before it had the focus, to that window.
    m_focusChanged = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [this] { ReplaySoon(); });
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance())
        m_awake = QObject::connect(pDispatcher, &QAbstractEventDispatcher::awake, [this] { ReplaySoon(); });
}

CQtWaylandInput::CHandler::~CHandler()
{
    QObject::disconnect(m_focusChanged);
    QObject::disconnect(m_awake);
    QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
}

bool CQtWaylandInput::CHandler::sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* pEvent)
{
    bool bTaken = false;
    if (pEvent->type == QWindowSystemInterfacePrivate::Key)
        bTaken = TakeKey(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(pEvent));
    else if (pEvent->type == QWindowSystemInterfacePrivate::Mouse || pEvent->type == QWindowSystemInterfacePrivate::Close)
        bTaken = TakeInputBeforeBox(*pEvent);
    return bTaken || QWindowSystemEventHandler::sendEvent(pEvent);
}

bool CQtWaylandInput::CHandler::TakeKey(const QWindowSystemInterfacePrivate::KeyEvent& event)
{
    // Qt gives a key to the window that has the compositor's keyboard focus.
    const BOOL blocked = CQtScreen::IsBlocked(event.window);
    // Only a box that has not yet had the focus takes the keys given to the window under it: once
    // it had it, a key for a window it blocks is for no one, as on a disabled window.
    const QWindow* pModal = QGuiApplication::modalWindow();
    const BOOL forNewBox = blocked && !pModal->property(kHadFocusProperty).toBool();
    if (!forNewBox && m_strayKeys.empty())
        return false;
    m_strayKeys.push_back(Key{event.timestamp, event.keyType, event.key, event.modifiers, event.nativeScanCode,
                              event.nativeVirtualKey, event.nativeModifiers, event.unicode, event.repeat,
                              event.repeatCount});
    ReplaySoon();
    return true;
}

void CQtWaylandInput::CHandler::ReplaySoon()
{
    if (m_strayKeys.empty() || m_bReplayDue)
        return;
    QWindow* pFocus = QGuiApplication::focusWindow();
    if (!pFocus || CQtScreen::IsBlocked(pFocus))
        return;
    m_bReplayDue = true;
    QTimer::singleShot(0, &m_replays, [this] { Replay(); });
}

void CQtWaylandInput::CHandler::Replay()
{
    m_bReplayDue = false;
    // One at a time: a key that raises another box leaves the rest to it (given on from inside its
    // loop, once it has the focus), as keys typed after it.
    while (!m_strayKeys.empty()) {
        QWindow* pFocus = QGuiApplication::focusWindow();
        if (!pFocus || CQtScreen::IsBlocked(pFocus))
            return;
        const Key key = m_strayKeys.front();
        m_strayKeys.pop_front();
        // Handed to Qt as it hands out what the compositor brings, not kept again.
        QWindowSystemInterfacePrivate::KeyEvent event(pFocus, key.nTime, key.type, key.nKey, key.modifiers, key.nScanCode,
                                                      key.nVirtualKey, key.nNativeModifiers, key.text, key.bRepeat,
                                                      key.nCount);
        QWindowSystemEventHandler::sendEvent(&event);
    }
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
    m_screen.Held().GiveButtonUnderBox(pWindow, type, mouse.globalPos, Qt::LeftButton, mouse.modifiers, mouse.timestamp);
    return true;
}
