#pragma once
// One window's widget: built when the window is created, brought in step with every change the
// layer reports, and the filter that turns input on it into the layer's messages.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/core/Wnd.h"

class CQtScreen;
class QEvent;

class CQtMirror {
public:
    CQtMirror(CQtScreen& screen, CWnd* pWnd) : m_screen(screen), m_hWnd(pWnd->GetSafeHwnd()) {}
    virtual ~CQtMirror();
    CQtMirror(const CQtMirror&) = delete;
    CQtMirror& operator=(const CQtMirror&) = delete;

    // The mirror for the kind of pWnd.
    static std::unique_ptr<CQtMirror> Make(CQtScreen& screen, CWnd* pWnd);

    HWND Handle() const { return m_hWnd; }
    CWnd* Wnd() const { return CWnd::FromHandle(m_hWnd); }
    QWidget* Widget() const { return m_pWidget; }
    // Where the widgets of the window's children go.
    virtual QWidget* ChildHost() const { return m_pWidget; }
    BOOL IsTopLevel() const;

    // Builds the widget under pParent (nullptr: a window of its own, owned by pOwnerWindow).
    void Build(QWidget* pParent, QWidget* pOwnerWindow);
    void SyncAll();
    virtual void Sync(WndChange change);
    // Input on the widget or one of its parts; true when it was taken (Qt does nothing more).
    virtual bool Filter(QObject* pObject, QEvent* pEvent);
    // The widget takes the focus the layer gave its window.
    virtual void TakeFocus();
    // The part of the widget that shows the focus.
    virtual QWidget* FocusWidget() const { return m_pWidget; }
    // A button given at pos on pAt (the widget or one of its parts) while a box blocks the
    // window: the layer's message, whatever the widget would do with it.
    void PostButton(UINT message, QWidget* pAt, const QPointF& pos, Qt::KeyboardModifiers mods)
    {
        PostMouse(message, pAt, pos, mods);
    }
    // Called when another mirror's widget was placed under this one's child host.
    virtual void ChildAdded(CQtMirror* pChild) { (void)pChild; }
    // On Wayland, Qt reported the top-level window's state: while the compositor sizes the window
    // (maximised, full screen) or is yet to configure a state asked of it, a size the layer asks
    // for meanwhile waits (CQtWaylandConfigure::SizeWaits), and goes once it no longer does.
    void CompositorReported();

protected:
    virtual QWidget* CreateWidget(QWidget* pParent) = 0;
    // The window's rectangle on its parent (or the screen) to the widget.
    virtual void PlaceWidget(const CRect& rect);
    // A top-level window's frame to at, its client area at size.
    void PlaceWindow(QPoint at, QSize size);
    // The size of the top-level widget whose client area is size (a title bar of the program's
    // own around it makes it bigger).
    virtual QSize WindowSize(QSize size) const { return size; }
    virtual void ShowWidget(BOOL bVisible);
    void PostMouse(UINT message, QObject* pObject, const QPointF& pos, Qt::KeyboardModifiers mods);
    // A point on pObject (a widget of this mirror) in the window's client coordinates.
    QPoint ToClient(QObject* pObject, const QPointF& pos) const;
    bool FilterTopLevel(QObject* pObject, QEvent* pEvent);
    // A top-level window whose size the screen decided: the window hears of its client size.
    void TellClientSize();
    // The window takes its client area's size as the screen has it when the window hears of it.
    void FollowClientSize();
    void ApplyDialogFont();

    CQtScreen& m_screen;
    HWND m_hWnd;
    QPointer<QWidget> m_pWidget;
    BOOL m_bSyncing = FALSE;  // changes made by the layer are not the user's input
    BOOL m_bExposed = FALSE;  // a top-level window has been on the screen
    BOOL m_bFollowingScreen = FALSE;  // the layer takes the place the screen reported
    BOOL m_bSizeWaits = FALSE;        // a size the layer asked for while the compositor decides it
    // Whether the compositor decides the window's size now (on Wayland).
    BOOL SizeWaits() const;
    // The size the layer asked for meanwhile, once the compositor no longer decides it.
    void LetWaitingSizeGo();
    static constexpr int kStateAnswerMs = 1000;
};

// A layer colour as the screen's.
QColor ColourOf(COLORREF c);
// Whether the layer's window pWnd is one of the grid kit's grids.
BOOL IsGridWindow(const CWnd* pWnd);
