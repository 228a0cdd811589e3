#include "platform/qt/wayland/QtWaylandShown.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <wayland-client.h>

#include "platform/core/Clock.h"
#include "presentation-time-client-protocol.h"

namespace {
// Marks kept for the panels that ask: far more than can be in question at once.
constexpr size_t kKeptMarks = 256;
// A drawing whose word was discarded (a newer commit of Qt's came first) is asked for again with a
// commit of its own at most so often; then with whatever Qt commits next.
constexpr int kOwnCommits = 16;

void OnGlobal(void* pData, wl_registry* pRegistry, std::uint32_t nName, const char* pszInterface, std::uint32_t nVersion)
{
    static_cast<CQtWaylandShown*>(pData)->TakeGlobal(pRegistry, nName, pszInterface, nVersion);
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnClock(void* pData, wp_presentation*, std::uint32_t nClock)
{
    static_cast<CQtWaylandShown*>(pData)->TakeClock(nClock);
}
const wp_presentation_listener kPresentationListener = {OnClock};

void OnSyncOutput(void*, struct wp_presentation_feedback*, wl_output*) {}
void OnPresented(void* pData, struct wp_presentation_feedback*, std::uint32_t nSecHi, std::uint32_t nSecLo, std::uint32_t nNsec,
                 std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)
{
    auto* pRequest = static_cast<CQtWaylandShown::Request*>(pData);
    const std::uint64_t nSec = (std::uint64_t(nSecHi) << 32) | nSecLo;
    pRequest->pOwner->Presented(*pRequest, nSec * 1000000000u + nNsec);
}
void OnDiscarded(void* pData, struct wp_presentation_feedback*)
{
    auto* pRequest = static_cast<CQtWaylandShown::Request*>(pData);
    pRequest->pOwner->Discarded(*pRequest);
}
const wp_presentation_feedback_listener kFeedbackListener = {OnSyncOutput, OnPresented, OnDiscarded};

void OnFrameDone(void* pData, wl_callback*, std::uint32_t)
{
    auto* pRequest = static_cast<CQtWaylandShown::Request*>(pData);
    pRequest->pOwner->FrameDone(*pRequest);
}
const wl_callback_listener kFrameListener = {OnFrameDone};

// Qt draws a corner of the window again and commits it: now (bNow) or at its next paint.
void RedrawCorner(const QWindow* pWindow, BOOL bNow)
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->windowHandle() != pWindow)
            continue;
        if (bNow)
            pWidget->repaint(QRect(0, 0, 1, 1));
        else
            pWidget->update(QRect(0, 0, 1, 1));
    }
}

// Whether Qt painted a window (and so committed its surface) while the object lived.
class CPaintWatch : public QObject {
public:
    explicit CPaintWatch(const QWindow* pWindow) : m_pWindow(pWindow) { qApp->installEventFilter(this); }
    ~CPaintWatch() override { qApp->removeEventFilter(this); }
    bool Seen() const { return m_bSeen; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && pObject->isWidgetType()) {
            const QWidget* pTop = static_cast<QWidget*>(pObject)->window();
            if (pTop && pTop->windowHandle() == m_pWindow)
                m_bSeen = true;
        }
        return false;
    }

private:
    const QWindow* m_pWindow;
    bool m_bSeen = false;
};

// Why the compositor cannot tell when a drawing reached the screen, and what follows for the user.
void SayCannotAsk(const char* pszWhy, const char* pszWhat)
{
    std::fprintf(stderr, "parvitune: %s: on this Wayland display, %s\n", pszWhy, pszWhat);
}

wl_surface* SurfaceOf(QWindow* pWindow)
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    if (!pWindow || !pWindow->handle() || !pWindow->isExposed())
        return nullptr;
    auto* pSurface = pNative ? static_cast<wl_surface*>(pNative->nativeResourceForWindow("surface", pWindow)) : nullptr;
    static bool s_bSaid = false;
    if (!pSurface && !s_bSaid) {
        s_bSaid = true;
        SayCannotAsk("Qt gives no Wayland surface of a window on the screen",
                     "a click on a window whose contents just changed is refused once with a box");
    }
    return pSurface;
}
}  // namespace

