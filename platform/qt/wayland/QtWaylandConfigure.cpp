#include "platform/qt/wayland/QtWaylandConfigure.h"

#include <QEvent>
#include <QMetaMethod>
#include <QWindow>
#include <QtCore/private/qobject_p.h>
#include <QtGui/qpa/qplatformwindow.h>

#include "platform/qt/wayland/QtWaylandStateAsks.h"

namespace {
// The slot of Qt's platform window that applies what the compositor configured (Qt 6.4).
constexpr char kApplySlot[] = "applyConfigure";
constexpr char kAppliedProperty[] = "parvitune.configureApplied";
constexpr char kConfiguredProperty[] = "parvitune.configuredReport";
constexpr char kAsksProperty[] = "parvitune.stateAsks";

// A window's asks of its state, with the window.
class CAsks : public QObject {
public:
    explicit CAsks(QWindow* pWindow) : QObject(pWindow)
    {
        pWindow->setProperty(kAsksProperty, QVariant::fromValue<QObject*>(this));
    }
    CQtWaylandStateAsks asks;
};

CQtWaylandStateAsks* AsksOf(const QWindow* pWindow)
{
    auto* pAsks = pWindow ? dynamic_cast<CAsks*>(pWindow->property(kAsksProperty).value<QObject*>()) : nullptr;
    return pAsks ? &pAsks->asks : nullptr;
}

CQtWaylandStateAsks& AsksOf(QWindow* pWindow)
{
    if (CQtWaylandStateAsks* pAsks = AsksOf(static_cast<const QWindow*>(pWindow)))
        return *pAsks;
    return (new CAsks(pWindow))->asks;
}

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
    case QEvent::Show:
        if (pWatched->isWindowType())
            AsksOf(static_cast<QWindow*>(pWatched)).Mapped(static_cast<QWindow*>(pWatched)->windowStates());
        break;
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
            // Asked again at once: those who hear of the report find the window in the state asked.
            if (const auto again = AsksOf(pWindow).Reported(pWindow->windowStates(), bConfigured)) {
                constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;
                pWindow->setWindowStates((pWindow->windowStates() & ~kSized) | *again);
            }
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

void CQtWaylandConfigure::Asked(QWindow* pWindow, Qt::WindowStates states)
{
    if (pWindow)
        AsksOf(pWindow).Asked(states);
}

void CQtWaylandConfigure::AnswerLate(QWindow* pWindow)
{
    if (CQtWaylandStateAsks* pAsks = pWindow ? AsksOf(static_cast<const QWindow*>(pWindow)) : nullptr)
        pAsks->AnswerLate();
}

bool CQtWaylandConfigure::SizeWaits(const QWindow* pWindow)
{
    const CQtWaylandStateAsks* pAsks = AsksOf(pWindow);
    return pAsks && pAsks->SizeWaits();
}
