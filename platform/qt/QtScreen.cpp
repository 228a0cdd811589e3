#include "platform/qt/QtScreen.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Edit.h"
#include "platform/grid/InPlaceEdit.h"
#include "platform/qt/QtBusyPointer.h"
#include "platform/qt/QtCloseKey.h"
#include "platform/qt/QtGrid.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/wayland/QtWayland.h"

namespace {
CQtScreen* g_pScreen = nullptr;

// Input events the mirrors turn into messages, and the window events they report.
bool IsFilteredEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::WindowStateChange:
    case QEvent::Paint:  // of windows only: a window painted is on the screen
        return true;
    default:
        return false;
    }
}

// What the user gives: held while a handler waits on the line. The close box is the user's too.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::Enter:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

bool ActsForInput(const QObject* pObject)
{
    return qobject_cast<const QAbstractButton*>(pObject) || qobject_cast<const QAbstractSlider*>(pObject) ||
           qobject_cast<const QAbstractSpinBox*>(pObject) || qobject_cast<const QMenu*>(pObject) ||
           qobject_cast<const QMenuBar*>(pObject);
}

bool IsKeyboardInput(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

// Keeps a box without an escape answer open against Esc and the window manager's close.
class CNoEscape : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Close && pEvent->spontaneous()) {
            pEvent->ignore();  // an accepted close would hide the box
            return true;
        }
        return pEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape;
    }
};

// The window a popup serves: its parent's, or for one without a parent (a name's completion
// list) the window of the widget that keeps its focus; a popup of a popup serves that one's.
QWidget* WindowOfPopup(QWidget* pPopup)
{
    QWidget* pWindow = pPopup;
    while (pWindow && pWindow->windowType() == Qt::Popup) {
        QWidget* pOwner = pWindow->parentWidget() ? pWindow->parentWidget() : pWindow->focusProxy();
        pWindow = pOwner ? pOwner->window() : nullptr;
    }
    return pWindow;
}

// A window that goes from the screen takes its lists and menus with it, as a desktop's do when
// their window loses the activation. Qt leaves them up (a file dialog ended by Enter on its
// name's completion list, until the dialog is deleted) and, while one is up, drops the
// activation the window manager gives the window under it meanwhile: that window would never
// know it has the keyboard.
void ClosePopupsOf(const QWidget* pWindow)
{
    std::vector<QPointer<QWidget>> popups;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->windowType() == Qt::Popup && pWidget->isVisible() && WindowOfPopup(pWidget) == pWindow)
            popups.emplace_back(pWidget);
    }
    for (const QPointer<QWidget>& pPopup : popups) {
        if (pPopup && pPopup->isVisible())
            pPopup->close();
    }
}

// A compositor gives a new window the keyboard only when a program asks for it (xdg-activation),
// where it lets programs ask at all; an X window manager activates the windows it maps.
void ActivateOnWayland(QWidget* pWindow)
{
    if (CQtWindowSystem::OnWayland() && pWindow->windowHandle())
        pWindow->windowHandle()->requestActivate();
}

// "desc|*.ext|desc|*.ext||" to Qt's "desc (*.ext)" entries. A description that already ends with
// its patterns in brackets ("4600KR Files (*.KR2)") is shown as it stands.
QStringList NameFilters(const std::string& filter)
{
    QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
        out << (parts[i].endsWith(bracketed) ? parts[i] : parts[i] + QLatin1Char(' ') + bracketed);
    }
    return out;
}

// The width a window manager needs to show a caption whole: its text in a bold face (title bars
// commonly use one) of the program's font or of the desktop's title font, whichever is wider, and
// room for the frame's icon and its buttons (minimise, maximise, close) beside it.
int CaptionWidth(const QString& caption)
{
    constexpr int kFrameRoom = 120;
    int widest = 0;
    for (QFont font : {QApplication::font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        font.setBold(true);
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(caption));
    }
    return widest + kFrameRoom;
}
}  // namespace

