#include "platform/qt/wayland/QtWaylandConfigure.h"

#include <QEvent>
#include <QMetaMethod>
#include <QWindow>
#include <QtCore/private/qobject_p.h>
#include <QtGui/qpa/qplatformwindow.h>

namespace {
// The slot of Qt's platform window that applies what the compositor configured (Qt 6.4).
constexpr char kApplySlot[] = "applyConfigure";
constexpr char kAppliedProperty[] = "parvitune.configureApplied";
constexpr char kConfiguredProperty[] = "parvitune.configuredReport";

// Whether Qt's platform window of pWindow applies configures in the slot this file knows; where
// it does not, every report is taken for a configure's.
bool AppliesInSlot(const QWindow* pWindow)
{
    QPlatformWindow* pPlatform = pWindow->handle();
    auto* pObject = pPlatform ? dynamic_cast<QObject*>(pPlatform) : nullptr;
    return pObject && pObject->metaObject()->indexOfMethod(QByteArray(kApplySlot) + "()") >= 0;
}
}  // namespace

void CQtWaylandConfigure::Note(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Hide:
        // The compositor configures a window mapped anew from scratch.
        if (pWatched->isWindowType())
            pWatched->setProperty(kAppliedProperty, true);
        break;
    case QEvent::MetaCall: {
        auto* pPlatform = dynamic_cast<QPlatformWindow*>(pWatched);
        auto* pCall = dynamic_cast<QMetaCallEvent*>(pEvent);
        if (!pPlatform || !pCall || !pPlatform->window())
            break;
        const QMetaMethod method = pWatched->metaObject()->method(pCall->id());
        if (method.isValid() && method.name() == kApplySlot)
            pPlatform->window()->setProperty(kAppliedProperty, true);
        break;
    }
    case QEvent::WindowStateChange:
        if (pWatched->isWindowType() && pEvent->spontaneous()) {
            auto* pWindow = static_cast<QWindow*>(pWatched);
            const bool bConfigured = pWindow->property(kAppliedProperty).toBool() || !AppliesInSlot(pWindow);
            pWindow->setProperty(kAppliedProperty, QVariant());
            pWindow->setProperty(kConfiguredProperty, bConfigured);
        }
        break;
    default:
        break;
    }
}

bool CQtWaylandConfigure::Configured(const QWindow* pWindow)
{
    return pWindow && pWindow->property(kConfiguredProperty).toBool();
}
