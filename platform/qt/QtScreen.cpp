#include "platform/qt/QtScreen.h"

#include <QAbstractButton>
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
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QTimerEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "platform/core/Clock.h"
#include "platform/core/Edit.h"
#include "platform/grid/InPlaceEdit.h"
#include "platform/qt/QtGrid.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtText.h"

namespace {
CQtScreen* g_pScreen = nullptr;
// Set on a window once it had the keyboard focus.
constexpr char kHadFocus[] = "parvitune.hadFocus";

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
            pWindow->setProperty(kHadFocus, true);
        ReplayStrayKeys();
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

DWORD CQtScreen::KeyStateOf(Qt::KeyboardModifiers modifiers)
{
    DWORD keys = 0;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

void CQtScreen::PostInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD keyState)
{
    ++m_nInputs;
    ++m_nInputMessages;
    if (keyState == ~0u)
        keyState = KeyStateOf(QGuiApplication::keyboardModifiers());
    // Input held during a wait was given when it came, not when the wait ended.
    PostInputMessage(MSG{hWnd, message, wParam, lParam, keyState, m_nHeldTime});
}

namespace {
constexpr UINT VK_PROCESSKEY = 0xE5;

UINT VirtualKeyOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return UINT('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return UINT(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        return VK_PROCESSKEY;  // a key whose text arrives as characters
    }
}

// Typed characters, byte by byte; the grid and its cell editor take a double-byte character
// whole, as one input-method character.
void PostChars(CQtScreen& screen, CWnd* pTarget, const std::string& gbk, DWORD keys)
{
    BOOL whole = TakesWholeCharacters(pTarget);
    for (size_t i = 0; i < gbk.size(); ++i) {
        auto lead = static_cast<unsigned char>(gbk[i]);
        if (whole && lead >= 0x81 && lead <= 0xFE && i + 1 < gbk.size()) {
            auto trail = static_cast<unsigned char>(gbk[++i]);
            screen.PostInput(pTarget->GetSafeHwnd(), WM_IME_CHAR, WPARAM((lead << 8) | trail), 0, keys);
        } else {
            screen.PostInput(pTarget->GetSafeHwnd(), WM_CHAR, WPARAM(lead), 0, keys);
        }
    }
}

// The character the layer's TranslateMessage makes of a key, or 0.
UINT TranslatedChar(UINT vk, DWORD keyState)
{
    if (keyState & MK_CONTROL)
        return 0;
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= 'A' && vk <= 'Z')
        return (keyState & MK_SHIFT) ? vk : vk - 'A' + 'a';
    return 0;
}
}  // namespace

void CQtScreen::PostKey(CWnd* pWnd, const QKeyEvent* pEvent, BOOL bDown)
{
    CWnd* pTarget = CWnd::GetFocus() ? CWnd::GetFocus() : pWnd;
    if (!pTarget || (pEvent->modifiers() & Qt::AltModifier))
        return;
    DWORD keys = KeyStateOf(pEvent->modifiers());
    UINT vk = VirtualKeyOf(pEvent->key());
    if (!bDown) {
        if (!pEvent->isAutoRepeat())
            PostInput(pTarget->GetSafeHwnd(), WM_KEYUP, vk, 0, keys);
        return;
    }
    QString text = pEvent->text();
    bool printable = !text.isEmpty() && !(keys & MK_CONTROL) &&
                     std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
    if (printable && vk >= 'A' && vk <= 'Z' && text.size() == 1 && text[0].isLetter()) {
        // Caps Lock: the case of the letter decides, as the character the user sees.
        keys = text[0].isUpper() ? (keys | MK_SHIFT) : (keys & ~DWORD(MK_SHIFT));
    }
    std::string typed = printable ? FromQt(text) : std::string();
    if (printable && !GbkHolds(text)) {
        // A character the program's texts cannot hold is refused, as an ANSI edit box would, with
        // the box's beep.
        printable = false;
        typed.clear();
        if (EditTextOf(pTarget))
            MessageBeep(MB_OK);
    }
    UINT made = TranslatedChar(vk, keys);
    BOOL madeByLayer = made && typed.size() == 1 && UINT(static_cast<unsigned char>(typed[0])) == made;
    if (printable && !madeByLayer && made)
        vk = VK_PROCESSKEY;  // the layer would make another character of it
    PostInput(pTarget->GetSafeHwnd(), WM_KEYDOWN, vk, 0, keys);
    m_bKeyPosted = TRUE;
    if (printable && !madeByLayer)
        PostChars(*this, pTarget, typed, keys);
}