CQtScreen::CQtScreen()
{
    g_pScreen = this;
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_wake, &QTimer::timeout, this, [this] { m_bWoken = TRUE; });
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
    // Keys given to a window that a new box blocked go to the box once it has the focus.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* pWindow) {
        if (pWindow)
            pWindow->setProperty(kHadFocusProperty, true);
        m_x11Input.FocusChanged(pWindow);
        m_x11Input.ReplayStrayKeys();
        m_activation.FocusChanged(pWindow);
    });
    AddWindowObserver(this);
    m_pPreviousWaiter = SetEventWaiter(this);
    m_pPreviousServer = SetWaitServer(this);
    m_previousBoxHandler = SetMessageBoxHandler([this](const MessageBoxRequest& r) { return ShowMessageBox(r); });
    m_previousFileHandler = SetFileDialogHandler([this](const FileDialogRequest& r) { return ShowFileDialog(r); });
    if (QScreen* pScreen = QGuiApplication::primaryScreen()) {
        QRect area = pScreen->availableGeometry();
        SetScreenSize(area.width(), area.height());
    }
    // The windows that exist already, parents before children.
    std::function<void(CWnd*)> mirrorTree = [&](CWnd* pWnd) {
        Mirror(pWnd);
        for (CWnd* pChild : pWnd->GetChildren())
            mirrorTree(pChild);
    };
    for (CWnd* pWnd : GetTopLevelWindows())
        mirrorTree(pWnd);
}

CQtScreen::~CQtScreen()
{
    EndBusy();
    RemoveWindowObserver(this);
    SetEventWaiter(m_pPreviousWaiter);
    SetWaitServer(m_pPreviousServer);
    SetMessageBoxHandler(std::move(m_previousBoxHandler));
    SetFileDialogHandler(std::move(m_previousFileHandler));
    qApp->removeEventFilter(this);
    qApp->removeNativeEventFilter(this);
    // Children first: a parent's widget takes its children's widgets with it.
    while (!m_mirrors.empty()) {
        auto it = std::find_if(m_mirrors.begin(), m_mirrors.end(), [](const auto& entry) {
            CWnd* pWnd = entry.second->Wnd();
            return !pWnd || pWnd->GetChildren().empty();
        });
        if (it == m_mirrors.end())
            it = m_mirrors.begin();
        Unmirror(it->first);
    }
    g_pScreen = nullptr;
}

std::unique_ptr<CQtScreenOrder> CQtScreen::MakeOrder()
{
    if (std::unique_ptr<CQtScreenOrder> pX11 = CQtX11ScreenOrder::Make(m_x11))
        return pX11;
    // The compositor is asked about the top-level window that shows the window marked.
    auto windowOf = [this](HWND hWnd) -> QWindow* {
        CQtMirror* pMirror = MirrorOf(hWnd);
        QWidget* pWidget = pMirror ? pMirror->Widget() : nullptr;
        return pWidget ? pWidget->window()->windowHandle() : nullptr;
    };
    if (std::unique_ptr<CQtScreenOrder> pWayland = CQtWaylandScreenOrder::Make(windowOf))
        return pWayland;
    return CQtScreenOrder::MakeUnstamped();
}

CQtScreen* CQtScreen::Get()
{
    return g_pScreen;
}

QWidget* CQtScreen::WidgetOf(const CWnd* pWnd) const
{
    CQtMirror* pMirror = pWnd ? MirrorOf(pWnd->GetSafeHwnd()) : nullptr;
    return pMirror ? pMirror->Widget() : nullptr;
}

CQtMirror* CQtScreen::MirrorOf(HWND hWnd) const
{
    auto it = m_mirrors.find(hWnd);
    return it == m_mirrors.end() ? nullptr : it->second.get();
}

CQtMirror* CQtScreen::MirrorOfWidget(const QObject* pObject) const
{
    for (const QObject* p = pObject; p; p = p->parent()) {
        auto it = m_byWidget.find(p);
        if (it != m_byWidget.end())
            return it->second;
    }
    return nullptr;
}

void CQtScreen::RegisterWidget(QObject* pObject, CQtMirror* pMirror)
{
    m_byWidget[pObject] = pMirror;
    QObject::connect(pObject, &QObject::destroyed, this, [this](QObject* p) { m_byWidget.erase(p); });
}

QWidget* CQtScreen::TopWidgetFor(CWnd* pOwner) const
{
    QWidget* pWidget = WidgetOf(pOwner);
    return pWidget ? pWidget->window() : nullptr;
}

