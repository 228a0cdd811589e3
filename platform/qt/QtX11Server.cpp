#include "platform/qt/QtX11Server.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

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
    xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
        pConnection, xcb_intern_atom(pConnection, 0, std::uint16_t(std::strlen(pszName)), pszName), nullptr);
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
        xcb_query_extension_reply(pConnection, xcb_query_extension(pConnection, sizeof kName - 1, kName), nullptr);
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
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return EHolder::NoWindow;
    const xcb_get_property_cookie_t checkCookie =
        xcb_get_property(pConnection, 0, Root(), Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    return HolderOf(nWindow, CheckWindowOf(xcb_get_property_reply(pConnection, checkCookie, nullptr)));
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

CQtX11Server::EHolder CQtX11Server::Keyboard(std::uint32_t* pnFocus)
{
    xcb_connection_t* pConnection = Connection();
    if (pnFocus)
        *pnFocus = XCB_NONE;
    if (!pConnection)
        return EHolder::NoWindow;
    // Where the server gives keys, and the window manager's check window: asked together, one wait
    // for both.
    const xcb_get_input_focus_cookie_t focusCookie = xcb_get_input_focus(pConnection);
    const xcb_get_property_cookie_t checkCookie =
        xcb_get_property(pConnection, 0, Root(), Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_input_focus_reply_t* pFocus = xcb_get_input_focus_reply(pConnection, focusCookie, nullptr);
    const std::uint32_t focus = pFocus ? pFocus->focus : XCB_NONE;
    std::free(pFocus);
    const std::uint32_t manager = CheckWindowOf(xcb_get_property_reply(pConnection, checkCookie, nullptr));
    if (pnFocus)
        *pnFocus = focus;
    // Under PointerRoot, or with the root as the focus, the window under the pointer takes them.
    if (KeysFollowPointer(focus))
        return UnderPointer();
    return HolderOf(focus, manager);
}

CQtX11Server::EHolder CQtX11Server::UnderPointer()
{
    xcb_connection_t* pConnection = Connection();
    if (!pConnection)
        return EHolder::NoWindow;
    // From the root down to the deepest window that holds the pointer (a bound on the depth, as a
    // window may go while it is asked of).
    std::uint32_t window = Root();
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_pointer_reply_t* pReply =
            xcb_query_pointer_reply(pConnection, xcb_query_pointer(pConnection, window), nullptr);
        const std::uint32_t child = pReply && pReply->same_screen ? pReply->child : XCB_NONE;
        std::free(pReply);
        if (child == XCB_NONE)
            break;
        window = child;
    }
    return HolderOf(window);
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
    xcb_get_selection_owner_reply_t* pOwner = xcb_get_selection_owner_reply(pConnection, ownerCookie, nullptr);
    const bool bOwned = pOwner && pOwner->owner != XCB_WINDOW_NONE;
    std::free(pOwner);
    const std::uint32_t manager = CheckWindowOf(xcb_get_property_reply(pConnection, checkCookie, nullptr));
    if (bOwned || !manager)
        return bOwned;
    return CheckWindowOf(xcb_get_property_reply(
               pConnection,
               xcb_get_property(pConnection, 0, manager, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
               nullptr)) == manager;
}
