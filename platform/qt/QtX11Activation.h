#pragma once
// The keyboard for the program's window that is to have it, under an X window manager. When a box
// and the dialog under it go from the screen together, the window manager may give the keyboard to
// no window (its own, or none); a request Qt made for the window under them carries the time of
// the last input Qt read, older than that change, and the server drops it. Nothing would have the
// keyboard until the user clicks a window. So once the program asked for a window or one of its
// windows went from the screen, the keyboard is looked for a moment later; where no program has
// it, the window that is to have it is asked for again, with the server's time of that moment.
#include <QObject>
#include <QTimer>
#include <functional>

class CQtX11Server;
class QWindow;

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
    // Qt tells the window with the keyboard (nullptr: none of the program's). Once one of the
    // program's has it, no window of the program asks for the user's attention any longer.
    void FocusChanged(const QWindow* pWindow);

private:
    void Look();

    CQtX11Server& m_x11;
    std::function<QWindow*()> m_wanted;
    QTimer m_look;
    int m_nLooks = 0;  // since the last watch began
};