QWidget* CQtScreen::ModalParentFor(CWnd* pOwner) const
{
    const CModalFrame* pOver = nullptr;
    CWnd* pWnd = GetSafeOwner(pOwner, &pOver);
    if (pOver) {
        QWidget* pShown = pOver->m_kind == CModalFrame::MessageBox ? static_cast<QWidget*>(m_pBox.data())
                                                                     : static_cast<QWidget*>(m_pFileDialog.data());
        if (pShown && pShown->isVisible())
            return pShown;
    }
    QWidget* pParent = pWnd ? TopWidgetFor(pWnd) : nullptr;
    if (!pParent || !pParent->isVisible())
        return nullptr;
    // A window the owner owns that the user works in without a modal loop (a job window): the
    // box blocks it, and keeps above it only as its child. The one the user was in, if any.
    QWidget* pOwned = nullptr;
    for (const auto& [hWnd, pMirror] : m_mirrors) {
        CWnd* pOwnedWnd = pMirror->Wnd();
        QWidget* pWidget = pMirror->Widget();
        if (!pOwnedWnd || !pWidget || !pMirror->IsTopLevel() || pOwnedWnd->GetOwner() != pWnd ||
            !pWidget->isVisible() || pWidget->isMinimized() || !pOwnedWnd->IsWindowEnabled())
            continue;
        if (!pOwned || pWidget == m_pFocusWindow || pWidget->isActiveWindow())
            pOwned = pWidget;
    }
    return pOwned ? pOwned : pParent;
}

void CQtScreen::Mirror(CWnd* pWnd)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    if (!hWnd || m_mirrors.count(hWnd))
        return;
    std::unique_ptr<CQtMirror> pMirror = CQtMirror::Make(*this, pWnd);
    CQtMirror* pRaw = pMirror.get();
    m_mirrors[hWnd] = std::move(pMirror);
    CWnd* pParent = pWnd->GetParent();
    if (!pRaw->IsTopLevel() && pParent) {
        CQtMirror* pParentMirror = MirrorOf(pParent->GetSafeHwnd());
        if (!pParentMirror) {
            Mirror(pParent);
            pParentMirror = MirrorOf(pParent->GetSafeHwnd());
        }
        pRaw->Build(pParentMirror ? pParentMirror->ChildHost() : nullptr, nullptr);
        if (pParentMirror)
            pParentMirror->ChildAdded(pRaw);
    } else {
        pRaw->Build(nullptr, TopWidgetFor(pWnd->GetOwner()));
    }
    if (pRaw->Widget())
        RegisterWidget(pRaw->Widget(), pRaw);
}

void CQtScreen::Unmirror(HWND hWnd)
{
    auto it = m_mirrors.find(hWnd);
    if (it == m_mirrors.end())
        return;
    std::unique_ptr<CQtMirror> pMirror = std::move(it->second);
    m_mirrors.erase(it);
    if (QWidget* pWidget = pMirror->Widget())
        m_byWidget.erase(pWidget);
    pMirror.reset();
}

void CQtScreen::OnWindowChanged(CWnd* pWnd, WndChange change)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    switch (change) {
    case WndChange::Created:
        Mirror(pWnd);
        return;
    case WndChange::Destroyed:
        Unmirror(hWnd);
        return;
    case WndChange::Attached: {
        // Another object stands for the window: a kind of its own gets a widget of its own.
        CQtMirror* pOld = MirrorOf(hWnd);
        std::unique_ptr<CQtMirror> pProbe = CQtMirror::Make(*this, pWnd);
        if (pOld && typeid(*pOld) == typeid(*pProbe)) {
            pOld->SyncAll();
            return;
        }
        std::vector<CQtMirror*> children;
        for (CWnd* pChild : pWnd->GetChildren()) {
            if (CQtMirror* p = MirrorOf(pChild->GetSafeHwnd()); p && p->Widget()) {
                p->Widget()->setParent(nullptr);
                children.push_back(p);
            }
        }
        Unmirror(hWnd);
        Mirror(pWnd);
        CQtMirror* pNew = MirrorOf(hWnd);
        for (CQtMirror* p : children) {
            p->Widget()->setParent(pNew->ChildHost());
            p->SyncAll();
            pNew->ChildAdded(p);
        }
        return;
    }
    default:
        break;
    }
    CQtMirror* pMirror = MirrorOf(hWnd);
    if (!pMirror)
        return;
    if (change == WndChange::Focus) {
        if (CWnd::GetFocus() == pWnd)
            pMirror->TakeFocus();
        return;
    }
    pMirror->Sync(change);
}

