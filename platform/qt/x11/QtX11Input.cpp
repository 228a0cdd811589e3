#include "platform/qt/x11/QtX11Input.h"

#include <QGuiApplication>
#include <QPointF>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "platform/core/Clock.h"
#include "platform/qt/QtHeldInput.h"
#include "platform/qt/x11/QtX11Server.h"

bool CQtX11Input::Filter(void* pXcbEvent)
{
    auto* pEvent = static_cast<xcb_generic_event_t*>(pXcbEvent);
    const uint8_t type = pEvent->response_type & 0x7F;
    if (type == XCB_GE_GENERIC) {
        const auto* pInput = reinterpret_cast<const xcb_ge_generic_event_t*>(pEvent);
        if (pInput->extension == m_x11.InputExtensionOpcode() &&
            (pInput->event_type == XCB_INPUT_RAW_KEY_PRESS || pInput->event_type == XCB_INPUT_RAW_KEY_RELEASE)) {
            TakeKeyForNoWindow(pEvent);
            return true;  // asked for here only
        }
        // Asked for with the keys, for the server's knowledge of the window under the pointer
        // (CQtX11Server::Watch has seen it).
        if (pInput->extension == m_x11.InputExtensionOpcode() && pInput->event_type == XCB_INPUT_RAW_MOTION &&
            !(m_nRootInputMask & XCB_INPUT_XI_EVENT_MASK_RAW_MOTION))
            return true;
    }
    if (type == XCB_FOCUS_OUT) {
        // The server took the keyboard from a window of the program: where it went, the keys tell
        // (Qt tells of it only a while later, and not where it went). A window manager may give it
        // to no window for a while and back to the program's (weston's, as a new document's
        // window comes up): the keys meanwhile are the user's for the program.
        const auto* pFocus = reinterpret_cast<const xcb_focus_out_event_t*>(pEvent);
        if (pFocus->mode == XCB_NOTIFY_MODE_NORMAL && pFocus->detail != XCB_NOTIFY_DETAIL_INFERIOR &&
            pFocus->detail != XCB_NOTIFY_DETAIL_POINTER && !m_bOtherProgram &&
            m_x11.IsProgramWindow(pFocus->event))
            WatchDisplayKeys(TRUE);
        return false;
    }
    if (type == XCB_FOCUS_IN) {
        // The server gave a window of the program the keyboard back. Qt may have named it as the
        // one with the keyboard all along (a window manager parked the keyboard on a window of its
        // own for a moment), and then tells nothing: the keys kept meanwhile go to it now, once Qt
        // has taken the change.
        const auto* pFocus = reinterpret_cast<const xcb_focus_in_event_t*>(pEvent);
        if (pFocus->detail != XCB_NOTIFY_DETAIL_POINTER && (!m_strayKeys.Empty() || !m_keysBeforeBox.Empty()) &&
            m_x11.IsProgramWindow(pFocus->event))
            QMetaObject::invokeMethod(&m_owner, [this] { ReplayStrayKeys(); }, Qt::QueuedConnection);
        return false;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* pProperty = reinterpret_cast<const xcb_property_notify_event_t*>(pEvent);
        if (!m_strayKeys.HasTypedForNoWindow() || pProperty->atom != m_x11.Atom("_NET_ACTIVE_WINDOW"))
            return false;
        ActiveWindowChanged();
        return false;
    }
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE || type == XCB_CLIENT_MESSAGE || type == XCB_GE_GENERIC)
        return TakeInputBeforeBox(pEvent);
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release share their layout.
    auto* pKey = reinterpret_cast<xcb_key_press_event_t*>(pEvent);
    if (!CQtX11Server::ProgramWindow(pKey->event)) {
        QWidget* pWidget = m_focusWidget();
        if (pWidget && pWidget->window()->windowHandle() && pWidget->window()->windowHandle()->handle())
            pKey->event = xcb_window_t(pWidget->window()->winId());
    }
    NativeKey key;
    static_assert(sizeof(xcb_key_press_event_t) == sizeof(NativeKey));
    std::memcpy(key.data(), pKey, key.size());
    const BOOL bReplayed = (pEvent->response_type & 0x80) != 0;
    // Typed as the focus went, its raw key was taken for no window before the server's own came.
    if (!bReplayed)
        m_strayKeys.ForgetTypedForNoWindow(key);
    return TakeStrayKey(key, bReplayed);
}

