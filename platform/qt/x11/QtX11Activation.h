#pragma once
// The keyboard for the program's window that is to have it, under an X window manager. When a box
// and the dialog under it go from the screen together, the window manager may give the keyboard to
// no window (its own, or none); a request Qt made for the window under them carries the time of
// the last input Qt read, older than that change, and the server drops it. Nothing would have the
// keyboard until the user clicks a window. So once the program asked for a window or one of its
// windows went from the screen, the keyboard is looked for a moment later; where no program has
// it, the window that is to have it is asked for again, with the server's time of that moment.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/qt/x11/QtX11LookTimes.h"

class CQtX11Server;

class CQtX11Activation : public QObject {
public:
    // wanted names the window that is to have the keyboard now (nullptr: none).
    CQtX11Activation(CQtX11Server& x11, std::function<QWindow*()> wanted);
    CQtX11Activation(const CQtX11Activation&) = delete;
    CQtX11Activation& operator=(const CQtX11Activation&) = delete;

    // Asks for pWindow, and watches. Qt asks with the time of the last input it read; where the
    // window with the keyboard belongs to pWindow, Qt gives it the keyboard itself, and the server
    // drops that when the window manager last moved the keyboard with a later time (as when it
    // activated that window on a request of the program's): the request carries the server's time
    // of now while the program or no window has the keyboard. While another program's window has
    // it, nothing is asked: pWindow only asks the window manager for the user's attention.
    void Request(QWindow* pWindow);
    // A window of the program was asked for, or the window with the keyboard went from the screen.
    void Watch();
    // An event as the server sent it: a window of the program that lost the keyboard puts the
    // next look after Qt's own wait for the focus to come back.
    void Filter(const void* pXcbEvent);
    // Qt tells the window with the keyboard (nullptr: none of the program's). Once one of the
    // program's has it, no window of the program asks for the user's attention any longer.
    void FocusChanged(const QWindow* pWindow);

    // A top-level window of the program is about to be mapped (its window is told it shows).
    // While another program's window has the keyboard, and the user has worked in the program
    // before, it is mapped as asking for the user's attention only: its user time 0
    // (_NET_WM_USER_TIME), so that a window manager that weighs user times leaves the keyboard
    // where he types, and no activation request of Qt's for a modal window's map (Qt asks with
    // its latest time, which a window manager may grant whatever it is).
    void Mapping(QWindow* pWindow);
    // The window's widget is shown (its map asked for): a modal window is modal again.
    void MapAsked(QWindow* pWindow);
    // The window is exposed: one mapped asking for attention asks for it, and is marked modal to
    // the window manager where it is modal.
    void Exposed(QWindow* pWindow);
    // Qt tells a top-level window's new state. A box, modal dialog or job window (a window with an
    // owner) is never minimised away: one the window manager iconified (WM_STATE Iconic: its
    // minimise button, a taskbar, a key binding of its own) is mapped back, which a window
    // manager that iconifies a window with its owners restores them with.
    void StateChanged(QWindow* pWindow);

private:
    void Look();
    // Looks for the keyboard, and asks for the window that is to have it where no window has it;
    // whether to look again later.
    bool LookedAgain();
    void StartLookTimer();  // for the look m_times has due
    void Remodal();

    CQtX11Server& m_x11;
    std::function<QWindow*()> m_wanted;
    CQtX11LookTimes m_times;
    QTimer m_look;
    bool m_bHadKeyboard = false;  // a window of the program had the keyboard once
    // A modal window mapped asking for attention: modal again once its map is asked for.
    QPointer<QWindow> m_pUnmodal;
    Qt::WindowModality m_modality = Qt::NonModal;
    QPointer<QWindow> m_pAttention;  // mapped asking for attention, not yet exposed
    bool m_bAttentionModal = false;
};
