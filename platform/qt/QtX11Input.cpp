#include "platform/qt/QtX11Input.h"

#include <QGuiApplication>
#include <QPointF>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Wnd.h"
#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtScreenOrder.h"

bool CQtX11Input::Filter(void* pXcbEvent)
{
    auto* pEvent = static_cast<xcb_generic_event_t*>(pXcbEvent);
    const uint8_t type = pEvent->response_type & 0x7F;
    if (type == XCB_GE_GENERIC) {
        const auto* pInput = reinterpret_cast<const xcb_ge_generic_event_t*>(pEvent);
        if (pInput->extension == InputExtensionOpcode() &&
            (pInput->event_type == XCB_INPUT_RAW_KEY_PRESS || pInput->event_type == XCB_INPUT_RAW_KEY_RELEASE)) {
            TakeKeyForNoWindow(pEvent);
            return true;  // asked for here only
        }
    }
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE || type == XCB_CLIENT_MESSAGE || type == XCB_GE_GENERIC)
        return TakeInputBeforeBox(pEvent);
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release share their layout.
    auto* pKey = reinterpret_cast<xcb_key_press_event_t*>(pEvent);
    const QWindowList windows = QGuiApplication::allWindows();
    if (std::none_of(windows.begin(), windows.end(), [&](QWindow* w) { return w->handle() && w->winId() == pKey->event; })) {
        CWnd* pFocus = CWnd::GetFocus() ? CWnd::GetFocus() : AfxGetMainWnd();
        QWidget* pWidget = m_screen.WidgetOf(pFocus);
        if (pWidget && pWidget->window()->windowHandle() && pWidget->window()->windowHandle()->handle())
            pKey->event = xcb_window_t(pWidget->window()->winId());
    }
    NativeKey key;
    static_assert(sizeof(xcb_key_press_event_t) == sizeof(NativeKey));
    std::memcpy(key.data(), pKey, key.size());
    return TakeStrayKey(key, (pEvent->response_type & 0x80) != 0);
}

