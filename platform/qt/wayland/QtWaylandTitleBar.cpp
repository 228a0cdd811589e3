#include "platform/qt/wayland/QtWaylandTitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qwindow_p.h>
#include <algorithm>


namespace {
constexpr char kFollowerProperty[] = "parvitune.stateFollower";
// Where in its window a framed window's own frame is drawn while the compositor sizes the window
// (unset: the whole window).
constexpr char kFrameProperty[] = "parvitune.frameRect";
// The states in which the compositor decides the window's size.
constexpr Qt::WindowStates kCompositorSized = Qt::WindowMaximized | Qt::WindowFullScreen;
// A window minimised is mapped again once the compositor is done taking it off the screen (mutter
// plays its minimise for a moment): a window mapped again meanwhile may stay off the screen.
constexpr int kRemapAfterMs = 400;

// Follows the state the compositor gives a framed window, from its first show on (its window
// exists from then). A window of fixed size is kept at it by Qt even where the compositor
// configured another (maximised, full screen), which a compositor may end the program for
// (weston): before Qt applies what the compositor configured, the window's own bounds are lifted,
// so that it takes the size configured; while the compositor holds it so, its client area stays
// where it was and the rest is plain, and its size is its own again once the compositor gives the
// window back. Nothing here asks the compositor to undo a maximise or a full screen.
class CStateFollower : public QObject {
public:
    explicit CStateFollower(QWidget* pWindow)
        : QObject(pWindow), m_pWindow(pWindow)
    {
        pWindow->setProperty(kFollowerProperty, QVariant::fromValue<QObject*>(this));
    }

    static CStateFollower* Of(QObject* pObject)
    {
        if (!pObject->isWidgetType() || !static_cast<QWidget*>(pObject)->isWindow())
            return nullptr;
        return dynamic_cast<CStateFollower*>(pObject->property(kFollowerProperty).value<QObject*>());
    }

    // An event of the window, as the screen's filter sees it: true to take it.
    bool Take(QEvent* pEvent)
    {
        switch (pEvent->type()) {
        case QEvent::Show:
            WatchPlatformWindow();
            return false;
        case QEvent::WindowStateChange:
            StateChanged();
            return true;  // the layer's window keeps its own state
        case QEvent::Resize:
            if (m_bSized)
                KeepClientArea();
            return false;
        case QEvent::LayoutRequest:
            // A box fixes its size again on a new layout (QMessageBox): not while the compositor
            // sizes it.
            return m_bSized;
        default:
            return false;
        }
    }

    void FixSize(const QSize& size)
    {
        if (m_bSized) {
            m_normalMin = m_normalMax = m_normalSize = size;
            return;
        }
        m_pWindow->setFixedSize(size);
    }

    // Qt applies what the compositor configured in a call queued to the platform window: the
    // window's bounds are lifted before it, where Qt reads them, and not told to the compositor
    // (its hints stay those of a window of fixed size).
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pPlatform && pEvent->type() == QEvent::MetaCall)
            LiftWindowBounds();
        return false;
    }

