#include "platform/qt/QtWaylandShown.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <cstring>
#include <ctime>
#include <wayland-client.h>

#include "platform/core/Clock.h"
#include "presentation-time-client-protocol.h"

namespace {
// Marks kept for the panels that ask: far more than can be in question at once.
constexpr size_t kKeptMarks = 256;
// An input timestamp in the presentation's clock is at most this old when Qt delivers it (and
// never ahead of it); a timestamp of another clock is as good as never within that.
constexpr std::int32_t kInClockMs = 10000;
// Where the compositor's time cannot be compared with the input's, input counts as given after the
// drawing was shown only once the program has received it this long after it heard the drawing
// was shown: the compositor sends input given before that ahead of its word, and Qt hands over what
// it read in one go; the margin covers a look of the program's that was slow.
constexpr std::uint64_t kUntimedMarginMicros = 100000;
// Where nothing can be learned at all, that long after the windows were drawn and sent.
constexpr std::uint64_t kBlindMarginMicros = 500000;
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

// A maximised or full-screen surface must keep the size the compositor gave it: a configure
// that Qt has acknowledged is applied by Qt's own commit, with a buffer of its size, never by one
// of the program's.
bool KeepsItsSize(const QWindow* pWindow)
{
    return pWindow->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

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

wl_surface* SurfaceOf(QWindow* pWindow)
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    if (!pWindow || !pNative || !pWindow->handle() || !pWindow->isExposed())
        return nullptr;
    return static_cast<wl_surface*>(pNative->nativeResourceForWindow("surface", pWindow));
}
}  // namespace

bool CQtWaylandShown::OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

CQtWaylandShown::CQtWaylandShown()
{
    QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
    m_pDisplay = pNative ? static_cast<wl_display*>(pNative->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!m_pDisplay)
        return;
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
    } else {
        // The frame callback on the program's queue, not Qt's.
        auto* pWrapper = static_cast<wl_surface*>(wl_proxy_create_wrapper(pSurface));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(pWrapper), m_pQueue);
        request.pFrame = wl_surface_frame(pWrapper);
        wl_proxy_wrapper_destroy(pWrapper);
        wl_callback_add_listener(request.pFrame, &kFrameListener, &request);
    }
    if (bCommit) {
        ++request.nOwnCommits;
        if (KeepsItsSize(request.pWindow))
            RedrawCorner(request.pWindow, bNow);
        else
            wl_surface_commit(pSurface);
    }
    wl_display_flush(m_pDisplay);
}

void CQtWaylandShown::MarkShown(ShownMark nId)
{
    Dispatch();
    auto pMark = std::make_unique<Mark>();
    pMark->nId = nId;
    if (m_pQueue) {
        for (QWindow* pWindow : QGuiApplication::topLevelWindows()) {
            const Qt::WindowType type = pWindow->type();
            if (type == Qt::Popup || type == Qt::ToolTip || !pWindow->isVisible() || !SurfaceOf(pWindow))
                continue;
            Request& request = pMark->requests.emplace_back();
            request.pOwner = this;
            request.pMark = pMark.get();
            request.pWindow = pWindow;
            Ask(request, TRUE, TRUE);
        }
    }
    if (pMark->requests.empty()) {
        // Nothing to ask: the clock, from the moment the drawing was sent.
        pMark->bShown = TRUE;
        pMark->nLearned = GetClock().NowMicros() + kBlindMarginMicros - kUntimedMarginMicros;
    }
    m_marks.push_back(std::move(pMark));
    if (m_marks.size() > kKeptMarks) {
        Drop(*m_marks.front());
        m_marks.pop_front();
    }
}

void CQtWaylandShown::Presented(Request& request, std::uint64_t nNs)
{
    wp_presentation_feedback_destroy(request.pFeedback);
    request.pFeedback = nullptr;
    request.state = Request::Presented;
    request.nPresentedNs = nNs;
    Settle(*request.pMark);
}

void CQtWaylandShown::Discarded(Request& request)
{
    wp_presentation_feedback_destroy(request.pFeedback);
    request.pFeedback = nullptr;
    // Not shown as such; what the surface holds now still has the drawing.
    Ask(request, request.nOwnCommits < kOwnCommits, FALSE);
    Settle(*request.pMark);
}

void CQtWaylandShown::FrameDone(Request& request)
{
    wl_callback_destroy(request.pFrame);
    request.pFrame = nullptr;
    request.state = Request::Presented;
    Settle(*request.pMark);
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
    mark.nPresentedMs = std::uint32_t(nLatestNs / 1000000u);
    mark.nLearned = GetClock().NowMicros();
}

void CQtWaylandShown::Drop(Mark& mark)
{
    for (Request& request : mark.requests) {
        if (request.pFeedback)
            wp_presentation_feedback_destroy(request.pFeedback);
        if (request.pFrame)
            wl_callback_destroy(request.pFrame);
    }
    mark.requests.clear();
}

void CQtWaylandShown::TakeInputStamp(std::uint32_t nStamp)
{
    if (!m_pPresentation || m_nClock < 0)
        return;
    timespec now{};
    if (clock_gettime(clockid_t(m_nClock), &now) != 0) {
        m_bInputInClock = FALSE;
        return;
    }
    const auto nNowMs = std::uint32_t(std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u);
    const auto nAge = std::int32_t(nNowMs - nStamp);
    m_bInputInClock = nAge >= 0 && nAge <= kInClockMs;
}

BOOL CQtWaylandShown::GivenAfter(const MSG& msg, ShownMark nId)
{
    // What Qt's reader took off the socket before this input came is all on the queue by now.
    Dispatch();
    for (const std::unique_ptr<Mark>& pMark : m_marks) {
        const Mark& mark = *pMark;
        if (mark.nId != nId)
            continue;
        // Not shown yet: the compositor sent the input first.
        if (!mark.bShown)
            return FALSE;
        // Input of the same millisecond as the presentation may have come first.
        if (mark.bTimed && m_bInputInClock && msg.order)
            return std::int32_t(std::uint32_t(msg.order) - mark.nPresentedMs) > 0;
        return msg.time >= mark.nLearned + kUntimedMarginMicros;
    }
    return TRUE;  // long past
}