bool CQtX11Input::TakeInputBeforeBox(const void* pXcbEvent)
{
    const auto* pEvent = static_cast<const xcb_generic_event_t*>(pXcbEvent);
    // Only while a box that blocks the window has not yet been on the screen: what the window
    // system brings then, the user gave before he could see the box.
    const QWindow* pModal = QGuiApplication::modalWindow();
    if (!pModal || pModal->isExposed())
        return false;
    const uint8_t type = pEvent->response_type & 0x7F;
    // A button as the core protocol reports it, or as the input extension does (Qt asks for that).
    struct Button {
        bool bPress;
        std::uint32_t nButton;
        QPointF local;  // in the window the event was given to
        QPointF global;
        std::uint32_t nState;
        std::uint32_t nTime;
    } button{};
    xcb_window_t window = 0;
    if (type == XCB_CLIENT_MESSAGE) {
        window = reinterpret_cast<const xcb_client_message_event_t*>(pEvent)->window;
    } else if (type == XCB_GE_GENERIC) {
        const auto* pInput = reinterpret_cast<const xcb_input_button_press_event_t*>(pEvent);
        if (pInput->extension != InputExtensionOpcode() ||
            (pInput->event_type != XCB_INPUT_BUTTON_PRESS && pInput->event_type != XCB_INPUT_BUTTON_RELEASE))
            return false;
        window = pInput->event;
        button = {pInput->event_type == XCB_INPUT_BUTTON_PRESS, pInput->detail,
                  QPointF(pInput->event_x / 65536.0, pInput->event_y / 65536.0),
                  QPointF(pInput->root_x / 65536.0, pInput->root_y / 65536.0), pInput->mods.effective, pInput->time};
    } else {
        const auto* pCore = reinterpret_cast<const xcb_button_press_event_t*>(pEvent);
        window = pCore->event;
        button = {type == XCB_BUTTON_PRESS, pCore->detail, QPointF(pCore->event_x, pCore->event_y),
                  QPointF(pCore->root_x, pCore->root_y), pCore->state, pCore->time};
    }
    const QWindowList windows = QGuiApplication::allWindows();
    auto it = std::find_if(windows.begin(), windows.end(), [&](QWindow* w) { return w->handle() && w->winId() == window; });
    if (it == windows.end() || !CQtScreen::IsBlocked(*it))
        return false;
    if (type == XCB_CLIENT_MESSAGE) {
        // The window manager's close (its close box, Alt+F4): the window's, as it would have been
        // had the box come later.
        const auto* pMessage = reinterpret_cast<const xcb_client_message_event_t*>(pEvent);
        if (pMessage->format != 32 || pMessage->type != Atom("WM_PROTOCOLS") ||
            pMessage->data.data32[0] != Atom("WM_DELETE_WINDOW"))
            return false;
        CQtMirror* pMirror = m_screen.MirrorOfWidget(m_screen.TopWidgetOfWindow(*it));
        CWnd* pWnd = pMirror ? pMirror->Wnd() : nullptr;
        if (pWnd && (pWnd->GetStyle() & WS_SYSMENU)) {
            m_screen.Order().BeginGiving(0, pMessage->data.data32[1]);
            m_screen.PostInput(pMirror->Handle(), WM_CLOSE);
            m_screen.Order().EndGiving();
        }
        return true;
    }
    // The first button only, as the layer takes it.
    if (button.nButton != 1)
        return false;
    Qt::KeyboardModifiers modifiers;
    if (button.nState & XCB_MOD_MASK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (button.nState & XCB_MOD_MASK_CONTROL)
        modifiers |= Qt::ControlModifier;
    m_screen.Held().GiveButtonUnderBox(*it, button.bPress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                                       button.local, button.global, Qt::LeftButton, modifiers, button.nTime);
    return true;
}

void CQtX11Input::WindowHidden(const QWindow* pWindow)
{
    // The window that had the keyboard goes from the screen (a dialog ends): until the window
    // manager gives the keyboard to another window, the server gives the keys to no window and
    // drops them. Some do that for a while (weston's XWayland: a second or more, as long as the
    // closed window fades out), and a user who types on at once loses what he typed. The keys of
    // the whole display tell of them still, from now until a window has the keyboard again; they
    // are kept for the window that takes it next, as the keys a box took before it had the focus
    // are. Asked for as the window goes, they come for every key after that.
    if (pWindow && pWindow == m_pFocus.data() && !m_bOtherProgram)
        WatchDisplayKeys(TRUE);
}

void CQtX11Input::WatchDisplayKeys(BOOL bWatch)
{
    if (bWatch == m_bWatchingKeys)
        return;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection || !InputExtensionOpcode())
        return;
    m_bWatchingKeys = bWatch;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
    if (m_nRootInputMask < 0) {
        // What Qt asked for on the screen's root stays asked for.
        m_nRootInputMask = 0;
        if (xcb_input_xi_get_selected_events_reply_t* pReply = xcb_input_xi_get_selected_events_reply(
                pConnection, xcb_input_xi_get_selected_events(pConnection, root), nullptr)) {
            for (auto it = xcb_input_xi_get_selected_events_masks_iterator(pReply); it.rem;
                 xcb_input_event_mask_next(&it)) {
                if (it.data->deviceid == XCB_INPUT_DEVICE_ALL_MASTER && it.data->mask_len >= 1)
                    m_nRootInputMask = std::int64_t(xcb_input_event_mask_mask(it.data)[0]);
            }
            std::free(pReply);
        }
    }
    constexpr std::uint32_t kKeys = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
    struct {
        xcb_input_event_mask_t header;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, std::uint32_t(m_nRootInputMask) | (bWatch ? kKeys : 0u)};
    xcb_input_xi_select_events(pConnection, root, 1, &mask.header);
    xcb_flush(pConnection);
}

void CQtX11Input::FocusChanged(QWindow* pWindow)
{
    // Qt tells of no window with the keyboard when another program took it; a window of the
    // program that goes from the screen with it may take it along without a word.
    if (pWindow)
        m_pFocus = pWindow;
    m_bOtherProgram = !pWindow && m_pFocus && m_pFocus->isVisible();
    if (pWindow || m_bOtherProgram)
        WatchDisplayKeys(FALSE);
}

void CQtX11Input::TakeKeyForNoWindow(const void* pXcbRawKey)
{
    // Only while the window that had the keyboard is gone from the screen and no window took it
    // since: otherwise a window has the key (one of the program's, through Qt, or another
    // program's).
    const QWindow* pFocus = QGuiApplication::focusWindow();
    if ((pFocus && pFocus->isVisible()) || m_bOtherProgram || (m_pFocus && m_pFocus->isVisible()))
        return;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return;
    // Where the server gives keys now, and the modifiers held (a raw key tells none): asked
    // together, one wait for both.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
    const xcb_get_input_focus_cookie_t focusCookie = xcb_get_input_focus(pConnection);
    const xcb_query_pointer_cookie_t pointerCookie = xcb_query_pointer(pConnection, root);
    xcb_get_input_focus_reply_t* pFocusReply = xcb_get_input_focus_reply(pConnection, focusCookie, nullptr);
    xcb_query_pointer_reply_t* pPointer = xcb_query_pointer_reply(pConnection, pointerCookie, nullptr);
    const bool bNoWindow = pFocusReply && pFocusReply->focus == XCB_NONE;
    const std::uint16_t state = pPointer ? pPointer->mask & 0xFF : 0;
    std::free(pFocusReply);
    std::free(pPointer);
    if (!bNoWindow) {
        WatchDisplayKeys(FALSE);  // a window has the keyboard again
        return;
    }
    const auto* pRaw = static_cast<const xcb_input_raw_key_press_event_t*>(pXcbRawKey);
    xcb_key_press_event_t core{};
    core.response_type = pRaw->event_type == XCB_INPUT_RAW_KEY_PRESS ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    core.detail = xcb_keycode_t(pRaw->detail);
    core.time = pRaw->time;
    core.root = root;
    core.state = state;
    core.same_screen = 1;
    NativeKey key;
    static_assert(sizeof(core) == sizeof(NativeKey));
    std::memcpy(key.data(), &core, key.size());
    m_strayKeys.push_back(key);
}

