/*
 * Asks the X server which pointer shape it shows now, over one connection kept for the watcher's
 * life; whether that can be asked is settled once, at construction.
 */
#include "PointerWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

struct CPointerWatch::Impl {
    Display* pDisplay = nullptr;
    bool bFixes = false;
};

CPointerWatch::CPointerWatch() : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->pDisplay = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    m_pImpl->bFixes = m_pImpl->pDisplay && XFixesQueryExtension(m_pImpl->pDisplay, &eventBase, &errorBase);
}

CPointerWatch::~CPointerWatch()
{
    if (m_pImpl->pDisplay)
        XCloseDisplay(m_pImpl->pDisplay);
}

bool CPointerWatch::Ready() const
{
    return m_pImpl->bFixes;
}

CPointerWatch::Shape CPointerWatch::Now() const
{
    Shape shape;
    // The shape then has no name, which IsBusy() takes for the busy pointer, so Ready() is to be
    // asked first.
    if (!m_pImpl->bFixes)
        return shape;
    if (XFixesCursorImage* pImage = XFixesGetCursorImage(m_pImpl->pDisplay)) {
        shape.serial = pImage->cursor_serial;
        shape.name = pImage->name ? pImage->name : "";
        XFree(pImage);
    }
    return shape;
}
