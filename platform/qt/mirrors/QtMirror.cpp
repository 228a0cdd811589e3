// The base of every window's mirror: geometry, visibility, enabling, focus and plain input.
#include "platform/qt/mirrors/QtMirror.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/core/Dialog.h"
#include "platform/core/FrameWnd.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/mirrors/QtMirrors.h"
#include "platform/qt/wayland/QtWayland.h"
#include "platform/qt/x11/QtX11.h"

QColor ColourOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

CQtMirror::~CQtMirror()
{
    delete m_pWidget.data();
}

BOOL CQtMirror::IsTopLevel() const
{
    CWnd* pWnd = Wnd();
    if (!pWnd)
        return FALSE;
    const std::vector<CWnd*> tops = GetTopLevelWindows();
    return std::find(tops.begin(), tops.end(), pWnd) != tops.end();
}

void CQtMirror::Build(QWidget* pParent, QWidget* pOwnerWindow)
{
    m_bSyncing = TRUE;
    m_pWidget = CreateWidget(pParent);
    if (!pParent) {
        Qt::WindowFlags flags = m_pWidget->windowFlags();
        if (pOwnerWindow)
            m_pWidget->setParent(pOwnerWindow, flags | Qt::Window);
        else if (!(flags & Qt::Window))
            m_pWidget->setWindowFlags(flags | Qt::Window);
    }
    m_pWidget->setFocusPolicy(Qt::NoFocus);
    m_bSyncing = FALSE;
    SyncAll();
}

void CQtMirror::SyncAll()
{
    static const WndChange kAll[] = {WndChange::Style,   WndChange::Text,     WndChange::Enabled, WndChange::Items,
                                     WndChange::Range,   WndChange::Position, WndChange::Check,   WndChange::Image,
                                     WndChange::Selection, WndChange::Rect,   WndChange::Visible};
    for (WndChange c : kAll)
        Sync(c);
}

void CQtMirror::Sync(WndChange change)
{
    CWnd* pWnd = Wnd();
    if (!pWnd || !m_pWidget)
        return;
    m_bSyncing = TRUE;
    switch (change) {
    case WndChange::Text:
        if (IsTopLevel())
            m_pWidget->setWindowTitle(ToQt(pWnd->GetWindowText()));
        break;
    case WndChange::Enabled:
        m_pWidget->setEnabled(pWnd->IsWindowEnabled());
        break;
    case WndChange::Rect: {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        if (!IsTopLevel() && pWnd->GetParent())
            pWnd->GetParent()->ScreenToClient(&rect);
        PlaceWidget(rect);
        break;
    }
    case WndChange::Visible:
    case WndChange::Style:
        ShowWidget(pWnd->IsShown());
        break;
    default:
        break;
    }
    m_bSyncing = FALSE;
}