CQtWaylandShown::CQtWaylandShown()
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    m_pDisplay = pNative ? static_cast<wl_display*>(pNative->nativeResourceForIntegration("wl_display")) : nullptr;
    // Without the display nothing can be asked: a click right after a change cannot be placed
    // against the drawing, and is refused once with a box (QtWaylandScreenOrder.h).
    if (!m_pDisplay) {
        SayCannotAsk("Qt gives no Wayland display to ask the compositor when a drawing is shown",
                     "a click on a window whose contents just changed is refused once with a box");
        return;
    }
    // A queue of the program's own: Qt dispatches its queue, the answers here wait until asked for.
    m_pQueue = wl_display_create_queue(m_pDisplay);
    auto* pWrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(m_pDisplay));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(pWrapper), m_pQueue);
    wl_registry* pRegistry = wl_display_get_registry(pWrapper);
    wl_proxy_wrapper_destroy(pWrapper);
    wl_registry_add_listener(pRegistry, &kRegistryListener, this);
    wl_display_roundtrip_queue(m_pDisplay, m_pQueue);
    if (m_pPresentation)
        wl_display_roundtrip_queue(m_pDisplay, m_pQueue);  // its clock
    wl_registry_destroy(pRegistry);
    if (!m_pPresentation)
        SayCannotAsk("the compositor tells no presentation times",
                     "a click right after a change is placed by when the program hears the drawing was shown");
    // The answers are taken as soon as Qt's reader has them: the program then knows how soon it
    // heard of them, and asks again for a drawing whose word was discarded.
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance()) {
        m_awake = QObject::connect(pDispatcher, &QAbstractEventDispatcher::awake, [this] { Dispatch(); });
        m_aboutToBlock = QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { Dispatch(); });
    }
}

CQtWaylandShown::~CQtWaylandShown()
{
    QObject::disconnect(m_awake);
    QObject::disconnect(m_aboutToBlock);
    while (!m_marks.empty()) {
        Drop(*m_marks.front());
        m_marks.pop_front();
    }
    if (m_pPresentation)
        wp_presentation_destroy(m_pPresentation);
    if (m_pQueue)
        wl_event_queue_destroy(m_pQueue);
}

void CQtWaylandShown::TakeGlobal(wl_registry* pRegistry, std::uint32_t nName, const char* pszInterface, std::uint32_t)
{
    if (m_pPresentation || std::strcmp(pszInterface, wp_presentation_interface.name) != 0)
        return;
    m_pPresentation = static_cast<wp_presentation*>(wl_registry_bind(pRegistry, nName, &wp_presentation_interface, 1));
    wp_presentation_add_listener(m_pPresentation, &kPresentationListener, this);
}

void CQtWaylandShown::Dispatch()
{
    if (m_pQueue)
        wl_display_dispatch_queue_pending(m_pDisplay, m_pQueue);
}

void CQtWaylandShown::Ask(Request& request, BOOL bCommit, BOOL bNow)
{
    wl_surface* pSurface = SurfaceOf(request.pWindow);
    if (!pSurface) {
        request.state = Request::Gone;
        return;
    }
    if (m_pPresentation) {
        request.pFeedback = wp_presentation_feedback(m_pPresentation, pSurface);
        wp_presentation_feedback_add_listener(request.pFeedback, &kFeedbackListener, &request);
    }
    // The frame callback of the same commit, on the program's queue, not Qt's: the compositor
    // sends it once it drew the commit for the screen. Where it tells presentations, it may tell
    // this one only with its next repaint, whenever that comes (sway).
    auto* pWrapper = static_cast<wl_surface*>(wl_proxy_create_wrapper(pSurface));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(pWrapper), m_pQueue);
    request.pFrame = wl_surface_frame(pWrapper);
    wl_proxy_wrapper_destroy(pWrapper);
    wl_callback_add_listener(request.pFrame, &kFrameListener, &request);
    if (bCommit)
        Commit(request, bNow);
    wl_display_flush(m_pDisplay);
}

void CQtWaylandShown::Commit(Request& request, BOOL bNow)
{
    if (!SurfaceOf(request.pWindow))
        return;
    ++request.nOwnCommits;
    // Qt draws a corner again and commits it, a pixel damaged: a compositor that repaints only
    // damage presents the commit at its next frame, not at whatever repaint comes next. Never a
    // commit of the program's own: what Qt has set of the surface and not yet committed (the
    // acknowledgement of a configure, the window's geometry for it) would go with a buffer of
    // another size than the one configured.
    RedrawCorner(request.pWindow, bNow);
    wl_display_flush(m_pDisplay);
}

