#include "platform/qt/wayland/QtWaylandBringBack.h"

#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <wayland-client.h>

#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtWindowSystem.h"
#include "xdg-activation-v1-client-protocol.h"

namespace {
CQtWaylandBringBack::CImpl* g_pBringBack = nullptr;
int g_nPresses = 0;
int g_nRemaps = 0;
int g_nBringBacks = 0;

wl_surface* SurfaceOf(QWindow* pWindow)
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    if (!pNative || !pWindow || !pWindow->handle())
        return nullptr;
    return static_cast<wl_surface*>(pNative->nativeResourceForWindow("surface", pWindow));
}

// The program's window whose surface that is (nullptr: none of the program's, or gone).
QWindow* WindowOf(wl_surface* pSurface)
{
    if (!pSurface)
        return nullptr;
    for (QWindow* pWindow : QGuiApplication::allWindows()) {
        if (SurfaceOf(pWindow) == pSurface)
            return pWindow;
    }
    return nullptr;
}

QWidget* WidgetOf(const QWindow* pWindow)
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->windowHandle() == pWindow)
            return pWidget;
    }
    return nullptr;
}

// The window the program waits in: the box or modal dialog Qt counts modal, where one is up.
QWindow* WaitWindow()
{
    QWindow* pModal = QGuiApplication::modalWindow();
    return pModal && pModal->isVisible() ? pModal : nullptr;
}

// The window the program waits in where it blocks pWindow (nullptr: none does).
QWindow* BlockerOf(QWindow* pWindow)
{
    QWindow* pWait = WaitWindow();
    return pWait && pWindow && pWindow != pWait && CQtHeldInput::IsBlocked(pWindow) ? pWait : nullptr;
}

// The window whose keys a window takes: its own, or for a menu or list the window it serves (a
// compositor gives a popup that grabs the input the keyboard).
QWindow* KeysWindowOf(QWindow* pWindow)
{
    while (pWindow && pWindow->type() == Qt::Popup && pWindow->transientParent())
        pWindow = pWindow->transientParent();
    return pWindow;
}


// A job window pOwner owns: a window of the program's own title bar that has no modal loop.
QWindow* JobWindowOf(const QWindow* pOwner)
{
    for (QWindow* pWindow : QGuiApplication::topLevelWindows()) {
        if (pWindow->transientParent() == pOwner && pWindow->isVisible() && pWindow->modality() == Qt::NonModal &&
            (pWindow->flags() & Qt::FramelessWindowHint) && (pWindow->type() == Qt::Dialog || pWindow->type() == Qt::Window))
            return pWindow;
    }
    return nullptr;
}
}  // namespace

class CQtWaylandBringBack::CImpl {
public:
    CImpl()
    {
        QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
        m_pDisplay = pNative ? static_cast<wl_display*>(pNative->nativeResourceForIntegration("wl_display")) : nullptr;
        if (!m_pDisplay)
            return;
        // On Qt's queue: the answers come in the program's thread, in order with Qt's own.
        m_pRegistry = wl_display_get_registry(m_pDisplay);
        wl_registry_add_listener(m_pRegistry, &kRegistryListener, this);
        // The seat is bound once every global is known.
        m_pListed = wl_display_sync(m_pDisplay);
        wl_callback_add_listener(m_pListed, &kListedListener, this);
        wl_display_flush(m_pDisplay);
    }
    ~CImpl()
    {
        DropRequest();
        DropGiveBack();
        if (m_pListed)
            wl_callback_destroy(m_pListed);
        if (m_pKeyboard)
            wl_keyboard_release(m_pKeyboard);
        if (m_pPointer)
            wl_pointer_release(m_pPointer);
        if (m_pSeat)
            wl_seat_release(m_pSeat);
        if (m_pActivation)
            xdg_activation_v1_destroy(m_pActivation);
        if (m_pRegistry)
            wl_registry_destroy(m_pRegistry);
    }

    bool Away() const { return m_pAway && m_pAway->isVisible(); }
    bool KnowsKeyboard() const { return m_pKeyboard != nullptr; }