void CQtScreen::PostText(CWnd* pWnd, const QString& text)
{
    CWnd* pTarget = CWnd::GetFocus() ? CWnd::GetFocus() : pWnd;
    if (!pTarget)
        return;
    if (GbkHolds(text)) {
        PostChars(*this, pTarget, FromQt(text), 0);
        m_bKeyPosted = TRUE;
    } else if (EditTextOf(pTarget)) {
        MessageBeep(MB_OK);
    }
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
    if (!m_held.empty())
        return TRUE;  // the loop takes it first
    if (PressLost())
        EndPress();
    ReplayStrayKeys();  // for the window under a box that ended before it had the focus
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
    // How often the window system is looked at: a window asks for a paint at most this long before
    // it gets it (well inside the 50 ms a user would notice).
    constexpr std::uint64_t kSliceMicros = 5000;
    // No look starts this close to the end of the wait, nor closer than twice the longest look so
    // far (a paint may take a while): serving must not lengthen the wait.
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
    for (std::uint64_t now = clock.NowMicros(); now + std::max(kMarginMicros, 2 * longestLook) < endMicros;) {
        ShowBusy(UserWaitedLong(GetClock().NowMicros()));
        // Everything Qt has is processed; the user's input (keys, buttons, pointer, a window's
        // close box) is taken by the event filter as it comes and held for the loop. Left in Qt's
        // queues it would wait there for the next input to wake them. Nothing reaches the layer.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::uint64_t after = clock.NowMicros();
        longestLook = std::max(longestLook, after - now);
        if (after + kMarginMicros >= endMicros)
            return;
        QThread::usleep(std::min(endMicros - kMarginMicros - after, kSliceMicros));
        now = clock.NowMicros();
    }
}

BOOL CQtScreen::UserWaitedLong(std::uint64_t now)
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
    // Input held for long makes him wait whatever the work is; the pointer passing over the
    // windows (a move with no button down, entering, leaving) asks for nothing.
    for (const HeldInput& held : m_held) {
        const QEvent::Type type = held.pEvent->type();
        if (type == QEvent::Enter || type == QEvent::Leave ||
            (type == QEvent::MouseMove && static_cast<const QMouseEvent*>(held.pEvent.get())->buttons() == Qt::NoButton))
            continue;
        if (!since || held.nTime < since)
            since = held.nTime;
        break;
    }
    return since && now >= since + kBusyAfterMicros;
}

void CQtScreen::ShowBusy(BOOL bBusy)
{
    if (bBusy && !m_bBusyCursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!bBusy && m_bBusyCursor)
        QGuiApplication::restoreOverrideCursor();
    m_bBusyCursor = bBusy;
}

void CQtScreen::EndBusy()
{
    m_busySinceMicros = 0;
    ShowBusy(FALSE);
}

namespace {
bool IsMouseButtonOrMove(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}
}  // namespace