void CQtWaylandShown::MarkShown(ShownMark nId, QWindow* pWindow, const std::function<void()>& draw)
{
    Dispatch();
    auto pMark = std::make_unique<Mark>();
    pMark->nId = nId;
    if (m_pQueue && pWindow && pWindow->isVisible() && SurfaceOf(pWindow)) {
        Request& request = pMark->requests.emplace_back();
        request.pOwner = this;
        request.pMark = pMark.get();
        request.pWindow = pWindow;
        // Asked before Qt commits the drawing, the word is of that commit.
        Ask(request, FALSE, FALSE);
        CPaintWatch painted(pWindow);
        draw();
        if (!painted.Seen() && request.pWindow && (request.pFeedback || request.pFrame))
            Commit(request, TRUE);
        pMark->bAsked = TRUE;
    } else {
        draw();
    }
    if (pMark->requests.empty()) {
        pMark->bShown = TRUE;
        pMark->nLearned = GetClock().NowMicros();
    }
    m_marks.push_back(std::move(pMark));
    if (m_marks.size() > kKeptMarks) {
        Drop(*m_marks.front());
        m_marks.pop_front();
    }
}

const CQtWaylandShown::Mark* CQtWaylandShown::Find(ShownMark nId)
{
    // What Qt's reader took off the socket before the input in question came is all on the queue
    // by now.
    Dispatch();
    for (const std::unique_ptr<Mark>& pMark : m_marks) {
        if (pMark->nId == nId)
            return pMark.get();
    }
    return nullptr;
}

void CQtWaylandShown::Presented(Request& request, std::uint64_t nNs)
{
    Forget(request);
    request.state = Request::Presented;
    request.nPresentedNs = nNs;
    Settle(*request.pMark);
}

void CQtWaylandShown::Discarded(Request& request)
{
    Forget(request);
    // Not shown as such; what the surface holds now still has the drawing.
    Ask(request, request.nOwnCommits < kOwnCommits, FALSE);
    Settle(*request.pMark);
}

void CQtWaylandShown::FrameDone(Request& request)
{
    Forget(request);
    request.state = Request::Presented;
    // Its time is the moment the program hears of it, read in the presentation's clock: the
    // compositor's own is of no clock it names.
    timespec now{};
    if (m_pPresentation && clock_gettime(clockid_t(m_nClock), &now) == 0)
        request.nPresentedNs = std::uint64_t(now.tv_sec) * 1000000000u + std::uint64_t(now.tv_nsec);
    Settle(*request.pMark);
}

void CQtWaylandShown::Forget(Request& request)
{
    if (request.pFeedback)
        wp_presentation_feedback_destroy(request.pFeedback);
    if (request.pFrame)
        wl_callback_destroy(request.pFrame);
    request.pFeedback = nullptr;
    request.pFrame = nullptr;
}

void CQtWaylandShown::Settle(Mark& mark)
{
    if (mark.bShown)
        return;
    std::uint64_t nLatestNs = 0;
    for (const Request& request : mark.requests) {
        if (request.state == Request::Waiting)
            return;
        if (request.state == Request::Presented)
            nLatestNs = std::max(nLatestNs, request.nPresentedNs);
    }
    mark.bShown = TRUE;
    mark.bTimed = m_pPresentation && nLatestNs;
    mark.nPresentedNs = nLatestNs;
    mark.nLearned = GetClock().NowMicros();
}

void CQtWaylandShown::Drop(Mark& mark)
{
    for (Request& request : mark.requests)
        Forget(request);
    mark.requests.clear();
}

namespace {
void OnPresenceDone(void* pData, wl_callback*, std::uint32_t)
{
    static_cast<CQtWaylandPresence*>(pData)->Done();
}
const wl_callback_listener kPresenceListener = {OnPresenceDone};
}  // namespace

bool CQtWaylandPresence::Ask(QWindow* pWindow)
{
    Cancel();
    wl_surface* pSurface = SurfaceOf(pWindow);
    if (!pSurface)
        return false;
    // On Qt's default queue, which Qt dispatches in the program's thread with the input.
    auto* pWrapper = static_cast<wl_surface*>(wl_proxy_create_wrapper(pSurface));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(pWrapper), nullptr);
    m_pFrame = wl_surface_frame(pWrapper);
    wl_proxy_wrapper_destroy(pWrapper);
    wl_callback_add_listener(m_pFrame, &kPresenceListener, this);
    m_pSurface = pSurface;
    return true;
}

bool CQtWaylandPresence::Pending(QWindow* pWindow) const
{
    return m_pFrame && m_pSurface == SurfaceOf(pWindow);
}

void CQtWaylandPresence::Cancel()
{
    if (m_pFrame)
        wl_callback_destroy(m_pFrame);
    m_pFrame = nullptr;
    m_pSurface = nullptr;
}

void CQtWaylandPresence::Done()
{
    Cancel();
    if (m_onPresented)
        m_onPresented();
}