void CQtX11Input::TellKeysOnTheirWay()
{
    m_held.SetKeysOnTheirWay([this] {
        ForgetLostReplays();
        return BOOL(m_nReplaysInFlight > 0);
    });
}

bool CQtX11Input::TakeInputBeforeBox(const void* pXcbEvent)
{
    const auto* pEvent = static_cast<const xcb_generic_event_t*>(pXcbEvent);
    // What the window system brings for a window that a box blocks, while the box is not yet on
    // the screen or while input is held, and a button given after keys that the program gives
    // again (CQtHeldInput's rules); read here only then.
    const BOOL bBeforeBox = CQtHeldInput::BoxNotYetShown();
    const BOOL bAfterKeys = !m_strayKeys.Empty() || m_nReplaysInFlight > 0;
    if (!bBeforeBox && !bAfterKeys && !m_held.HoldsInput() && !m_held.HoldsPress())
        return false;
    const uint8_t type = pEvent->response_type & 0x7F;
    // A button as the core protocol reports it, or as the input extension does (Qt asks for that),
    // or the window manager's close (its close box, Alt+F4).
    struct Input {
        QEvent::Type type;
        std::uint32_t nButton;
        QPointF local;  // in the window the event was given to
        std::uint32_t nState;
        std::uint32_t nTime;
    } input{};
    xcb_window_t window = 0;
    if (type == XCB_CLIENT_MESSAGE) {
        const auto* pMessage = reinterpret_cast<const xcb_client_message_event_t*>(pEvent);
        if (pMessage->format != 32 || pMessage->type != m_x11.Atom("WM_PROTOCOLS") ||
            pMessage->data.data32[0] != m_x11.Atom("WM_DELETE_WINDOW"))
            return false;
        window = pMessage->window;
        input = {QEvent::Close, 0, {}, 0, pMessage->data.data32[1]};
    } else if (type == XCB_GE_GENERIC) {
        const auto* pInput = reinterpret_cast<const xcb_input_button_press_event_t*>(pEvent);
        if (pInput->extension != m_x11.InputExtensionOpcode() ||
            (pInput->event_type != XCB_INPUT_BUTTON_PRESS && pInput->event_type != XCB_INPUT_BUTTON_RELEASE))
            return false;
        // The pointer's own, not the same button again as the device under it reports it (Qt asks
        // for those too, for tablets).
        if (pInput->deviceid == pInput->sourceid)
            return false;
        window = pInput->event;
        input = {pInput->event_type == XCB_INPUT_BUTTON_PRESS ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                 pInput->detail, QPointF(pInput->event_x / 65536.0, pInput->event_y / 65536.0), pInput->mods.effective,
                 pInput->time};
    } else {
        const auto* pCore = reinterpret_cast<const xcb_button_press_event_t*>(pEvent);
        window = pCore->event;
        input = {type == XCB_BUTTON_PRESS ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, pCore->detail,
                 QPointF(pCore->event_x, pCore->event_y), pCore->state, pCore->time};
    }
    QWindow* pWindow = CQtX11Server::ProgramWindow(window);
    if (!pWindow)
        return false;
    Qt::KeyboardModifiers modifiers;
    if (input.nState & XCB_MOD_MASK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (input.nState & XCB_MOD_MASK_CONTROL)
        modifiers |= Qt::ControlModifier;
    const Qt::MouseButton button = input.nButton == 1   ? Qt::LeftButton
                                   : input.nButton == 2 ? Qt::MiddleButton
                                   : input.nButton == 3 ? Qt::RightButton
                                                        : Qt::NoButton;
    if (bBeforeBox)
        return m_held.TakeInputBeforeBox(pWindow, input.type, button, input.local, modifiers, input.nTime);
    if (input.type == QEvent::Close)
        return false;
    // Keys typed before the button, while no window had the keyboard or a box had not yet had it,
    // go first: given again now where they can be, the button waits until they are back.
    if (bAfterKeys && !m_nReplaysInFlight && input.type == QEvent::MouseButtonPress)
        ReplayStrayKeys(pWindow);
    return m_held.HoldButton(pWindow, input.type, button, input.local, modifiers, input.nTime,
                             m_nReplaysInFlight > 0);
}

void CQtX11Input::WindowHidden(const QWindow* pWindow)
{
    // The window that had the keyboard goes from the screen (a dialog ends): until the window
    // manager gives the keyboard to another window, the server gives the keys to no window and
    // drops them. Some do that for a while (weston's XWayland: a second or more, as long as the
    // closed window fades out), and a user who types on at once loses what he typed. The keys of
    // the whole display tell of them still, from now until a window has the keyboard again; they
    // are kept for the window that takes it next, as the keys a box took before it had the focus
    // are. Asked for as the window goes, they come for every key after that. Which window of the
    // program had the keyboard, Qt may have told otherwise by now (a box's end hands its focus on
    // before the box goes): any of its windows that goes while the program has the keyboard
    // arms the watch, and the server tells where each key went.
    if (!pWindow || m_bOtherProgram || !pWindow->handle())
        return;
    WatchDisplayKeys(TRUE);
}

void CQtX11Input::WatchDisplayKeys(BOOL bWatch)
{
    if (bWatch == m_bWatchingKeys)
        return;
    CQtX11Server& x11 = m_x11;
    xcb_connection_t* pConnection = x11.Connection();
    if (!pConnection || !x11.InputExtensionOpcode())
        return;
    m_bWatchingKeys = bWatch;
    const xcb_window_t root = x11.Root();
    if (m_nRootInputMask < 0) {
        // What Qt asked for on the screen's root stays asked for.
        m_nRootInputMask = 0;
        if (xcb_input_xi_get_selected_events_reply_t* pReply = CQtX11Server::Waited(xcb_input_xi_get_selected_events_reply(
                pConnection, xcb_input_xi_get_selected_events(pConnection, root), nullptr))) {
            for (auto it = xcb_input_xi_get_selected_events_masks_iterator(pReply); it.rem;
                 xcb_input_event_mask_next(&it)) {
                if (it.data->deviceid == XCB_INPUT_DEVICE_ALL_MASTER && it.data->mask_len >= 1)
                    m_nRootInputMask = std::int64_t(xcb_input_event_mask_mask(it.data)[0]);
            }
            std::free(pReply);
        }
    }
    // The keys, and the pointer's moves: under PointerRoot the window under the pointer takes
    // them, which the server is then asked once for each place of the pointer, not for each key.
    constexpr std::uint32_t kKeys = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                                    XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    struct {
        xcb_input_event_mask_t header;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, std::uint32_t(m_nRootInputMask) | (bWatch ? kKeys : 0u)};
    xcb_input_xi_select_events(pConnection, root, 1, &mask.header);
    x11.FollowPointer(bWatch);
    if (bWatch) {
        // A raw key tells no modifiers, and those held when the program takes it need not be the
        // ones it was typed with: they are followed key by key from those held now, by the
        // server's map of the modifier keys (Lock's and Mod2's, Num Lock in the common keymaps,
        // lock theirs).
        const CQtX11Server::Modifiers held = x11.HeldModifiers();
        std::vector<CQtKeptKeys::ModifierKey> modifierKeys;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < held.nPerModifier; ++i) {
                if (const xcb_keycode_t code = held.keys[size_t(modifier * held.nPerModifier + i)])
                    modifierKeys.push_back({code, std::uint16_t(1u << modifier), modifier == 1 || modifier == 4});
            }
        }
        m_strayKeys.BeginTracking(held.nHeld, std::move(modifierKeys));
    }
    xcb_flush(pConnection);
}

