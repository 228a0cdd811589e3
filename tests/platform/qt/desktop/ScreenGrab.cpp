/*
 * Copies a rectangle of the X root window into a QImage, over a connection that lives as long as
 * the grabber. The place is checked against the screen first, then each pixel is split into red,
 * green and blue by the masks the server sent with the image, so the result does not depend on the
 * screen's own pixel layout.
 */
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// A pixel's channel by its mask, as eight bits.
int Channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask has no lowest bit for the loop below to stop at.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1ul))
        ++shift;
    const unsigned long most = mask >> shift;
    // Scales to the full range: with mask 0xF800 the shift is 11 and most is 31, so 31 gives 255
    // and 16 gives 131.
    return int(((pixel & mask) >> shift) * 255ul / most);
}
}  // namespace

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
    if (!pDisplay)
        return QImage();
    const int screen = DefaultScreen(pDisplay);
    // A rectangle beyond the root window is an error that would end the program.
    if (place.isEmpty() || !QRect(0, 0, DisplayWidth(pDisplay, screen), DisplayHeight(pDisplay, screen)).contains(place))
        return QImage();
    XImage* pImage = XGetImage(pDisplay, RootWindow(pDisplay, screen), place.x(), place.y(), unsigned(place.width()),
                               unsigned(place.height()), AllPlanes, ZPixmap);
    if (!pImage)
        return QImage();
    QImage image(place.size(), QImage::Format_RGB32);
    for (int y = 0; y < place.height(); ++y) {
        for (int x = 0; x < place.width(); ++x) {
            const unsigned long pixel = XGetPixel(pImage, x, y);
            image.setPixel(x, y, qRgb(Channel(pixel, pImage->red_mask), Channel(pixel, pImage->green_mask),
                                      Channel(pixel, pImage->blue_mask)));
        }
    }
    XDestroyImage(pImage);
    return image;
}

QImage GrabScreen(const QRect& place)
{
    return CScreenGrab().Grab(place);
}