void CQtScreen::Hold(QObject* pReceiver, const QEvent* pEvent)
{
    HeldInput held{pReceiver, std::unique_ptr<QEvent>(pEvent->clone()), GetClock().NowMicros(), {}, {}, {}};
    if (IsMouseButtonOrMove(pEvent->type())) {
        const auto* pMouse = static_cast<const QMouseEvent*>(pEvent);
        // The press Qt makes a double click of reaches no widget; the double click after it
        // does, and the widget that takes that gets the release (EndPress).
        if (pMouse->type() == QEvent::MouseButtonPress && (pMouse->flags() & Qt::MouseEventCreatedDoubleClick))
            return;
        held.position = pMouse->position();
        held.scenePosition = pMouse->scenePosition();
        held.globalPosition = pMouse->globalPosition();
    }
    m_held.push_back(std::move(held));
}

void CQtScreen::Give(HeldInput& held, QObject* pTarget)
{
    if (!IsMouseButtonOrMove(held.pEvent->type())) {
        QCoreApplication::sendEvent(pTarget, held.pEvent.get());
        return;
    }
    const auto* pMouse = static_cast<const QMouseEvent*>(held.pEvent.get());
    auto* pWindow = qobject_cast<QWindow*>(pTarget);
    if (pWindow && pMouse->type() != QEvent::MouseMove && KeyTargetBlocked(pWindow)) {
        // A box came up over the window meanwhile.
        GiveButtonUnderBox(pWindow, pMouse->type(), held.globalPosition, pMouse->button(), pMouse->buttons(),
                           pMouse->modifiers());
        return;
    }
    QMouseEvent event(pMouse->type(), held.position, held.scenePosition, held.globalPosition, pMouse->button(),
                      pMouse->buttons(), pMouse->modifiers(), pMouse->pointingDevice());
    event.setTimestamp(pMouse->timestamp());
    QCoreApplication::sendEvent(pTarget, &event);
}

void CQtScreen::GiveButtonUnderBox(QWindow* pWindow, QEvent::Type type, const QPointF& global, Qt::MouseButton button,
                                   Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Qt gives a window that a box blocks no button. The user gave it before he could see the box:
    // it still reaches the layer, at the control under the pointer, as it would have had the box
    // come later. The layer keeps a dialog's way out for after the box and drops the rest.
    QWidget* pTop = nullptr;
    for (const auto& [hWnd, pMirror] : m_mirrors) {
        QWidget* pWidget = pMirror->Widget();
        if (pWidget && pWidget->windowHandle() == pWindow)
            pTop = pWidget;
    }
    if (!pTop)
        return;
    QWidget* pChild = pTop->childAt(pTop->mapFromGlobal(global).toPoint());
    QWidget* pTarget = pChild ? pChild : pTop;
    const QPointF position = pTarget->mapFromGlobal(global);
    QMouseEvent event(type, position, position, global, button, buttons, modifiers);
    const BOOL bReleasing = std::exchange(m_bReleasing, TRUE);
    QCoreApplication::sendEvent(pTarget, &event);
    m_bReleasing = bReleasing;
}

QObject* CQtScreen::HeldInputTarget(const QObject* pReceiver, QEvent::Type type) const
{
    if (IsKeyboardInput(type)) {
        // Keys are addressed when they are read: to the window that has the focus now, a box that
        // came up meanwhile included.
        // (A box is a child of its owner's window, but no window of the layer.)
        QWidget* pFocus = QApplication::activeModalWidget();
        if (pFocus && !m_byWidget.count(pFocus))
            pFocus = pFocus->focusWidget() ? pFocus->focusWidget() : pFocus;
        else
            pFocus = WidgetOf(CWnd::GetFocus() ? CWnd::GetFocus() : AfxGetMainWnd());
        if (!pFocus)
            return nullptr;
        if (type == QEvent::InputMethod)
            return pFocus;
        return pFocus->window()->windowHandle();  // none while the window was never shown
    }
    // The rest to the window it was made for; the close box too, also of a window that a box or
    // a modal dialog keeps from input now: the layer decides (it keeps a dialog's close for after
    // the box, as the user gave it before the box came).
    return const_cast<QObject*>(pReceiver);  // nullptr: a window that is gone
}