void CQtMirror::PlaceWidget(const CRect& rect)
{
    QRect r(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (IsTopLevel()) {
        CWnd* pWnd = Wnd();
        if (pWnd->IsZoomed() || pWnd->IsIconic()) {
            TellClientSize();  // the screen decides the size of a maximised window
            return;
        }
        PlaceWindow(r.topLeft(), r.size());
        return;
    }
    if (m_pWidget->geometry() != r)
        m_pWidget->setGeometry(r);
}

void CQtMirror::PlaceWindow(QPoint at, QSize size)
{
    if (m_bFollowingScreen)
        return;  // the window is where the screen reported it (see FilterTopLevel)
    // A top-level window's place is its frame's, as the window manager draws it: at the screen's
    // corner its title bar is on the screen, not above it. The size is the client area's.
    if (const QSize outer = WindowSize(size); m_pWidget->size() != outer) {
        // A compositor ends a program whose window commits another size than the one it
        // configured for a maximised window (weston): Qt records a state the program asked for
        // at once, the compositor configures it later.
        if (SizeWaits()) {
            m_bSizeWaits = TRUE;
            return;
        }
        m_pWidget->resize(outer);
    }
    // The widget places itself by the frame it last heard of, which is stale while the window
    // manager changes the frame (a window un-maximised gets its borders back): the window itself
    // then asks the window manager to put the frame there, whatever the frame is. Before the
    // window exists, the widget's move asks the same.
    m_pWidget->move(at);
    if (QWindow* pWindow = m_pWidget->windowHandle(); pWindow && pWindow->handle() && m_pWidget->isVisible())
        pWindow->setFramePosition(at);
}

void CQtMirror::CompositorReported()
{
    LetWaitingSizeGo();
}

BOOL CQtMirror::SizeWaits() const
{
    QWindow* pWindow = m_pWidget ? m_pWidget->windowHandle() : nullptr;
    return CQtWindowSystem::OnWayland() && CQtWaylandConfigure::SizeWaits(pWindow);
}

void CQtMirror::LetWaitingSizeGo()
{
    if (!m_bSizeWaits || SizeWaits())
        return;
    // After what Qt makes of the compositor's configuration (its own size for the window), which
    // it delivers at once after the state: until then the layer's window keeps the size it asked
    // for.
    QTimer::singleShot(0, m_pWidget, [hWnd = m_hWnd, pScreen = &m_screen] {
        CQtMirror* pMirror = pScreen->MirrorOf(hWnd);
        if (!pMirror || !pMirror->m_bSizeWaits || pMirror->SizeWaits())
            return;
        pMirror->m_bSizeWaits = FALSE;
        pMirror->Sync(WndChange::Rect);
    });
}

void CQtMirror::ShowWidget(BOOL bVisible)
{
    if (!IsTopLevel()) {
        m_pWidget->setVisible(bVisible);
        return;
    }
    CWnd* pWnd = Wnd();
    if (!bVisible) {
        m_pWidget->hide();
        return;
    }
    Qt::WindowStates state = pWnd->IsZoomed()   ? Qt::WindowMaximized
                             : pWnd->IsIconic() ? Qt::WindowMinimized
                                                : Qt::WindowNoState;
    // A frame minimised from maximised stays maximised under the minimise, as the window manager
    // keeps it: brought back by the user, it is maximised again.
    if (auto* pFrame = dynamic_cast<const CFrameWnd*>(pWnd); pFrame && pFrame->RestoresMaximized())
        state |= Qt::WindowMaximized;
    if (m_pWidget->windowState() != state) {
        // Without a window manager nobody would make the window big: it takes the screen itself.
        // Where one runs, it maximises the window in its frame: a window asked for at the size of
        // a screen without panels is an old program's wish for the whole screen to some (mutter),
        // which then give it no frame and no title bar.
        if (state == Qt::WindowMaximized && m_pWidget->screen() && !CQtScreen::Get()->X11().ManagerRuns())
            m_pWidget->setGeometry(m_pWidget->screen()->availableGeometry());
        // A compositor configures the state asked for later: until it does, a size the layer asks
        // for waits (a maximised window's is the compositor's), a while at most where it
        // answers nothing.
        constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;
        const bool bSizedAsked = CQtWindowSystem::OnWayland() && ((state ^ m_pWidget->windowState()) & kSized);
        m_pWidget->setWindowState(state);
        if (CQtWindowSystem::OnWayland())
            CQtWaylandConfigure::Asked(m_pWidget->windowHandle(), state);
        if (bSizedAsked) {
            QTimer::singleShot(kStateAnswerMs, m_pWidget, [hWnd = m_hWnd, pScreen = &m_screen] {
                if (CQtMirror* pMirror = pScreen->MirrorOf(hWnd); pMirror && pMirror->m_pWidget) {
                    CQtWaylandConfigure::AnswerLate(pMirror->m_pWidget->windowHandle());
                    pMirror->LetWaitingSizeGo();
                }
            });
        }
    }
    if (!m_pWidget->isVisible())
        m_pWidget->show();
    TellClientSize();
}

void CQtMirror::TellClientSize()
{
    CWnd* pWnd = Wnd();
    if (!pWnd || !m_pWidget || !m_pWidget->isVisible() || pWnd->IsIconic())
        return;
    QSize size = ChildHost()->size();
    CRect rect;
    pWnd->GetWindowRect(&rect);
    if (size.width() == rect.Width() && size.height() == rect.Height())
        return;
    FollowClientSize();
}

void CQtMirror::FollowClientSize()
{
    // The size is read when the window hears of it, not when the screen reported it: several
    // reports may wait together, and the window must end with the last, never an older one.
    HWND hWnd = m_hWnd;
    QPointer<QWidget> pHost = ChildHost();
    m_screen.PostAction([hWnd, pHost, pScreen = &m_screen] {
        CWnd* p = CWnd::FromHandle(hWnd);
        if (!p || !pHost || p->IsIconic())
            return;
        // The size the layer asked for while the compositor held the window keeps waiting.
        if (CQtMirror* pMirror = pScreen->MirrorOf(hWnd); pMirror && pMirror->m_bSizeWaits)
            return;
        const QSize size = pHost->size();
        CRect rect;
        p->GetWindowRect(&rect);
        if (size.width() != rect.Width() || size.height() != rect.Height())
            p->SetWindowPos(nullptr, 0, 0, size.width(), size.height(), SWP_NOMOVE | SWP_NOZORDER);
    });
}

void CQtMirror::TakeFocus()
{
    if (m_pWidget) {
        FocusWidget()->setFocus(Qt::OtherFocusReason);
        // The focus shows as the desktop's style draws it (a frame or a dotted rectangle), as after
        // the keys moved it: the layer moves it by keys and clicks alike.
        m_pWidget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        // The focus given to a control of another window activates that window, asked even when
        // it seems active already: the window manager may still activate a window shown before
        // (it activates the windows it maps), which must not win over the focus given after it;
        // and Qt counts a dialog active while its owner is.
        QWidget* pWindow = m_pWidget->window();
        const bool bOtherWindow = m_screen.m_pFocusWindow != pWindow;
        m_screen.m_pFocusWindow = pWindow;
        if (pWindow->isVisible() && pWindow->windowHandle() && (bOtherWindow || !pWindow->isActiveWindow()))
            m_screen.m_activation.Request(pWindow->windowHandle());
    }
}

QPoint CQtMirror::ToClient(QObject* pObject, const QPointF& pos) const
{
    auto* pFrom = qobject_cast<QWidget*>(pObject);
    QPoint p = pos.toPoint();
    if (!pFrom || pFrom == ChildHost())
        return p;
    return ChildHost()->mapFromGlobal(pFrom->mapToGlobal(p));
}

void CQtMirror::PostMouse(UINT message, QObject* pObject, const QPointF& pos, Qt::KeyboardModifiers mods)
{
    QPoint p = ToClient(pObject, pos);
    DWORD keys = CQtScreen::KeyStateOf(mods);
    m_screen.PostInput(m_hWnd, message, WPARAM(keys), MAKELPARAM(unsigned(p.x()) & 0xFFFF, unsigned(p.y()) & 0xFFFF), keys);
}

bool CQtMirror::FilterTopLevel(QObject*, QEvent* pEvent)
{
    CWnd* pWnd = Wnd();
    if (!pWnd)
        return false;
    HWND hWnd = m_hWnd;
    switch (pEvent->type()) {
    case QEvent::Close:
        // The close box: the window decides (a dialog cancels, the frame asks to save). A window
        // without one (a progress window) is not closed by the window manager's either. It is the
        // user's input: a window that cannot take input now does not take it.
        pEvent->ignore();
        if (!(pWnd->GetStyle() & WS_SYSMENU))
            return true;
        m_screen.PostInput(hWnd, WM_CLOSE);
        return true;
    case QEvent::Resize: {
        // The client area's new size (its widget hears of it after the window's layout placed it).
        // The layer's own placing matches already; the screen's (a maximised window) does not.
        QSize size = static_cast<QResizeEvent*>(pEvent)->size();
        CRect rect;
        pWnd->GetWindowRect(&rect);
        if (size.width() != rect.Width() || size.height() != rect.Height())
            FollowClientSize();
        return false;
    }
    case QEvent::Move: {
        // Where the window's frame is placed from the window's rectangle (a frame's menu bar sits
        // above its client area, inside that rectangle); read when the window hears of it.
        QPoint at = m_pWidget->pos();
        CRect rect;
        pWnd->GetWindowRect(&rect);
        if (at.x() != rect.left || at.y() != rect.top) {
            QPointer<QWidget> pWidget = m_pWidget;
            m_screen.PostAction([hWnd, pWidget, pScreen = &m_screen] {
                CWnd* p = CWnd::FromHandle(hWnd);
                if (!p || !pWidget)
                    return;
                const QPoint now = pWidget->pos();
                CRect r;
                p->GetWindowRect(&r);
                if (now.x() == r.left && now.y() == r.top)
                    return;
                // The frame is not asked for the place it has: Qt takes a frame's place asked for
                // as the window's own until the window manager answers, and one that sees no
                // change (weston's) answers nothing. A list or menu would then open beside its
                // control.
                if (CQtMirror* pMirror = pScreen->MirrorOf(hWnd))
                    pMirror->m_bFollowingScreen = TRUE;
                p->SetWindowPos(nullptr, now.x(), now.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                if (CQtMirror* pMirror = pScreen->MirrorOf(hWnd))
                    pMirror->m_bFollowingScreen = FALSE;
            });
        }
        return false;
    }
    case QEvent::WindowStateChange: {
        if (m_bSyncing)
            return false;  // the layer's own change, as it makes it
        // What the window manager reports while it takes the window up, before the window is
        // ever shown on the screen (the state it found then, not the one asked for), is no
        // user's change: the user cannot change a window not yet seen.
        if (!m_bExposed)
            return false;
        QPointer<QWidget> pWidget = m_pWidget;
        m_screen.PostAction([hWnd, pWidget] {
            CWnd* p = CWnd::FromHandle(hWnd);
            if (!p || !pWidget)
                return;
            // Out of a minimise the window is restored as the window would restore itself (a
            // frame minimised from maximised, maximised).
            const Qt::WindowStates now = pWidget->windowState();
            int show = (now & Qt::WindowMinimized)   ? SW_SHOWMINIMIZED
                       : (now & Qt::WindowMaximized) ? SW_SHOWMAXIMIZED
                       : p->IsIconic()               ? SW_RESTORE
                                                     : SW_SHOWNORMAL;
            BOOL same = show == SW_SHOWMINIMIZED   ? p->IsIconic()
                        : show == SW_SHOWMAXIMIZED ? p->IsZoomed()
                        : show == SW_RESTORE       ? FALSE
                                                   : !p->IsIconic() && !p->IsZoomed();
            if (!same)
                p->ShowWindow(show);
        });
        return false;
    }
    default:
        return false;
    }
}

bool CQtMirror::Filter(QObject* pObject, QEvent* pEvent)
{
    if (!m_pWidget)
        return false;
    if (IsTopLevel()) {
        // A window painted is on the screen.
        if (pObject == m_pWidget && pEvent->type() == QEvent::Paint)
            m_bExposed = TRUE;
        switch (pEvent->type()) {
        case QEvent::Resize:
            return pObject == ChildHost() && FilterTopLevel(pObject, pEvent);
        case QEvent::Close:
        case QEvent::Move:
        case QEvent::WindowStateChange:
            return pObject == m_pWidget && FilterTopLevel(pObject, pEvent);
        default:
            break;
        }
    }
    auto* pFrom = qobject_cast<QWidget*>(pObject);
    // Popups of a widget (a combo box's list) are Qt's own.
    if (!pFrom || pFrom->window() != m_pWidget->window())
        return false;
    CWnd* pWnd = Wnd();
    if (!pWnd)
        return false;
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        BOOL left = pMouse->button() == Qt::LeftButton;
        BOOL right = pMouse->button() == Qt::RightButton;
        UINT message = 0;
        if (pEvent->type() == QEvent::MouseButtonPress)
            message = left ? UINT(WM_LBUTTONDOWN) : right ? UINT(WM_RBUTTONDOWN) : 0u;
        else if (pEvent->type() == QEvent::MouseButtonRelease)
            message = left ? UINT(WM_LBUTTONUP) : right ? UINT(WM_RBUTTONUP) : 0u;
        else
            message = left ? UINT(WM_LBUTTONDBLCLK) : 0u;
        if (message)
            PostMouse(message, pObject, pMouse->position(), pMouse->modifiers());
        return true;
    }
    case QEvent::MouseMove: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->buttons() || pFrom->hasMouseTracking())
            PostMouse(WM_MOUSEMOVE, pObject, pMouse->position(), pMouse->modifiers());
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_screen.PostKey(pWnd->GetTopLevelParent(), static_cast<QKeyEvent*>(pEvent), pEvent->type() == QEvent::KeyPress);
        return true;
    case QEvent::InputMethod: {
        auto* pInput = static_cast<QInputMethodEvent*>(pEvent);
        if (!pInput->commitString().isEmpty())
            m_screen.PostText(pWnd->GetTopLevelParent(), pInput->commitString());
        return true;
    }
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

void CQtMirror::ApplyDialogFont()
{
    auto* pDialog = dynamic_cast<CDialog*>(Wnd());
    if (!pDialog || !m_pWidget)
        return;
    // The template's size in points at 96 dots per inch, as the layer's dialog units assume.
    QFont font = m_pWidget->font();
    font.setPixelSize(std::max(9, (pDialog->GetFontSize() * 96 + 36) / 72));
    m_pWidget->setFont(font);
}

std::unique_ptr<CQtMirror> CQtMirror::Make(CQtScreen& screen, CWnd* pWnd)
{
    using Maker = std::unique_ptr<CQtMirror> (*)(CQtScreen&, CWnd*);
    static const Maker kMakers[] = {MakeGridMirror,     MakeFrameMirror,    MakeButtonMirror,
                                    MakeEditMirror,     MakeStaticMirror,   MakeListItemsMirror,
                                    MakeProgressMirror, MakeScrollBarMirror, MakeTabMirror,
                                    MakePreviewMirror};
    for (Maker make : kMakers) {
        if (std::unique_ptr<CQtMirror> p = make(screen, pWnd))
            return p;
    }
    return MakeWindowMirror(screen, pWnd);
}
