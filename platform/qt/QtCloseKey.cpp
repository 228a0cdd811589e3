#include "platform/qt/QtCloseKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface.h>

bool CQtCloseKey::Takes(QObject* pWatched, const QEvent* pEvent)
{
    // A key reaches its top-level window first, then the focus widget.
    if (pEvent->type() != QEvent::KeyPress || !pWatched->isWindowType())
        return false;
    const auto* pKey = static_cast<const QKeyEvent*>(pEvent);
    if (pKey->key() != Qt::Key_F4 || (pKey->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    // A key held down closes one window, not the one under it next.
    if (pKey->isAutoRepeat())
        return true;
    // An open menu or list has the keyboard: it keeps it, as under a window manager's grab.
    if (QApplication::activePopupWidget())
        return false;
    auto* pWindow = static_cast<QWindow*>(pWatched);
    // Delivered now, where the key stands among the user's input: the layer takes (or holds for
    // after a wait) this window's close as it takes its close box's.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(pWindow);
    return true;
}
