#include "KeyboardMover.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>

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

CKeyboardMover::CKeyboardMover() : m_pImpl(std::make_unique<Impl>())
{
    Display* pDisplay = XOpenDisplay(nullptr);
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