BOOL CQtScreen::ReleaseHeldInput()
{
    if (m_bServing)
        return FALSE;
    if (m_held.empty()) {
        // What was held is taken: a repeat that fell due meanwhile comes now, once.
        const int due = std::exchange(m_nDueRepeat, 0);
        if (!due || !m_pPressed || PressLost())
            return FALSE;
        QTimerEvent repeat(due);
        QCoreApplication::sendEvent(m_pPressed, &repeat);
        return TRUE;
    }
    HeldInput held = std::move(m_held.front());
    m_held.pop_front();
    m_bKeyPosted = FALSE;  // the queue is empty when the loop asks
    const QEvent::Type type = held.pEvent->type();
    if (QObject* pTarget = HeldInputTarget(held.pReceiver.data(), type)) {
        m_bReleasing = TRUE;
        m_nHeldTime = held.nTime;
        Give(held, pTarget);
        m_nHeldTime = 0;
        m_bReleasing = FALSE;
    }
    // A release that did not reach the widget holding the press (a box came up over it meanwhile,
    // or its window went) is that widget's all the same.
    if (type == QEvent::MouseButtonRelease && m_pPressed &&
        !(static_cast<const QMouseEvent*>(held.pEvent.get())->buttons() & Qt::LeftButton))
        EndPress();
    return TRUE;
}

void CQtScreen::TrackPress(QObject* pWatched, const QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return;
    if (static_cast<const QMouseEvent*>(pEvent)->button() != Qt::LeftButton)
        return;
    if (!pWatched->isWidgetType()) {
        // A press reaches its window first, then the widget that takes it (and, passed on, that
        // widget's parents).
        if (type != QEvent::MouseButtonRelease)
            m_bPressTaken = FALSE;
        return;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (pWatched == m_pPressed.data()) {
            m_pPressed = nullptr;
            m_bPressTaken = FALSE;
            m_nDueRepeat = 0;
        }
        return;
    }
    if (!m_bPressTaken) {
        m_pPressed = static_cast<QWidget*>(pWatched);
        m_bPressTaken = TRUE;
    }
}

BOOL CQtScreen::PressLost() const
{
    if (!m_pPressed)
        return FALSE;
    // A box or modal dialog over the widget takes the pointer from it.
    if (QWidget* pModal = QApplication::activeModalWidget()) {
        QWidget* p = m_pPressed;
        while (p && p != pModal)
            p = p->parentWidget();
        if (!p)
            return TRUE;
    }
    // The button is up, and no held release is still to come.
    return m_held.empty() && !(QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void CQtScreen::EndPress()
{
    QPointer<QWidget> pWidget = m_pPressed;
    m_pPressed = nullptr;
    m_bPressTaken = FALSE;
    m_nDueRepeat = 0;
    if (!pWidget)
        return;
    const QPointF global = QCursor::pos();
    const QPointF local = pWidget->mapFromGlobal(global);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(pWidget, &release);
}

bool CQtScreen::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Hide && pWatched->isWidgetType()) {
        auto* pWidget = static_cast<QWidget*>(pWatched);
        if (pWidget->isWindow() && pWidget->windowType() != Qt::Popup)
            ClosePopupsOf(pWidget);
    }
    if (pEvent->type() == QEvent::ShortcutOverride && !m_bReleasing && (m_bServing || !m_held.empty() || m_bKeyPosted)) {
        // A key that is to be held has its shortcuts (a menu's key, a button's mnemonic, F10)
        // looked up when it is taken, where it goes then: given on, it is offered to them again.
        // A box that came up meanwhile has it, and no shortcut of a window the box blocks runs.
        // Accepted here, the key comes on as a key.
        pEvent->accept();
        return true;
    }
    if (m_bServing) {
        // The close box reaches a window first; a widget closed by Qt itself is not the user's.
        if (IsUserInput(pEvent->type()) && (pEvent->type() != QEvent::Close || pWatched->isWindowType())) {
            Hold(pWatched, pEvent);
            return true;
        }
        // A widget's own timers act for input (a scroll arrow's repeat, a button's delayed click):
        // they wait with it, and come again at their next period.
        if (pEvent->type() == QEvent::Timer && pWatched->isWidgetType()) {
            // The pressed widget's (a scroll arrow's repeat) is due again as soon as the input is
            // taken, while the button is still down.
            if (pWatched == m_pPressed.data())
                m_nDueRepeat = static_cast<QTimerEvent*>(pEvent)->timerId();
            return true;
        }
    }
    TrackPress(pWatched, pEvent);
    if (pEvent->type() == QEvent::Timer && pWatched == m_pPressed.data() && PressLost()) {
        // A press's own timer (a scroll arrow's repeat) runs only while the button is down.
        EndPress();
        return true;
    }
    // A key goes to the window that has the focus when the layer takes it (a character typed on
    // the grid opens its editor, which takes the next one): input that comes while a key is still
    // in the layer's queue waits, and so does all input after it, in order.
    if (!m_bReleasing && IsUserInput(pEvent->type()) && pEvent->type() != QEvent::Close &&
        (!m_held.empty() || (m_bKeyPosted && IsKeyboardInput(pEvent->type())))) {
        Hold(pWatched, pEvent);
        return true;
    }
    if (!IsFilteredEvent(pEvent->type()))
        return false;
    if (pEvent->type() == QEvent::Paint && !(pWatched->isWidgetType() && static_cast<QWidget*>(pWatched)->isWindow()))
        return false;
    CQtMirror* pMirror = MirrorOfWidget(pWatched);
    return pMirror && pMirror->Filter(pWatched, pEvent);
}