    // A window of the program's went from the screen with the keyboard (the user ended a box or a
    // dialog in it): where the compositor gives none of the program's windows the keyboard once it
    // unmapped it (weston's kiosk shell), the window it belonged to asks for the keyboard back.
    void Hidden(QWindow* pWindow)
    {
        QWindow* pOwner = pWindow ? pWindow->transientParent() : nullptr;
        if (!CanActivate() || !pOwner || pWindow != m_pKeys)
            return;
        DropGiveBack();
        m_pGiveTo = pOwner;
        // Whatever the compositor does with the keyboard at the unmap, it sends before it answers.
        m_pUnmapped = wl_display_sync(m_pDisplay);
        wl_callback_add_listener(m_pUnmapped, &kUnmappedListener, this);
        wl_display_flush(m_pDisplay);
    }
    QWindow* KeyboardWindow() const { return m_pKeys; }
    bool CanActivate() const { return m_pActivation && m_pSeat; }

private:
    // The compositor's globals: its first seat (the one Qt uses) and its activation protocol.
    static void OnGlobal(void* pData, wl_registry* pRegistry, std::uint32_t nName, const char* pszInterface,
                         std::uint32_t nVersion)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        if (!pThis->m_nSeatName && std::strcmp(pszInterface, wl_seat_interface.name) == 0) {
            pThis->m_nSeatName = nName;
            pThis->m_nSeatVersion = nVersion;
        } else if (!pThis->m_pActivation && std::strcmp(pszInterface, xdg_activation_v1_interface.name) == 0) {
            pThis->m_pActivation =
                static_cast<xdg_activation_v1*>(wl_registry_bind(pRegistry, nName, &xdg_activation_v1_interface, 1));
        }
    }
    static void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

    static void OnListed(void* pData, wl_callback* pCallback, std::uint32_t)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        wl_callback_destroy(pCallback);
        pThis->m_pListed = nullptr;
        if (!pThis->m_nSeatName)
            return;
        // Version 5 at most: the keyboard's and the pointer's events this file knows.
        pThis->m_pSeat = static_cast<wl_seat*>(wl_registry_bind(pThis->m_pRegistry, pThis->m_nSeatName, &wl_seat_interface,
                                                                std::min<std::uint32_t>(pThis->m_nSeatVersion, 5)));
        wl_seat_add_listener(pThis->m_pSeat, &kSeatListener, pThis);
    }
    static constexpr wl_callback_listener kListedListener = {OnListed};

    static void OnCapabilities(void* pData, wl_seat* pSeat, std::uint32_t nCaps)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        if ((nCaps & WL_SEAT_CAPABILITY_KEYBOARD) && !pThis->m_pKeyboard) {
            pThis->m_pKeyboard = wl_seat_get_keyboard(pSeat);
            wl_keyboard_add_listener(pThis->m_pKeyboard, &kKeyboardListener, pThis);
        }
        if ((nCaps & WL_SEAT_CAPABILITY_POINTER) && !pThis->m_pPointer) {
            pThis->m_pPointer = wl_seat_get_pointer(pSeat);
            wl_pointer_add_listener(pThis->m_pPointer, &kPointerListener, pThis);
        }
    }
    static void OnSeatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};

    static void OnKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t nFd, std::uint32_t) { close(nFd); }
    static void OnKeyboardEnter(void* pData, wl_keyboard*, std::uint32_t nSerial, wl_surface* pSurface, wl_array*)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        pThis->m_pKeys = WindowOf(pSurface);
        pThis->TellKeyboardMoved(pThis->m_pKeys);
        pThis->TakeSerial(nSerial, pThis->m_pKeys);
        pThis->m_bKeysMoved = true;
        // Judged as it comes: a box that shows later does not block the window already given it.
        pThis->m_pKeysBlockedBy = BlockerOf(pThis->m_pKeys);
        pThis->m_pKeysCameFrom = std::exchange(pThis->m_pLeft, nullptr);
        // The window being brought back has the keyboard: it is in front, and drawn anew (Qt takes
        // a window it stopped hearing frames of for unexposed until a frame of it comes).
        if (pThis->m_pKeys && pThis->m_pKeys == pThis->m_pAway) {
            pThis->m_pAway = nullptr;
            QMetaObject::invokeMethod(
                &pThis->m_context,
                [pWindow = QPointer<QWindow>(pThis->m_pKeys)] {
                    if (QWidget* pWidget = pWindow ? WidgetOf(pWindow) : nullptr)
                        pWidget->update();
                },
                Qt::QueuedConnection);
        }
        pThis->DecideSoon();
    }
    static void OnKeyboardLeave(void* pData, wl_keyboard*, std::uint32_t, wl_surface*)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        pThis->m_pLeft = std::exchange(pThis->m_pKeys, nullptr);
        pThis->m_pKeysBlockedBy = nullptr;
        pThis->TellKeyboardMoved(pThis->m_pLeft);
    }
    static void OnKey(void* pData, wl_keyboard*, std::uint32_t nSerial, std::uint32_t, std::uint32_t, std::uint32_t nState)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        if (nState == WL_KEYBOARD_KEY_STATE_PRESSED)
            pThis->TakeSerial(nSerial, pThis->m_pKeys);
    }
    static void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
    static void OnRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
    static constexpr wl_keyboard_listener kKeyboardListener = {OnKeymap, OnKeyboardEnter, OnKeyboardLeave,
                                                               OnKey,    OnModifiers,     OnRepeatInfo};

    static void OnPointerEnter(void* pData, wl_pointer*, std::uint32_t, wl_surface* pSurface, wl_fixed_t, wl_fixed_t)
    {
        static_cast<CImpl*>(pData)->m_pPointed = WindowOf(pSurface);
    }
    static void OnPointerLeave(void* pData, wl_pointer*, std::uint32_t, wl_surface*)
    {
        static_cast<CImpl*>(pData)->m_pPointed = nullptr;
    }
    static void OnMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void OnButton(void* pData, wl_pointer*, std::uint32_t nSerial, std::uint32_t, std::uint32_t, std::uint32_t nState)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        if (nState != WL_POINTER_BUTTON_STATE_PRESSED)
            return;
        ++g_nPresses;
        pThis->TakeSerial(nSerial, pThis->m_pPointed);
        pThis->m_pPressed = pThis->m_pPointed;
        pThis->m_pPressedBlockedBy = BlockerOf(pThis->m_pPointed);
        pThis->m_bPressed = true;
        pThis->DecideSoon();
    }
    static void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void OnFrame(void*, wl_pointer*) {}
    static void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void OnAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static constexpr wl_pointer_listener kPointerListener = {OnPointerEnter, OnPointerLeave, OnMotion,     OnButton,
                                                             OnAxis,         OnFrame,        OnAxisSource, OnAxisStop,
                                                             OnAxisDiscrete, OnAxisDiscrete};

    static void OnToken(void* pData, xdg_activation_token_v1*, const char* pszToken)
    {
        static_cast<CImpl*>(pData)->Activate(pszToken);
    }
    static constexpr xdg_activation_token_v1_listener kTokenListener = {OnToken};

    static void OnUnmapped(void* pData, wl_callback*, std::uint32_t) { static_cast<CImpl*>(pData)->Unmapped(); }
    static constexpr wl_callback_listener kUnmappedListener = {OnUnmapped};

    static void OnGiveToken(void* pData, xdg_activation_token_v1*, const char* pszToken)
    {
        static_cast<CImpl*>(pData)->GiveBack(pszToken);
    }
    static constexpr xdg_activation_token_v1_listener kGiveTokenListener = {OnGiveToken};

    static void OnAnswered(void* pData, wl_callback*, std::uint32_t) { static_cast<CImpl*>(pData)->Answered(); }
    static constexpr wl_callback_listener kAnsweredListener = {OnAnswered};

    // The window the compositor gave the keyboard or took it from is drawn anew (its title bar
    // shows which), once Qt has read what came with it. Not a box or modal dialog: Qt names it
    // active as the compositor gives it the keyboard, and input given to a window is not its own
    // until the frame drawn last shows.
    void TellKeyboardMoved(QWindow* pWindow)
    {
        pWindow = KeysWindowOf(pWindow);
        if (!pWindow || pWindow->modality() != Qt::NonModal)
            return;
        QMetaObject::invokeMethod(
            &m_context,
            [pWindow = QPointer<QWindow>(pWindow)] {
                if (QWidget* pWidget = pWindow ? WidgetOf(pWindow) : nullptr)
                    pWidget->update();
            },
            Qt::QueuedConnection);
    }

    // The input the compositor gave last: an activation asked for is asked with it.
    void TakeSerial(std::uint32_t nSerial, QWindow* pWindow)
    {
        m_nSerial = nSerial;
        m_pSerialWindow = pWindow;
    }

    // What the compositor sent together (a click gives the window clicked the keyboard, then the
    // button) is read before the program decides, outside Qt's reading of it.
    void DecideSoon()
    {
        if (std::exchange(m_bDecideDue, true))
            return;
        QMetaObject::invokeMethod(&m_context, [this] { Decide(); }, Qt::QueuedConnection);
    }

    void Decide()
    {
        m_bDecideDue = false;
        const bool bKeysMoved = std::exchange(m_bKeysMoved, false);
        const bool bPressed = std::exchange(m_bPressed, false);
        QPointer<QWindow> pPressed = std::exchange(m_pPressed, nullptr);
        QPointer<QWindow> pPressedBlockedBy = std::exchange(m_pPressedBlockedBy, nullptr);
        if (!CanActivate())
            return;  // the compositor keeps a box where it was; nothing can be asked
        if (QWindow* pWait = WaitWindow()) {
            const Seen seen{m_pKeys && m_pKeysBlockedBy == pWait, bKeysMoved, m_pKeysCameFrom == pWait,
                            bPressed, pPressed == m_pKeys, pPressedBlockedBy == pWait};
            if (BringsBack(seen))
                BringBack(pWait);
            return;
        }
        // The keyboard went from a job window to its owner with no click: the job window went
        // (minimised).
        if (bKeysMoved && !bPressed && m_pKeys && m_pKeysCameFrom)
            if (QWindow* pJob = JobWindowOf(m_pKeys); pJob && pJob == m_pKeysCameFrom)
                BringBack(pJob);
    }

    void BringBack(QWindow* pWindow)
    {
        ++g_nBringBacks;
        DropRequest();
        m_pAway = pWindow;
        m_pToken = xdg_activation_v1_get_activation_token(m_pActivation);
        xdg_activation_token_v1_add_listener(m_pToken, &kTokenListener, this);
        if (wl_surface* pFrom = SurfaceOf(m_pSerialWindow)) {
            xdg_activation_token_v1_set_serial(m_pToken, m_nSerial, m_pSeat);
            xdg_activation_token_v1_set_surface(m_pToken, pFrom);
        }
        xdg_activation_token_v1_commit(m_pToken);
        wl_display_flush(m_pDisplay);
    }

    void Activate(const char* pszToken)
    {
        if (wl_surface* pSurface = m_pAway ? SurfaceOf(m_pAway) : nullptr)
            xdg_activation_v1_activate(m_pActivation, pszToken, pSurface);
        xdg_activation_token_v1_destroy(m_pToken);
        m_pToken = nullptr;
        // Whatever the compositor does for the request, it sends before it answers this.
        m_pAnswered = wl_display_sync(m_pDisplay);
        wl_callback_add_listener(m_pAnswered, &kAnsweredListener, this);
        wl_display_flush(m_pDisplay);
    }

    void Answered()
    {
        wl_callback_destroy(m_pAnswered);
        m_pAnswered = nullptr;
        QPointer<QWindow> pWindow = m_pAway;
        QMetaObject::invokeMethod(&m_context, [this, pWindow] { Settle(pWindow); }, Qt::QueuedConnection);
    }

    // The compositor has answered: a window it gave no keyboard is mapped anew, on top.
    void Settle(const QPointer<QWindow>& pWindow)
    {
        if (!pWindow || pWindow != m_pAway)
            return;
        m_pAway = nullptr;
        QWidget* pWidget = WidgetOf(pWindow);
        if (!pWidget || !MapsAnew(pWidget->isVisible(), m_pKeys == pWindow))
            return;
        ++g_nRemaps;
        // Hidden and shown as the widget it is, which draws it whole on the new window; the
        // program's loop in it goes on (no dialog ends by a hide alone).
        pWidget->hide();
        pWidget->show();
        if (pWidget->windowHandle())
            pWidget->windowHandle()->requestActivate();
    }

    // The compositor has unmapped the window that had the keyboard: its owner asks for it where
    // no window of the program's has it, nor a box or dialog blocks the owner (it asks for its own).
    void Unmapped()
    {
        wl_callback_destroy(m_pUnmapped);
        m_pUnmapped = nullptr;
        QWindow* pOwner = m_pGiveTo;
        wl_surface* pSurface = SurfaceOf(pOwner);
        if (m_pKeys || !pSurface || !pOwner->isVisible() || CQtHeldInput::IsBlocked(pOwner))
            return;
        m_pGiveToken = xdg_activation_v1_get_activation_token(m_pActivation);
        xdg_activation_token_v1_add_listener(m_pGiveToken, &kGiveTokenListener, this);
        // With the input that ended the window (its surface is gone): the owner asks.
        xdg_activation_token_v1_set_serial(m_pGiveToken, m_nSerial, m_pSeat);
        xdg_activation_token_v1_set_surface(m_pGiveToken, pSurface);
        xdg_activation_token_v1_commit(m_pGiveToken);
        wl_display_flush(m_pDisplay);
    }

    void GiveBack(const char* pszToken)
    {
        if (wl_surface* pSurface = m_pKeys ? nullptr : SurfaceOf(m_pGiveTo))
            xdg_activation_v1_activate(m_pActivation, pszToken, pSurface);
        DropGiveBack();
        wl_display_flush(m_pDisplay);
    }

    void DropGiveBack()
    {
        if (m_pUnmapped)
            wl_callback_destroy(m_pUnmapped);
        if (m_pGiveToken)
            xdg_activation_token_v1_destroy(m_pGiveToken);
        m_pUnmapped = nullptr;
        m_pGiveToken = nullptr;
    }

    void DropRequest()
    {
        if (m_pToken)
            xdg_activation_token_v1_destroy(m_pToken);
        if (m_pAnswered)
            wl_callback_destroy(m_pAnswered);
        m_pToken = nullptr;
        m_pAnswered = nullptr;
    }

    QObject m_context;  // what is queued for later goes with the object
    wl_display* m_pDisplay = nullptr;
    wl_registry* m_pRegistry = nullptr;
    wl_callback* m_pListed = nullptr;
    std::uint32_t m_nSeatName = 0, m_nSeatVersion = 0;
    wl_seat* m_pSeat = nullptr;
    wl_keyboard* m_pKeyboard = nullptr;
    wl_pointer* m_pPointer = nullptr;
    xdg_activation_v1* m_pActivation = nullptr;
    xdg_activation_token_v1* m_pToken = nullptr;
    wl_callback* m_pAnswered = nullptr;
    wl_callback* m_pUnmapped = nullptr;             // the compositor's answer after a window went
    xdg_activation_token_v1* m_pGiveToken = nullptr;  // for the keyboard back to m_pGiveTo
    QPointer<QWindow> m_pGiveTo;
    QPointer<QWindow> m_pKeys;     // the compositor's keyboard is with it
    QPointer<QWindow> m_pPointed;  // the pointer is over it
    QPointer<QWindow> m_pPressed;  // pressed since the program last decided
    QPointer<QWindow> m_pAway;     // being brought back
    // The window the program waited in when the keyboard came, or the button, to a window it blocks.
    QPointer<QWindow> m_pKeysBlockedBy, m_pPressedBlockedBy;
    QPointer<QWindow> m_pLeft;          // the keyboard left it last
    QPointer<QWindow> m_pKeysCameFrom;  // the keyboard came to m_pKeys from it
    QPointer<QWindow> m_pSerialWindow;
    std::uint32_t m_nSerial = 0;
    bool m_bKeysMoved = false;
    bool m_bPressed = false;
    bool m_bDecideDue = false;
};

