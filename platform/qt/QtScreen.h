#pragma once
// The Qt display backend. It mirrors every window of the layer into a Qt widget, keeps the widget
// in step through the layer's change notifications, and turns the user's input on the widgets into
// the layer's input messages (it never changes a window's state by itself: the layer decides, the
// screen follows). Between messages the loops wait here, in Qt's event processing; while a message
// waits on the real clock (the link's waits), the screen keeps its windows drawn and holds the
// user's input itself, handing it back to the loop right after the wait.
#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Clock.h"
#include "platform/core/FileDialog.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Wnd.h"

class QWidget;
class QWindow;
class QKeyEvent;
class CQtMirror;

class CQtScreen : public QObject,
                  public QAbstractNativeEventFilter,
                  public CWndObserver,
                  public CEventWaiter,
                  public CWaitServer {
public:
    // Hooks the layer to the screen (a QApplication must exist) and mirrors the windows that exist.
    CQtScreen();
    ~CQtScreen() override;
    CQtScreen(const CQtScreen&) = delete;
    CQtScreen& operator=(const CQtScreen&) = delete;
    static CQtScreen* Get();

    // The widget of a window (nullptr when it has none), and the window a widget belongs to.
    QWidget* WidgetOf(const CWnd* pWnd) const;
    CQtMirror* MirrorOf(HWND hWnd) const;
    CQtMirror* MirrorOfWidget(const QObject* pObject) const;  // the widget or one of its ancestors
    // The box or file dialog being shown (tests answer it like a user).
    QMessageBox* CurrentMessageBox() const { return m_pBox; }
    QFileDialog* CurrentFileDialog() const { return m_pFileDialog; }

    // Input for the layer, queued as the user made it (keyState: the modifiers held, by default
    // those held now).
    void PostInput(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, DWORD keyState = ~0u);
    // A key going down or up, for the focus window (or, with none, the top-level window pWnd).
    void PostKey(CWnd* pWnd, const QKeyEvent* pEvent, BOOL bDown);
    // Typed text, byte by byte in GBK, for the focus window (or pWnd).
    void PostText(CWnd* pWnd, const QString& text);
    // Work that changes windows (a resize by the user): runs at the loop's next wait, never in
    // the middle of Qt's event handling.
    void PostAction(std::function<void()> action);
    // Runs the actions posted so far (the loop's wait does; tests that drive Qt by hand too).
    BOOL RunActions();
    // The longest a loop waits for the user when no timer is armed; -1 is for ever (the program).
    // Tests set a limit, after which the loop gives up instead of hanging.
    void SetMaxWaitMs(int ms) { m_nMaxWaitMs = ms; }
    // Key state of the input being made (MK_SHIFT, MK_CONTROL).
    static DWORD KeyStateOf(Qt::KeyboardModifiers modifiers);

    void OnWindowChanged(CWnd* pWnd, WndChange change) override;
    BOOL WaitForEvent(CModalFrame* frame) override;
    // A wait on the real clock: Qt processes what the window system sends (maps, exposes, moves,
    // resizes, paints); the user's input reaches no window: the screen takes it as it comes and
    // keeps it, in order, for the loop.
    void ServeUntil(std::uint64_t endMicros) override;
    // Hands the oldest input held during a wait to Qt's delivery, and so to the layer's queue.
    BOOL ReleaseHeldInput() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // A key made for a window that is gone by the time it is read (a progress window that had the
    // focus while the user typed during a wait) goes to the window that has the focus now, as
    // keyboard input does where the input is addressed when it is read. A key given to a window
    // under a box that has not yet had the focus goes to the box once it has it.
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr* pResult) override;
    // How many input messages the screen has posted to the layer so far.
    std::uint64_t InputMessageCount() const { return m_nInputMessages; }

    int ShowMessageBox(const MessageBoxRequest& request);
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request);