bool CQtScreen::nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* pEvent = static_cast<xcb_generic_event_t*>(pMessage);
    const uint8_t type = pEvent->response_type & 0x7F;
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE || type == XCB_CLIENT_MESSAGE || type == XCB_GE_GENERIC)
        return TakeInputBeforeBox(pEvent);
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release share their layout.
    auto* pKey = reinterpret_cast<xcb_key_press_event_t*>(pEvent);
    const QWindowList windows = QGuiApplication::allWindows();
    if (std::none_of(windows.begin(), windows.end(), [&](QWindow* w) { return w->handle() && w->winId() == pKey->event; })) {
        CWnd* pFocus = CWnd::GetFocus() ? CWnd::GetFocus() : AfxGetMainWnd();
        QWidget* pWidget = WidgetOf(pFocus);
        if (pWidget && pWidget->window()->windowHandle() && pWidget->window()->windowHandle()->handle())
            pKey->event = xcb_window_t(pWidget->window()->winId());
    }
    NativeKey key;
    static_assert(sizeof(xcb_key_press_event_t) == sizeof(NativeKey));
    std::memcpy(key.data(), pKey, key.size());
    return TakeStrayKey(key, (pEvent->response_type & 0x80) != 0);
}

bool CQtScreen::TakeInputBeforeBox(const void* pXcbEvent)
{
    const auto* pEvent = static_cast<const xcb_generic_event_t*>(pXcbEvent);
    // Only while a box that blocks the window has not yet been on the screen: what the window
    // system brings then, the user gave before he could see the box.
    const QWindow* pModal = QGuiApplication::modalWindow();
    if (!pModal || pModal->isExposed())
        return false;
    const uint8_t type = pEvent->response_type & 0x7F;
    // A button as the core protocol reports it, or as the input extension does (Qt asks for that).
    struct Button {
        bool bPress;
        std::uint32_t nButton;
        QPointF global;
        std::uint32_t nState;
    } button{};
    xcb_window_t window = 0;
    if (type == XCB_CLIENT_MESSAGE) {
        window = reinterpret_cast<const xcb_client_message_event_t*>(pEvent)->window;
    } else if (type == XCB_GE_GENERIC) {
        const auto* pInput = reinterpret_cast<const xcb_input_button_press_event_t*>(pEvent);
        if (pInput->extension != InputExtensionOpcode() ||
            (pInput->event_type != XCB_INPUT_BUTTON_PRESS && pInput->event_type != XCB_INPUT_BUTTON_RELEASE))
            return false;
        window = pInput->event;
        button = {pInput->event_type == XCB_INPUT_BUTTON_PRESS, pInput->detail,
                  QPointF(pInput->root_x / 65536.0, pInput->root_y / 65536.0), pInput->mods.effective};
    } else {
        const auto* pCore = reinterpret_cast<const xcb_button_press_event_t*>(pEvent);
        window = pCore->event;
        button = {type == XCB_BUTTON_PRESS, pCore->detail, QPointF(pCore->root_x, pCore->root_y), pCore->state};
    }
    const QWindowList windows = QGuiApplication::allWindows();
    auto it = std::find_if(windows.begin(), windows.end(), [&](QWindow* w) { return w->handle() && w->winId() == window; });
    if (it == windows.end() || !KeyTargetBlocked(*it))
        return false;
    if (type == XCB_CLIENT_MESSAGE) {
        // The window manager's close (its close box, Alt+F4): the window's, as it would have been
        // had the box come later.
        const auto* pMessage = reinterpret_cast<const xcb_client_message_event_t*>(pEvent);
        if (pMessage->format != 32 || pMessage->type != Atom("WM_PROTOCOLS") ||
            pMessage->data.data32[0] != Atom("WM_DELETE_WINDOW"))
            return false;
        for (const auto& [hWnd, pMirror] : m_mirrors) {
            QWidget* pWidget = pMirror->Widget();
            CWnd* pWnd = pMirror->Wnd();
            if (pWidget && pWidget->windowHandle() == *it && pWnd && (pWnd->GetStyle() & WS_SYSMENU))
                PostInput(hWnd, WM_CLOSE);
        }
        return true;
    }
    // The first button only, as the layer takes it.
    if (button.nButton != 1)
        return false;
    Qt::KeyboardModifiers modifiers;
    if (button.nState & XCB_MOD_MASK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (button.nState & XCB_MOD_MASK_CONTROL)
        modifiers |= Qt::ControlModifier;
    GiveButtonUnderBox(*it, button.bPress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, button.global,
                       Qt::LeftButton, button.bPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                       modifiers);
    return true;
}

int CQtScreen::InputExtensionOpcode()
{
    if (m_nInputExtension >= 0)
        return m_nInputExtension;
    m_nInputExtension = 0;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return 0;
    static const char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* pReply =
        xcb_query_extension_reply(pConnection, xcb_query_extension(pConnection, sizeof kName - 1, kName), nullptr);
    if (pReply && pReply->present)
        m_nInputExtension = pReply->major_opcode;
    std::free(pReply);
    return m_nInputExtension;
}

std::uint32_t CQtScreen::Atom(const char* pszName)
{
    auto found = m_atoms.find(pszName);
    if (found != m_atoms.end())
        return found->second;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (!pConnection)
        return 0;
    xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
        pConnection, xcb_intern_atom(pConnection, 0, std::uint16_t(std::strlen(pszName)), pszName), nullptr);
    const std::uint32_t atom = pReply ? pReply->atom : 0;
    std::free(pReply);
    m_atoms[pszName] = atom;
    return atom;
}