CQtWaylandBringBack::CQtWaylandBringBack()
{
    if (!CQtWindowSystem::OnWayland())
        return;
    m_pImpl = std::make_unique<CImpl>();
    g_pBringBack = m_pImpl.get();
}

CQtWaylandBringBack::~CQtWaylandBringBack()
{
    if (g_pBringBack == m_pImpl.get())
        g_pBringBack = nullptr;
}

bool CQtWaylandBringBack::BringsBack(const Seen& seen)
{
    // The compositor took the keyboard from the box to a window it blocks (it minimised the box,
    // or raised the window clicked), or the user clicks a blocked window that has it. A window
    // given the keyboard from elsewhere (another program's, one mapped before the box came) is no
    // sign that the box went.
    return seen.bKeysOnBlocked &&
           ((seen.bKeysMoved && seen.bKeysCameFromWait) || (seen.bPressed && seen.bPressedOnKeys && seen.bPressedOnBlocked));
}

bool CQtWaylandBringBack::MapsAnew(bool bVisible, bool bKeys)
{
    // A window the compositor gave the keyboard for the request is in front already.
    return bVisible && !bKeys;
}

bool CQtWaylandBringBack::Away()
{
    return g_pBringBack && g_pBringBack->Away();
}

QWindow* CQtWaylandBringBack::KeyboardWindow()
{
    return g_pBringBack ? g_pBringBack->KeyboardWindow() : nullptr;
}

bool CQtWaylandBringBack::HasKeyboard(const QWindow* pWindow, bool bOtherwise)
{
    if (!g_pBringBack || !g_pBringBack->KnowsKeyboard())
        return bOtherwise;
    return pWindow && KeysWindowOf(g_pBringBack->KeyboardWindow()) == pWindow;
}

void CQtWaylandBringBack::Hidden(QWindow* pWindow)
{
    if (g_pBringBack)
        g_pBringBack->Hidden(pWindow);
}

bool CQtWaylandBringBack::CanActivate()
{
    return g_pBringBack && g_pBringBack->CanActivate();
}

int CQtWaylandBringBack::Presses()
{
    return g_nPresses;
}

int CQtWaylandBringBack::Remaps()
{
    return g_nRemaps;
}

int CQtWaylandBringBack::BringBacks()
{
    return g_nBringBacks;
}