int CQtX11Input::InputExtensionOpcode()
{
    if (m_nInputExtension >= 0)
        return m_nInputExtension;
    m_nInputExtension = 0;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return 0;
    static const char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* pReply =
        xcb_query_extension_reply(pConnection, xcb_query_extension(pConnection, sizeof kName - 1, kName), nullptr);
    if (pReply && pReply->present)
        m_nInputExtension = pReply->major_opcode;
    std::free(pReply);
    return m_nInputExtension;
}

std::uint32_t CQtX11Input::Atom(const char* pszName)
{
    auto found = m_atoms.find(pszName);
    if (found != m_atoms.end())
        return found->second;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return 0;
    xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
        pConnection, xcb_intern_atom(pConnection, 0, std::uint16_t(std::strlen(pszName)), pszName), nullptr);
    const std::uint32_t atom = pReply ? pReply->atom : 0;
    std::free(pReply);
    m_atoms[pszName] = atom;
    return atom;
}

bool CQtX11Input::TakeStrayKey(const NativeKey& key, BOOL bReplayed)
{
    // Qt gives a key to the window it last saw take the focus, or else to the window the key was
    // made for.
    const auto* pKey = reinterpret_cast<const xcb_key_press_event_t*>(key.data());
    QWindow* pTarget = QGuiApplication::focusWindow();
    if (!pTarget) {
        const QWindowList windows = QGuiApplication::allWindows();
        auto it = std::find_if(windows.begin(), windows.end(), [&](QWindow* w) { return w->handle() && w->winId() == pKey->event; });
        pTarget = it == windows.end() ? nullptr : *it;
    }
    const BOOL blocked = CQtScreen::IsBlocked(pTarget);
    ForgetLostReplays();
    if (bReplayed && m_nReplaysInFlight > 0) {
        --m_nReplaysInFlight;
        if (blocked) {
            // Blocked again (a key given again raised another box): it waits, ahead of the keys
            // that came after it.
            m_strayKeys.insert(m_strayKeys.begin() + m_nReplaysKept++, key);
            return true;
        }
        if (!m_nReplaysInFlight)
            ReplayStrayKeys();  // what came meanwhile follows
        return false;
    }
    // Only a box that has not yet had the focus takes the keys given to the window under it: once
    // it had it, a key for a window it blocks is for no one, as on a disabled window.
    const QWindow* pModal = QGuiApplication::modalWindow();
    const BOOL forNewBox = blocked && !pModal->property(kHadFocusProperty).toBool();
    if (!forNewBox && m_strayKeys.empty() && !m_nReplaysInFlight)
        return false;
    m_strayKeys.push_back(key);
    return true;
}

void CQtX11Input::ForgetLostReplays()
{
    // Keys given again come back at once; should the window system lose them, the keys after
    // them must not wait for ever.
    constexpr std::uint64_t kLostAfterMicros = 2000000;
    if (m_nReplaysInFlight && CRealClock().NowMicros() - m_nReplaysSentMicros > kLostAfterMicros) {
        m_nReplaysInFlight = 0;
        m_nReplaysKept = 0;
    }
}

void CQtX11Input::ReplayStrayKeys()
{
    ForgetLostReplays();
    if (m_strayKeys.empty() || m_nReplaysInFlight)
        return;
    // Not to a window that went from the screen with the keyboard: the one that takes it next.
    QWindow* pFocus = QGuiApplication::focusWindow();
    if (!pFocus || !pFocus->isVisible() || CQtScreen::IsBlocked(pFocus))
        return;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!pX11 || !pX11->connection()) {
        m_strayKeys.clear();
        return;
    }
    // Sent to the program's own window, they come back through the window system's queue as keys
    // for the window that has the focus now, behind what it sent before.
    xcb_connection_t* pConnection = pX11->connection();
    const auto window = xcb_window_t(pFocus->winId());
    m_nReplaysKept = 0;
    for (NativeKey& key : m_strayKeys) {
        reinterpret_cast<xcb_key_press_event_t*>(key.data())->event = window;
        xcb_send_event(pConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, key.data());
        ++m_nReplaysInFlight;
    }
    m_strayKeys.clear();
    m_nReplaysSentMicros = CRealClock().NowMicros();
    xcb_flush(pConnection);
}