BOOL CQtScreen::KeyTargetBlocked(const QWindow* pTarget) const
{
    // As Qt blocks windows: all but the modal window and its own for an application-modal one, its
    // ancestors for a window-modal one.
    const QWindow* pModal = QGuiApplication::modalWindow();
    if (!pTarget || !pModal || pTarget == pModal || pModal->isAncestorOf(pTarget, QWindow::IncludeTransients))
        return FALSE;
    if (pModal->modality() == Qt::WindowModal)
        return pTarget->isAncestorOf(pModal, QWindow::IncludeTransients);
    return TRUE;
}

bool CQtScreen::TakeStrayKey(const NativeKey& key, BOOL bReplayed)
{
    // Qt gives a key to the window it last saw take the focus, or else to the window the key was
    // made for.
    const auto* pKey = reinterpret_cast<const xcb_key_press_event_t*>(key.data());
    QWindow* pTarget = QGuiApplication::focusWindow();
    if (!pTarget) {
        const QWindowList windows = QGuiApplication::allWindows();
        auto it = std::find_if(windows.begin(), windows.end(), [&](QWindow* w) { return w->handle() && w->winId() == pKey->event; });
        pTarget = it == windows.end() ? nullptr : *it;
    }
    const BOOL blocked = KeyTargetBlocked(pTarget);
    ForgetLostReplays();
    if (bReplayed && m_nReplaysInFlight > 0) {
        --m_nReplaysInFlight;
        if (blocked) {
            // Blocked again (a key given again raised another box): it waits, ahead of the keys
            // that came after it.
            m_strayKeys.insert(m_strayKeys.begin() + m_nReplaysKept++, key);
            return true;
        }
        if (!m_nReplaysInFlight)
            ReplayStrayKeys();  // what came meanwhile follows
        return false;
    }
    // Only a box that has not yet had the focus takes the keys given to the window under it: once
    // it had it, a key for a window it blocks is for no one, as on a disabled window.
    const QWindow* pModal = QGuiApplication::modalWindow();
    const BOOL forNewBox = blocked && !pModal->property(kHadFocus).toBool();
    if (!forNewBox && m_strayKeys.empty() && !m_nReplaysInFlight)
        return false;
    m_strayKeys.push_back(key);
    return true;
}

