#include "platform/qt/x11/QtX11Places.h"

#include <QGuiApplication>
#include <QSize>
#include <QWindow>
#include <xcb/xcb.h>

#include "platform/qt/x11/QtX11Server.h"

QWindow* CQtX11Places::ProgramWindow(std::uint32_t nWindow)
{
    return CQtX11Server::ProgramWindow(nWindow, true);
}

void CQtX11Places::Filter(void* pXcbEvent)
{
    auto* pEvent = static_cast<xcb_generic_event_t*>(pXcbEvent);
    const std::uint8_t type = pEvent->response_type & 0x7F;
    const bool bSent = (pEvent->response_type & 0x80) != 0;
    if (type == XCB_REPARENT_NOTIFY) {
        const auto* pReparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(pEvent);
        xcb_connection_t* pConnection = m_x11.Connection();
        if (bSent || !pConnection || pReparent->event != pReparent->window || !ProgramWindow(pReparent->window))
            return;
        const xcb_window_t root = m_x11.Root();
        Framed& framed = m_windows[pReparent->window];
        framed.nFrame = pReparent->parent == root ? 0 : pReparent->parent;
        framed.inFrame = QPoint(pReparent->x, pReparent->y);
        framed.bFramePlaced = false;
        if (framed.nFrame) {
            m_x11.TakeFrame(framed.nFrame);
            // The frame's moves come as its own configure events (the manager's selection on it
            // is its own: each client selects for itself).
            const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(pConnection, framed.nFrame, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(pConnection);
        }
        return;
    }
    if (type == XCB_DESTROY_NOTIFY) {
        const auto* pDestroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(pEvent);
        m_windows.erase(pDestroy->window);
        return;
    }
    if (type != XCB_CONFIGURE_NOTIFY)
        return;
    auto* pConfigure = reinterpret_cast<xcb_configure_notify_event_t*>(pEvent);
    if (pConfigure->event != pConfigure->window)
        return;
    if (!bSent) {
        for (auto& [nWindow, framed] : m_windows) {
            const QPoint framePlace(pConfigure->x, pConfigure->y);
            if (framed.nFrame != pConfigure->window || (framed.bFramePlaced && framed.framePlace == framePlace))
                continue;
            const QWindow* pWindow = ProgramWindow(nWindow);
            if (!pWindow)
                return;
            // The frame moved, and the window in it with it, of which the window hears nothing
            // from the server: Qt takes the frame's event as one of the window's own, and asks
            // the server where the window is now.
            framed.framePlace = framePlace;
            framed.bFramePlaced = true;
            pConfigure->event = nWindow;
            pConfigure->window = nWindow;
            pConfigure->above_sibling = XCB_WINDOW_NONE;
            pConfigure->x = std::int16_t(framed.inFrame.x());
            pConfigure->y = std::int16_t(framed.inFrame.y());
            // Its size as Qt has it: a change of the window's own comes in an event of its own.
            const QSize size = pWindow->geometry().size() * pWindow->devicePixelRatio();
            pConfigure->width = std::uint16_t(size.width());
            pConfigure->height = std::uint16_t(size.height());
            return;
        }
    }
    auto it = m_windows.find(pConfigure->window);
    if (it == m_windows.end())
        return;
    Framed& framed = it->second;
    if (!bSent) {
        framed.inFrame = QPoint(pConfigure->x, pConfigure->y);  // in its parent
        return;
    }
    // The window manager's word: the window's place on the screen, or, from one that tells its
    // place in the frame, that place: Qt then asks the server, as for the server's own event. (A
    // frame at the screen's corner makes the two one: asking changes nothing then.)
    if (framed.nFrame && QPoint(pConfigure->x, pConfigure->y) == framed.inFrame)
        pConfigure->response_type = XCB_CONFIGURE_NOTIFY;
}