void CQtX11Input::FocusChanged(QWindow* pWindow)
{
    // Qt tells of no window with the keyboard when another program took it, but also while the
    // window manager gives it to no window for a while: the server tells which, and then the keys
    // tell where they go. Qt may also name a window of the program before the server gives it the
    // keyboard (the owner of a box that ended): the first key tells whether it has it. A window of
    // the program that goes from the screen with it may take it along without a word.
    if (pWindow)
        m_pFocus = pWindow;
    m_bOtherProgram = !pWindow && m_pFocus && m_pFocus->isVisible() &&
                      m_x11.Keyboard() == CQtX11Server::EHolder::OtherProgram;
    if (m_bOtherProgram) {
        m_strayKeys.ForgetTypedForNoWindow();
        WatchDisplayKeys(FALSE);
    } else if (!pWindow) {
        WatchDisplayKeys(TRUE);
    }
}

void CQtX11Input::TakeKeyForNoWindow(const void* pXcbRawKey)
{
    const auto* pRaw = static_cast<const xcb_input_raw_key_press_event_t*>(pXcbRawKey);
    const bool bPress = pRaw->event_type == XCB_INPUT_RAW_KEY_PRESS;
    // The modifiers as the key was typed, whoever takes it.
    const std::uint16_t state = m_strayKeys.Track(bPress, std::uint8_t(pRaw->detail));
    if (m_bOtherProgram)
        return;
    // Where the server gave the key: to no window, or to one of the program's (Qt has the key,
    // whatever Qt says of the focus), or to another program's, which took the keyboard. Under
    // PointerRoot (weston's, a while after a window went) the window under the pointer takes
    // them: a window manager's frame or title bar is no window, and where it is one of the
    // program's the server's own key follows and the key kept here is forgotten as it comes.
    CQtX11Server& x11 = m_x11;
    if (x11.ProgramHasKeyboard()) {
        WatchDisplayKeys(FALSE);  // a window of the program had the keyboard as the key was typed
        return;
    }
    // Asked of the server once after the focus left the program's windows, the answer holds until
    // an event says the focus moved. It is of the moment it was asked, which may be later than the
    // key: the server gave a window of the program the keyboard since (its focus event is still to
    // be read, and gives the key on to it then).
    std::uint32_t focus = 0;
    if (x11.Keyboard(&focus, true) == CQtX11Server::EHolder::OtherProgram) {
        m_strayKeys.ForgetTypedForNoWindow();
        m_bOtherProgram = TRUE;
        WatchDisplayKeys(FALSE);
        return;
    }
    xcb_key_press_event_t core{};
    core.response_type = bPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    core.detail = xcb_keycode_t(pRaw->detail);
    core.time = pRaw->time;
    core.root = x11.Root();
    core.state = state;
    core.same_screen = 1;
    NativeKey key;
    static_assert(sizeof(core) == sizeof(NativeKey));
    std::memcpy(key.data(), &core, key.size());
    m_strayKeys.Keep(key, std::max<std::uint64_t>(1, CRealClock().NowMicros()));
}

