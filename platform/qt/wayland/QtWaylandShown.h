#pragma once
// When what the program drew reached the screen on a native Wayland display, as the compositor
// tells it. The surface asks for presentation feedback (where the compositor has it) and a frame
// callback just before Qt commits the new drawing, so that the answers are that commit's own: a
// compositor that repaints only what changed presents an empty commit only at its next repaint,
// which may be the one a later click causes. The first answer tells: the presentation's time, or
// when the program heard of the frame callback, which the compositor sends once it drew the commit
// for the screen (sway tells the presentation of a commit only with its next repaint, whenever
// that comes). Where Qt has nothing to commit (the drawing went already) or the answer was
// discarded for a newer commit, Qt draws a corner of the window again and commits it, a pixel
// damaged, which the compositor has to present at its next frame (never a commit of the program's
// own, which would send what Qt set of the surface for a configure before Qt drew for it). The
// answers come on an event queue of the program's own. Qt's reader takes everything the compositor
// sends off the one socket in order, so input Qt delivers while the answer is not there was sent
// before it. How an input is judged against the answer is QtWaylandScreenOrder.h's.
#include <QMetaObject>
#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>

#include "platform/core/ScreenOrder.h"

struct wl_callback;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_surface;
struct wp_presentation;
struct wp_presentation_feedback;

class CQtWaylandShown {
public:
    // Binds the compositor's presentation clock where Qt runs on its wayland platform.
    CQtWaylandShown();
    ~CQtWaylandShown();
    CQtWaylandShown(const CQtWaylandShown&) = delete;
    CQtWaylandShown& operator=(const CQtWaylandShown&) = delete;

    // Asks to be told when what pWindow holds once draw() has sent what is pending reaches the
    // screen.
    void MarkShown(ShownMark nId, QWindow* pWindow, const std::function<void()>& draw);
    struct Mark;
    // What the compositor told of a mark so far (nullptr: long past).
    const Mark* Find(ShownMark nId);
    // The presentation's clock (a clockid_t); -1 where the compositor tells no times.
    int Clock() const { return m_pPresentation ? m_nClock : -1; }

    struct Request {
        CQtWaylandShown* pOwner = nullptr;
        Mark* pMark = nullptr;
        QPointer<QWindow> pWindow;
        wp_presentation_feedback* pFeedback = nullptr;
        wl_callback* pFrame = nullptr;
        enum State { Waiting, Presented, Gone } state = Waiting;
        std::uint64_t nPresentedNs = 0;  // in the presentation's clock
        int nOwnCommits = 0;
    };
    struct Mark {
        ShownMark nId = 0;
        std::list<Request> requests;
        BOOL bShown = FALSE;
        BOOL bAsked = FALSE;              // the compositor was asked (else nothing can be learned)
        BOOL bTimed = FALSE;              // shown at a time of the presentation's clock
        std::uint64_t nPresentedNs = 0;   // that time
        std::uint64_t nLearned = 0;       // when the program heard of it
    };
    // The compositor's answers (called from the queue's listeners).
    void Presented(Request& request, std::uint64_t nNs);
    void Discarded(Request& request);
    void FrameDone(Request& request);
    void TakeClock(std::uint32_t nClock) { m_nClock = int(nClock); }
    void TakeGlobal(wl_registry* pRegistry, std::uint32_t nName, const char* pszInterface, std::uint32_t nVersion);

private:
    void Dispatch();
    // Asks for word of the surface's next commit; with bCommit has Qt commit it (drawn again now
    // with bNow, else at its next paint).
    void Ask(Request& request, BOOL bCommit, BOOL bNow);
    // Has Qt commit what the surface holds, for word asked already.
    void Commit(Request& request, BOOL bNow);
    // Asks no more of the commit the request was asked of.
    void Forget(Request& request);
    void Settle(Mark& mark);
    void Drop(Mark& mark);

    wl_display* m_pDisplay = nullptr;
    wl_event_queue* m_pQueue = nullptr;
    wp_presentation* m_pPresentation = nullptr;
    int m_nClock = -1;
    std::deque<std::unique_ptr<Mark>> m_marks;
    QMetaObject::Connection m_awake, m_aboutToBlock;
};

// When a frame of a window reached the screen: a frame callback asked as Qt draws the window rides
// on Qt's commit of that drawing, and the compositor answers it once it showed that frame. Nothing
// is committed here: a commit of the program's own could carry what Qt set of the surface for a
// configure before Qt drew for it. The answer comes on Qt's own queue, in the program's thread, in
// order with the input the compositor sent.
class CQtWaylandPresence {
public:
    explicit CQtWaylandPresence(std::function<void()> onPresented) : m_onPresented(std::move(onPresented)) {}
    ~CQtWaylandPresence() { Cancel(); }
    CQtWaylandPresence(const CQtWaylandPresence&) = delete;
    CQtWaylandPresence& operator=(const CQtWaylandPresence&) = delete;

    // Asks of the window's next commit; false where nothing could be asked (no surface, the window
    // not exposed).
    bool Ask(QWindow* pWindow);
    // Asked of the surface pWindow has now (a window mapped anew has another).
    bool Pending(QWindow* pWindow) const;
    // Forgets the question.
    void Cancel();
    // The compositor's answer (called from the callback's listener).
    void Done();

private:
    std::function<void()> m_onPresented;
    wl_callback* m_pFrame = nullptr;
    wl_surface* m_pSurface = nullptr;
};