private:
    void WatchPlatformWindow()
    {
        QWindow* pHandle = m_pWindow->windowHandle();
        QObject* pPlatform = pHandle && pHandle->handle() ? dynamic_cast<QObject*>(pHandle->handle()) : nullptr;
        if (pPlatform == m_pPlatform)
            return;
        if (m_pPlatform)
            m_pPlatform->removeEventFilter(this);
        m_pPlatform = pPlatform;
        if (pPlatform)
            pPlatform->installEventFilter(this);
    }

    void LiftWindowBounds()
    {
        QWindow* pHandle = m_pWindow->windowHandle();
        if (!pHandle)
            return;
        QWindowPrivate* pPrivate = qt_window_private(pHandle);
        pPrivate->minimumSize = QSize(0, 0);
        pPrivate->maximumSize = QSize(QWINDOWSIZE_MAX, QWINDOWSIZE_MAX);
    }

    void StateChanged()
    {
        const Qt::WindowStates state = m_pWindow->windowState();
        const bool bSized = bool(state & kCompositorSized);
        if (bSized && !m_bSized) {
            m_normalMin = m_pWindow->minimumSize();
            m_normalMax = m_pWindow->maximumSize();
            m_normalSize = m_pWindow->size();
            m_normalMargins = m_pWindow->contentsMargins();
            m_bSized = true;
            m_pWindow->setMinimumSize(0, 0);
            m_pWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            KeepClientArea();
        } else if (!bSized && m_bSized) {
            m_bSized = false;
            m_pWindow->setProperty(kFrameProperty, QVariant());
            m_pWindow->setContentsMargins(m_normalMargins);
            m_pWindow->setMinimumSize(m_normalMin);
            m_pWindow->setMaximumSize(m_normalMax);
        }
        // A minimise Qt hears of was asked for inside the program: undone once, the window mapped
        // again. A Wayland client cannot ask to be unminimised and is not told when it is.
        if ((state & Qt::WindowMinimized) && !m_bRemapDue) {
            m_bRemapDue = true;
            QTimer::singleShot(kRemapAfterMs, this, [this] {
                m_bRemapDue = false;
                Remap();
            });
        }
    }

    void Remap()
    {
        QWindow* pHandle = m_pWindow->windowHandle();
        if (!pHandle || !m_pWindow->isVisible() || !(m_pWindow->windowState() & Qt::WindowMinimized))
            return;
        m_pWindow->setWindowState(m_pWindow->windowState() & ~Qt::WindowMinimized);
        // Hidden and shown as the widget it is, which draws it whole on the new window; the
        // program's loop in it goes on (no dialog ends by a hide alone).
        m_pWindow->hide();
        m_pWindow->show();
        if (m_pWindow->windowHandle())
            m_pWindow->windowHandle()->requestActivate();
    }

    // The window's frame and client area at the window's own size, the rest of the window plain:
    // where they were, or centred for a window without an owner (a kiosk's compositor makes such
    // a box full screen, and the user looks at the middle of the screen for it).
    void KeepClientArea()
    {
        const QSize grown = (m_pWindow->size() - m_normalSize).expandedTo(QSize(0, 0));
        const QPoint at = m_pWindow->parentWidget() ? QPoint(0, 0) : QPoint(grown.width() / 2, grown.height() / 2);
        QMargins margins = m_normalMargins;
        margins += QMargins(at.x(), at.y(), grown.width() - at.x(), grown.height() - at.y());
        m_pWindow->setProperty(kFrameProperty, QRect(at, m_normalSize));
        if (m_pWindow->contentsMargins() != margins)
            m_pWindow->setContentsMargins(margins);
    }

    QWidget* m_pWindow;
    QPointer<QObject> m_pPlatform;
    bool m_bSized = false;
    bool m_bRemapDue = false;
    QSize m_normalMin, m_normalMax, m_normalSize;
    QMargins m_normalMargins;
};

// The title bar the program draws: the caption, and the close box where the window's flags ask
// for one. No minimise or maximise; a drag moves the window, a double click does nothing. It draws
// the window's border too: a compositor draws none around a window without Qt's decoration.
class CCaptionBar : public QWidget {
public:
    explicit CCaptionBar(QWidget* pWindow) : QWidget(pWindow)
    {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
        pWindow->installEventFilter(this);
    }

