#pragma once
// Input the user gives while the program waits on the line: Qt hands it over as it comes, it is
// kept here in order, and given back to Qt's delivery (and so to the layer) one event at a time
// once the wait has ended, ahead of any tick. Also the press under way: the widget that took the
// left button's press keeps it until its release, whatever came between.
#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/Messages.h"
#include "platform/core/Types.h"

class CQtScreen;
class QKeyEvent;
class QTimerEvent;

class CQtHeldInput {
public:
    explicit CQtHeldInput(CQtScreen& screen) : m_screen(screen) {}
    CQtHeldInput(const CQtHeldInput&) = delete;
    CQtHeldInput& operator=(const CQtHeldInput&) = delete;

    // (Keys kept for after a box count as none: the box takes the user's input meanwhile.)
    BOOL Empty() const { return m_held.empty(); }
    // While a held event is given on: it passes Qt's delivery and the mirrors as it did not before.
    BOOL Giving() const { return m_bGiving; }
    // Keeps the event for after the wait.
    void Hold(QObject* pReceiver, const QEvent* pEvent);
    // Gives the oldest held event to where it goes now. FALSE when none is held.
    BOOL GiveOldest();
    // A repeat of the press under way that fell due while input was held, once, while the button
    // is still down. FALSE when there was none to give.
    BOOL GiveDueRepeat();
    // When the user gave the oldest held input that asks the program for something (the pointer
    // passing over the windows does not); 0 when none is held.
    std::uint64_t WaitingSince() const;
    // Whether what is held ends the dialog hDialog once given: a click (press and release) on one
    // of its ending controls, its close box, or Esc while it has the focus.
    BOOL HoldsEnding(HWND hDialog) const;

    // A button the user gave a window that a box or modal dialog blocks: it goes to the layer as
    // input to the control under the pointer, never to a widget of Qt's own (which would act on it
    // by itself). The layer keeps a dialog's way out for after the box and drops the rest. The
    // control is found by local, the button's place in pWindow as the window system gave it: its
    // place on the screen need not agree with where Qt thinks the window is.
    void GiveButtonUnderBox(QWindow* pWindow, QEvent::Type type, const QPointF& local, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers, std::uint64_t nStamp);
    // Whether Qt keeps the window from input now: a box or modal dialog blocks it.
    static BOOL IsBlocked(const QWindow* pWindow);
    // Whether a box or modal dialog is up that has not yet been on the screen: only then is there
    // input for TakeInputBeforeBox (a window system's events need not be read otherwise).
    static BOOL BoxNotYetShown();
    // Input the window system brings for pWindow while a box or modal dialog that blocks it has
    // not yet been on the screen: the user gave it before he could see the box. type is a button's
    // press or release (local: where in pWindow) or the window's close (its close box, Alt+F4).
    // nStamp is the input's place in the window system's order (0: none told). TRUE when it was
    // taken here: the window system's event goes no further.
    BOOL TakeInputBeforeBox(QWindow* pWindow, QEvent::Type type, Qt::MouseButton button, const QPointF& local,
                            Qt::KeyboardModifiers modifiers, std::uint64_t nStamp);

    // Whether the user's input is held now: the program waits, or gives on what it held.
    BOOL HoldsInput() const;
    // A button the window system brings for pWindow, taken here before Qt sees it, where Qt would
    // lose it or give it out of the user's order. TRUE when it was held; then its release is held
    // too, whatever else holds, so that the pair stays together and in order.
    // - With bBehindKeys, keys typed before it are on their way back from the window system (given
    //   again to the program's window): it waits for them (WaitsForKeys), and they go before it.
    // - Else only while input is held and a box or modal dialog on the screen blocks pWindow: what is
    //   held before it may answer the box (an Enter typed at it), and the button, given after that
    //   answer, is the window's then. Qt would drop it at once, judging by the box that is still up;
    //   given while that box still blocks the window, it does nothing, as Qt would have done.
    BOOL HoldButton(QWindow* pWindow, QEvent::Type type, Qt::MouseButton button, const QPointF& local,
                    Qt::KeyboardModifiers modifiers, std::uint64_t nStamp, BOOL bBehindKeys);
    // A press held by HoldButton waits for its release.
    BOOL HoldsPress() const { return m_heldButtons != Qt::NoButton; }
    // What tells whether keys given again to the program's window are still to come back.
    void SetKeysOnTheirWay(std::function<BOOL()> onTheirWay) { m_keysOnTheirWay = std::move(onTheirWay); }
    // The oldest held input waits for keys still to come back: the loop waits for the window system.
    BOOL WaitsForKeys() const;

