/*
 * Recovers keys that the compositor still sends to a surface one of the program's windows has
 * already given up. A second keyboard is bound on the seat Qt uses. Its enter and leave events
 * record which surface, window and owner have the keyboard, and its keymap and modifier events
 * keep an xkb state up to date. When a key comes and the recorded window no longer has the
 * recorded surface, the key is rebuilt from that state and put into Qt's window system events for
 * a window that can still take it. Otherwise the key is left to Qt, so that it is not given twice.
 */
#include "platform/qt/wayland/QtWaylandLostKeys.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qxkbcommon_p.h>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/qt/QtWindowSystem.h"

namespace {
CQtWaylandLostKeys::CImpl* g_pLostKeys = nullptr;

wl_display* DisplayOfQt()
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    return pNative ? static_cast<wl_display*>(pNative->nativeResourceForIntegration("wl_display")) : nullptr;
}

// Gives nullptr for a null window and for one without a platform window. Key() relies on this: a
// window destroyed or without its surface no longer compares equal to the surface recorded at the
// enter.
wl_surface* SurfaceOf(QWindow* pWindow)
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    if (!pNative || !pWindow || !pWindow->handle())
        return nullptr;
    return static_cast<wl_surface*>(pNative->nativeResourceForWindow("surface", pWindow));
}

// Where Qt would give a key now: the window it counts as having the keyboard, else the box or
// modal dialog, else the active window, else pOwner (the window under the one that went).
QWindow* KeyWindow(QWindow* pOwner)
{
    QWidget* pActive = QApplication::activeWindow();
    for (QWindow* pWindow : {QGuiApplication::focusWindow(), QGuiApplication::modalWindow(),
                             pActive ? pActive->windowHandle() : nullptr, pOwner}) {
        // A candidate must be visible and have a surface now. Qt may still name the window that is
        // going, and a key sent there would be lost again.
        if (pWindow && pWindow->isVisible() && SurfaceOf(pWindow))
            return pWindow;
    }
    return nullptr;
}
}  // namespace

