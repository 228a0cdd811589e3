#include "platform/qt/x11/QtX11Server.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {
// The window a root's _NET_SUPPORTING_WM_CHECK names, from its reply (0: none).
std::uint32_t CheckWindowOf(xcb_get_property_reply_t* pReply)
{
    std::uint32_t window = XCB_NONE;
    if (pReply && pReply->format == 32 && xcb_get_property_value_length(pReply) >= 4)
        std::memcpy(&window, xcb_get_property_value(pReply), sizeof window);
    std::free(pReply);
    return window;
}
}  // namespace

xcb_connection_t* CQtX11Server::Connection()
{
    auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* pX11 = pApp ? pApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    CheckConnection(pConnection);
    return pConnection;
}

void CQtX11Server::CheckConnection(xcb_connection_t* pConnection)
{
    if (pConnection == m_pCachedFor)
        return;
    m_pCachedFor = pConnection;
    m_atoms.clear();
    m_nInputExtension = -1;
    m_nManager = -1;
    m_nFocus = m_nPointerFocus = 0;
    m_frames.clear();
    m_bRootFocusWatched = m_bFollowingPointer = false;
    ForgetKeyboard();
}

std::uint32_t CQtX11Server::Root()
{
    xcb_connection_t* pConnection = Connection();
    const xcb_screen_t* pScreen = pConnection ? xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data : nullptr;
    return pScreen ? pScreen->root : XCB_NONE;
}

std::uint32_t CQtX11Server::Atom(const char* pszName)
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return XCB_NONE;
    auto found = m_atoms.find(pszName);
    if (found != m_atoms.end())
        return found->second;
    xcb_intern_atom_reply_t* pReply = Waited(xcb_intern_atom_reply(
        pConnection, xcb_intern_atom(pConnection, 0, std::uint16_t(std::strlen(pszName)), pszName), nullptr));
    const std::uint32_t atom = pReply ? pReply->atom : XCB_NONE;
    std::free(pReply);
    if (atom)
        m_atoms[pszName] = atom;
    return atom;
}

int CQtX11Server::InputExtensionOpcode()
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return 0;
    if (m_nInputExtension >= 0)
        return m_nInputExtension;
    m_nInputExtension = 0;
    static const char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* pReply =
        Waited(xcb_query_extension_reply(pConnection, xcb_query_extension(pConnection, sizeof kName - 1, kName), nullptr));
    if (pReply && pReply->present)
        m_nInputExtension = pReply->major_opcode;
    std::free(pReply);
    return m_nInputExtension;
}

QWindow* CQtX11Server::ProgramWindow(std::uint32_t nWindow, bool bTopLevel)
{
    if (!nWindow)
        return nullptr;
    const QWindowList windows = bTopLevel ? QGuiApplication::topLevelWindows() : QGuiApplication::allWindows();
    auto it = std::find_if(windows.begin(), windows.end(), [&](QWindow* w) { return w->handle() && w->winId() == nWindow; });
    return it == windows.end() ? nullptr : *it;
}

bool CQtX11Server::IsProgramWindow(std::uint32_t nWindow)
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection || nWindow == XCB_NONE || nWindow == kPointerRoot)
        return false;
    const xcb_setup_t* pSetup = xcb_get_setup(pConnection);
    const std::uint32_t client = ~pSetup->resource_id_mask;
    return ProgramWindow(nWindow) || (nWindow & client) == (pSetup->resource_id_base & client);
}

CQtX11Server::EHolder CQtX11Server::HolderOf(std::uint32_t nWindow)
{
    if (!Connection())
        return EHolder::NoWindow;
    return HolderOf(nWindow, Manager());
}

std::uint32_t CQtX11Server::Manager()
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return XCB_NONE;
    if (m_nManager < 0) {
        const xcb_get_property_cookie_t checkCookie =
            xcb_get_property(pConnection, 0, Root(), Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
        m_nManager = CheckWindowOf(Waited(xcb_get_property_reply(pConnection, checkCookie, nullptr)));
    }
    return std::uint32_t(m_nManager);
}