private:
    void Mirror(CWnd* pWnd);
    void Unmirror(HWND hWnd);
    void RegisterWidget(QObject* pObject, CQtMirror* pMirror);
    void SyncFocusCaret();
    static CModalFrame* FrameOf(const void* pRequest, CModalFrame::Kind kind);
    QWidget* TopWidgetFor(CWnd* pOwner) const;
    void Hold(QObject* pReceiver, const QEvent* pEvent);
    // A button given to a window that a box blocks, for the layer (it keeps a dialog's way out
    // for after the box).
    void GiveButtonUnderBox(QWindow* pWindow, QEvent::Type type, const QPointF& global, Qt::MouseButton button,
                            Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // A button or the window manager's close that the window system brings for a window that a
    // box blocks before the box has been on the screen: the user gave it before he could see the
    // box, and Qt would drop it. It goes to the layer as input to that window.
    bool TakeInputBeforeBox(const void* pXcbEvent);
    std::uint32_t Atom(const char* pszName);  // the window system's atom of the name (cached)
    std::map<std::string, std::uint32_t> m_atoms;
    int InputExtensionOpcode();  // the input extension's events' number, 0 without it (cached)
    int m_nInputExtension = -1;
    // Where held input goes now: keys to the window that has the focus, the rest to the window
    // it was made for, or nowhere (nullptr) when that is gone.
    QObject* HeldInputTarget(const QObject* pReceiver, QEvent::Type type) const;
    // The widget that took the left button's press keeps it until its release: a release Qt
    // would not give it (the button let go over a box, or under one) is given to it here.
    void TrackPress(QObject* pWatched, const QEvent* pEvent);
    BOOL PressLost() const;
    void EndPress();

    std::map<HWND, std::unique_ptr<CQtMirror>> m_mirrors;
    std::unordered_map<const QObject*, CQtMirror*> m_byWidget;
    std::deque<std::function<void()>> m_actions;
    QTimer m_wake;
    BOOL m_bWoken = FALSE;
    int m_nMaxWaitMs = -1;
    std::uint64_t m_nInputs = 0;  // input messages and actions
    std::uint64_t m_nInputMessages = 0;
    QPointer<QMessageBox> m_pBox;
    QPointer<QFileDialog> m_pFileDialog;
    MessageBoxHandler m_previousBoxHandler;
    FileDialogHandler m_previousFileHandler;
    CEventWaiter* m_pPreviousWaiter = nullptr;
    CWaitServer* m_pPreviousServer = nullptr;
    // Input taken during a wait: the object Qt gave it to, a copy of the event, and when it came.
    struct HeldInput {
        QPointer<QObject> pReceiver;
        std::unique_ptr<QEvent> pEvent;
        std::uint64_t nTime = 0;  // when the program received it
        // A button or pointer event is made again when given: a copy of Qt's would show where the
        // pointer is then, not where it was (its point is the pointer's, updated by later events).
        QPointF position, scenePosition, globalPosition;
    };
    void Give(HeldInput& held, QObject* pTarget);
    std::deque<HeldInput> m_held;
    // While a held event is handed on: the time it came, which its messages carry.
    std::uint64_t m_nHeldTime = 0;
    BOOL m_bServing = FALSE;
    BOOL m_bKeyPosted = FALSE;  // a key may still be in the layer's queue
    BOOL m_bReleasing = FALSE;
    // Once the user has waited this long, for input held here or for work he waits for
    // (IsUserWaiting), the pointer shows that the program is busy; never for work nobody waits for.
    static constexpr std::uint64_t kBusyAfterMicros = 500000;
    BOOL UserWaitedLong(std::uint64_t now);
    void ShowBusy(BOOL bBusy);
    void EndBusy();
    std::uint64_t m_busySinceMicros = 0;  // the first wait of work outside any message
    BOOL m_bBusyCursor = FALSE;
    QPointer<QWidget> m_pPressed;  // the widget that took the left button's press
    BOOL m_bPressTaken = FALSE;    // the press under way reached its widget
    int m_nDueRepeat = 0;          // its timer, when that fell due during a wait

    // Keys the window system gives a window that a box or modal dialog blocks before the window
    // manager gave that box the keyboard: Qt would drop them. They wait here (as the window
    // system's events), in order with the keys after them, and are given again once the window
    // with the focus can take them.
    using NativeKey = std::array<char, 32>;
    BOOL KeyTargetBlocked(const QWindow* pTarget) const;
    bool TakeStrayKey(const NativeKey& key, BOOL bReplayed);
    void ReplayStrayKeys();
    void ForgetLostReplays();
    std::deque<NativeKey> m_strayKeys;
    int m_nReplaysInFlight = 0;  // given again, not yet back from the window system
    int m_nReplaysKept = 0;      // of those, back while the focus window was blocked again
    std::uint64_t m_nReplaysSentMicros = 0;
    // The window of the control the layer last gave the focus to.
    QPointer<QWidget> m_pFocusWindow;

    friend class CQtMirror;
};
