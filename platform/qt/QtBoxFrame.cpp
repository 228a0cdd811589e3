#include "platform/qt/QtBoxFrame.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/qt/QtWaylandShown.h"

namespace {
constexpr char kKeptProperty[] = "parvitune.keptOnScreen";
constexpr Qt::WindowStates kOffStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
// A window minimised is mapped again once the compositor is done taking it off the screen (mutter
// plays its minimise for a moment): a window mapped again meanwhile may stay off the screen.
constexpr int kRemapAfterMs = 400;

// Puts a kept window back as it was after it was put in state (minimised, maximised): the state
// undone, and out of a minimise shown again. A Wayland client cannot ask to be unminimised and is
// not told when it is (Qt counts the window normal again at once): the window is mapped again,
// which gives the compositor a new window on the screen.
void PutBack(QWidget* pWindow, Qt::WindowState state)
{
    QWindow* pHandle = pWindow->windowHandle();
    if (!pHandle || !pWindow->isVisible())
        return;
    if (pHandle->windowStates() & kOffStates)
        pWindow->setWindowState(pWindow->windowState() & ~kOffStates);
    if (state == Qt::WindowMinimized) {
        // Hidden and shown as the widget it is, which draws it whole on the new window; the
        // program's loop in it goes on (no dialog ends by a hide alone).
        pWindow->hide();
        pWindow->show();
    }
    pWindow->windowHandle()->requestActivate();
}

// Watches a kept window's state from its first show on (its window exists from then).
class CKeeper : public QObject {
public:
    explicit CKeeper(QWidget* pWindow) : QObject(pWindow), m_pWindow(pWindow)
    {
        pWindow->setProperty(kKeptProperty, true);
        pWindow->installEventFilter(this);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pWindow && pEvent->type() == QEvent::Show && m_pWindow->windowHandle() != m_pWatched) {
            m_pWatched = m_pWindow->windowHandle();
            // Both ways a state comes: the window system's report, and a change made inside Qt
            // (its decoration's buttons), which reaches the widget as no event.
            QObject::connect(m_pWatched, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
                if (state & kOffStates)
                    QTimer::singleShot(state == Qt::WindowMinimized ? kRemapAfterMs : 0, m_pWindow,
                                       [pWindow = m_pWindow, state] { PutBack(pWindow, state); });
            });
        }
        return false;
    }

private:
    QWidget* m_pWindow;
    QPointer<QWindow> m_pWatched;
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
        case QEvent::Show:
            setGeometry(0, 0, parentWidget()->width(), BarHeight());
            raise();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            break;
        case QEvent::Paint: {
            // Over the window's background, under what the window and its children draw.
            QPainter painter(parentWidget());
            painter.setPen(BorderColour());
            painter.drawRect(parentWidget()->rect().adjusted(0, 0, -1, -1));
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
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(ink);
        const int right = HasCloseBox() ? CloseBox().left() - 4 : width() - 8;
        const QRect text(8, 0, std::max(0, right - 8), height());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(bold).elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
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

void CQtBoxFrame::Give(QWidget* pWindow)
{
    if (CQtWaylandShown::OnWayland()) {
        // Not a customised window: Qt gives one with a close button a title bar whatever it asked.
        pWindow->setWindowFlags((pWindow->windowFlags() & ~Qt::CustomizeWindowHint) | Qt::FramelessWindowHint);
        auto* pBar = new CCaptionBar(pWindow);
        const QMargins margins = pWindow->contentsMargins();
        pWindow->setContentsMargins(margins.left() + 1, margins.top() + pBar->BarHeight(), margins.right() + 1,
                                    margins.bottom() + 1);
    }
    Keep(pWindow);
}

void CQtBoxFrame::Keep(QWidget* pWindow)
{
    // An X window manager's minimise takes the program's windows together, and brings them back
    // as they were (QtMirror.cpp): only a Wayland window minimised stays away.
    if (CQtWaylandShown::OnWayland() && !pWindow->property(kKeptProperty).toBool())
        new CKeeper(pWindow);
}

bool CQtBoxFrame::KeepOnScreen(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::WindowStateChange || !pWatched->isWidgetType() ||
        !pWatched->property(kKeptProperty).toBool())
        return false;
    return static_cast<QWidget*>(pWatched)->windowState() & kOffStates;
}

QWidget* CQtBoxFrame::GiveAroundClient(QWidget* pWindow)
{
    if (!CQtWaylandShown::OnWayland()) {
        Keep(pWindow);
        return nullptr;
    }
    auto* pLayout = new QVBoxLayout(pWindow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    auto* pClient = new QWidget(pWindow);
    pClient->setAutoFillBackground(true);
    pLayout->addWidget(pClient);
    Give(pWindow);
    return pClient;
}