    // A key the window system brings for pWindow while pBox, a box that blocks it, has not yet been
    // on the screen: the user gave it before he could see the box. It is kept until the box has
    // gone, then taken as a held key.
    void KeepForAfterBox(QWindow* pBox, QObject* pReceiver, std::unique_ptr<QEvent> pKey);
    // The box that the program's keys must not reach now: the message box that blocks the windows,
    // where the window system has not yet shown it (nullptr: none).
    static QWindow* BoxNotYetShownFor(const QWindow* pWindow);
    // The box that a key the window system brings for pWindow is kept for (KeepForAfterBox;
    // nullptr: none): a key given before the box, which blocks pWindow, was on the screen, and the
    // release of a press kept so, whenever and wherever it comes (the box has the keyboard by
    // then), so that the pair stays together: *ppGiven is then the window the press was given to,
    // which takes the release too. nCode: the key's code as the window system tells it.
    QWindow* KeyKeptFor(const QWindow* pWindow, BOOL bPress, std::uint32_t nCode, QWindow** ppGiven);
    // A key's press and its release stay a pair: a release goes to the window that took its press,
    // wherever the window system gives it. Sees each key Qt is to give pWindow (a held one as it is
    // given on). TRUE when the release was taken here: a message box came up over its press's window
    // since, which takes it once the box has gone (what Qt would give the box instead).
    BOOL PairKey(QWindow* pWindow, const QKeyEvent* pKey);
    // Keys kept for after a box whose box has gone are held again, ahead of what is held: TRUE
    // when there were any.
    BOOL ReturnKeysAfterBox();
    // What becomes of a key kept for after a box, given to pGiven, once its box has gone: it waits
    // while a box or modal dialog that came since blocks pGiven (*ppBlocker: the window it waits
    // for); it is dropped where pGiven has gone from the screen; else pGiven takes it. One rule
    // for every window system.
    enum class EKeptKey { Wait, Give, Drop };
    static EKeptKey KeptKeyNow(const QWindow* pGiven, QWindow** ppBlocker);

    // The press under way, from every left button event Qt delivers.
    void TrackPress(QObject* pWatched, const QEvent* pEvent);
    // A box or modal dialog took the pointer from the pressed widget, or the button is up with no
    // held release to come.
    BOOL PressLost() const;
    // The pressed widget gets its release where the pointer is now, or at local in pWindow (the
    // user's own release, which went elsewhere).
    void EndPress(const QWindow* pWindow = nullptr, const QPointF& local = {});
    // A widget's own timer falls due during a wait, or as the program looks at what the window
    // system brought after it; the pressed widget's (a scroll arrow's repeat) is due again once
    // that input is taken (GiveDueRepeat).
    void TimerDuringWait(const QObject* pWatched, const QTimerEvent* pEvent);
    BOOL IsPressed(const QObject* pObject) const { return pObject == m_pPressed.data(); }

private:
    struct Held {
        QPointer<QObject> pReceiver;
        std::unique_ptr<QEvent> pEvent;
        std::uint64_t nTime = 0;  // when the program received it
        // A button or pointer event is made again when given: a copy of Qt's would show where the
        // pointer is then, not where it was (its point is the pointer's, updated by later events).
        QPointF position, scenePosition, globalPosition;
        // A key's: the message box that was on the screen when it was received, if any.
        QPointer<QWindow> pShownBox;
        // A key kept from a box that came after it: it goes back to the window it was given to.
        BOOL bKeptFromBox = FALSE;
        // A button given to a window that this box or modal dialog, on the screen, blocked then.
        QPointer<QWindow> pBlockedBy;
        // A button that waits for keys typed before it to come back (HoldButton).
        BOOL bBehindKeys = FALSE;
    };
    struct AfterBox {
        Held held;
        QPointer<QWindow> pBox;  // the box it waits for
    };
    // A key that is not the box's up now, as the box came up after it was given: the box it waits
    // for (nullptr: it is the box's, or no box is up).
    QWindow* BoxAfter(const Held& held) const;
    // Where held input goes now: keys to the window that has the focus, the rest to the window
    // it was made for, or nowhere (nullptr) when that is gone.
    QObject* TargetOf(const QObject* pReceiver, QEvent::Type type) const;
    // The window a key kept from a box was given to (nullptr: gone).
    static QWindow* GivenWindow(const QObject* pReceiver);
    void Give(Held& held, QObject* pTarget);

    CQtScreen& m_screen;
    std::deque<Held> m_held;
    std::deque<AfterBox> m_afterBox;
    BOOL m_bGiving = FALSE;
    QPointer<QWidget> m_pPressed;  // the widget that took the left button's press
    BOOL m_bPressTaken = FALSE;    // the press under way reached its widget
    int m_nDueRepeat = 0;          // its timer, when that fell due during a wait
    std::function<BOOL()> m_keysOnTheirWay;
    struct KeptPress {
        QPointer<QWindow> pBox;    // the box it waits for
        QPointer<QWindow> pGiven;  // the window it was given to
    };
    std::map<std::uint32_t, KeptPress> m_keptPresses;  // by key code
    std::map<std::uint32_t, QPointer<QWindow>> m_pressedAt;  // by key code: the window a press went to
    Qt::MouseButtons m_heldButtons;  // pressed, as held by HoldButton, and not yet released
    // The last press held by HoldButton: the next one soon after, close by, is a double click.
    struct BlockedPress {
        QPointer<QWindow> pWindow;
        Qt::MouseButton button = Qt::NoButton;
        QPointF local;
        std::uint64_t nStamp = 0;
    } m_lastBlockedPress;
};
