#pragma once
// Input as a Wayland compositor brings it, where Qt would lose it: what QtX11Input.h keeps on an X
// display, taken here from Qt's window system events before Qt hands them out. Keys the compositor
// gives a window that a box or modal dialog blocks go to the box (but those given before a message
// box was on the screen, which wait for it to go: QtHeldInput.h, and those given while the box is
// being brought back, which are dropped: QtWaylandBringBack.h).
// Buttons and closes (the window's close box) given to a window that a box blocks before the box
// has been on the screen go to the layer as input to that window. A window has been on the screen
// once the compositor showed a frame of the surface it has now, not once it configured it (which
// is when Qt calls it exposed): that word comes in order with the input, as Qt's window system
// events.
//
// Qt drops such input for a blocked window before it makes an event of it, so no event filter
// sees it: only the handler of Qt's private window system interface does, of which Qt has one
// place, and whose events are laid out as the Qt the program was built with lays them out. This
// file alone uses it.
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/core/Types.h"
#include "platform/qt/wayland/QtWaylandBringBack.h"
#include "platform/qt/wayland/QtWaylandLostKeys.h"
#include "platform/qt/wayland/QtWaylandPresented.h"

class CQtHeldInput;
class CQtWaylandPresence;
class QEvent;
class QObject;
class QWindow;

class CQtWaylandInput {
public:
    // Takes Qt's window system events where Qt runs on its wayland platform. Where it cannot (Qt's
    // place is another handler's, or Qt is not the one the program was built with), it says so on
    // stderr and the program goes on without what is taken here.
    explicit CQtWaylandInput(CQtHeldInput& held);
    ~CQtWaylandInput();
    CQtWaylandInput(const CQtWaylandInput&) = delete;
    CQtWaylandInput& operator=(const CQtWaylandInput&) = delete;

    // Whether Qt's window system events come here now.
    BOOL Taking() const;

    // A window Qt shows, paints or hides: until a frame of the surface it has now was shown, the
    // compositor is asked to tell when the frame Qt commits of this drawing is shown.
    void Note(QObject* pWatched, const QEvent* pEvent);
    // Whether the compositor showed a frame of the surface pWindow has now, as far as the input Qt
    // hands out now knows (CQtWaylandPresented); where that cannot be asked, whether it is exposed.
    static BOOL FrameShown(const QWindow* pWindow);

private:
    class CHandler;
    struct Watched {
        QPointer<QWindow> pWindow;
        std::unique_ptr<CQtWaylandPresence> pPresence;  // the question asked last
        CQtWaylandPresented presented;
    };
    Watched& WatchedOf(QWindow* pWindow);
    const CQtWaylandPresented* PresentedOf(const QWindow* pWindow) const;
    // The compositor's word of surface nSurface, queued behind the input read before it.
    void Shown(QWindow* pWindow, unsigned nSurface);
    // The word, handed out in its turn.
    void FrameShownNow(QWindow* pWindow, unsigned nSurface);

    std::unique_ptr<CHandler> m_pHandler;
    std::vector<Watched> m_watched;
    CQtWaylandBringBack m_bringBack;
    CQtWaylandLostKeys m_lostKeys;
};