void CQtX11Input::ActiveWindowChanged()
{
    CQtX11Server& x11 = m_x11;
    if (!x11.Connection())
        return;
    const std::uint32_t active = x11.ActiveWindow();
    // No window named, one of the program's (the closed one included: weston names it a while), or
    // the window manager's own.
    if (x11.HolderOf(active) == CQtX11Server::EHolder::OtherProgram) {
        m_strayKeys.ForgetTypedForNoWindow();
        m_bOtherProgram = TRUE;
        WatchDisplayKeys(FALSE);
    }
}

bool CQtX11Input::TakeStrayKey(const NativeKey& key, BOOL bReplayed)
{
    // Qt gives a key to the window it last saw take the focus, or else to the window the key was
    // made for.
    const auto* pKey = reinterpret_cast<const xcb_key_press_event_t*>(key.data());
    QWindow* pTarget = QGuiApplication::focusWindow();
    if (!pTarget)
        pTarget = CQtX11Server::ProgramWindow(pKey->event);
    const BOOL blocked = CQtHeldInput::IsBlocked(pTarget);
    ForgetLostReplays();
    if (bReplayed && m_nReplaysInFlight > 0) {
        --m_nReplaysInFlight;
        if (blocked) {
            // Blocked again (a key given again raised another box): it waits, ahead of the keys
            // that came after it.
            m_strayKeys.KeepAt(std::size_t(m_nReplaysKept++), key);
            return true;
        }
        if (!m_nReplaysInFlight)
            ReplayStrayKeys();  // what came meanwhile follows
        return false;
    }
    const bool bPress = (pKey->response_type & 0x7F) == XCB_KEY_PRESS;
    // The release of a press kept so goes with it, for the same window, though the box has the
    // keyboard by now.
    QWindow* pGiven = pTarget;
    if (QWindow* pBox = m_held.KeyKeptFor(pTarget, bPress, pKey->detail, &pGiven)) {
        // Not a message box that was not yet on the screen: the user typed the key before he could
        // see it (CQtHeldInput::KeepForAfterBox).
        m_pBeforeBox = pBox;
        NativeKey kept = key;
        if (pGiven && pGiven != pTarget)
            reinterpret_cast<xcb_key_press_event_t*>(kept.data())->event = xcb_window_t(pGiven->winId());
        m_keysBeforeBox.Keep(kept);
        return true;
    }
    // Only a box that has not yet had the focus takes the keys given to the window under it: once
    // it had it, a key for a window it blocks is for no one, as on a disabled window.
    const QWindow* pModal = QGuiApplication::modalWindow();
    const BOOL forNewBox = blocked && !pModal->property(kHadFocusProperty).toBool();
    if (!forNewBox && m_strayKeys.Empty() && !m_nReplaysInFlight)
        return false;
    m_strayKeys.Keep(key);
    // The server gives the keys to a window of the program again: where Qt named it as the one
    // with the keyboard all along, no change of the focus will give the kept keys on. They go
    // first, this one after them.
    if (!blocked && !m_nReplaysInFlight)
        ReplayStrayKeys();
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

void CQtX11Input::ReplayStrayKeys(QWindow* pClicked)
{
    if (!m_keysBeforeBox.Empty() && !m_pBeforeBox) {
        // Their box has gone: they go first, each to the window it was given to, as held keys do.
        std::size_t n = 0;
        for (const NativeKey& key : m_keysBeforeBox.Take(0)) {
            const auto* pKey = reinterpret_cast<const xcb_key_press_event_t*>(key.data());
            QWindow* pBlocker = nullptr;
            switch (CQtHeldInput::KeptKeyNow(CQtX11Server::ProgramWindow(pKey->event), &pBlocker)) {
            case CQtHeldInput::EKeptKey::Wait:
                m_keysBeforeBox.Keep(key);
                m_pBeforeBox = pBlocker;
                break;
            case CQtHeldInput::EKeptKey::Drop:
                break;
            case CQtHeldInput::EKeptKey::Give:
                m_strayKeys.KeepAt(n++, key);
                break;
            }
        }
    }
    ForgetLostReplays();
    if (m_strayKeys.Empty() || m_nReplaysInFlight)
        return;
    // Not to a window that went from the screen with the keyboard: the one that takes it next, or
    // the one the user clicked meanwhile where Qt names none (the click gives it the keyboard).
    QWindow* pFocus = QGuiApplication::focusWindow();
    if (!pFocus || !pFocus->isVisible())
        pFocus = pClicked;
    if (!pFocus || !pFocus->isVisible() || CQtHeldInput::IsBlocked(pFocus))
        return;
    xcb_connection_t* pConnection = m_x11.Connection();
    if (!pConnection) {
        m_strayKeys.Clear();
        return;
    }
    // Sent to the program's own window, they come back through the window system's queue as keys
    // for the window that has the focus now, behind what it sent before.
    const auto window = xcb_window_t(pFocus->winId());
    m_nReplaysKept = 0;
    for (NativeKey& key : m_strayKeys.Take(CRealClock().NowMicros())) {
        reinterpret_cast<xcb_key_press_event_t*>(key.data())->event = window;
        xcb_send_event(pConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, key.data());
        ++m_nReplaysInFlight;
    }
    m_nReplaysSentMicros = CRealClock().NowMicros();
    xcb_flush(pConnection);
}

