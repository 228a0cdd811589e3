#include "platform/qt/QtX11Manager.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

namespace {
xcb_atom_t Atom(xcb_connection_t* pConnection, const std::string& name)
{
    xcb_intern_atom_reply_t* pReply =
        xcb_intern_atom_reply(pConnection, xcb_intern_atom(pConnection, 0, name.size(), name.c_str()), nullptr);
    const xcb_atom_t atom = pReply ? pReply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(pReply);
    return atom;
}

// The window a window's property of that name names, or none.
xcb_window_t WindowProperty(xcb_connection_t* pConnection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* pReply = xcb_get_property_reply(
        pConnection, xcb_get_property(pConnection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t named = XCB_WINDOW_NONE;
    if (pReply && pReply->format == 32 && xcb_get_property_value_length(pReply) >= 4)
        std::memcpy(&named, xcb_get_property_value(pReply), sizeof named);
    std::free(pReply);
    return named;
}
}  // namespace

bool X11WindowManagerRuns()
{
    auto* pX11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return false;
    int nScreen = 0;
    char* pszHost = nullptr;
    int nDisplay = 0;
    if (xcb_parse_display(nullptr, &pszHost, &nDisplay, &nScreen) == 0)
        nScreen = 0;
    std::free(pszHost);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(pConnection));
    for (int i = 0; i < nScreen && it.rem > 1; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    // A window manager owns the screen's manager selection (ICCCM); some name their own window on
    // the root instead (EWMH), which names itself too while they run.
    const xcb_atom_t selection = Atom(pConnection, "WM_S" + std::to_string(nScreen));
    xcb_get_selection_owner_reply_t* pOwner =
        xcb_get_selection_owner_reply(pConnection, xcb_get_selection_owner(pConnection, selection), nullptr);
    const bool bOwned = pOwner && pOwner->owner != XCB_WINDOW_NONE;
    std::free(pOwner);
    if (bOwned)
        return true;
    const xcb_atom_t check = Atom(pConnection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t manager = WindowProperty(pConnection, root, check);
    return manager != XCB_WINDOW_NONE && WindowProperty(pConnection, manager, check) == manager;
}
