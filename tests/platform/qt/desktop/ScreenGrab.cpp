#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct CScreenGrab::Impl {
    Display* pDisplay = nullptr;
};

CScreenGrab::CScreenGrab() : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->pDisplay = XOpenDisplay(nullptr);
}

CScreenGrab::~CScreenGrab()
{
    if (m_pImpl->pDisplay)
        XCloseDisplay(m_pImpl->pDisplay);
}

bool CScreenGrab::Ready() const
{
    return m_pImpl->pDisplay != nullptr;
}

QImage CScreenGrab::Grab(const QRect& place) const
{
    Display* pDisplay = m_pImpl->pDisplay;
    if (!pDisplay || place.isEmpty())
        return {};
    XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), place.x(), place.y(), unsigned(place.width()),
                               unsigned(place.height()), AllPlanes, ZPixmap);
    if (!pImage)
        return {};
    // The channels by the visual's masks, whatever its layout.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return mask ? int(((pixel >> shift) & mask) * 255 / mask) : 0;
    };
    QImage image(place.size(), QImage::Format_RGB32);
    for (int y = 0; y < place.height(); ++y) {
        for (int x = 0; x < place.width(); ++x) {
            const unsigned long pixel = XGetPixel(pImage, x, y);
            image.setPixel(x, y, qRgb(channel(pixel, pImage->red_mask), channel(pixel, pImage->green_mask),
                                      channel(pixel, pImage->blue_mask)));
        }
    }
    XDestroyImage(pImage);
    return image;
}