void CQtScreen::PostAction(std::function<void()> action)
{
    ++m_nInputs;
    m_actions.push_back(std::move(action));
}

BOOL CQtScreen::RunActions()
{
    BOOL any = FALSE;
    while (!m_actions.empty()) {
        std::function<void()> action = std::move(m_actions.front());
        m_actions.pop_front();
        action();
        any = TRUE;
    }
    // What the user changed passes the loop as a message would: its idle step follows (the
    // status panes' widths, say, after a resize).
    if (any)
        ::PostMessage(nullptr, WM_NULL);
    return any;
}

void CQtScreen::SyncFocusCaret()
{
    // The edits' caret moves without a notification; the focus edit shows where it is.
    CWnd* pFocus = CWnd::GetFocus();
    if (dynamic_cast<CEdit*>(pFocus) || TakesWholeCharacters(pFocus)) {
        if (CQtMirror* pMirror = MirrorOf(pFocus->GetSafeHwnd()))
            pMirror->Sync(WndChange::Selection);
    }
}

BOOL CQtScreen::WaitForEvent(CModalFrame*)
{
    m_bKeyPosted = FALSE;  // the layer took every key
    // The user no longer waits, unless a job of his goes on at its next tick.
    if (!IsUserJobPending())
        EndBusy();
    // Keys typed before a box that has gone now are held again for the window they were given to.
    if (m_heldInput.ReturnKeysAfterBox() || !m_heldInput.Empty())
        return TRUE;  // the loop takes it first
    if (m_heldInput.PressLost())
        m_heldInput.EndPress();
    m_x11Input.ReplayStrayKeys();  // for the window under a box that ended before it had the focus
    SyncFocusCaret();
    if (RunActions())
        return TRUE;
    std::uint64_t inputsBefore = m_nInputs;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (RunActions() || m_nInputs != inputsBefore)
        return TRUE;
    std::uint64_t due = 0;
    BOOL timer = GetNextTimerDue(due);
    std::uint64_t now = GetClock().NowMicros();
    if (timer && due <= now)
        return TRUE;
    if (timer && dynamic_cast<CVirtualClock*>(&GetClock())) {
        // Tests: virtual time moves to the next tick once the screen has nothing to do.
        GetClock().Sleep(DWORD((due - now + 999) / 1000));
        return TRUE;
    }
    int waitMs = timer ? int(std::min<std::uint64_t>((due - now + 999) / 1000, 1u << 30)) : m_nMaxWaitMs;
    if (m_nMaxWaitMs >= 0)
        waitMs = std::min(waitMs, m_nMaxWaitMs);
    m_bWoken = FALSE;
    if (waitMs >= 0)
        m_wake.start(waitMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_wake.stop();
    BOOL acted = RunActions();
    if (!timer && m_bWoken && !acted && m_nInputs == inputsBefore)
        return FALSE;  // only for a limited wait: nothing came in time
    return TRUE;
}

void CQtScreen::ServeUntil(std::uint64_t endMicros)
{
    // No look starts this close to the end of the wait, nor closer than twice the longest look so
    // far (a paint may take a while): serving must not lengthen the wait. What the window system
    // brings after the last look is taken once the wait has ended, before the next tick.
    constexpr std::uint64_t kMarginMicros = 2000;
    if (QThread::currentThread() != thread())
        return;
    const CRealClock clock;
    std::uint64_t longestLook = 0;
    struct ServingScope {
        BOOL& bServing;
        explicit ServingScope(BOOL& b) : bServing(b) { bServing = TRUE; }
        ~ServingScope() { bServing = FALSE; }
    } serving(m_bServing);
    m_bLookDue = TRUE;
    for (;;) {
        const std::uint64_t now = clock.NowMicros();
        const std::uint64_t margin = std::max(kMarginMicros, 2 * longestLook);
        if (now + margin >= endMicros)
            return;
        // The pointer shows busy once the user has waited long: the wait wakes for that too.
        const std::uint64_t busyAt = BusyDueAt(now);
        ShowBusy(busyAt && now >= busyAt);
        std::uint64_t wakeAt = endMicros - margin;
        if (busyAt > now)
            wakeAt = std::min(wakeAt, busyAt);
        // Qt's timers count whole milliseconds: the wait wakes no later than it must.
        const auto ms = int((wakeAt - now) / 1000);
        if (ms <= 0) {
            QThread::usleep(wakeAt - now);
            continue;
        }
        // The program sleeps until the window system brings something or the time is up; all
        // that Qt has then is processed. The user's input (keys, buttons, pointer, a window's close
        // box) is taken by the event filter as it comes and held for the loop; nothing reaches
        // the layer.
        m_nLookStartMicros = 0;
        m_wake.start(ms);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m_wake.stop();
        if (m_nLookStartMicros)
            longestLook = std::max(longestLook, clock.NowMicros() - m_nLookStartMicros);
    }
}

std::uint64_t CQtScreen::BusyDueAt(std::uint64_t now)
{
    std::uint64_t since = 0;
    const BOOL waits = IsUserWaiting(&since);
    if (waits && !since) {
        // Work outside any message: the user waits from its first wait on.
        if (!m_busySinceMicros)
            m_busySinceMicros = now;
        since = m_busySinceMicros;
    } else {
        m_busySinceMicros = 0;
    }
    // Input held for long makes him wait whatever the work is.
    const std::uint64_t held = m_heldInput.WaitingSince();
    if (held && (!since || held < since))
        since = held;
    return since ? since + kBusyAfterMicros : 0;
}

void CQtScreen::ShowBusy(BOOL bBusy)
{
    if (bBusy && !m_bBusyCursor)
        QGuiApplication::setOverrideCursor(BusyPointer());
    else if (!bBusy && m_bBusyCursor)
        QGuiApplication::restoreOverrideCursor();
    m_bBusyCursor = bBusy;
}

void CQtScreen::EndBusy()
{
    m_busySinceMicros = 0;
    ShowBusy(FALSE);
}

bool CQtScreen::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (m_bServing && !m_nLookStartMicros)
        m_nLookStartMicros = CRealClock().NowMicros();
    if (CQtWindowSystem::OnWayland()) {
        CQtWaylandConfigure::Note(pWatched, pEvent);
        m_waylandInput.Note(pWatched, pEvent);
    }
    // Under an X window manager: how a window the program maps asks for the keyboard.
    if (type == QEvent::Show && pWatched->isWindowType())
        m_activation.Mapping(static_cast<QWindow*>(pWatched));
    else if (type == QEvent::ShowToParent && pWatched->isWidgetType() && static_cast<QWidget*>(pWatched)->isWindow())
        m_activation.MapAsked(static_cast<QWidget*>(pWatched)->windowHandle());
    else if (type == QEvent::Expose && pWatched->isWindowType())
        m_activation.Exposed(static_cast<QWindow*>(pWatched));
    if (type == QEvent::Hide && pWatched->isWidgetType()) {
        auto* pWidget = static_cast<QWidget*>(pWatched);
        if (pWidget->isWindow() && pWidget->windowType() != Qt::Popup)
            ClosePopupsOf(pWidget);
        if (pWidget->isWindow())
            m_x11Input.WindowHidden(pWidget->windowHandle());
        // The window manager gives the keyboard to another window of the program, or to none.
        if (pWidget->isWindow() && pWidget->windowType() != Qt::Popup) {
            m_activation.Watch();
            CQtWaylandBringBack::Hidden(pWidget->windowHandle());
        }
    }
    if (type == QEvent::WindowStateChange && pWatched->isWindowType() && pEvent->spontaneous() &&
        !CQtWindowSystem::OnWayland())
        m_activation.StateChanged(static_cast<QWindow*>(pWatched));
    if (type == QEvent::WindowStateChange && pWatched->isWindowType() && pEvent->spontaneous() &&
        CQtWindowSystem::OnWayland()) {
        // The window system's report of a top-level window's state: on Wayland, what the
        // compositor configured, or Qt's own word on a minimise asked for.
        auto* pWindow = static_cast<QWindow*>(pWatched);
        if (QWidget* pTop = TopWidgetOfWindow(pWindow))
            if (CQtMirror* pMirror = MirrorOfWidget(pTop))
                pMirror->CompositorReported();
    }
    if (CQtWaylandTitleBar::Takes(pWatched, pEvent))
        return true;
    if (CQtCloseKey::Takes(pWatched, pEvent))
        return true;
    const BOOL bGiving = m_heldInput.Giving();
    if (type == QEvent::ShortcutOverride && !bGiving && (m_bServing || !m_heldInput.Empty() || m_bKeyPosted)) {
        // A key that is to be held has its shortcuts (a menu's key, a button's mnemonic, F10)
        // looked up when it is taken, where it goes then: given on, it is offered to them again.
        // A box that came up meanwhile has it, and no shortcut of a window the box blocks runs.
        // Accepted here, the key comes on as a key.
        pEvent->accept();
        return true;
    }
    if (m_bServing) {
        // The close box reaches a window first; a widget closed by Qt itself is not the user's.
        if (IsUserInput(type) && (type != QEvent::Close || pWatched->isWindowType())) {
            m_heldInput.Hold(pWatched, pEvent);
            return true;
        }
        // Some widgets' own timers act for input (a scroll arrow's repeat, a button's delayed
        // click, a menu's delayed opening): they wait with it, and come again at their next period.
        // Others (a list's layout, a caret's blink) run: held, they would wake the wait again and
        // again.
        if (type == QEvent::Timer && (ActsForInput(pWatched) || m_heldInput.IsPressed(pWatched))) {
            m_heldInput.TimerDuringWait(pWatched, static_cast<QTimerEvent*>(pEvent));
            return true;
        }
    }
    if (m_bLookingAfterWait && type == QEvent::Timer && m_heldInput.IsPressed(pWatched)) {
        // The pressed arrow's repeat comes after what this look takes, unless that ends the press.
        m_heldInput.TimerDuringWait(pWatched, static_cast<QTimerEvent*>(pEvent));
        return true;
    }
    m_heldInput.TrackPress(pWatched, pEvent);
    if (type == QEvent::Timer && m_heldInput.IsPressed(pWatched) && m_heldInput.PressLost()) {
        // A press's own timer (a scroll arrow's repeat) runs only while the button is down.
        m_heldInput.EndPress();
        return true;
    }
    // A key goes to the window that has the focus when the layer takes it (a character typed on
    // the grid opens its editor, which takes the next one): input that comes while a key is still
    // in the layer's queue waits, and so does all input after it, in order.
    if (!bGiving && IsUserInput(type) && type != QEvent::Close &&
        (!m_heldInput.Empty() || (m_bKeyPosted && IsKeyboardInput(type)))) {
        m_heldInput.Hold(pWatched, pEvent);
        return true;
    }
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && pWatched->isWindowType() &&
        m_heldInput.PairKey(static_cast<QWindow*>(pWatched), static_cast<QKeyEvent*>(pEvent)))
        return true;
    // The messages the input makes carry its place in the window system's order.
    if (IsUserInput(type) || type == QEvent::ShortcutOverride)
        m_pOrder->Stamp(pEvent);
    if (!IsFilteredEvent(type))
        return false;
    if (type == QEvent::Paint && !(pWatched->isWidgetType() && static_cast<QWidget*>(pWatched)->isWindow()))
        return false;
    CQtMirror* pMirror = MirrorOfWidget(pWatched);
    return pMirror && pMirror->Filter(pWatched, pEvent);
}