CQtX11Server::EHolder CQtX11Server::HolderOf(std::uint32_t nWindow, std::uint32_t nManager)
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection || nWindow == XCB_NONE || nWindow == kPointerRoot || nWindow == Root())
        return EHolder::NoWindow;
    if (IsProgramWindow(nWindow))
        return EHolder::Program;
    const std::uint32_t client = ~xcb_get_setup(pConnection)->resource_id_mask;
    if (nManager && (nWindow & client) == (nManager & client))
        return EHolder::NoWindow;
    return EHolder::OtherProgram;
}

void CQtX11Server::Watch(const void* pXcbEvent)
{
    const auto* pEvent = static_cast<const xcb_generic_event_t*>(pXcbEvent);
    const std::uint8_t type = pEvent->response_type & 0x7F;
    if (m_bPointerKnown) {
        // The window under a still pointer changes too, as windows come, go or move (the frame of
        // a dialog that went): only keys leave it as it was.
        const auto* pInput = reinterpret_cast<const xcb_ge_generic_event_t*>(pEvent);
        const bool bKey = type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE ||
                          (type == XCB_GE_GENERIC && pInput->extension == InputExtensionOpcode() &&
                           (pInput->event_type == XCB_INPUT_RAW_KEY_PRESS || pInput->event_type == XCB_INPUT_RAW_KEY_RELEASE));
        m_bPointerKnown = bKey;
    }
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        // In and out share their layout. A grab moves no focus (a menu of the program's takes the
        // keys while its window keeps the focus); a move while one is on does.
        const auto* pFocus = reinterpret_cast<const xcb_focus_in_event_t*>(pEvent);
        if ((pFocus->mode != XCB_NOTIFY_MODE_NORMAL && pFocus->mode != XCB_NOTIFY_MODE_WHILE_GRABBED) || !Connection())
            return;
        ForgetKeyboard();
        const bool bIn = type == XCB_FOCUS_IN;
        if (pFocus->detail == XCB_NOTIFY_DETAIL_POINTER) {
            // Under PointerRoot, the pointer came into the window or left it.
            if (bIn && ProgramWindow(pFocus->event))
                m_nPointerFocus = pFocus->event;
            else if (!bIn && m_nPointerFocus == pFocus->event)
                m_nPointerFocus = 0;
            return;
        }
        if (bIn && ProgramWindow(pFocus->event))
            m_nFocus = pFocus->event;
        else if (!bIn && pFocus->detail != XCB_NOTIFY_DETAIL_INFERIOR && m_nFocus == pFocus->event)
            m_nFocus = 0;  // (to a window inside it, it stays there)
        return;
    }
    if (type == XCB_DESTROY_NOTIFY) {
        const std::uint32_t window = reinterpret_cast<const xcb_destroy_notify_event_t*>(pEvent)->window;
        m_frames.erase(window);
        if (m_nFocus == window)
            m_nFocus = 0;
        if (m_nPointerFocus == window)
            m_nPointerFocus = 0;
        return;
    }
    if (type == XCB_PROPERTY_NOTIFY && (m_bFocusKnown || m_nManager >= 0) && Connection()) {
        const auto* pProperty = reinterpret_cast<const xcb_property_notify_event_t*>(pEvent);
        if (pProperty->window != Root())
            return;
        if (pProperty->atom == Atom("_NET_SUPPORTING_WM_CHECK"))
            m_nManager = -1;  // another window manager: asked for when next needed
        else if (pProperty->atom == Atom("_NET_ACTIVE_WINDOW"))
            ForgetKeyboard();  // the window manager moved the keyboard between windows not the program's
        return;
    }
}

void CQtX11Server::FollowPointer(bool bFollow)
{
    m_bFollowingPointer = bFollow;
    m_bPointerKnown = false;
}

void CQtX11Server::WatchRootFocus()
{
    xcb_connection_t* pConnection = Connection();
    if (m_bRootFocusWatched || !pConnection)
        return;
    m_bRootFocusWatched = true;
    // Where the focus moves between windows not the program's, only the window manager tells,
    // as it names the window it made active; a move to or from no window (None, PointerRoot) the
    // root's focus events tell at once. What Qt asked for on the root stays asked for.
    const xcb_window_t root = Root();
    xcb_get_window_attributes_reply_t* pReply =
        Waited(xcb_get_window_attributes_reply(pConnection, xcb_get_window_attributes(pConnection, root), nullptr));
    if (!pReply)
        return;
    const std::uint32_t mask = pReply->your_event_mask | XCB_EVENT_MASK_FOCUS_CHANGE;
    std::free(pReply);
    xcb_change_window_attributes(pConnection, root, XCB_CW_EVENT_MASK, &mask);
}

