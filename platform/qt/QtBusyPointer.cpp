#include "platform/qt/QtBusyPointer.h"

#include <QImage>
#include <QPixmap>
#include <QVersionNumber>

#include "platform/qt/QtWindowSystem.h"

// Xlib's macros stay in this file.
#include <X11/Xcursor/Xcursor.h>

namespace {
// The theme's watch, its first frame, at the size Qt's Wayland client loads the theme's pointers;
// a null cursor where the theme has none (Qt then has no animated one to show either).
QCursor StillWatch()
{
    const QByteArray theme = qEnvironmentVariableIsEmpty("XCURSOR_THEME") ? QByteArray("default") : qgetenv("XCURSOR_THEME");
    const int size = qEnvironmentVariableIntValue("XCURSOR_SIZE") > 0 ? qEnvironmentVariableIntValue("XCURSOR_SIZE") : 24;
    for (const char* pszName : {"wait", "watch"}) {
        XcursorImage* pImage = XcursorLibraryLoadImage(pszName, theme.constData(), size);
        if (!pImage)
            continue;
        // Xcursor's pixels are premultiplied ARGB words, as Qt's.
        const QImage frame(reinterpret_cast<const uchar*>(pImage->pixels), int(pImage->width), int(pImage->height),
                           QImage::Format_ARGB32_Premultiplied);
        const QCursor cursor(QPixmap::fromImage(frame.copy()), int(pImage->xhot), int(pImage->yhot));
        XcursorImageDestroy(pImage);
        return cursor;
    }
    return QCursor(Qt::WaitCursor);
}
}  // namespace

bool AnimatedPointerSafe()
{
    if (!CQtWindowSystem::OnWayland())
        return true;
    return QVersionNumber::fromString(QLatin1String(qVersion())) >= QVersionNumber(6, 5);
}

QCursor BusyPointer()
{
    if (AnimatedPointerSafe())
        return QCursor(Qt::WaitCursor);
    static const QCursor still = StillWatch();
    return still;
}
