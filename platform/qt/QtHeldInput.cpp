#include "platform/qt/QtHeldInput.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimerEvent>
#include <QWindow>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Dialog.h"
#include "platform/core/MessageLoop.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/mirrors/QtMirror.h"

namespace {
bool IsKeyboardInput(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

bool IsMouseButtonOrMove(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// The window of the message box that is the modal window now (nullptr: none is). Boxes are the
// program's refusals and errors: a key typed ahead must not answer one nobody saw.
QWindow* ModalBox()
{
    const CQtScreen* pScreen = CQtScreen::Get();
    const QMessageBox* pBox = pScreen ? pScreen->CurrentMessageBox() : nullptr;
    QWindow* pModal = QGuiApplication::modalWindow();
    return pBox && pModal && pBox->windowHandle() == pModal && pModal->isVisible() ? pModal : nullptr;
}
}  // namespace

void CQtHeldInput::Hold(QObject* pReceiver, const QEvent* pEvent)
{
    Held held{pReceiver, std::unique_ptr<QEvent>(pEvent->clone()), GetClock().NowMicros(), {}, {}, {}, {}, FALSE, {}, FALSE};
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
    if (IsKeyboardInput(pEvent->type())) {
        QWindow* pBox = ModalBox();
        if (pBox && CQtWindowSystem::Presented(pBox))
            held.pShownBox = pBox;
        // A key given again by the window system comes back behind the buttons the user gave after
        // it, which waited for it: it goes before them, by the window system's own times.
        if (pEvent->type() != QEvent::InputMethod) {
            const std::uint64_t nStamp = static_cast<const QInputEvent*>(pEvent)->timestamp();
            auto at = m_held.end();
            while (at != m_held.begin() && std::prev(at)->bBehindKeys &&
                   std::int32_t(std::uint32_t(static_cast<const QInputEvent*>(std::prev(at)->pEvent.get())->timestamp()) -
                                std::uint32_t(nStamp)) > 0)
                --at;
            m_held.insert(at, std::move(held));
            return;
        }
    }
    m_held.push_back(std::move(held));
}

std::uint64_t CQtHeldInput::WaitingSince() const
{
    // The pointer passing over the windows (a move with no button down, entering, leaving) asks
    // for nothing.
    for (const Held& held : m_held) {
        const QEvent::Type type = held.pEvent->type();
        if (type == QEvent::Enter || type == QEvent::Leave ||
            (type == QEvent::MouseMove && static_cast<const QMouseEvent*>(held.pEvent.get())->buttons() == Qt::NoButton))
            continue;
        return held.nTime;
    }
    return 0;
}

BOOL CQtHeldInput::HoldsEnding(HWND hDialog) const
{
    const auto* pDialog = dynamic_cast<const CDialog*>(CWnd::FromHandle(hDialog));
    QWidget* pTop = m_screen.WidgetOf(pDialog);
    const QWindow* pWindow = pTop ? pTop->windowHandle() : nullptr;
    if (!pWindow)
        return FALSE;
    // The ending control under a held button of the dialog's window, if any: by the button's place
    // in that window (the window's and its top widget's are the same), not on the screen, where
    // Qt's idea of the window's place may be off (a window manager that tells it wrong).
    auto endingAt = [&](const Held& held) -> const QWidget* {
        QWidget* pChild = pTop->childAt(held.position.toPoint());
        const CQtMirror* pMirror = pChild ? m_screen.MirrorOfWidget(pChild) : nullptr;
        const CWnd* pControl = pMirror ? CWnd::FromHandle(pMirror->Handle()) : nullptr;
        if (!pControl || pControl->GetParent() != pDialog || !pDialog->IsEndingControl(pControl->GetDlgCtrlID()))
            return nullptr;
        return pMirror->Widget();
    };
    const QWidget* pPressed = nullptr;
    for (const Held& held : m_held) {
        const QObject* pReceiver = held.pReceiver.data();
        if (!pReceiver || (pReceiver != pWindow && pReceiver != pTop))
            continue;
        const QEvent::Type type = held.pEvent->type();
        if (type == QEvent::Close)
            return TRUE;
        if (type == QEvent::KeyPress && static_cast<const QKeyEvent*>(held.pEvent.get())->key() == Qt::Key_Escape &&
            pTop->isActiveWindow())
            return TRUE;
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            continue;
        if (static_cast<const QMouseEvent*>(held.pEvent.get())->button() != Qt::LeftButton)
            continue;
        const QWidget* pAt = endingAt(held);
        if (type == QEvent::MouseButtonRelease && pAt && pAt == pPressed)
            return TRUE;
        pPressed = type == QEvent::MouseButtonRelease ? nullptr : pAt;
    }
    return FALSE;
}

BOOL CQtHeldInput::GiveDueRepeat()
{
    // A release taken meanwhile ended the press and dropped the repeat.
    const int due = std::exchange(m_nDueRepeat, 0);
    if (!due || !m_pPressed || PressLost())
        return FALSE;
    QTimerEvent repeat(due);
    QCoreApplication::sendEvent(m_pPressed, &repeat);
    return TRUE;
}

BOOL CQtHeldInput::GiveOldest()
{
    if (m_held.empty())
        return FALSE;
    Held held = std::move(m_held.front());
    m_held.pop_front();
    const QEvent::Type type = held.pEvent->type();
    if (QWindow* pBox = BoxAfter(held)) {
        // Typed before the box was on the screen: the window it was given to takes it once the box
        // has gone, as it does a click given then. Its release, which the box may get, goes there too.
        if (type == QEvent::KeyPress)
            PairKey(GivenWindow(held.pReceiver.data()), static_cast<const QKeyEvent*>(held.pEvent.get()));
        m_afterBox.push_back({std::move(held), pBox});
        return TRUE;
    }
    // A key kept from a box goes to the window it was given to, not to the layer's focus, which may
    // be nowhere after the box (a control turned off meanwhile) and fall to a window a modal dialog
    // blocks; where that window has gone, nowhere; where a box or dialog that came since blocks it,
    // it waits for that one too.
    QWindow* pGiven = nullptr;
    if (held.bKeptFromBox) {
        QWindow* pBlocker = nullptr;
        switch (KeptKeyNow(GivenWindow(held.pReceiver.data()), &pBlocker)) {
        case EKeptKey::Drop:
            return TRUE;
        case EKeptKey::Wait:
            m_afterBox.push_back({std::move(held), pBlocker});
            return TRUE;
        case EKeptKey::Give:
            pGiven = GivenWindow(held.pReceiver.data());
            break;
        }
    }
    const QWindow* pFocus = QGuiApplication::focusWindow();
    if (pGiven && (!pFocus || !pFocus->isVisible())) {
        // The box has gone and the window system has not yet told which window has the keyboard
        // (on X the window manager gives it back to the box's owner a moment later): the window
        // the key was given to is the active one for it, so that its shortcuts (a menu's key) act.
        if (QWidget* pTop = m_screen.TopWidgetOfWindow(pGiven))
            QApplication::setActiveWindow(pTop);
    }
    QObject* pTarget = pGiven;
    if (!pTarget)
        pTarget = TargetOf(held.pReceiver.data(), type);
    if (pTarget) {
        // Its messages carry the time the program received it, not the time it is given.
        m_bGiving = TRUE;
        m_screen.Order().BeginGiving(held.nTime);
        Give(held, pTarget);
        m_screen.Order().EndGiving();
        m_bGiving = FALSE;
    }
    // A release that did not reach the widget holding the press (a box came up over it meanwhile,
    // or its window went) is that widget's all the same.
    if (type == QEvent::MouseButtonRelease && m_pPressed &&
        !(static_cast<const QMouseEvent*>(held.pEvent.get())->buttons() & Qt::LeftButton))
        EndPress(qobject_cast<const QWindow*>(held.pReceiver.data()), held.position);
    return TRUE;
}

QWindow* CQtHeldInput::BoxAfter(const Held& held) const
{
    if (!IsKeyboardInput(held.pEvent->type()))
        return nullptr;
    QWindow* pBox = ModalBox();
    return pBox && pBox != held.pShownBox.data() ? pBox : nullptr;
}

void CQtHeldInput::KeepForAfterBox(QWindow* pBox, QObject* pReceiver, std::unique_ptr<QEvent> pKey)
{
    m_afterBox.push_back({Held{pReceiver, std::move(pKey), GetClock().NowMicros(), {}, {}, {}, {}, FALSE, {}, FALSE}, pBox});
}

QWindow* CQtHeldInput::BoxNotYetShownFor(const QWindow* pWindow)
{
    QWindow* pBox = ModalBox();
    return pBox && !CQtWindowSystem::Presented(pBox) && IsBlocked(pWindow) ? pBox : nullptr;
}

QWindow* CQtHeldInput::KeyKeptFor(const QWindow* pWindow, BOOL bPress, std::uint32_t nCode, QWindow** ppGiven)
{
    if (!bPress) {
        if (auto it = m_keptPresses.find(nCode); it != m_keptPresses.end()) {
            const KeptPress kept = it->second;
            m_keptPresses.erase(it);
            // nullptr once the box has gone: the press was given on, the release follows.
            if (kept.pBox)
                *ppGiven = kept.pGiven;
            return kept.pBox;
        }
    }
    QWindow* pBox = BoxNotYetShownFor(pWindow);
    if (pBox && bPress)
        m_keptPresses[nCode] = {pBox, const_cast<QWindow*>(pWindow)};
    return pBox;
}

BOOL CQtHeldInput::PairKey(QWindow* pWindow, const QKeyEvent* pKey)
{
    // A key the user holds down repeats for the window that has the keyboard: the repeats are no
    // press of his.
    const std::uint32_t nCode = pKey->nativeScanCode();
    if (!nCode || pKey->isAutoRepeat())
        return FALSE;
    if (pKey->type() == QEvent::KeyPress) {
        m_pressedAt[nCode] = pWindow;
        return FALSE;
    }
    if (pKey->type() != QEvent::KeyRelease)
        return FALSE;
    const auto it = m_pressedAt.find(nCode);
    if (it == m_pressedAt.end())
        return FALSE;
    const QPointer<QWindow> pPressedAt = it->second;
    m_pressedAt.erase(it);
    // Only where a box came between them (a button pressed by Space is let go at the box): elsewhere
    // the window system's own pairing holds (a menu's popup takes the release of the key that
    // opened it).
    QWindow* pBox = ModalBox();
    if (!pPressedAt || pPressedAt == pWindow || !pBox || !IsBlocked(pPressedAt))
        return FALSE;
    KeepForAfterBox(pBox, pPressedAt.data(), std::unique_ptr<QEvent>(pKey->clone()));
    return TRUE;
}

BOOL CQtHeldInput::ReturnKeysAfterBox()
{
    // In the order they came, ahead of what is held now: they were given before it.
    std::deque<Held> back;
    for (auto it = m_afterBox.begin(); it != m_afterBox.end();) {
        // While the box it waits for is there: not while the box's loop runs on after its answer,
        // where what the key does (a dialog it opens) would run inside that loop. The box's window
        // goes with its loop.
        if (it->pBox) {
            ++it;
            continue;
        }
        back.push_back(std::move(it->held));
        back.back().bKeptFromBox = TRUE;
        it = m_afterBox.erase(it);
    }
    m_held.insert(m_held.begin(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
    return !back.empty();
}

QWindow* CQtHeldInput::GivenWindow(const QObject* pReceiver)
{
    QWindow* pWindow = qobject_cast<QWindow*>(const_cast<QObject*>(pReceiver));
    if (!pWindow && pReceiver && pReceiver->isWidgetType())
        pWindow = static_cast<const QWidget*>(pReceiver)->window()->windowHandle();
    return pWindow;
}

CQtHeldInput::EKeptKey CQtHeldInput::KeptKeyNow(const QWindow* pGiven, QWindow** ppBlocker)
{
    if (!pGiven || !pGiven->isVisible())
        return EKeptKey::Drop;
    if (IsBlocked(pGiven)) {
        *ppBlocker = QGuiApplication::modalWindow();
        return EKeptKey::Wait;
    }
    return EKeptKey::Give;
}

QObject* CQtHeldInput::TargetOf(const QObject* pReceiver, QEvent::Type type) const
{
    if (IsKeyboardInput(type)) {
        // Keys are addressed when they are read: to the window that has the focus now, a box that
        // was on the screen when they were given included (GiveOldest keeps them from a newer one).
        // (A box is a child of its owner's window, but no window of the layer.)
        QWidget* pFocus = QApplication::activeModalWidget();
        if (pFocus && !m_screen.IsMirrored(pFocus))
            pFocus = pFocus->focusWidget() ? pFocus->focusWidget() : pFocus;
        else
            pFocus = m_screen.FocusWidget();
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

void CQtHeldInput::Give(Held& held, QObject* pTarget)
{
    if (!IsMouseButtonOrMove(held.pEvent->type())) {
        QCoreApplication::sendEvent(pTarget, held.pEvent.get());
        return;
    }
    const auto* pMouse = static_cast<const QMouseEvent*>(held.pEvent.get());
    auto* pWindow = qobject_cast<QWindow*>(pTarget);
    if (pWindow && pMouse->type() != QEvent::MouseMove && IsBlocked(pWindow)) {
        // Given to the window while the box that still blocks it was on the screen: nothing.
        if (held.pBlockedBy && held.pBlockedBy == QGuiApplication::modalWindow())
            return;
        // A box came up over the window meanwhile.
        GiveButtonUnderBox(pWindow, pMouse->type(), held.position, pMouse->button(), pMouse->modifiers(),
                           pMouse->timestamp());
        return;
    }
    QMouseEvent event(pMouse->type(), held.position, held.scenePosition, held.globalPosition, pMouse->button(),
                      pMouse->buttons(), pMouse->modifiers(), pMouse->pointingDevice());
    event.setTimestamp(pMouse->timestamp());
    QCoreApplication::sendEvent(pTarget, &event);
}

void CQtHeldInput::GiveButtonUnderBox(QWindow* pWindow, QEvent::Type type, const QPointF& local,
                                      Qt::MouseButton button, Qt::KeyboardModifiers modifiers, std::uint64_t nStamp)
{
    // Qt gives a window that a box blocks no button. The user gave it before he could see the box:
    // it still reaches the layer, at the control under the pointer, as it would have had the box
    // come later. Never through the widget itself: a widget of Qt's own (the frame's buttons, its
    // menu bar, a scroll bar's arrows) would act at once, under the box.
    const bool bLeft = button == Qt::LeftButton;
    if (!bLeft && button != Qt::RightButton)
        return;
    UINT message = 0;
    switch (type) {
    case QEvent::MouseButtonPress:
        message = bLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
        break;
    case QEvent::MouseButtonRelease:
        message = bLeft ? WM_LBUTTONUP : WM_RBUTTONUP;
        break;
    case QEvent::MouseButtonDblClick:
        if (!bLeft)
            return;
        message = WM_LBUTTONDBLCLK;
        break;
    default:
        return;
    }
    QWidget* pTop = m_screen.TopWidgetOfWindow(pWindow);
    if (!pTop)
        return;
    QWidget* pChild = pTop->childAt(local.toPoint());
    QWidget* pAt = pChild ? pChild : pTop;
    CQtMirror* pMirror = m_screen.MirrorOfWidget(pAt);
    if (!pMirror || !pMirror->Widget())
        return;
    m_screen.Order().BeginGiving(0, nStamp);
    pMirror->PostButton(message, pAt, pAt->mapFrom(pTop, local), modifiers);
    m_screen.Order().EndGiving();
}

BOOL CQtHeldInput::HoldsInput() const
{
    return m_screen.HoldsInput();
}

BOOL CQtHeldInput::HoldButton(QWindow* pWindow, QEvent::Type type, Qt::MouseButton button, const QPointF& local,
                              Qt::KeyboardModifiers modifiers, std::uint64_t nStamp, BOOL bBehindKeys)
{
    if (!pWindow || (button != Qt::LeftButton && button != Qt::RightButton) ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
        return FALSE;
    const BOOL bReleaseOfHeld = type == QEvent::MouseButtonRelease && (m_heldButtons & button);
    const BOOL bBlocked = IsBlocked(pWindow) && CQtWindowSystem::Presented(QGuiApplication::modalWindow());
    if (!bBehindKeys && !bReleaseOfHeld && !(HoldsInput() && bBlocked))
        return FALSE;
    if (type == QEvent::MouseButtonPress) {
        // Where Qt would have made a double click of it, as it does of the presses it takes.
        const BlockedPress& last = m_lastBlockedPress;
        const QPointF moved = local - last.local;
        const bool bDouble = last.pWindow == pWindow && last.button == button && nStamp >= last.nStamp &&
                             nStamp - last.nStamp < std::uint64_t(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
                             std::abs(moved.x()) + std::abs(moved.y()) <= QGuiApplication::styleHints()->startDragDistance();
        m_lastBlockedPress = bDouble ? BlockedPress{} : BlockedPress{pWindow, button, local, nStamp};
        if (bDouble)
            type = QEvent::MouseButtonDblClick;
        m_heldButtons |= button;
    } else {
        m_heldButtons &= ~button;
    }
    const QPointF global = pWindow->mapToGlobal(local);
    auto pEvent = std::make_unique<QMouseEvent>(type, local, local, global, button, m_heldButtons, modifiers);
    pEvent->setTimestamp(nStamp);
    Held held{pWindow, std::move(pEvent), GetClock().NowMicros(), local, local, global, {}, FALSE,
              bBlocked ? QGuiApplication::modalWindow() : nullptr, bBehindKeys};
    m_held.push_back(std::move(held));
    return TRUE;
}

BOOL CQtHeldInput::WaitsForKeys() const
{
    return !m_held.empty() && m_held.front().bBehindKeys && m_keysOnTheirWay && m_keysOnTheirWay();
}

BOOL CQtHeldInput::IsBlocked(const QWindow* pTarget)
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

BOOL CQtHeldInput::BoxNotYetShown()
{
    const QWindow* pModal = QGuiApplication::modalWindow();
    return pModal && !CQtWindowSystem::Presented(pModal);
}

BOOL CQtHeldInput::TakeInputBeforeBox(QWindow* pWindow, QEvent::Type type, Qt::MouseButton button,
                                      const QPointF& local, Qt::KeyboardModifiers modifiers,
                                      std::uint64_t nStamp)
{
    // Only while a box that blocks the window has not yet been on the screen: what the window
    // system brings then, the user gave before he could see the box.
    if (!BoxNotYetShown() || !pWindow || !IsBlocked(pWindow))
        return FALSE;
    if (type == QEvent::Close) {
        // The window's, as it would have been had the box come later.
        CQtMirror* pMirror = m_screen.MirrorOfWidget(m_screen.TopWidgetOfWindow(pWindow));
        CWnd* pWnd = pMirror ? pMirror->Wnd() : nullptr;
        if (pWnd && (pWnd->GetStyle() & WS_SYSMENU)) {
            m_screen.Order().BeginGiving(0, nStamp);
            m_screen.PostInput(pMirror->Handle(), WM_CLOSE);
            m_screen.Order().EndGiving();
        }
        return TRUE;
    }
    // The first button only, as the layer takes it.
    if (button != Qt::LeftButton || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
        return FALSE;
    GiveButtonUnderBox(pWindow, type, local, button, modifiers, nStamp);
    return TRUE;
}

void CQtHeldInput::TrackPress(QObject* pWatched, const QEvent* pEvent)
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
        // A popup the press opened (a menu of the menu bar, a combo box's list) has the pointer:
        // Qt gives it the release, and the pressed widget hears of it from the popup, as it
        // wants. Another release of the layer's, where the pointer is now, would be a second one:
        // off the title it closes the menu the press opened.
        const bool bToPopup = static_cast<QWidget*>(pWatched)->window()->windowType() == Qt::Popup;
        if (pWatched == m_pPressed.data() || bToPopup) {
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

BOOL CQtHeldInput::PressLost() const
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

void CQtHeldInput::EndPress(const QWindow* pWindow, const QPointF& local)
{
    QPointer<QWidget> pWidget = m_pPressed;
    m_pPressed = nullptr;
    m_bPressTaken = FALSE;
    m_nDueRepeat = 0;
    if (!pWidget)
        return;
    // At the user's release where it is known by its window (Qt's idea of where the window is on
    // the screen may be off), else where the pointer is now.
    QPointF global = QCursor::pos();
    QPointF at = pWidget->mapFromGlobal(global);
    if (pWindow && pWindow == pWidget->window()->windowHandle()) {
        at = pWidget->mapFrom(pWidget->window(), local);
        global = pWindow->mapToGlobal(local.toPoint());
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        QGuiApplication::keyboardModifiers());
    // Given now, where the user's release stands among his input: held behind input that came
    // after it (a new press of the same arrow), it would end that press instead.
    const BOOL bGiving = std::exchange(m_bGiving, TRUE);
    QCoreApplication::sendEvent(pWidget, &release);
    m_bGiving = bGiving;
}

void CQtHeldInput::TimerDuringWait(const QObject* pWatched, const QTimerEvent* pEvent)
{
    if (pWatched == m_pPressed.data())
        m_nDueRepeat = pEvent->timerId();
}
