#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// A pixel's channel by its mask, as eight bits.
int Channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1ul))
        ++shift;
    const unsigned long most = mask >> shift;
    return int(((pixel & mask) >> shift) * 255ul / most);
}
}  // namespace

QImage GrabScreen(const QRect& place)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return QImage();
    const int screen = DefaultScreen(pDisplay);
    // A rectangle beyond the root window is an error that would end the program.
    const QRect r = place;
    const bool bOnScreen =
        !r.isEmpty() && QRect(0, 0, DisplayWidth(pDisplay, screen), DisplayHeight(pDisplay, screen)).contains(r);
    QImage image;
    XImage* pImage = !bOnScreen ? nullptr
                                 : XGetImage(pDisplay, RootWindow(pDisplay, screen), r.x(), r.y(), unsigned(r.width()),
                                             unsigned(r.height()), AllPlanes, ZPixmap);
    if (pImage) {
        image = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                const unsigned long pixel = XGetPixel(pImage, x, y);
                image.setPixel(x, y,
                               qRgb(Channel(pixel, pImage->red_mask), Channel(pixel, pImage->green_mask),
                                    Channel(pixel, pImage->blue_mask)));
            }
        }
        XDestroyImage(pImage);
    }
    XCloseDisplay(pDisplay);
    return image;
}