bool CQtScreen::nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    if (m_bServing && !m_nLookStartMicros)
        m_nLookStartMicros = CRealClock().NowMicros();
    m_x11.Watch(pMessage);
    m_x11Places.Filter(pMessage);
    m_activation.Filter(pMessage);
    return m_pOrder->TakeMark(pMessage) || m_x11Input.Filter(pMessage);
}

QWindow* CQtScreen::KeyboardWindow() const
{
    // A box or modal dialog, where one is up; else the window of the layer's focus; else, as when
    // a dialog ended that no window had the focus before, the main window.
    if (QWindow* pModal = QGuiApplication::modalWindow(); pModal && pModal->isVisible())
        return pModal;
    if (m_pFocusWindow && m_pFocusWindow->isVisible())
        return m_pFocusWindow->windowHandle();
    QWidget* pMain = AfxGetMainWnd() ? TopWidgetFor(AfxGetMainWnd()) : nullptr;
    return pMain && pMain->isVisible() && !pMain->isMinimized() ? pMain->windowHandle() : nullptr;
}

QWidget* CQtScreen::TopWidgetOfWindow(const QWindow* pWindow) const
{
    for (const auto& [hWnd, pMirror] : m_mirrors) {
        QWidget* pWidget = pMirror->Widget();
        if (pWidget && pWidget->isWindow() && pWidget->windowHandle() == pWindow)
            return pWidget;
    }
    return nullptr;
}

