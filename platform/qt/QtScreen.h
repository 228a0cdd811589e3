#pragma once
// The Qt display backend. It mirrors every window of the layer into a Qt widget, keeps the widget
// in step through the layer's change notifications, and turns the user's input on the widgets into
// the layer's input messages (it never changes a window's state by itself: the layer decides, the
// screen follows). Between messages the loops wait here, in Qt's event processing; while a message
// waits on the real clock (the link's waits), the screen keeps its windows drawn and holds the
// user's input itself, handing it back to the loop right after the wait.
// Its input half lives in rooms of its own: the messages made of Qt's input (QtInputMessages.cpp),
// input held during a wait and given again (QtHeldInput.h), input the X server brings that Qt
// would lose (QtX11Input.h, QtWaylandInput.h), and where input and drawing stand in the window system's order
// (QtScreenOrder.h).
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
#include "platform/qt/QtHeldInput.h"
#include "platform/qt/QtScreenOrder.h"
#include "platform/qt/wayland/QtWayland.h"
#include "platform/qt/x11/QtX11.h"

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
    // The widget of the layer's focus window, or of the main window where none has the focus.
    QWidget* FocusWidget() const { return WidgetOf(CWnd::GetFocus() ? CWnd::GetFocus() : AfxGetMainWnd()); }
    CQtMirror* MirrorOf(HWND hWnd) const;
    CQtMirror* MirrorOfWidget(const QObject* pObject) const;  // the widget or one of its ancestors
    BOOL IsMirrored(const QObject* pObject) const { return m_byWidget.count(pObject) != 0; }  // a window's own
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
    // A wait on the real clock: the program sleeps until the window system brings something,
    // and Qt processes it (maps, exposes, moves, resizes, paints); the user's input reaches no
    // window: the screen takes it as it comes and keeps it, in order, for the loop (QtHeldInput.h).
    void ServeUntil(std::uint64_t endMicros) override;
    // Hands the oldest input held during a wait to Qt's delivery, and so to the layer's queue;
    // once none is left, what the window system brought after the wait's last look.
    BOOL ReleaseHeldInput() override;
    BOOL HoldsEnding(HWND hDialog) override { return m_heldInput.HoldsEnding(hDialog); }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // What the X server sends, before Qt: input Qt would lose (QtX11Input.h) and the marks of
    // what reached the screen (QtScreenOrder.h).
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr* pResult) override;
    // How many input messages the screen has posted to the layer so far.
    std::uint64_t InputMessageCount() const { return m_nInputMessages; }

    int ShowMessageBox(const MessageBoxRequest& request);
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request);

    // The widget of the layer's top-level window shown in pWindow (nullptr: none).
    QWidget* TopWidgetOfWindow(const QWindow* pWindow) const;
    CQtHeldInput& Held() { return m_heldInput; }
    // Whether the user's input is held now: the program waits, or gives on what it held.
    BOOL HoldsInput() const { return m_bServing || !m_heldInput.Empty(); }
    CQtScreenOrder& Order() { return *m_pOrder; }
    CQtX11Server& X11() { return m_x11; }
    const CQtWaylandInput& WaylandInput() const { return m_waylandInput; }

private:
    void Mirror(CWnd* pWnd);
    void Unmirror(HWND hWnd);
    void RegisterWidget(QObject* pObject, CQtMirror* pMirror);
    void SyncFocusCaret();
    static CModalFrame* FrameOf(const void* pRequest, CModalFrame::Kind kind);
    QWidget* TopWidgetFor(CWnd* pOwner) const;
    // The order of the window system Qt runs on (QtScreenOrder.h), installed as the layer's.
    std::unique_ptr<CQtScreenOrder> MakeOrder();
    // The window a box or file dialog asked for by pOwner is shown over (GetSafeOwner): a box or
    // file dialog that runs over the owner's window, else a job window that window owns (the
    // one the user was in), else that window; nullptr when none is shown.
    QWidget* ModalParentFor(CWnd* pOwner) const;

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
    CQtX11Server m_x11;  // what the program knows of the X server it runs on (none elsewhere)
    std::unique_ptr<CQtScreenOrder> m_pOrder = MakeOrder();
    CQtHeldInput m_heldInput{*this};
    CQtX11Input m_x11Input{*this, m_x11, m_heldInput, [this] { return FocusWidget(); }};
    CQtX11Places m_x11Places{m_x11};  // where the window manager does not tell Qt
    CQtWaylandInput m_waylandInput{m_heldInput};  // the same on a Wayland display
    BOOL m_bServing = FALSE;
    BOOL m_bLookDue = FALSE;  // a wait ended since the window system was last looked at
    BOOL m_bLookingAfterWait = FALSE;  // the look at what came after a wait's last look
    std::uint64_t m_nLookStartMicros = 0;  // when the look under way first had something to do
    BOOL m_bKeyPosted = FALSE;  // a key may still be in the layer's queue
    // Once the user has waited this long, for input held here or for work he waits for
    // (IsUserWaiting), the pointer shows that the program is busy; never for work nobody waits for.
    static constexpr std::uint64_t kBusyAfterMicros = 500000;
    // The longest the loop waits at once for keys given again to come back before a held button.
    static constexpr int kKeysBackMs = 100;
    // When the pointer is to show busy for the user's wait under way (0: he waits for nothing).
    std::uint64_t BusyDueAt(std::uint64_t now);
    void ShowBusy(BOOL bBusy);
    void EndBusy();
    std::uint64_t m_busySinceMicros = 0;  // the first wait of work outside any message
    BOOL m_bBusyCursor = FALSE;
    // The window of the control the layer last gave the focus to.
    QPointer<QWidget> m_pFocusWindow;
    // The window that is to have the keyboard gets it from an X window manager (QtX11Activation.h).
    QWindow* KeyboardWindow() const;
    CQtX11Activation m_activation{m_x11, [this] { return KeyboardWindow(); }};

    friend class CQtMirror;
};