CQtX11Server::EHolder CQtX11Server::Keyboard(std::uint32_t* pnFocus, bool bAsOfEvents)
{
    // Asked for now, what the events since the last answer have still to tell counts.
    if (!bAsOfEvents)
        ForgetKeyboard();
    xcb_connection_t* pConnection = Connection();
    if (pnFocus)
        *pnFocus = XCB_NONE;
    if (!pConnection)
        return EHolder::NoWindow;
    // What the focus events told.
    if (m_nFocus || m_nPointerFocus) {
        if (pnFocus)
            *pnFocus = m_nFocus ? m_nFocus : kPointerRoot;
        return EHolder::Program;
    }
    // Where the server gives keys, the top-level window under the pointer (where they follow the
    // pointer) and, where not known, the window manager's check window: asked together, one wait,
    // and only what an event since the last answer may have changed.
    WatchRootFocus();
    const xcb_window_t root = Root();
    const bool bAskFocus = !m_bFocusKnown, bAskManager = m_nManager < 0;
    const bool bAskPointer = !m_bPointerKnown && (bAskFocus || KeysFollowPointer(m_nKnownFocus));
    xcb_get_input_focus_cookie_t focusCookie{};
    xcb_query_pointer_cookie_t pointerCookie{};
    xcb_get_property_cookie_t checkCookie{};
    if (bAskFocus)
        focusCookie = xcb_get_input_focus(pConnection);
    if (bAskPointer)
        pointerCookie = xcb_query_pointer(pConnection, root);
    if (bAskManager)
        checkCookie = xcb_get_property(pConnection, 0, root, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    if (bAskFocus) {
        xcb_get_input_focus_reply_t* pFocus = Waited(xcb_get_input_focus_reply(pConnection, focusCookie, nullptr));
        m_nKnownFocus = pFocus ? pFocus->focus : XCB_NONE;
        m_bFocusKnown = pFocus != nullptr;
        std::free(pFocus);
    }
    if (bAskPointer) {
        xcb_query_pointer_reply_t* pPointer = Waited(xcb_query_pointer_reply(pConnection, pointerCookie, nullptr));
        m_nKnownTopLevel = pPointer && pPointer->same_screen ? pPointer->child : XCB_NONE;
        // Held only while each move of the pointer is told.
        m_bPointerKnown = pPointer && m_bFollowingPointer;
        std::free(pPointer);
    }
    if (bAskManager)
        m_nManager = CheckWindowOf(Waited(xcb_get_property_reply(pConnection, checkCookie, nullptr)));
    const std::uint32_t focus = m_nKnownFocus, topLevel = m_nKnownTopLevel;
    if (pnFocus)
        *pnFocus = focus;
    // Under PointerRoot, or with the root as the focus, the window under the pointer takes them.
    if (KeysFollowPointer(focus))
        return UnderPointer(topLevel, std::uint32_t(m_nManager));
    return HolderOf(focus, std::uint32_t(m_nManager));
}

CQtX11Server::EHolder CQtX11Server::UnderPointer(std::uint32_t nTopLevel, std::uint32_t nManager)
{
    // Where a window of the program under the pointer took the keys, its focus events said so: a
    // frame of the program's windows then takes them with its title bar or border, which is the
    // window manager's. A frame of the manager's holds another program's window (or is the
    // manager's own, which the keys do not tell apart from it).
    if (nTopLevel == XCB_NONE || m_frames.count(nTopLevel))
        return EHolder::NoWindow;
    const EHolder holder = HolderOf(nTopLevel, nManager);
    return holder == EHolder::NoWindow && nTopLevel != Root() ? EHolder::OtherProgram : holder;
}

void CQtX11Server::StateBorderAndTitle(QWidget* pWindow)
{
    xcb_connection_t* pConnection = Connection();
    const xcb_atom_t atom = Atom("_MOTIF_WM_HINTS");
    if (!pConnection || !atom)
        return;
    // The window made as showing it makes it, and its id asked of that: the widget's winId()
    // would mark the widget native, and a native widget with a parent (its owner) makes every
    // child of that owner a native window of its own.
    pWindow->createWinId();
    const WId window = pWindow->internalWinId();
    if (!window)
        return;
    // Flags: functions 0x1 and decorations 0x2; functions move 0x4 and resize 0x2, as Qt states
    // them; decorations border 0x2 and title 0x8. Input mode and status unused.
    const std::uint32_t hints[5] = {0x1 | 0x2, 0x2 | 0x4, 0x2 | 0x8, 0, 0};
    xcb_change_property(pConnection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atom, atom, 32, 5, hints);
    xcb_flush(pConnection);
}

void CQtX11Server::TakeServerTime(QScreen* pScreen)
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    if (!pNative || !pScreen || !Connection())
        return;
    using SetTime = void (*)(QScreen*, xcb_timestamp_t);
    // Qt hands its functions out under one type; this one takes the screen and the time.
    auto setTime = reinterpret_cast<SetTime>(
        reinterpret_cast<void (*)()>(pNative->nativeResourceFunctionForScreen("setapptime")));
    void* pTime = pNative->nativeResourceForScreen("gettimestamp", pScreen);
    if (setTime && pTime)
        setTime(pScreen, xcb_timestamp_t(reinterpret_cast<quintptr>(pTime)));
}

