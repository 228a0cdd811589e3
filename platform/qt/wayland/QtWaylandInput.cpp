#include "platform/qt/wayland/QtWaylandInput.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <QtGui/qpa/qwindowsysteminterface_p.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/wayland/QtWaylandShown.h"

namespace {
// The compositor's word that it showed a frame of a window's surface, queued behind the input Qt
// read before it: a key the user gave before the frame was shown is handed out before the word.
// An input event's kind, so that Qt keeps it in order with the input whatever it delivers first.
constexpr auto kFrameShownEvent =
    QWindowSystemInterfacePrivate::EventType(QWindowSystemInterfacePrivate::UserInputEvent | 0x7f);
class CFrameShownEvent : public QWindowSystemInterfacePrivate::WindowSystemEvent {
public:
    CFrameShownEvent(QWindow* pWindow, unsigned nSurface)
        : WindowSystemEvent(kFrameShownEvent), window(pWindow), nSurface(nSurface)
    {
    }
    QPointer<QWindow> window;
    unsigned nSurface;
};

CQtWaylandInput* g_pInput = nullptr;
}  // namespace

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
    g_pInput = this;
}

CQtWaylandInput::~CQtWaylandInput()
{
    if (g_pInput == this)
        g_pInput = nullptr;
}

void CQtWaylandInput::Note(QObject* pWatched, const QEvent* pEvent)
{
    if (!Taking())
        return;
    const QEvent::Type type = pEvent->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && pWatched->isWindowType()) {
        // Qt makes the window a new surface as it shows it, and takes the surface down as it hides
        // it: a question of the old one is answered never.
        Watched& watched = WatchedOf(static_cast<QWindow*>(pWatched));
        watched.pPresence.reset();
        if (type == QEvent::Show)
            watched.presented.Created();
        else
            watched.presented.Destroyed();
        return;
    }
    if (type != QEvent::Paint || !pWatched->isWidgetType() || !static_cast<QWidget*>(pWatched)->isWindow())
        return;
    QWindow* pWindow = static_cast<QWidget*>(pWatched)->windowHandle();
    if (!pWindow || !pWindow->isExposed())
        return;
    Watched& watched = WatchedOf(pWindow);
    if (!watched.presented.Wanted())
        return;
    // Asked now, the question goes with the commit Qt makes of this drawing. Where nothing can be
    // asked, the window counts as shown.
    QPointer<QWindow> pShown = pWindow;
    const unsigned nSurface = watched.presented.Asked();
    watched.pPresence = std::make_unique<CQtWaylandPresence>([this, pShown, nSurface] { Shown(pShown, nSurface); });
    if (!watched.pPresence->Ask(pWindow))
        watched.presented.CannotAsk();
}

CQtWaylandInput::Watched& CQtWaylandInput::WatchedOf(QWindow* pWindow)
{
    m_watched.erase(std::remove_if(m_watched.begin(), m_watched.end(), [](const Watched& w) { return !w.pWindow; }),
                    m_watched.end());
    auto it = std::find_if(m_watched.begin(), m_watched.end(), [pWindow](const Watched& w) { return w.pWindow == pWindow; });
    if (it != m_watched.end())
        return *it;
    // A window first seen painted was shown before it was watched: its surface is the one it has.
    Watched& watched = m_watched.emplace_back();
    watched.pWindow = pWindow;
    if (pWindow->isVisible())
        watched.presented.Created();
    return watched;
}

const CQtWaylandPresented* CQtWaylandInput::PresentedOf(const QWindow* pWindow) const
{
    auto it = std::find_if(m_watched.begin(), m_watched.end(), [pWindow](const Watched& w) { return w.pWindow == pWindow; });
    return it == m_watched.end() ? nullptr : &it->presented;
}

void CQtWaylandInput::Shown(QWindow* pWindow, unsigned nSurface)
{
    if (!pWindow)
        return;
    QWindowSystemInterfacePrivate::windowSystemEventQueue.append(new CFrameShownEvent(pWindow, nSurface));
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance(pWindow->thread()))
        pDispatcher->wakeUp();
}

void CQtWaylandInput::FrameShownNow(QWindow* pWindow, unsigned nSurface)
{
    auto it = std::find_if(m_watched.begin(), m_watched.end(), [pWindow](const Watched& w) { return w.pWindow == pWindow; });
    if (it != m_watched.end())
        it->presented.Shown(nSurface);
}

BOOL CQtWaylandInput::FrameShown(const QWindow* pWindow)
{
    if (!pWindow)
        return FALSE;
    // Where Qt's window system events are not taken, nothing was asked.
    if (!g_pInput || !g_pInput->Taking())
        return pWindow->isExposed();
    const CQtWaylandPresented* pPresented = g_pInput->PresentedOf(pWindow);
    return pPresented && pPresented->Presented();
}

BOOL CQtWaylandInput::Taking() const
{
    return m_pHandler && m_pHandler->Installed();
}

bool CQtWaylandInput::CHandler::sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* pEvent)
{
    bool bTaken = false;
    if (pEvent->type == kFrameShownEvent) {
        auto* pShown = static_cast<CFrameShownEvent*>(pEvent);
        if (QWindow* pWindow = pShown->window; pWindow && g_pInput)
            g_pInput->FrameShownNow(pWindow, pShown->nSurface);
        return true;
    }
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
    // The release of a press kept for after a box goes with it, wherever the compositor gives it.
    const BOOL bBlocked = CQtHeldInput::IsBlocked(event.window);
    QWindow* pGiven = event.window;
    QWindow* pBox = m_held.KeyKeptFor(event.window, event.keyType == QEvent::KeyPress, event.nativeScanCode, &pGiven);
    if (!bBlocked && !pBox)
        return false;
    // Typed while the box was away from the screen, without seeing it: not the box's.
    if (!pBox && CQtWaylandBringBack::Away())
        return true;
    if (pBox) {
        // But not a message box that was not yet on the screen: the user typed the key before he
        // could see it. The window he gave it to takes it once the box has gone.
        auto pKey = std::make_unique<QKeyEvent>(event.keyType, event.key, event.modifiers, event.nativeScanCode,
                                                event.nativeVirtualKey, event.nativeModifiers, event.unicode,
                                                event.repeat, event.repeatCount);
        pKey->setTimestamp(event.timestamp);
        m_held.KeepForAfterBox(pBox, pGiven, std::move(pKey));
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