BOOL CQtScreen::ReleaseHeldInput()
{
    if (m_bServing)
        return FALSE;
    m_heldInput.ReturnKeysAfterBox();
    if (m_heldInput.WaitsForKeys()) {
        // Keys typed before the oldest held button are on their way back from the window system:
        // they go first. (Should the window system lose them, the wait for them ends by itself.)
        m_wake.start(kKeysBackMs);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m_wake.stop();
        return TRUE;
    }
    if (!m_heldInput.Empty()) {
        m_bKeyPosted = FALSE;  // the queue is empty when the loop asks
        return m_heldInput.GiveOldest();
    }
    // What the window system brought by the end of the last wait, after its last look, is the
    // queue's before the next tick too, and before a held arrow's repeat that fell due during the
    // wait: a release that came meanwhile ends the press and drops the repeat, as a scroll bar
    // that tracks its arrow stops at a release given before its next step. The loop looks again
    // whatever came (a box it answered ends its loop first).
    if (std::exchange(m_bLookDue, FALSE)) {
        // (A box opened by what the look takes looks in its own loop: the look goes on after it.)
        const BOOL bWasLooking = std::exchange(m_bLookingAfterWait, TRUE);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_bLookingAfterWait = bWasLooking;
        return TRUE;
    }
    return m_heldInput.GiveDueRepeat();
}