void CQtScreen::ForgetLostReplays()
{
    // Keys given again come back at once; should the window system lose them, the keys after
    // them must not wait for ever.
    constexpr std::uint64_t kLostAfterMicros = 2000000;
    if (m_nReplaysInFlight && CRealClock().NowMicros() - m_nReplaysSentMicros > kLostAfterMicros) {
        m_nReplaysInFlight = 0;
        m_nReplaysKept = 0;
    }
}

void CQtScreen::ReplayStrayKeys()
{
    ForgetLostReplays();
    if (m_strayKeys.empty() || m_nReplaysInFlight)
        return;
    QWindow* pFocus = QGuiApplication::focusWindow();
    if (!pFocus || KeyTargetBlocked(pFocus))
        return;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!pX11 || !pX11->connection()) {
        m_strayKeys.clear();
        return;
    }
    // Sent to the program's own window, they come back through the window system's queue as keys
    // for the window that has the focus now, behind what it sent before.
    xcb_connection_t* pConnection = pX11->connection();
    const auto window = xcb_window_t(pFocus->winId());
    m_nReplaysKept = 0;
    for (NativeKey& key : m_strayKeys) {
        reinterpret_cast<xcb_key_press_event_t*>(key.data())->event = window;
        xcb_send_event(pConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, key.data());
        ++m_nReplaysInFlight;
    }
    m_strayKeys.clear();
    m_nReplaysSentMicros = CRealClock().NowMicros();
    xcb_flush(pConnection);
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
    CWnd* pOwner = request.pOwner ? request.pOwner : AfxGetMainWnd();
    QWidget* pParent = pOwner ? TopWidgetFor(pOwner) : nullptr;
    if (pParent && !pParent->isVisible())
        pParent = nullptr;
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
    pBox->show();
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
    CWnd* pOwner = request.pParent ? request.pParent : AfxGetMainWnd();
    QWidget* pParent = pOwner ? TopWidgetFor(pOwner) : nullptr;
    auto* pDialog = new QFileDialog(pParent);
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
    pDialog->show();
    int result = RunFileDialogLoop(request);
    m_pFileDialog = pPrevious;
    delete pDialog;
    if (result != IDOK)
        answer = FileDialogAnswer{};
    return answer;
}