class CQtWaylandLostKeys::CImpl {
public:
    // Only sends the request for the registry and does not wait. The seat, the keyboard and the
    // keymap arrive later through the listeners, so each of these members may be null for a while,
    // or for good.
    CImpl()
    {
        m_pDisplay = DisplayOfQt();
        m_pContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (!m_pDisplay || !m_pContext)
            return;
        // On Qt's queue: the keys come in the program's thread, in order with Qt's own.
        m_pRegistry = wl_display_get_registry(m_pDisplay);
        wl_registry_add_listener(m_pRegistry, &kRegistryListener, this);
        wl_display_flush(m_pDisplay);
    }
    // The listeners hold this object as their data, so the proxies go before its memory does. Each
    // pointer is tested because setup may have stopped at any stage.
    ~CImpl()
    {
        if (m_pKeyboard)
            wl_keyboard_release(m_pKeyboard);
        if (m_pSeat)
            wl_seat_release(m_pSeat);
        if (m_pRegistry)
            wl_registry_destroy(m_pRegistry);
        if (m_pState)
            xkb_state_unref(m_pState);
        if (m_pKeymap)
            xkb_keymap_unref(m_pKeymap);
        if (m_pContext)
            xkb_context_unref(m_pContext);
    }

private:
    // The compositor's first seat: the one Qt uses. Version 5 at most: the events this file knows.
    static void OnGlobal(void* pData, wl_registry* pRegistry, std::uint32_t nName, const char* pszInterface,
                         std::uint32_t nVersion)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        if (pThis->m_pSeat || std::strcmp(pszInterface, wl_seat_interface.name) != 0)
            return;
        // Binding above the advertised version is a protocol error, which ends the connection,
        // hence the minimum: a seat offered at 9 is bound at 5, one offered at 4 at 4. The
        // keyboard inherits the seat's version.
        pThis->m_pSeat = static_cast<wl_seat*>(
            wl_registry_bind(pRegistry, nName, &wl_seat_interface, std::min<std::uint32_t>(nVersion, 5)));
        wl_seat_add_listener(pThis->m_pSeat, &kSeatListener, pThis);
    }
    static void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

    static void OnCapabilities(void* pData, wl_seat* pSeat, std::uint32_t nCaps)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        // Capabilities are sent again whenever a device comes or goes; the test for m_pKeyboard
        // keeps a second keyboard, and so each key twice, from being made.
        if ((nCaps & WL_SEAT_CAPABILITY_KEYBOARD) && !pThis->m_pKeyboard) {
            pThis->m_pKeyboard = wl_seat_get_keyboard(pSeat);
            wl_keyboard_add_listener(pThis->m_pKeyboard, &kKeyboardListener, pThis);
        }
    }
    static void OnSeatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};

    static void OnKeymap(void* pData, wl_keyboard*, std::uint32_t nFormat, std::int32_t nFd, std::uint32_t nSize)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        if (nFormat == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
            void* pMap = mmap(nullptr, nSize, PROT_READ, MAP_PRIVATE, nFd, 0);
            if (pMap != MAP_FAILED) {
                // The length stops at the terminating zero, or at nSize if there is none, so the
                // parser never reads past the mapping.
                xkb_keymap* pKeymap = xkb_keymap_new_from_buffer(pThis->m_pContext, static_cast<const char*>(pMap),
                                                                 strnlen(static_cast<const char*>(pMap), nSize),
                                                                 XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
                munmap(pMap, nSize);
                // The old keymap and state are replaced only once both new ones exist. A keymap
                // that fails to compile leaves the earlier pair in use.
                if (xkb_state* pState = pKeymap ? xkb_state_new(pKeymap) : nullptr) {
                    if (pThis->m_pState)
                        xkb_state_unref(pThis->m_pState);
                    if (pThis->m_pKeymap)
                        xkb_keymap_unref(pThis->m_pKeymap);
                    pThis->m_pKeymap = pKeymap;
                    pThis->m_pState = pState;
                } else if (pKeymap) {
                    xkb_keymap_unref(pKeymap);
                }
            }
        }
        // The descriptor belongs to the receiver, so it is closed on every path, an unknown format
        // or a failed mapping included.
        close(nFd);
    }
    static void OnEnter(void* pData, wl_keyboard*, std::uint32_t, wl_surface* pSurface, wl_array*)
    {
        // Only a surface of the program's windows counts (one gone already is none).
        auto* pThis = static_cast<CImpl*>(pData);
        // Cleared first, so that a surface matching no window leaves nothing recorded and Key()
        // ignores what follows.
        pThis->m_pSurface = nullptr;
        pThis->m_pWindow = nullptr;
        pThis->m_pOwner = nullptr;
        for (QWindow* pWindow : QGuiApplication::allWindows()) {
            if (pSurface && SurfaceOf(pWindow) == pSurface) {
                pThis->m_pSurface = pSurface;
                pThis->m_pWindow = pWindow;
                // Taken now, because by the time a key proves lost the window may be gone and
                // could not be asked for its parent.
                pThis->m_pOwner = pWindow->transientParent();
            }
        }
    }
    static void OnLeave(void* pData, wl_keyboard*, std::uint32_t, wl_surface*)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        // After a leave no key counts as lost until the next enter.
        pThis->m_pSurface = nullptr;
        pThis->m_pWindow = nullptr;
        pThis->m_pOwner = nullptr;
    }
    static void OnKey(void* pData, wl_keyboard*, std::uint32_t, std::uint32_t nTime, std::uint32_t nKey, std::uint32_t nState)
    {
        static_cast<CImpl*>(pData)->Key(nTime, nKey, nState == WL_KEYBOARD_KEY_STATE_PRESSED);
    }
    static void OnModifiers(void* pData, wl_keyboard*, std::uint32_t, std::uint32_t nDepressed, std::uint32_t nLatched,
                            std::uint32_t nLocked, std::uint32_t nGroup)
    {
        auto* pThis = static_cast<CImpl*>(pData);
        // Kept current even while Qt handles the keys itself. Otherwise a lost key typed with
        // Shift held would be rebuilt without it.
        if (pThis->m_pState)
            xkb_state_update_mask(pThis->m_pState, nDepressed, nLatched, nLocked, 0, 0, nGroup);
    }
    // No repeats are made here: a lost key held down gives one press.
    static void OnRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
    static constexpr wl_keyboard_listener kKeyboardListener = {OnKeymap, OnEnter, OnLeave, OnKey, OnModifiers, OnRepeatInfo};

    void Key(std::uint32_t nTime, std::uint32_t nKey, bool bPress)
    {
        // Qt has the key where the surface it was given to is still the window's (or was never one
        // of the program's windows).
        if (!m_pSurface || !m_pState || SurfaceOf(m_pWindow) == m_pSurface)
            return;
        QWindow* pTarget = KeyWindow(m_pOwner);
        if (!pTarget)
            return;
        // Made as Qt makes a key of the compositor's (its code is the keymap's, 8 above the
        // compositor's).
        const xkb_keycode_t nCode = nKey + 8;
        // With the offset, the compositor's key 30 is looked up as 38. The symbol depends on the
        // modifiers and layout group last received.
        const xkb_keysym_t nSym = xkb_state_key_get_one_sym(m_pState, nCode);
        const Qt::KeyboardModifiers modifiers = QXkbCommon::modifiers(m_pState);
        const int nQtKey = QXkbCommon::keysymToQtKey(nSym, modifiers, m_pState, nCode);
        // Enters Qt as an ordinary key, so CQtWaylandInput's handler still sees it and can pass it
        // to a box that blocks pTarget.
        QWindowSystemInterface::handleExtendedKeyEvent(pTarget, nTime, bPress ? QEvent::KeyPress : QEvent::KeyRelease,
                                                       nQtKey, modifiers, nCode, nSym, 0,
                                                       QXkbCommon::lookupString(m_pState, nCode));
    }

    wl_display* m_pDisplay = nullptr;
    wl_registry* m_pRegistry = nullptr;
    wl_seat* m_pSeat = nullptr;
    wl_keyboard* m_pKeyboard = nullptr;
    xkb_context* m_pContext = nullptr;
    xkb_keymap* m_pKeymap = nullptr;
    // Null until a keymap has compiled; until then Key() drops out at once.
    xkb_state* m_pState = nullptr;
    wl_surface* m_pSurface = nullptr;  // the compositor's keyboard is with it (compared, never used)
    QPointer<QWindow> m_pWindow;       // the program's window that had that surface
    QPointer<QWindow> m_pOwner;        // the window under it
};

CQtWaylandLostKeys::CQtWaylandLostKeys()
{
    if (!CQtWindowSystem::OnWayland())
        return;
    m_pImpl = std::make_unique<CImpl>();
    g_pLostKeys = m_pImpl.get();
}

CQtWaylandLostKeys::~CQtWaylandLostKeys()
{
    // Runs before m_pImpl is freed, so the pointer does not outlive the object.
    if (g_pLostKeys == m_pImpl.get())
        g_pLostKeys = nullptr;
}