    int BarHeight() const
    {
        QFont bold = font();
        bold.setBold(true);
        return std::max(24, QFontMetrics(bold).height() + 10);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched != parent())
            return false;
        switch (pEvent->type()) {
        case QEvent::Resize:
        case QEvent::Show: {
            const QRect frame = Frame();
            setGeometry(frame.left(), frame.top(), frame.width(), BarHeight());
            raise();
            break;
        }
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            break;
        case QEvent::Paint: {
            // Over the window's background, under what the window and its children draw.
            QPainter painter(parentWidget());
            painter.setPen(BorderColour());
            painter.drawRect(Frame().adjusted(0, 0, -1, -1));
            break;
        }
        default:
            break;
        }
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool bActive = window()->isActiveWindow();
        const QPalette::ColorGroup group = bActive ? QPalette::Active : QPalette::Inactive;
        painter.fillRect(rect(), bActive ? palette().color(group, QPalette::Highlight)
                                         : palette().color(group, QPalette::Window).darker(115));
        const QColor ink = bActive ? palette().color(group, QPalette::HighlightedText)
                                   : palette().color(group, QPalette::WindowText);
        const int right = HasCloseBox() ? CloseBox().left() - 4 : width() - 8;
        const QRect text(8, 0, std::max(0, right - 8), height());
        // The caption whole (a job's carries its progress): a smaller face where the bar is short.
        const QString caption = window()->windowTitle();
        QFont face = font();
        face.setBold(true);
        if (QFontMetrics(face).horizontalAdvance(caption) > text.width())
            face.setBold(false);
        for (int px = QFontInfo(face).pixelSize(); px > 6 && QFontMetrics(face).horizontalAdvance(caption) > text.width();)
            face.setPixelSize(--px);
        painter.setFont(face);
        painter.setPen(ink);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, caption);
        if (HasCloseBox()) {
            const QRect box = CloseBox();
            if (m_bOverClose)
                painter.fillRect(box, m_bClosePressed ? ink.darker(130) : QColor(200, 40, 40));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(m_bOverClose ? QColor(Qt::white) : ink, 1.6));
            const QRect cross = box.adjusted(box.width() / 3, box.height() / 3, -box.width() / 3, -box.height() / 3);
            painter.drawLine(cross.topLeft(), cross.bottomRight() + QPoint(1, 1));
            painter.drawLine(cross.topRight() + QPoint(1, 0), cross.bottomLeft() + QPoint(0, 1));
        }
        painter.setPen(palette().color(group, QPalette::Mid));
        painter.drawLine(0, height() - 1, width(), height() - 1);
        painter.setPen(BorderColour());
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton)
            return;
        if (HasCloseBox() && CloseBox().contains(pEvent->position().toPoint())) {
            m_bClosePressed = true;
            update();
        } else if (QWindow* pHandle = window()->windowHandle()) {
            pHandle->startSystemMove();
        }
    }
    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton || !m_bClosePressed)
            return;
        m_bClosePressed = false;
        update();
        // As the window system's close box: the window decides what a close means.
        if (HasCloseBox() && CloseBox().contains(pEvent->position().toPoint()))
            window()->close();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent* pEvent) override { SetOverClose(CloseBox().contains(pEvent->position().toPoint())); }
    void leaveEvent(QEvent*) override { SetOverClose(false); }

private:
    QColor BorderColour() const { return palette().color(QPalette::Dark); }
    // Where the window's frame is drawn in it.
    QRect Frame() const
    {
        const QVariant frame = parentWidget()->property(kFrameProperty);
        return frame.isValid() ? frame.toRect() : parentWidget()->rect();
    }
    bool HasCloseBox() const { return window()->windowFlags() & Qt::WindowCloseButtonHint; }
    QRect CloseBox() const
    {
        const int side = height() - 6;
        return QRect(width() - side - 4, 3, side, side);
    }
    void SetOverClose(bool bOver)
    {
        bOver = bOver && HasCloseBox();
        if (bOver != m_bOverClose) {
            m_bOverClose = bOver;
            update();
        }
    }

    bool m_bOverClose = false;
    bool m_bClosePressed = false;
};
}  // namespace

void CQtWaylandTitleBar::Give(QWidget* pWindow)
{
    // Not a customised window: Qt gives one with a close button a title bar whatever it asked.
    pWindow->setWindowFlags((pWindow->windowFlags() & ~Qt::CustomizeWindowHint) | Qt::FramelessWindowHint);
    auto* pBar = new CCaptionBar(pWindow);
    const QMargins margins = pWindow->contentsMargins();
    pWindow->setContentsMargins(margins.left() + 1, margins.top() + pBar->BarHeight(), margins.right() + 1,
                                margins.bottom() + 1);
    Follow(pWindow);
}

void CQtWaylandTitleBar::Follow(QWidget* pWindow)
{
    if (!CStateFollower::Of(pWindow))
        new CStateFollower(pWindow);
}

void CQtWaylandTitleBar::FixSize(QWidget* pWindow, const QSize& size)
{
    if (CStateFollower* pFollower = CStateFollower::Of(pWindow))
        pFollower->FixSize(size);
    else
        pWindow->setFixedSize(size);
}

bool CQtWaylandTitleBar::Takes(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        break;
    default:
        return false;
    }
    CStateFollower* pFollower = CStateFollower::Of(pWatched);
    return pFollower && pFollower->Take(pEvent);
}

QWidget* CQtWaylandTitleBar::GiveAroundClient(QWidget* pWindow)
{
    auto* pLayout = new QVBoxLayout(pWindow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    auto* pClient = new QWidget(pWindow);
    pClient->setAutoFillBackground(true);
    pLayout->addWidget(pClient);
    Give(pWindow);
    return pClient;
}
