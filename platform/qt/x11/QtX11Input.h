#pragma once
// Input as the X server brings it, where Qt would lose it. Keys the server gives a window that a
// box or modal dialog blocks before the window manager gave that box the keyboard: they wait here,
// in order with the keys after them, and are given again once the window with the focus can take
// them. Buttons and the window manager's close given to a window that a box blocks before the box
// has been on the screen: the user gave them before he could see the box, and they go to the layer
// as input to that window. Keys the server gives no window, after the window that had the
// keyboard went from the screen: they wait for the window that takes it next.
#include <QPointer>
#include <QWindow>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/core/Types.h"
#include "platform/qt/QtKeptKeys.h"

class CQtHeldInput;
class CQtX11Server;
class QObject;
class QWidget;

// Set on a window once it had the keyboard focus: only a box that has not had it yet takes the
// keys given to the window under it.
inline constexpr char kHadFocusProperty[] = "parvitune.hadFocus";

class CQtX11Input {
public:
    // owner: what the work queued for later lives no longer than; focusWidget: the widget of the
    // layer's focus window, or of the main window (nullptr: none).
    CQtX11Input(QObject& owner, CQtX11Server& x11, CQtHeldInput& held, std::function<QWidget*()> focusWidget)
        : m_owner(owner), m_x11(x11), m_held(held), m_focusWidget(std::move(focusWidget))
    {
        TellKeysOnTheirWay();
    }
    CQtX11Input(const CQtX11Input&) = delete;
    CQtX11Input& operator=(const CQtX11Input&) = delete;

    // A window of the program went from the screen: when it had the keyboard, the keys that no
    // window takes until another has it are kept for the window that takes it next.
    void WindowHidden(const QWindow* pWindow);
    // The window with the keyboard focus changed, as Qt tells.
    void FocusChanged(QWindow* pWindow);
    // An event as the server sent it; true when it was taken here (Qt does nothing more with it).
    bool Filter(void* pXcbEvent);
    // Gives the keys kept for a window that a box blocked to the window that has the focus now,
    // once that can take them (where Qt names none, to pClicked, a window the user clicked).
    void ReplayStrayKeys(QWindow* pClicked = nullptr);

private:
    using NativeKey = CQtKeptKeys::NativeKey;
    // Tells the held input whether keys given again are still to come back.
    void TellKeysOnTheirWay();
    bool TakeStrayKey(const NativeKey& key, BOOL bReplayed);
    void ForgetLostReplays();
    bool TakeInputBeforeBox(const void* pXcbEvent);
    // Asks the server for the keys of the whole display (the input extension's raw keys), or no
    // longer.
    void WatchDisplayKeys(BOOL bWatch);
    void TakeKeyForNoWindow(const void* pXcbRawKey);
    // The window manager named another window active: when it is another program's, the keys
    // typed while no window had the keyboard are not this program's.
    void ActiveWindowChanged();

    QObject& m_owner;
    CQtX11Server& m_x11;
    CQtHeldInput& m_held;
    std::function<QWidget*()> m_focusWidget;
    CQtKeptKeys m_strayKeys;
    // Keys typed before a message box was on the screen, for the window that has the focus once
    // that box has gone.
    CQtKeptKeys m_keysBeforeBox;
    QPointer<QWindow> m_pBeforeBox;
    int m_nReplaysInFlight = 0;  // given again, not yet back from the window system
    int m_nReplaysKept = 0;      // of those, back while the focus window was blocked again
    std::uint64_t m_nReplaysSentMicros = 0;
    QPointer<QWindow> m_pFocus;     // the program's window that had the keyboard last
    BOOL m_bOtherProgram = TRUE;    // another program took the keyboard from it (or none had it yet)
    BOOL m_bWatchingKeys = FALSE;   // the display's keys are asked for
    std::int64_t m_nRootInputMask = -1;  // what Qt asked the input extension for on the root (-1: not read yet)
};
