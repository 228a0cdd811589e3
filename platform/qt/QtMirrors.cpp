/*
 * Shows the layer's windows as Qt widgets and sends what the user does with them back to the
 * layer. CQtMirror::Make picks a mirror for a window, Build creates its widget, and Sync copies
 * one aspect of the layer's state to it at a time. In the other direction, Filter and the signal
 * handlers turn Qt events into posted messages or actions, and mostly keep the widget from acting
 * on them itself, so that the layer's answer decides what is shown. Both directions share
 * m_bSyncing, which is set while the layer's state is written, so that a signal handler can tell
 * this from the user's doing. The mirrors find their window anew through Wnd() and have to expect
 * that it is gone.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"
#include "platform/core/Edit.h"
#include "platform/core/ListBox.h"
#include "platform/core/ProgressCtrl.h"
#include "platform/core/ScrollBar.h"
#include "platform/core/Static.h"
#include "platform/core/TabCtrl.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"

// Both return an empty pointer for a window that is not theirs, and Make then goes on to the other
// kinds.
std::unique_ptr<CQtMirror> MakeGridMirror(CQtScreen& screen, CWnd* pWnd);
std::unique_ptr<CQtMirror> MakeFrameMirror(CQtScreen& screen, CWnd* pWnd);

// ---------------------------------------------------------------------------------------------
// The base: geometry, visibility, enabling, focus and the plain input of every window.

QColor ColourOf(COLORREF c)
{
    // A COLORREF has red in its lowest byte, the reverse of the usual RRGGBB: 0x00FF8000 gives red
    // 0, green 128 and blue 255.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

CQtMirror::~CQtMirror()
{
    // Deleting a null pointer does nothing, so a mirror without a widget can be destroyed too.
    delete m_pWidget.data();
}

// Looks the window up in the layer's list of top-level windows at each call, so the answer follows
// the layer's present state. A window that is gone counts as not top-level.
BOOL CQtMirror::IsTopLevel() const
{
    CWnd* pWnd = Wnd();
    if (!pWnd)
        return FALSE;
    const std::vector<CWnd*> tops = GetTopLevelWindows();
    return std::find(tops.begin(), tops.end(), pWnd) != tops.end();
}

// Creates the widget, makes a window of it if it has no parent, and then fills it with the layer's
// whole state. The flag is set during creation, so signals from a half-made widget are not taken
// for the user's input.
void CQtMirror::Build(QWidget* pParent, QWidget* pOwnerWindow)
{
    m_bSyncing = TRUE;
    m_pWidget = CreateWidget(pParent);
    if (!pParent) {
        Qt::WindowFlags flags = m_pWidget->windowFlags();
        // Setting a parent with flags replaces the widget's flags, so those CreateWidget chose are
        // passed along. Qt::Window keeps the widget a window of its own although it now has an
        // owner.
        if (pOwnerWindow)
            m_pWidget->setParent(pOwnerWindow, flags | Qt::Window);
        else if (!(flags & Qt::Window))
            m_pWidget->setWindowFlags(flags | Qt::Window);
    }
    // Neither a click nor Tab moves Qt's focus by itself. TakeFocus still works, since setFocus
    // does not ask for the policy.
    m_pWidget->setFocusPolicy(Qt::NoFocus);
    m_bSyncing = FALSE;
    SyncAll();
}

void CQtMirror::SyncAll()
{
    // The order matters: Items come before Selection and Range before Position, because a row or a
    // value can be set only once the widget has the rows or limits it refers to.
    static const WndChange kAll[] = {WndChange::Style,   WndChange::Text,     WndChange::Enabled, WndChange::Items,
                                     WndChange::Range,   WndChange::Position, WndChange::Check,   WndChange::Image,
                                     WndChange::Selection, WndChange::Rect,   WndChange::Visible};
    for (WndChange c : kAll)
        Sync(c);
}

// Handles what all windows have in common and ignores the other changes. The mirrors of the
// controls call this first and then add their own part. The flag does not count nested calls: it
// is off on return, so a derived Sync that needs it has to set it again after this call.
void CQtMirror::Sync(WndChange change)
{
    CWnd* pWnd = Wnd();
    if (!pWnd || !m_pWidget)
        return;
    m_bSyncing = TRUE;
    switch (change) {
    case WndChange::Text:
        // Only a top-level window has a title to set; the text of a control is shown by its own
        // mirror.
        if (IsTopLevel())
            m_pWidget->setWindowTitle(ToQt(pWnd->GetWindowText()));
        break;
    case WndChange::Enabled:
        m_pWidget->setEnabled(pWnd->IsWindowEnabled());
        break;
    case WndChange::Rect: {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        // The layer gives screen coordinates, while Qt places a child relative to its parent. With
        // the parent's client area at (100, 80), a child at (110, 120) goes to (10, 40). A
        // top-level window keeps its screen coordinates.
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
    // A rectangle whose right or bottom edge lies before its left or top edge becomes an empty
    // one, not one of negative size.
    QRect r(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (IsTopLevel()) {
        CWnd* pWnd = Wnd();
        // Setting a geometry here would work against the maximised or minimised state, so the size
        // goes the other way, from the widget to the layer.
        if (pWnd->IsZoomed() || pWnd->IsIconic()) {
            TellClientSize();  // the screen decides the size of a maximised window
            return;
        }
    }
    // For a top-level window both sides mean the area inside the frame, since Qt's geometry leaves
    // the title bar and borders out.
    if (m_pWidget->geometry() != r)
        m_pWidget->setGeometry(r);
}

// A child only follows the flag. A top-level window also takes over the maximised or minimised
// state before it is shown, so that it appears in that state at once.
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
    if (m_pWidget->windowState() != state) {
        // Without a window manager nobody would make the window big: it takes the screen itself.
        if (state == Qt::WindowMaximized && m_pWidget->screen())
            m_pWidget->setGeometry(m_pWidget->screen()->availableGeometry());
        m_pWidget->setWindowState(state);
    }
    if (!m_pWidget->isVisible())
        m_pWidget->show();
    // This has to come after show, because TellClientSize does nothing for a widget that is not
    // visible.
    TellClientSize();
}

// Tells the layer the size the widget really got, if it differs from the layer's own. The
// comparison also ends the exchange: once the layer has taken over the size, a further call posts
// nothing. A minimised window is left out, so its size does not replace the layer's.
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
    // The action runs later, when the window and this mirror may be gone. It therefore holds the
    // handle and not this object, and looks the window up again. The same holds for the actions in
    // FilterTopLevel.
    HWND hWnd = m_hWnd;
    m_screen.PostAction([hWnd, size] {
        if (CWnd* p = CWnd::FromHandle(hWnd))
            p->SetWindowPos(nullptr, 0, 0, size.width(), size.height(), SWP_NOMOVE | SWP_NOZORDER);
    });
}

void CQtMirror::TakeFocus()
{
    if (m_pWidget) {
        m_pWidget->setFocus(Qt::OtherFocusReason);
        // Focus within a window that is not active brings no keys, so the window is activated too,
        // but only when it is on the screen already.
        if (m_pWidget->window()->isVisible() && !m_pWidget->window()->isActiveWindow())
            m_pWidget->window()->activateWindow();
    }
}

// An event may come from an inner widget, such as the viewport of a list, with a position relative
// to that widget. It is carried over by way of screen coordinates to the widget that stands for
// the client area.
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
    // Each coordinate takes 16 bits. A drag beyond the left edge gives a negative x: -3 travels as
    // 0xFFFD, which is -3 again when read as a signed 16-bit number. The key state goes along both
    // as the message's wParam and as the state for the input.
    m_screen.PostInput(m_hWnd, message, WPARAM(keys), MAKELPARAM(unsigned(p.x()) & 0xFFFF, unsigned(p.y()) & 0xFFFF), keys);
}

// Handles what the window manager does to a top-level window. Apart from Close, the events also go
// on to Qt. Each one is first compared with the layer's state, so the echo of a change the layer
// made itself posts nothing back.
bool CQtMirror::FilterTopLevel(QObject*, QEvent* pEvent)
{
    CWnd* pWnd = Wnd();
    if (!pWnd)
        return false;
    HWND hWnd = m_hWnd;
    switch (pEvent->type()) {
    case QEvent::Close:
        // The close box: the window decides (a dialog cancels, the frame asks to save).
        pEvent->ignore();
        ::PostMessage(hWnd, WM_CLOSE);
        m_screen.PostAction([] {});
        return true;
    case QEvent::Resize: {
        // The client area's new size (its widget hears of it after the window's layout placed it).
        // The layer's own placing matches already; the screen's (a maximised window) does not.
        QSize size = static_cast<QResizeEvent*>(pEvent)->size();
        CRect rect;
        pWnd->GetWindowRect(&rect);
        if (size.width() != rect.Width() || size.height() != rect.Height()) {
            m_screen.PostAction([hWnd, size] {
                if (CWnd* p = CWnd::FromHandle(hWnd))
                    p->SetWindowPos(nullptr, 0, 0, size.width(), size.height(), SWP_NOMOVE | SWP_NOZORDER);
            });
        }
        return false;
    }
    case QEvent::Move: {
        // The corner of the client area is compared, not that of the frame, because the layer's
        // rectangle starts there.
        QPoint at = ChildHost()->mapToGlobal(QPoint(0, 0));
        CRect rect;
        pWnd->GetWindowRect(&rect);
        if (at.x() != rect.left || at.y() != rect.top) {
            m_screen.PostAction([hWnd, at] {
                if (CWnd* p = CWnd::FromHandle(hWnd))
                    p->SetWindowPos(nullptr, at.x(), at.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            });
        }
        return false;
    }
    case QEvent::WindowStateChange: {
        Qt::WindowStates state = m_pWidget->windowState();
        // Minimised is asked first, since Qt can report both bits at once: a maximised window that
        // is then minimised is still marked as maximised.
        int show = (state & Qt::WindowMinimized)   ? SW_SHOWMINIMIZED
                   : (state & Qt::WindowMaximized) ? SW_SHOWMAXIMIZED
                                                   : SW_SHOWNORMAL;
        // Normal means neither minimised nor maximised, so both have to be ruled out.
        BOOL same = show == SW_SHOWMINIMIZED   ? pWnd->IsIconic()
                    : show == SW_SHOWMAXIMIZED ? pWnd->IsZoomed()
                                               : !pWnd->IsIconic() && !pWnd->IsZoomed();
        if (!same) {
            m_screen.PostAction([hWnd, show] {
                if (CWnd* p = CWnd::FromHandle(hWnd))
                    p->ShowWindow(show);
            });
        }
        return false;
    }
    default:
        return false;
    }
}

// Returning true keeps the event from the widget, false lets Qt handle it. Mouse buttons, moves,
// keys and input-method text are posted to the layer and kept back, so the widget does not change
// its state by itself. Painting, wheel turns and the rest go through.
bool CQtMirror::Filter(QObject* pObject, QEvent* pEvent)
{
    if (!m_pWidget)
        return false;
    if (IsTopLevel()) {
        switch (pEvent->type()) {
        // The size is taken from the widget that holds the children, as this is the client area.
        // The other three events concern the window as a whole and are taken from the window's own
        // widget.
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
        // Stays 0 for the middle button and for a double click with the right one: nothing is
        // posted then, but the widget does not get the event either.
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
        // A move with no button held counts only for a widget that asked for tracking, such as a
        // static with SS_NOTIFY.
        if (pMouse->buttons() || pFrom->hasMouseTracking())
            PostMouse(WM_MOUSEMOVE, pObject, pMouse->position(), pMouse->modifiers());
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys are posted with the top-level window and not with the window of this mirror,
        // whichever widget Qt gave the event to. Input-method text goes the same way.
        m_screen.PostKey(pWnd->GetTopLevelParent(), static_cast<QKeyEvent*>(pEvent), pEvent->type() == QEvent::KeyPress);
        return true;
    case QEvent::InputMethod: {
        auto* pInput = static_cast<QInputMethodEvent*>(pEvent);
        // While the user is still composing, the commit string is empty and nothing is posted;
        // only finished text reaches the layer.
        if (!pInput->commitString().isEmpty())
            m_screen.PostText(pWnd->GetTopLevelParent(), pInput->commitString());
        return true;
    }
    // Kept from the widget, which would otherwise act on its mnemonic itself. The buttons' mirror
    // takes its own shortcut before it comes here.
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
    // Adding 36, half of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11, and
    // 9 points give 12. Sizes under 9 pixels are raised to 9, as with 6 points, which come to 8.
    font.setPixelSize(std::max(9, (pDialog->GetFontSize() * 96 + 36) / 72));
    m_pWidget->setFont(font);
}

namespace {
// ---------------------------------------------------------------------------------------------
// Plain windows, frames' client areas, views, pages and dialogs.

class CWindowMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QWidget(pParent);
        // Without this, Qt lets the parent's background show through a child widget.
        pWidget->setAutoFillBackground(true);
        return pWidget;
    }
};

// Dialogs, both as windows of their own and as pages inside another window. The window style
// decides the title bar and the close box, and the dialog's font goes to its widget, from which
// the controls inside inherit it.
class CDialogMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QWidget(pParent);
        pWidget->setAutoFillBackground(true);
        CWnd* pWnd = Wnd();
        if (!pParent) {
            DWORD style = pWnd->GetStyle();
            // CustomizeWindowHint switches Qt's default decorations off, so that just those added
            // below for the style's bits appear.
            Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
            if (style & WS_CAPTION)
                flags |= Qt::WindowTitleHint;
            else
                flags |= Qt::FramelessWindowHint;
            if (style & WS_SYSMENU)
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            pWidget->setWindowFlags(flags);
            // The modality has to be set before the window is shown, as Qt ignores a change on a
            // visible one. Build shows the widget only after this method has returned.
            if (auto* pDialog = dynamic_cast<CDialog*>(pWnd); pDialog && pDialog->IsModal())
                pWidget->setWindowModality(Qt::ApplicationModal);
        }
        // ApplyDialogFont works on m_pWidget and returns at once if it is null. Build stores the
        // same pointer only after this method returns, so it is stored here already.
        m_pWidget = pWidget;
        ApplyDialogFont();
        return pWidget;
    }
    void PlaceWidget(const CRect& rect) override
    {
        CQtMirror::PlaceWidget(rect);
        // A dialog without a sizing border is held at one size. When the layer changes that size,
        // the base's call is still bound by the old limits; setFixedSize then moves the limits and
        // the size together, so it has to come second.
        if (IsTopLevel() && !(Wnd()->GetStyle() & WS_THICKFRAME))
            m_pWidget->setFixedSize(std::max(0, rect.Width()), std::max(0, rect.Height()));
    }
};

// ---------------------------------------------------------------------------------------------
// Static texts, lines and pictures.

class CStaticMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pStatic = dynamic_cast<CStatic*>(Wnd());
        // An etched line is a plain QFrame, so this cast gives null and the method ends after the
        // base's part.
        auto* pLabel = qobject_cast<QLabel*>(m_pWidget.data());
        if (!pStatic || !pLabel)
            return;
        // The low five bits of the style hold one number for the kind, not separate flags, so they
        // are masked and compared as a whole.
        DWORD kind = pStatic->GetStyle() & 0x1F;
        if ((change == WndChange::Image || change == WndChange::Style) && (kind == SS_BITMAP || kind == SS_ICON)) {
            // An id of 0 means there is no picture, and an empty pixmap takes away the one shown
            // before.
            UINT id = BitmapResourceId(pStatic->GetBitmap());
            pLabel->setPixmap(id ? ImageFor(id) : QPixmap());
        } else if (change == WndChange::Text && kind != SS_BITMAP && kind != SS_ICON) {
            pLabel->setText(WithoutMnemonic(pStatic->GetWindowText()));
        }
        // The colours are asked for again with each new text, so a window that picks its colour by
        // what it shows gets the chance to change it.
        if (change == WndChange::Style || change == WndChange::Text)
            ApplyColours(*pStatic, *pLabel);
    }

private:
    // The static's answer to the control-colour request: its text colour and the brush that
    // fills its area.
    static void ApplyColours(CStatic& wnd, QLabel& label)
    {
        CCtlColorDC dc;
        HBRUSH hBrush = wnd.CtlColor(&dc, CTLCOLOR_STATIC);
        QPalette palette = label.palette();
        if (dc.HasTextColor())
            palette.setColor(QPalette::WindowText, ColourOf(dc.GetTextColor()));
        if (hBrush && hBrush->IsCreated())
            palette.setColor(QPalette::Window, ColourOf(hBrush->GetColour()));
        label.setPalette(palette);
        // Without a brush the label paints no background of its own and the parent shows through.
        label.setAutoFillBackground(hBrush && hBrush->IsCreated());
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        DWORD style = Wnd()->GetStyle();
        DWORD kind = style & 0x1F;
        if (kind == SS_ETCHEDHORZ) {
            auto* pLine = new QFrame(pParent);
            pLine->setFrameShape(QFrame::HLine);
            pLine->setFrameShadow(QFrame::Sunken);
            return pLine;
        }
        auto* pLabel = new QLabel(pParent);
        // By default a label guesses whether its text is markup; this way text with angle brackets
        // is shown as it stands.
        pLabel->setTextFormat(Qt::PlainText);
        if (kind == SS_CENTER)
            pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        else if (kind == SS_RIGHT)
            pLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        else if (kind == SS_BITMAP || kind == SS_ICON)
            pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        else
            pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Texts wrap at the label's width; pictures have nothing to wrap.
        if (kind != SS_BITMAP && kind != SS_ICON)
            pLabel->setWordWrap(true);
        if (style & SS_SUNKEN)
            pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Links follow the pointer (the window hears of its moves).
        if (style & SS_NOTIFY)
            pLabel->setMouseTracking(true);
        return pLabel;
    }
};

// ---------------------------------------------------------------------------------------------
// Push buttons, check boxes, radio buttons and group boxes.

class CButtonMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    // A group box is not a button to Qt and shows only its title, so it is handled apart. For the
    // others, text and picture depend on each other and are worked out together.
    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pButton = dynamic_cast<CButton*>(Wnd());
        if (!pButton || !m_pWidget)
            return;
        m_bSyncing = TRUE;
        if (auto* pGroup = qobject_cast<QGroupBox*>(m_pWidget.data())) {
            if (change == WndChange::Text)
                pGroup->setTitle(ToQt(pButton->GetWindowText()));
        } else if (auto* pAbstract = qobject_cast<QAbstractButton*>(m_pWidget.data())) {
            UINT id = BitmapResourceId(pButton->GetBitmap());
            BOOL picture = id && (pButton->GetStyle() & BS_BITMAP);
            // A picture takes the place of the text, so a change of the picture sets the text anew
            // too: when the picture goes, the caption comes back.
            if (change == WndChange::Text || change == WndChange::Image)
                pAbstract->setText(picture ? QString() : ToQt(pButton->GetWindowText()));
            if (change == WndChange::Image) {
                QPixmap pixmap = id ? ImageFor(id) : QPixmap();
                pAbstract->setIcon(QIcon(pixmap));
                if (!pixmap.isNull())
                    pAbstract->setIconSize(pixmap.size());
            }
            if (change == WndChange::Check) {
                // Only a check box has the third, undetermined state; a radio button is either on
                // or off. A push button is not checkable and is passed over.
                if (auto* pCheck = qobject_cast<QCheckBox*>(pAbstract))
                    pCheck->setCheckState(pButton->GetCheck() == BST_CHECKED         ? Qt::Checked
                                          : pButton->GetCheck() == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                                     : Qt::Unchecked);
                else if (pAbstract->isCheckable())
                    pAbstract->setChecked(pButton->GetCheck() == BST_CHECKED);
            }
        }
        m_bSyncing = FALSE;
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pPush = qobject_cast<QPushButton*>(m_pWidget.data());
        if (pObject == m_pWidget && pEvent->type() == QEvent::Shortcut) {
            // The button's mnemonic: a click, as the dialog manager makes it.
            QPoint c = m_pWidget->rect().center();
            LPARAM at = MAKELPARAM(unsigned(c.x()), unsigned(c.y()));
            m_screen.PostInput(m_hWnd, WM_LBUTTONDOWN, 0, at);
            m_screen.PostInput(m_hWnd, WM_LBUTTONUP, 0, at);
            return true;
        }
        if (pObject == m_pWidget && pEvent->type() == QEvent::MouseButtonRelease) {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            // The button comes up again before the test below, so it does not stay down when the
            // mouse is let go elsewhere.
            if (pPush)
                pPush->setDown(false);
            // Let go outside the button: no click.
            if (pMouse->button() == Qt::LeftButton && !m_pWidget->rect().contains(pMouse->position().toPoint()))
                return true;
        }
        // The base keeps the press from the widget, so Qt would not draw the button as pressed.
        // That look is set by hand here and taken back on release.
        if (pObject == m_pWidget && pEvent->type() == QEvent::MouseButtonPress && pPush &&
            static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
            pPush->setDown(true);
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pButton = dynamic_cast<CButton*>(Wnd());
        // A window that is not a CButton is treated as a plain push button; the checks below test
        // the pointer again for that reason.
        UINT kind = pButton ? pButton->GetButtonStyle() : UINT(BS_PUSHBUTTON);
        if (kind == BS_GROUPBOX)
            return new QGroupBox(pParent);
        if (pButton && pButton->IsCheckBox()) {
            auto* pCheck = new QCheckBox(pParent);
            pCheck->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            return pCheck;
        }
        if (pButton && pButton->IsRadioButton()) {
            auto* pRadio = new QRadioButton(pParent);
            pRadio->setAutoExclusive(false);  // the layer keeps the group
            return pRadio;
        }
        auto* pPush = new QPushButton(pParent);
        // Only the layer's style marks the default button. Qt is not to make another one the
        // default when it gets the focus.
        pPush->setAutoDefault(false);
        pPush->setDefault(kind == BS_DEFPUSHBUTTON);
        return pPush;
    }
};

// ---------------------------------------------------------------------------------------------
// Edit boxes: the layer keeps the text and the caret; the widget shows them.

class CEditMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pEdit = dynamic_cast<CEdit*>(Wnd());
        if (!pEdit || !m_pWidget)
            return;
        m_bSyncing = TRUE;
        std::string text = pEdit->GetWindowText();
        if (auto* pLine = qobject_cast<QLineEdit*>(m_pWidget.data())) {
            // Setting the text drops the selection and the undo history and moves the cursor to
            // the end, so it is done only if the text differs. For the same reason the caret and
            // the selection are set again below after a text change, too.
            if (change == WndChange::Text && FromQt(pLine->text()) != text)
                pLine->setText(ToQt(text));
            if (change == WndChange::Style)
                pLine->setReadOnly(pEdit->IsReadOnly());
            if (change == WndChange::Text || change == WndChange::Selection) {
                int nStart = 0, nEnd = 0;
                pEdit->GetSel(nStart, nEnd);
                // The layer counts in bytes of GBK, Qt in characters. After one ASCII letter and
                // one Chinese character the layer's caret is at 3, while the widget's is at 2.
                int start = QtLengthOfGbkPrefix(text, nStart);
                int end = QtLengthOfGbkPrefix(text, nEnd);
                if (start == end) {
                    // The cursor can be at the right place while an old selection still ends
                    // there, so both are tested. Setting the position also removes the selection.
                    if (pLine->hasSelectedText() || pLine->cursorPosition() != start)
                        pLine->setCursorPosition(start);
                } else if (pLine->selectionStart() != start || pLine->selectionLength() != end - start) {
                    pLine->setSelection(start, end - start);
                }
            }
        } else if (auto* pText = qobject_cast<QPlainTextEdit*>(m_pWidget.data())) {
            if (change == WndChange::Text && FromQt(pText->toPlainText()) != text)
                pText->setPlainText(ToQt(text));
            if (change == WndChange::Style)
                pText->setReadOnly(pEdit->IsReadOnly());
        }
        m_bSyncing = FALSE;
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        DWORD style = Wnd()->GetStyle();
        if (style & ES_MULTILINE) {
            auto* pText = new QPlainTextEdit(pParent);
            // Qt sends input-method events only to widgets with this attribute, and the base's
            // Filter takes the composed text from them.
            pText->setAttribute(Qt::WA_InputMethodEnabled);
            return pText;
        }
        auto* pLine = new QLineEdit(pParent);
        pLine->setAttribute(Qt::WA_InputMethodEnabled);
        // The low two bits of the style are one number for the alignment, so they are compared
        // together.
        pLine->setAlignment((style & 0x3) == ES_CENTER  ? Qt::AlignHCenter
                            : (style & 0x3) == ES_RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft);
        pLine->setFrame(true);
        return pLine;
    }
};

// ---------------------------------------------------------------------------------------------
// Combo boxes and list boxes: the user's choice goes to the layer, which selects.

class CComboMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pCombo = dynamic_cast<CComboBox*>(Wnd());
        auto* pBox = qobject_cast<QComboBox*>(m_pWidget.data());
        if (!pCombo || !pBox)
            return;
        m_bSyncing = TRUE;
        QSignalBlocker block(pBox);
        if (change == WndChange::Items) {
            // Clearing the box loses its current row, and the first item added to an empty box
            // becomes current by itself. After Items the layer's selection is therefore set again,
            // with -1 for no choice.
            pBox->clear();
            for (int i = 0; i < pCombo->GetCount(); ++i)
                pBox->addItem(ToQt(pCombo->GetLBText(i)));
        }
        if (change == WndChange::Items || change == WndChange::Selection)
            pBox->setCurrentIndex(pCombo->GetCurSel());
        m_bSyncing = FALSE;
    }

    void PlaceWidget(const CRect& rect) override
    {
        // The template's height includes the dropped list; the box itself is one line high.
        CRect r = rect;
        // With a template height of 100 and a size hint of 24 the box becomes 24 high. A template
        // of only 12 stays at 12, as the box is not made higher than the layer asks for.
        r.bottom = r.top + std::min(rect.Height(), std::max(m_pWidget->sizeHint().height(), 20));
        CQtMirror::PlaceWidget(r);
    }

    // Lets Qt open and run the dropped list, but keeps from it what would change the choice
    // directly: the wheel and the arrow keys. Events from another window, such as the list's
    // popup, are left to Qt.
    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pBox = qobject_cast<QComboBox*>(m_pWidget.data());
        auto* pFrom = qobject_cast<QWidget*>(pObject);
        if (!pBox || !pFrom || pFrom->window() != m_pWidget->window())
            return false;
        auto* pCombo = dynamic_cast<CComboBox*>(Wnd());
        if (pEvent->type() == QEvent::MouseButtonPress) {
            // The click focuses the box; Qt drops the list.
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            PostMouse(WM_LBUTTONDOWN, pObject, pMouse->position(), pMouse->modifiers());
            return false;
        }
        // The release goes to Qt, which had the press as well. The wheel is swallowed, because the
        // box would change its row without the layer.
        if (pEvent->type() == QEvent::MouseButtonRelease || pEvent->type() == QEvent::Wheel)
            return pEvent->type() == QEvent::Wheel;
        if (pEvent->type() == QEvent::KeyPress && pCombo) {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            int step = pKey->key() == Qt::Key_Down ? 1 : pKey->key() == Qt::Key_Up ? -1 : 0;
            // F4 and Alt+Down open the list. These keys end here and are not posted to the layer.
            if (pKey->key() == Qt::Key_F4 || (step > 0 && (pKey->modifiers() & Qt::AltModifier))) {
                pBox->showPopup();
                return true;
            }
            // With nothing chosen the index is -1, so Down leads to row 0 while Up gives -2 and is
            // refused. At either end of the list only the key itself is posted, by the base at the
            // bottom.
            int next = pCombo->GetCurSel() + step;
            if (step && next >= 0 && next < pCombo->GetCount()) {
                // The key is posted before the selection, so the layer gets the two in that order.
                // The base's answer is not needed, as the event is kept from the box in any case.
                CQtMirror::Filter(pObject, pEvent);
                m_screen.PostInput(m_hWnd, WM_INPUT_SELECT, WPARAM(next));
                return true;
            }
        }
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pBox = new QComboBox(pParent);
        // Qt emits activated for the user's choice and not when the index is set by code. The box
        // is the connection's context, so the handler ends with it.
        QObject::connect(pBox, &QComboBox::activated, pBox, [this](int index) {
            auto* pCombo = dynamic_cast<CComboBox*>(Wnd());
            if (m_bSyncing || !pCombo)
                return;
            m_screen.PostInput(m_hWnd, WM_INPUT_SELECT, WPARAM(index));
            Sync(WndChange::Selection);  // the layer selects, the box follows
        });
        return pBox;
    }
};

// A list box whose rows come from the layer. Clicks and arrow keys are posted as requests to
// select, while scrolling is left to Qt, as it does not touch the selection.
class CListMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pList = dynamic_cast<CListBox*>(Wnd());
        auto* pWidget = qobject_cast<QListWidget*>(m_pWidget.data());
        if (!pList || !pWidget)
            return;
        m_bSyncing = TRUE;
        QSignalBlocker block(pWidget);
        if (change == WndChange::Items) {
            pWidget->clear();
            for (int i = 0; i < pList->GetCount(); ++i)
                pWidget->addItem(ToQt(pList->GetText(i)));
        }
        if (change == WndChange::Items || change == WndChange::Selection) {
            pWidget->setCurrentRow(pList->GetCurSel());
            // With no current row, the highlight has to be removed as well.
            if (pList->GetCurSel() < 0)
                pWidget->clearSelection();
        }
        m_bSyncing = FALSE;
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pWidget = qobject_cast<QListWidget*>(m_pWidget.data());
        auto* pList = dynamic_cast<CListBox*>(Wnd());
        // The scroll bar inside the list works by Qt alone; its events must not reach the layer as
        // clicks on the list.
        if (!pWidget || !pList || pObject == pWidget->verticalScrollBar() ||
            (pObject && pObject->parent() == pWidget->verticalScrollBar()))
            return false;
        if (pEvent->type() == QEvent::Wheel)
            return false;
        BOOL viewport = pObject == pWidget->viewport();
        if (viewport && pEvent->type() == QEvent::MouseButtonPress) {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            bool taken = CQtMirror::Filter(pObject, pEvent);
            // Below the last row indexAt finds nothing and the row is -1: the click is posted, but
            // no selection. A click on the row already chosen posts no selection either.
            int row = pWidget->indexAt(pMouse->position().toPoint()).row();
            if (row >= 0 && row != pList->GetCurSel())
                m_screen.PostInput(m_hWnd, WM_INPUT_SELECT, WPARAM(row));
            return taken;
        }
        if (pEvent->type() == QEvent::KeyPress) {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            int step = pKey->key() == Qt::Key_Down ? 1 : pKey->key() == Qt::Key_Up ? -1 : 0;
            // With nothing selected (-1), both Down and Up lead to row 0. At row 0, Up gives 0
            // again, which is no change, so only the key is posted; the same goes for Down on the
            // last row.
            int next = std::max(0, pList->GetCurSel() + step);
            if (step && next < pList->GetCount() && next != pList->GetCurSel()) {
                CQtMirror::Filter(pObject, pEvent);
                m_screen.PostInput(m_hWnd, WM_INPUT_SELECT, WPARAM(next));
                return true;
            }
        }
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QListWidget(pParent);
        pWidget->setSelectionMode(QAbstractItemView::SingleSelection);
        pWidget->setFocusPolicy(Qt::NoFocus);
        return pWidget;
    }
};

// ---------------------------------------------------------------------------------------------
// Progress bars and scroll bars.

class CProgressMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pProgress = dynamic_cast<CProgressCtrl*>(Wnd());
        auto* pBar = qobject_cast<QProgressBar*>(m_pWidget.data());
        if (!pProgress || !pBar)
            return;
        if (change == WndChange::Range || change == WndChange::Position) {
            int lower = 0, upper = 0;
            pProgress->GetRange(lower, upper);
            // The layer's limits may come in reverse order, such as 100 and 0, and Qt needs the
            // smaller one first. They are set with each new position too, because the bar ignores
            // a value outside its range.
            pBar->setRange(std::min(lower, upper), std::max(lower, upper));
            pBar->setValue(pProgress->GetPos());
        }
        // A job that blocks the loop still shows its progress: the window paints at once.
        if (change == WndChange::Position && pBar->isVisible())
            pBar->window()->repaint();
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pBar = new QProgressBar(pParent);
        pBar->setTextVisible(false);
        return pBar;
    }
};

// Lets Qt run the arrows, the page area and the thumb, and reports each gesture as a scroll code.
// Apart from a thumb being dragged, the bar shows the position the layer holds.
class CScrollBarMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pScroll = dynamic_cast<CScrollBar*>(Wnd());
        auto* pBar = qobject_cast<QScrollBar*>(m_pWidget.data());
        if (!pScroll || !pBar)
            return;
        m_bSyncing = TRUE;
        QSignalBlocker block(pBar);
        if (change == WndChange::Range) {
            int lo = 0, hi = 0;
            pScroll->GetScrollRange(&lo, &hi);
            pBar->setRange(lo, hi);
            // A page is a tenth of the range: 20 for 0 to 200. A range under 10 would give 0, so
            // at least 1 is used.
            pBar->setPageStep(std::max(1, (hi - lo) / 10));
        }
        // While the user drags the thumb, it stays under the pointer.
        if ((change == WndChange::Range || change == WndChange::Position) && !pBar->isSliderDown())
            pBar->setValue(pScroll->GetScrollPos());
        m_bSyncing = FALSE;
    }

    // Does not call the base's Filter, so the mouse and keys on the bar are not posted as messages
    // of their own.
    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pBar = qobject_cast<QScrollBar*>(m_pWidget.data());
        if (pObject != pBar)
            return false;
        // The bar's own mechanics (arrows, page clicks, the thumb) are Qt's; the gestures reach
        // the layer as scroll codes.
        if (pEvent->type() == QEvent::MouseButtonRelease && !pBar->isSliderDown())
            Post(SB_ENDSCROLL, 0);
        return false;
    }

private:
    // The code goes in the low 16 bits and the position in the high ones, as in WM_VSCROLL.
    void Post(UINT code, int pos) { m_screen.PostInput(m_hWnd, WM_INPUT_SCROLL, MAKEWPARAM(code, unsigned(pos))); }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pBar = new QScrollBar((Wnd()->GetStyle() & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, pParent);
        // Qt emits this signal after it has moved the slider position but before it takes that
        // over as the value. Setting the slider position back at the end therefore undoes the step
        // before it counts.
        QObject::connect(pBar, &QAbstractSlider::actionTriggered, pBar, [this, pBar](int action) {
            auto* pScroll = dynamic_cast<CScrollBar*>(Wnd());
            if (m_bSyncing || !pScroll)
                return;
            UINT code = 0;
            // The codes serve a horizontal bar as well, since SB_LINERIGHT has the same number as
            // SB_LINEDOWN, and so on for the others.
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                code = SB_LINEDOWN;
                break;
            case QAbstractSlider::SliderSingleStepSub:
                code = SB_LINEUP;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                code = SB_PAGEDOWN;
                break;
            case QAbstractSlider::SliderPageStepSub:
                code = SB_PAGEUP;
                break;
            case QAbstractSlider::SliderToMinimum:
                code = SB_TOP;
                break;
            case QAbstractSlider::SliderToMaximum:
                code = SB_BOTTOM;
                break;
            case QAbstractSlider::SliderMove:
                // Returns without setting the position back, so the thumb stays with the pointer
                // during the drag.
                Post(SB_THUMBTRACK, pBar->sliderPosition());
                return;
            default:
                return;
            }
            Post(code, pScroll->GetScrollPos());
            // The bar never moves by itself: the window's handler sets the position.
            pBar->setSliderPosition(pScroll->GetScrollPos());
        });
        // The final position goes first, then the end of the scroll.
        QObject::connect(pBar, &QAbstractSlider::sliderReleased, pBar, [this, pBar] {
            Post(SB_THUMBPOSITION, pBar->sliderPosition());
            Post(SB_ENDSCROLL, 0);
        });
        return pBar;
    }
};

// ---------------------------------------------------------------------------------------------
// Tab controls: the tabs on top, the pages (child windows) below.

class CTabBar : public QTabBar {
public:
    // The bar draws no base line, as CTabPanel paints the frame below the tabs.
    CTabBar(HWND hWnd, QWidget* pParent) : QTabBar(pParent), m_hWnd(hWnd) { setDrawBase(false); }

protected:
    // The tabs where the layer has them, so that a tab's rectangle is the same on both sides.
    QSize tabSizeHint(int index) const override
    {
        // The control is looked up by its handle at each call, so the bar holds no pointer to a
        // window that may be gone.
        auto* pTab = dynamic_cast<CTabCtrl*>(CWnd::FromHandle(m_hWnd));
        CRect r;
        // A tab is at least as wide as Qt needs for its text, and 4 pixels higher than the
        // layer's: a layer tab of 60 by 20 whose text needs 72 becomes 72 by 24.
        if (pTab && pTab->GetItemRect(index, &r))
            return QSize(std::max(r.Width(), QTabBar::tabSizeHint(index).width()), r.Height() + 4);
        return QTabBar::tabSizeHint(index);
    }
    // With the minimum equal to the hint, Qt does not squeeze the tabs when there is little room.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    HWND m_hWnd;
};

// The background of a tab control: paints the frame around the pages, below the tab bar, which is
// its child widget.
class CTabPanel : public QWidget {
public:
    using QWidget::QWidget;
    // The height the tabs take up, in pixels; the frame begins just above this line.
    int m_nTop = 24;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        // The frame starts 2 pixels up, behind the lower edge of the tabs, and is that much higher
        // so as to reach the bottom. With a height of 200 and a top of 24 it runs from 22 to 200.
        option.rect = QRect(0, m_nTop - 2, width(), height() - m_nTop + 2);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }
};

// A tab control made of a panel with a tab bar on it. The bar shows the layer's tabs, but a click
// on it is only posted, in the layer's own coordinates; the bar changes its current tab when Sync
// sets the layer's selection.
class CTabMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pTab = dynamic_cast<CTabCtrl*>(Wnd());
        if (!pTab || !m_pBar)
            return;
        m_bSyncing = TRUE;
        // Removing and adding tabs changes the bar's current tab; its signals are held back while
        // this goes on.
        QSignalBlocker block(m_pBar);
        if (change == WndChange::Items) {
            while (m_pBar->count())
                m_pBar->removeTab(0);
            for (int i = 0; i < pTab->GetItemCount(); ++i)
                m_pBar->addTab(ToQt(pTab->GetItemText(i)));
        }
        if (change == WndChange::Items || change == WndChange::Selection)
            m_pBar->setCurrentIndex(pTab->GetCurSel());
        // The bar lies in no layout, so it has to be stretched over the panel's width by hand, and
        // again after new tabs, which can change its height.
        if (change == WndChange::Rect || change == WndChange::Items)
            m_pBar->setGeometry(0, 0, m_pWidget->width(), std::max(22, m_pBar->sizeHint().height()));
        m_bSyncing = FALSE;
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pTab = dynamic_cast<CTabCtrl*>(Wnd());
        if (pObject == m_pBar && pTab) {
            QEvent::Type type = pEvent->type();
            if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
                auto* pMouse = static_cast<QMouseEvent*>(pEvent);
                if (pMouse->button() != Qt::LeftButton)
                    return true;
                // The tab the user sees under the pointer is the tab the layer hears of.
                int index = m_pBar->tabAt(pMouse->position().toPoint());
                CRect r;
                QPoint at = ToClient(pObject, pMouse->position());
                // Qt's tabs can be wider than the layer's, so the pointer's own position might hit
                // a neighbour there. The centre of the layer's rectangle is sent instead: for a
                // tab from 60 to 120 that is x = 90. Beside the tabs the index is -1 and the real
                // position is sent.
                if (index >= 0 && pTab->GetItemRect(index, &r))
                    at = QPoint(r.CenterPoint().x, r.CenterPoint().y);
                m_screen.PostInput(m_hWnd, type == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK, 0,
                                   MAKELPARAM(unsigned(at.x()), unsigned(at.y())));
                // The release is posted at this point and not at the pointer, so press and release
                // meet the same tab.
                m_lastAt = at;
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                m_screen.PostInput(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(unsigned(m_lastAt.x()), unsigned(m_lastAt.y())));
                return true;
            }
            // The tab bar would switch tabs on the wheel without asking the layer.
            if (type == QEvent::Wheel)
                return true;
        }
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pPanel = new CTabPanel(pParent);
        m_pBar = new CTabBar(m_hWnd, pPanel);
        m_pBar->setFocusPolicy(Qt::NoFocus);
        // The tabs keep the width from tabSizeHint and are not stretched to fill the bar.
        m_pBar->setExpanding(false);
        m_pBar->setUsesScrollButtons(false);
        pPanel->m_nTop = std::max(22, m_pBar->sizeHint().height());
        return pPanel;
    }

private:
    // Owned by the panel and deleted with it; the pointer then becomes null, which Sync tests.
    QPointer<QTabBar> m_pBar;
    QPoint m_lastAt;
};

// The main frame's document area, in the desktop's workspace colour.
class CDocumentAreaMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QFrame(pParent);
        pWidget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pWidget->setAutoFillBackground(true);
        // The frame fills itself with the palette's dark colour and not with the usual window
        // colour.
        pWidget->setBackgroundRole(QPalette::Dark);
        return pWidget;
    }
};

// A plain box in place of a window whose class has no mirror of its own: it shows where the window
// is, but not what it would draw.
class CCustomMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pFrame = new QFrame(pParent);
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
        return pFrame;
    }
};
}  // namespace

// Chooses the mirror by the window's type, and the first match wins. The casts also accept derived
// classes, so a kind that needs its own mirror has to be asked for before the class it derives
// from, as with the grid and the frames at the top. What no cast recognises is told apart by its
// class name. pWnd must not be null.
std::unique_ptr<CQtMirror> CQtMirror::Make(CQtScreen& screen, CWnd* pWnd)
{
    if (std::unique_ptr<CQtMirror> p = MakeGridMirror(screen, pWnd))
        return p;
    if (std::unique_ptr<CQtMirror> p = MakeFrameMirror(screen, pWnd))
        return p;
    if (dynamic_cast<CDialog*>(pWnd))
        return std::make_unique<CDialogMirror>(screen, pWnd);
    if (dynamic_cast<CButton*>(pWnd))
        return std::make_unique<CButtonMirror>(screen, pWnd);
    if (dynamic_cast<CEdit*>(pWnd))
        return std::make_unique<CEditMirror>(screen, pWnd);
    if (dynamic_cast<CStatic*>(pWnd))
        return std::make_unique<CStaticMirror>(screen, pWnd);
    if (dynamic_cast<CComboBox*>(pWnd))
        return std::make_unique<CComboMirror>(screen, pWnd);
    if (dynamic_cast<CListBox*>(pWnd))
        return std::make_unique<CListMirror>(screen, pWnd);
    if (dynamic_cast<CProgressCtrl*>(pWnd))
        return std::make_unique<CProgressMirror>(screen, pWnd);
    if (dynamic_cast<CScrollBar*>(pWnd))
        return std::make_unique<CScrollBarMirror>(screen, pWnd);
    if (dynamic_cast<CTabCtrl*>(pWnd))
        return std::make_unique<CTabMirror>(screen, pWnd);
    std::string kind = pWnd->GetClassName();
    if (kind == "MDIClient")
        return std::make_unique<CDocumentAreaMirror>(screen, pWnd);
    // The three names are windows that only hold others and get a bare background; any other name
    // gets the box.
    if (kind != "Window" && kind != "View" && kind != "FormView")
        return std::make_unique<CCustomMirror>(screen, pWnd);
    return std::make_unique<CWindowMirror>(screen, pWnd);
}