CModalFrame* CQtScreen::FrameOf(const void* pRequest, CModalFrame::Kind kind)
{
    for (CModalFrame* frame : GetModalFrames()) {
        if (frame->m_kind == kind && (frame->m_pBox == pRequest || frame->m_pFile == pRequest))
            return frame;
    }
    return nullptr;
}

int CQtScreen::ShowMessageBox(const MessageBoxRequest& request)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.type & MB_ICONMASK) {
    case MB_ICONERROR:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONQUESTION:
        icon = QMessageBox::Question;
        break;
    case MB_ICONWARNING:
        icon = QMessageBox::Warning;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    // Over the window the user works in: a compositor keeps a box above its own parent only.
    QWidget* pParent = ModalParentFor(request.pOwner);
    auto* pBox = new QMessageBox(icon, ToQt(request.caption), ToQt(request.text), QMessageBox::NoButton, pParent);
    // A box's frame: its caption and close box, no minimise or maximise.
    pBox->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
    pBox->setWindowModality(Qt::ApplicationModal);
    struct Choice {
        const char* text;
        QMessageBox::ButtonRole role;
        int answer;
    };
    std::vector<Choice> choices;
    switch (request.type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        choices = {{"确定", QMessageBox::AcceptRole, IDOK}, {"取消", QMessageBox::RejectRole, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        choices = {{"是(&Y)", QMessageBox::YesRole, IDYES},
                   {"否(&N)", QMessageBox::NoRole, IDNO},
                   {"取消", QMessageBox::RejectRole, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{"是(&Y)", QMessageBox::YesRole, IDYES}, {"否(&N)", QMessageBox::NoRole, IDNO}};
        break;
    default:
        choices = {{"确定", QMessageBox::AcceptRole, IDOK}};
        break;
    }
    std::map<QAbstractButton*, int> answers;
    QAbstractButton* pEscape = nullptr;
    for (const Choice& c : choices) {
        QPushButton* pButton = pBox->addButton(QString::fromUtf8(c.text), c.role);
        answers[pButton] = c.answer;
        if (c.answer == IDCANCEL || (choices.size() == 1))
            pEscape = pButton;
    }
    if (pEscape) {
        pBox->setEscapeButton(pEscape);
    } else {
        // A Yes/No box has no way out but its buttons: no close box, and Esc and Alt+F4 do nothing
        // (Qt would take No for them).
        pBox->setWindowFlags((pBox->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                             ~Qt::WindowCloseButtonHint);
        pBox->installEventFilter(new CNoEscape(pBox));
    }
    pBox->setDefaultButton(static_cast<QPushButton*>(answers.begin()->first));
    for (auto& [pButton, answer] : answers) {
        if (answer == choices.front().answer)
            pBox->setDefaultButton(static_cast<QPushButton*>(pButton));
    }
    // The box sizes itself to its text; a caption wider than that would be cut by the window manager.
    if (auto* pGrid = qobject_cast<QGridLayout*>(pBox->layout()))
        pGrid->addItem(new QSpacerItem(CaptionWidth(pBox->windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                       pGrid->rowCount(), 0, 1, pGrid->columnCount());
    // A button, Enter or Esc clicks a button; the close box and Alt+F4 end the box with its
    // escape button as the answer, without a click (Qt names it the clicked one only afterwards).
    QObject::connect(pBox, &QDialog::finished, pBox, [&request, answers, pBox, pEscape] {
        auto it = answers.find(pBox->clickedButton() ? pBox->clickedButton() : pEscape);
        if (CModalFrame* frame = FrameOf(&request, CModalFrame::MessageBox); frame && it != answers.end())
            frame->End(it->second);
    });
    QPointer<QMessageBox> pPrevious = m_pBox;
    m_pBox = pBox;
    if (CQtWindowSystem::DrawsOwnTitleBar(ETopLevel::Box))
        CQtWaylandTitleBar::Give(pBox);
    pBox->show();
    ActivateOnWayland(pBox);
    int answer = RunMessageBoxLoop(request);
    m_pBox = pPrevious;
    delete pBox;
    return answer;
}

namespace {
// The file dialog's sizes, kinds and dates in the program's locale: Qt formats the sizes and dates
// of its file list in the system's locale (the C locale where none is set) and names a folder's
// kind in English; a file's kind is its type's name in the program's language already.
class CLocalFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* pFiles = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !pFiles || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        const QLocale locale;
        switch (index.column()) {
        case 1:
            if (!pFiles->isDir(file))
                return locale.formattedDataSize(pFiles->size(file));
            break;
        case 2:
            if (pFiles->isDir(file))
                return QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
            break;
        case 3:
            return locale.toString(pFiles->lastModified(file), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};
}  // namespace

FileDialogAnswer CQtScreen::ShowFileDialog(const FileDialogRequest& request)
{
    auto* pDialog = new QFileDialog(ModalParentFor(request.pParent));
    pDialog->setOption(QFileDialog::DontUseNativeDialog);
    // The layer asks before overwriting, with its own box.
    pDialog->setOption(QFileDialog::DontConfirmOverwrite);
    pDialog->setProxyModel(new CLocalFileColumns(pDialog));
    pDialog->setWindowModality(Qt::ApplicationModal);
    pDialog->setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // An open dialog takes a name of no file too unless the caller wants an existing one: the
    // caller may complete it (a name without extension).
    pDialog->setFileMode(request.bOpen && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                               : QFileDialog::AnyFile);
    pDialog->setWindowTitle(QString::fromUtf8(request.bOpen ? "打开" : "另存为"));
    QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty())
        pDialog->setNameFilters(filters);
    if (!request.fileName.empty())
        pDialog->selectFile(ToQt(request.fileName));
    FileDialogAnswer answer;
    QObject::connect(pDialog, &QFileDialog::finished, pDialog, [&, pDialog](int result) {
        if (result == QDialog::Accepted && !pDialog->selectedFiles().isEmpty()) {
            answer.nResult = IDOK;
            answer.path = pDialog->selectedFiles().front().toStdString();
            answer.nFilterIndex = std::max<int>(1, int(filters.indexOf(pDialog->selectedNameFilter())) + 1);
        }
        if (CModalFrame* frame = FrameOf(&request, CModalFrame::FileDialog))
            frame->End(answer.nResult);
    });
    QPointer<QFileDialog> pPrevious = m_pFileDialog;
    m_pFileDialog = pDialog;
    if (CQtWindowSystem::DrawsOwnTitleBar(ETopLevel::FileDialog))
        CQtWaylandTitleBar::Give(pDialog);
    pDialog->show();
    ActivateOnWayland(pDialog);
    int result = RunFileDialogLoop(request);
    m_pFileDialog = pPrevious;
    delete pDialog;
    if (result != IDOK)
        answer = FileDialogAnswer{};
    return answer;
}
