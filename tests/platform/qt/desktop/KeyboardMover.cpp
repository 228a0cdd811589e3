#include "KeyboardMover.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <thread>

struct CKeyboardMover::Impl {
    Display* pDisplay = nullptr;
    Window clock = 0;  // a window of the mover's own, whose property changes tell the server's time
    Atom tick = 0;

    Time ServerTime() const
    {
        XChangeProperty(pDisplay, clock, tick, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(pDisplay, clock, PropertyChangeMask, &event);
        return event.xproperty.time;
    }
};

CKeyboardMover::CKeyboardMover(const char* pszDisplay) : m_pImpl(std::make_unique<Impl>())
{
    Display* pDisplay = XOpenDisplay(pszDisplay);
    if (!pDisplay)
        return;
    m_pImpl->pDisplay = pDisplay;
    m_pImpl->clock = XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(pDisplay, m_pImpl->clock, PropertyChangeMask);
    m_pImpl->tick = XInternAtom(pDisplay, "PARVITUNE_TEST_TICK", False);
}

CKeyboardMover::~CKeyboardMover()
{
    if (m_pImpl->pDisplay)
        XCloseDisplay(m_pImpl->pDisplay);
}

unsigned long CKeyboardMover::ManagerWindow() const
{
    if (!m_pImpl->pDisplay)
        return 0;
    const Atom check = XInternAtom(m_pImpl->pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* pData = nullptr;
    Window window = 0;
    if (XGetWindowProperty(m_pImpl->pDisplay, DefaultRootWindow(m_pImpl->pDisplay), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &pData) == Success &&
        pData && format == 32 && count == 1)
        window = *reinterpret_cast<Window*>(pData);
    if (pData)
        XFree(pData);
    return window;
}

unsigned long CKeyboardMover::OpenWindow(int x, int y)
{
    Display* pDisplay = m_pImpl->pDisplay;
    if (!pDisplay)
        return 0;
    const Window window = XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), x, y, 200, 150, 0, 0,
                                              WhitePixel(pDisplay, DefaultScreen(pDisplay)));
    XStoreName(pDisplay, window, "another program");
    XSizeHints hints{};
    hints.flags = USPosition | PPosition;  // where it asked to be
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints(pDisplay, window, &hints);
    XSelectInput(pDisplay, window, StructureNotifyMask | KeyPressMask);
    XMapWindow(pDisplay, window);
    // Mapped once the window manager framed it.
    XEvent event;
    XWindowEvent(pDisplay, window, StructureNotifyMask, &event);
    while (event.type != MapNotify)
        XWindowEvent(pDisplay, window, StructureNotifyMask, &event);
    return window;
}

bool CKeyboardMover::Give(unsigned long window)
{
    if (!m_pImpl->pDisplay)
        return false;
    // The server's clock counts milliseconds: asked until it has moved on from its first answer.
    const Time start = m_pImpl->ServerTime();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Time now = m_pImpl->ServerTime();
    while (now == start && std::chrono::steady_clock::now() < giveUp)
        now = m_pImpl->ServerTime();
    if (now == start)
        return false;
    XSetInputFocus(m_pImpl->pDisplay, window, RevertToParent, now);
    XSync(m_pImpl->pDisplay, False);
    return true;
}

bool CKeyboardMover::NoteTyping(unsigned long window, int timeoutMs)
{
    Display* pDisplay = m_pImpl->pDisplay;
    if (!pDisplay)
        return false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    XEvent event;
    while (!XCheckTypedWindowEvent(pDisplay, window, KeyPress, &event)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const long time = long(event.xkey.time);
    XChangeProperty(pDisplay, window, XInternAtom(pDisplay, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&time), 1);
    XSync(pDisplay, False);
    return true;
}

unsigned long CKeyboardMover::Keyboard() const
{
    if (!m_pImpl->pDisplay)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_pImpl->pDisplay, &focus, &revert);
    return focus;
}

bool CKeyboardMover::DemandsAttention(unsigned long window) const
{
    Display* pDisplay = m_pImpl->pDisplay;
    if (!pDisplay)
        return false;
    const Atom attention = XInternAtom(pDisplay, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* pData = nullptr;
    bool bAsks = false;
    if (XGetWindowProperty(pDisplay, window, XInternAtom(pDisplay, "_NET_WM_STATE", False), 0, 32, False, XA_ATOM,
                           &type, &format, &count, &after, &pData) == Success &&
        pData && format == 32) {
        const auto* pStates = reinterpret_cast<const Atom*>(pData);
        for (unsigned long i = 0; i < count; ++i)
            bAsks = bAsks || pStates[i] == attention;
    }
    if (pData)
        XFree(pData);
    return bAsks;
}