std::uint32_t CQtX11Server::ActiveWindow()
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return XCB_NONE;
    xcb_get_property_reply_t* pReply = Waited(xcb_get_property_reply(
        pConnection, xcb_get_property(pConnection, 0, Root(), Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    std::uint32_t active = XCB_NONE;
    if (pReply && xcb_get_property_value_length(pReply) >= 4)
        std::memcpy(&active, xcb_get_property_value(pReply), sizeof active);
    std::free(pReply);
    return active;
}

CQtX11Server::Modifiers CQtX11Server::HeldModifiers()
{
    Modifiers modifiers;
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return modifiers;
    const xcb_query_pointer_cookie_t pointerCookie = xcb_query_pointer(pConnection, Root());
    const xcb_get_modifier_mapping_cookie_t mapCookie = xcb_get_modifier_mapping(pConnection);
    xcb_query_pointer_reply_t* pPointer = Waited(xcb_query_pointer_reply(pConnection, pointerCookie, nullptr));
    xcb_get_modifier_mapping_reply_t* pMap = Waited(xcb_get_modifier_mapping_reply(pConnection, mapCookie, nullptr));
    if (pPointer)
        modifiers.nHeld = std::uint16_t(pPointer->mask & 0xFF);
    if (pMap) {
        const xcb_keycode_t* pCodes = xcb_get_modifier_mapping_keycodes(pMap);
        modifiers.nPerModifier = pMap->keycodes_per_modifier;
        modifiers.keys.assign(pCodes, pCodes + 8 * modifiers.nPerModifier);
    }
    std::free(pPointer);
    std::free(pMap);
    return modifiers;
}

bool CQtX11Server::ManagerRuns()
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return false;
    // A window manager owns the screen's manager selection (ICCCM); some name their own window on
    // the root instead (EWMH), which names itself too while they run.
    const xcb_get_selection_owner_cookie_t ownerCookie = xcb_get_selection_owner(pConnection, Atom("WM_S0"));
    const xcb_get_property_cookie_t checkCookie =
        xcb_get_property(pConnection, 0, Root(), Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_selection_owner_reply_t* pOwner = Waited(xcb_get_selection_owner_reply(pConnection, ownerCookie, nullptr));
    const bool bOwned = pOwner && pOwner->owner != XCB_WINDOW_NONE;
    std::free(pOwner);
    const std::uint32_t manager = CheckWindowOf(Waited(xcb_get_property_reply(pConnection, checkCookie, nullptr)));
    if (bOwned || !manager)
        return bOwned;
    return CheckWindowOf(Waited(xcb_get_property_reply(
               pConnection,
               xcb_get_property(pConnection, 0, manager, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
               nullptr))) == manager;
}
