#include "platform/qt/wayland/QtWaylandTitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtGui/private/qwindow_p.h>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QtGui/qpa/qplatformwindow.h>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#include <wayland-client.h>

#include "platform/qt/wayland/QtWaylandBringBack.h"
#include "platform/qt/wayland/QtWaylandConfigure.h"
#include "platform/qt/wayland/QtWaylandShown.h"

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
// window back. A size configured with neither state is declined. Nothing here asks the compositor
// to undo a maximise or a full screen.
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
            StateChanged(pEvent->spontaneous() && CQtWaylandConfigure::Configured(m_pWindow->windowHandle()));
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
    // (its hints stay those of a window of fixed size). Qt reports the state configured before
    // the window takes the size: a size that the state does not bind the window to is not taken.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pPlatform && pEvent->type() == QEvent::MetaCall)
            LiftWindowBounds();
        else if (pWatched == m_pHandle && pEvent->type() == QEvent::WindowStateChange && pEvent->spontaneous())
            KeepOwnSize();
        return false;
    }

private:
    void WatchPlatformWindow()
    {
        QWindow* pHandle = m_pWindow->windowHandle();
        if (pHandle != m_pHandle) {
            if (m_pHandle)
                m_pHandle->removeEventFilter(this);
            m_pHandle = pHandle;
            if (pHandle)
                pHandle->installEventFilter(this);
        }
        QObject* pPlatform = pHandle && pHandle->handle() ? dynamic_cast<QObject*>(pHandle->handle()) : nullptr;
        if (pPlatform == m_pPlatform)
            return;
        if (m_pPlatform)
            m_pPlatform->removeEventFilter(this);
        m_pPlatform = pPlatform;
        if (pPlatform)
            pPlatform->installEventFilter(this);
    }

    // A configure neither maximised nor full screen only suggests a size (a kiosk's offers a window
    // with an owner its whole output, and leaves it where its corner was): a window that keeps its
    // own (CQtWaylandTitleBar::KeepsOwnSize) is whole where the compositor places it. Put back
    // before Qt reports the size offered, the window neither draws nor sizes its contents at it.
    void KeepOwnSize()
    {
        QWindow* pHandle = m_pWindow->windowHandle();
        QPlatformWindow* pPlatform = pHandle ? pHandle->handle() : nullptr;
        if (m_bSized || !pPlatform || !CQtWaylandConfigure::Configured(pHandle))
            return;
        const bool bFixed = m_pWindow->minimumSize() == m_pWindow->maximumSize();
        // Qt has placed the platform window at the size offered; the widget is at its own still.
        const QSize own = bFixed ? m_pWindow->minimumSize() : m_pWindow->size();
        const QRect placed = pPlatform->geometry();
        const QSize offered = QHighDpi::fromNativePixels(placed.size(), pHandle);
        const QSize screen = pHandle->screen() ? pHandle->screen()->geometry().size() : QSize();
        if (!CQtWaylandTitleBar::KeepsOwnSize(pHandle->windowStates(), offered, own, bFixed,
                                              pHandle->transientParent() != nullptr, screen))
            return;
        pPlatform->setGeometry(QRect(placed.topLeft(), QHighDpi::toNativePixels(own, pHandle)));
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

    // bConfigured: the compositor configured the state (CQtWaylandConfigure); a window it sizes
    // is left so until it does.
    void StateChanged(bool bConfigured)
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
        } else if (!bSized && m_bSized && bConfigured) {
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
    QPointer<QWindow> m_pHandle;
    QPointer<QObject> m_pPlatform;
    bool m_bSized = false;
    bool m_bRemapDue = false;
    QSize m_normalMin, m_normalMax, m_normalSize;
    QMargins m_normalMargins;
};

// A strip of a sizable window's border: a press there sizes the window by that edge, or by both
// edges of the corner it is near; the compositor does the sizing.
class CSizingEdge : public QWidget {
public:
    CSizingEdge(QWidget* pWindow, Qt::Edge edge) : QWidget(pWindow), m_edge(edge)
    {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

    // Along its edge of the window, nBorder wide (none: hidden).
    void Place(int nBorder)
    {
        const QSize size = parentWidget()->size();
        switch (m_edge) {
        case Qt::TopEdge:
            setGeometry(0, 0, size.width(), nBorder);
            break;
        case Qt::BottomEdge:
            setGeometry(0, size.height() - nBorder, size.width(), nBorder);
            break;
        case Qt::LeftEdge:
            setGeometry(0, nBorder, nBorder, size.height() - 2 * nBorder);
            break;
        case Qt::RightEdge:
            setGeometry(size.width() - nBorder, nBorder, nBorder, size.height() - 2 * nBorder);
            break;
        }
        setVisible(nBorder > 0);
        raise();
    }

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override
    {
        const Qt::Edges edges = EdgesAt(pEvent->position().toPoint());
        const bool bDiagonal = (edges & (Qt::TopEdge | Qt::BottomEdge)) && (edges & (Qt::LeftEdge | Qt::RightEdge));
        const bool bFalling = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        setCursor(bDiagonal                                    ? (bFalling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
                  : (edges & (Qt::TopEdge | Qt::BottomEdge)) ? Qt::SizeVerCursor
                                                              : Qt::SizeHorCursor);
    }
    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton)
            return;
        if (QWindow* pHandle = window()->windowHandle())
            pHandle->startSystemResize(EdgesAt(pEvent->position().toPoint()));
    }

private:
    // The edges a press at this point of the strip sizes the window by.
    Qt::Edges EdgesAt(QPoint at) const
    {
        constexpr int kCorner = 16;
        const QPoint p = mapToParent(at);
        const QSize size = parentWidget()->size();
        Qt::Edges edges = m_edge;
        if (m_edge == Qt::TopEdge || m_edge == Qt::BottomEdge) {
            if (p.x() < kCorner)
                edges |= Qt::LeftEdge;
            else if (p.x() >= size.width() - kCorner)
                edges |= Qt::RightEdge;
        } else if (p.y() < kCorner) {
            edges |= Qt::TopEdge;
        } else if (p.y() >= size.height() - kCorner) {
            edges |= Qt::BottomEdge;
        }
        return edges;
    }

    Qt::Edge m_edge;
};

// The title bar the program draws: the caption, and the close box where the window's flags ask
// for one; a sizable window's (the main window) minimise and maximise too, which shows restore while
// the compositor holds the window maximised. A drag moves the window, a double click does nothing.
// It draws the window's border too: a compositor draws none around a window without Qt's
// decoration. A sizable window's border is wide enough to take the pointer, and sizes the window;
// maximised it has none, full screen no title bar either. Its buttons ask the compositor, and what
// it shows follows what the compositor configured (Qt's report of it), never what was merely asked.
class CCaptionBar : public QWidget {
public:
    CCaptionBar(QWidget* pWindow, bool bSizable) : QWidget(pWindow), m_bSizable(bSizable)
    {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
        pWindow->installEventFilter(this);
        if (bSizable) {
            for (Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge})
                m_edges.push_back(new CSizingEdge(pWindow, edge));
        }
    }

    int BarHeight() const
    {
        QFont bold = font();
        bold.setBold(true);
        return std::max(24, QFontMetrics(bold).height() + 10);
    }

    // The bar, a sizable window's border and the margins around its client area, for the state the
    // compositor configured.
    void Place()
    {
        QWidget* pWindow = parentWidget();
        if (!m_bSizable) {
            const QRect frame = Frame();
            setGeometry(frame.left(), frame.top(), frame.width(), BarHeight());
            raise();
            return;
        }
        const bool bFullScreen = m_configured & Qt::WindowFullScreen;
        const int border = SizingBorder();
        setGeometry(border, border, std::max(0, pWindow->width() - 2 * border), BarHeight());
        setVisible(!bFullScreen);
        raise();
        for (CSizingEdge* pEdge : m_edges)
            pEdge->Place(border);
        const QMargins margins = bFullScreen ? QMargins() : QMargins(border, border + BarHeight(), border, border);
        if (pWindow->contentsMargins() != margins)
            pWindow->setContentsMargins(margins);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pHandle) {
            if (pEvent->type() == QEvent::WindowStateChange && pEvent->spontaneous()) {
                // The bar and border follow with the size configured (the window's next resize):
                // nothing is drawn at the old size meanwhile, and the window's owners hear of the
                // state before its client area changes size.
                m_configured = m_pHandle->windowStates() & ~Qt::WindowActive;
                // The buttons move: the pointer is over one again once it moves.
                m_over = NoButton;
            }
            return false;
        }
        if (pWatched != parent())
            return false;
        switch (pEvent->type()) {
        case QEvent::Show:
            WatchHandle();
            Place();
            break;
        case QEvent::Resize:
            Place();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            break;
        case QEvent::Paint: {
            if (m_bSizable && SizingBorder() == 0)
                break;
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
    enum EButton { NoButton, Minimise, Maximise, Close };

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Active while the compositor gives the window the keyboard, whatever Qt names active. A box
        // or modal dialog is drawn anew only as Qt names it active (its input waits for the frame
        // drawn last), so it shows what Qt names.
        QWindow* pWindow = window()->windowHandle();
        const bool bActive = pWindow && pWindow->modality() != Qt::NonModal
                                 ? window()->isActiveWindow()
                                 : CQtWaylandBringBack::HasKeyboard(pWindow, window()->isActiveWindow());
        const QPalette::ColorGroup group = bActive ? QPalette::Active : QPalette::Inactive;
        painter.fillRect(rect(), bActive ? palette().color(group, QPalette::Highlight)
                                         : palette().color(group, QPalette::Window).darker(115));
        const QColor ink = bActive ? palette().color(group, QPalette::HighlightedText)
                                   : palette().color(group, QPalette::WindowText);
        int right = width() - 8;
        for (EButton button : {Close, Maximise, Minimise}) {
            if (HasButton(button))
                right = ButtonRect(button).left() - 4;
        }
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
        painter.setRenderHint(QPainter::Antialiasing);
        for (EButton button : {Close, Maximise, Minimise}) {
            if (HasButton(button))
                DrawButton(painter, button, ink);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(palette().color(group, QPalette::Mid));
        painter.drawLine(0, height() - 1, width(), height() - 1);
        if (m_bSizable)
            return;  // the border is the window's
        painter.setPen(BorderColour());
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton)
            return;
        const QPoint at = pEvent->position().toPoint();
        m_pressed = ButtonAt(at);
        if (m_pressed != NoButton) {
            update();
            return;
        }
        if (QWindow* pHandle = window()->windowHandle())
            pHandle->startSystemMove();
    }
    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton || m_pressed == NoButton)
            return;
        const EButton pressed = std::exchange(m_pressed, NoButton);
        update();
        if (ButtonAt(pEvent->position().toPoint()) == pressed)
            Press(pressed);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent* pEvent) override { SetOver(ButtonAt(pEvent->position().toPoint())); }
    void leaveEvent(QEvent*) override { SetOver(NoButton); }

private:
    QColor BorderColour() const { return palette().color(QPalette::Dark); }
    // Where the window's frame is drawn in it.
    QRect Frame() const
    {
        const QVariant frame = parentWidget()->property(kFrameProperty);
        return frame.isValid() ? frame.toRect() : parentWidget()->rect();
    }
    // A sizable window's border, in the state configured.
    int SizingBorder() const
    {
        constexpr int kSizingBorder = 4;
        return m_bSizable && !(m_configured & kCompositorSized) ? kSizingBorder : 0;
    }
    bool HasCloseBox() const { return window()->windowFlags() & Qt::WindowCloseButtonHint; }
    bool HasButton(EButton button) const
    {
        return button == Close ? m_bSizable || HasCloseBox() : m_bSizable && button != NoButton;
    }
    // The buttons from the bar's right end: close, maximise, minimise.
    QRect ButtonRect(EButton button) const
    {
        const int side = height() - 6;
        int nRight = width() - 4;
        for (EButton each : {Close, Maximise, Minimise}) {
            if (!HasButton(each))
                continue;
            if (each == button)
                return QRect(nRight - side, 3, side, side);
            nRight -= side + 4;
        }
        return QRect();
    }
    EButton ButtonAt(QPoint at) const
    {
        for (EButton button : {Close, Maximise, Minimise}) {
            if (HasButton(button) && ButtonRect(button).contains(at))
                return button;
        }
        return NoButton;
    }
    void DrawButton(QPainter& painter, EButton button, const QColor& ink)
    {
        const QRect box = ButtonRect(button);
        const bool bOver = m_over == button;
        if (bOver) {
            const QColor hover = button == Close ? QColor(200, 40, 40) : ink.lighter(100);
            QColor fill = m_pressed == button ? ink.darker(130) : hover;
            if (button != Close && m_pressed != button)
                fill.setAlpha(60);
            painter.fillRect(box, fill);
        }
        painter.setPen(QPen(bOver && button == Close ? QColor(Qt::white) : ink, 1.6));
        const QRect glyph = box.adjusted(box.width() / 3, box.height() / 3, -box.width() / 3, -box.height() / 3);
        switch (button) {
        case Close:
            painter.drawLine(glyph.topLeft(), glyph.bottomRight() + QPoint(1, 1));
            painter.drawLine(glyph.topRight() + QPoint(1, 0), glyph.bottomLeft() + QPoint(0, 1));
            break;
        case Minimise:
            painter.drawLine(glyph.left(), glyph.bottom() + 1, glyph.right() + 1, glyph.bottom() + 1);
            break;
        case Maximise:
            if (m_configured & Qt::WindowMaximized) {
                // Restore: a window behind another.
                const int step = std::max(2, glyph.width() / 4);
                painter.drawRect(glyph.adjusted(0, step, -step, 0));
                painter.drawPolyline(QPolygon({glyph.topLeft() + QPoint(step, step), glyph.topLeft() + QPoint(step, 0),
                                               glyph.topRight(), glyph.bottomRight() - QPoint(0, step),
                                               glyph.bottomRight() - QPoint(step, step)}));
            } else {
                painter.drawRect(glyph);
            }
            break;
        case NoButton:
            break;
        }
    }
    void SetOver(EButton button)
    {
        if (button != m_over) {
            m_over = button;
            update();
        }
    }
    void Press(EButton button)
    {
        QWindow* pHandle = window()->windowHandle();
        switch (button) {
        case Close:
            // As the window system's close box: the window decides what a close means.
            window()->close();
            break;
        case Minimise:
            // The compositor takes it off the screen (xdg_toplevel.set_minimized) in the state it
            // has: a client is told neither the minimise nor when the window is back.
            if (pHandle)
                pHandle->setWindowStates(m_configured | Qt::WindowMinimized);
            break;
        case Maximise:
            AskMaximised(!(m_configured & Qt::WindowMaximized));
            break;
        case NoButton:
            break;
        }
    }
    // Asks the compositor to maximise the window or give it back; the window, the layer's window
    // and the button change once it configured the window so.
    void AskMaximised(bool bMaximised)
    {
        if (QWindow* pHandle = window()->windowHandle()) {
            const Qt::WindowStates states = bMaximised ? m_configured | Qt::WindowMaximized : m_configured & ~Qt::WindowMaximized;
            pHandle->setWindowStates(states);
            CQtWaylandConfigure::Asked(pHandle, states);
        }
    }
    // The window's platform window, once it exists: Qt reports there what the compositor configured.
    void WatchHandle()
    {
        QWindow* pHandle = window()->windowHandle();
        if (!m_bSizable || pHandle == m_pHandle)
            return;
        if (m_pHandle)
            m_pHandle->removeEventFilter(this);
        m_pHandle = pHandle;
        if (pHandle)
            pHandle->installEventFilter(this);
    }

    const bool m_bSizable;
    std::vector<CSizingEdge*> m_edges;
    QPointer<QWindow> m_pHandle;
    Qt::WindowStates m_configured = Qt::WindowNoState;
    EButton m_over = NoButton;
    EButton m_pressed = NoButton;
};

// The widget inside a window's frame that is its client area.
QWidget* ClientInside(QWidget* pWindow)
{
    auto* pLayout = new QVBoxLayout(pWindow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    auto* pClient = new QWidget(pWindow);
    pClient->setAutoFillBackground(true);
    pLayout->addWidget(pClient);
    return pClient;
}

// Whether the compositor offers server-side decorations (a registry's answer).
void OnDecorationGlobal(void* pData, wl_registry*, std::uint32_t, const char* pszInterface, std::uint32_t)
{
    if (std::strcmp(pszInterface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(pData) = true;
}
void OnDecorationGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kDecorationListener = {OnDecorationGlobal, OnDecorationGlobalRemove};
}  // namespace

bool CQtWaylandTitleBar::KeepsOwnSize(Qt::WindowStates states, QSize offered, QSize own, bool bFixed, bool bOwned,
                                      QSize screen)
{
    if ((states & kCompositorSized) || own.isEmpty() || offered == own)
        return false;
    // A window with an owner that the compositor sizes to its whole screen in no state stays where
    // it placed the window at its own size, and runs off the screen.
    const bool bWholeScreen = !screen.isEmpty() && offered.width() >= screen.width() && offered.height() >= screen.height();
    return bFixed || (bOwned && bWholeScreen);
}

bool CQtWaylandTitleBar::CompositorDecorates()
{
    static const bool s_bDecorates = [] {
        QPlatformNativeInterface* pNative = QGuiApplication::platformNativeInterface();
        auto* pDisplay = pNative ? static_cast<wl_display*>(pNative->nativeResourceForIntegration("wl_display")) : nullptr;
        bool bOffered = false;
        if (!pDisplay)
            return bOffered;
        // On a queue of its own: Qt's queue goes on as it was.
        wl_event_queue* pQueue = wl_display_create_queue(pDisplay);
        auto* pWrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(pDisplay));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(pWrapper), pQueue);
        wl_registry* pRegistry = wl_display_get_registry(pWrapper);
        wl_proxy_wrapper_destroy(pWrapper);
        wl_registry_add_listener(pRegistry, &kDecorationListener, &bOffered);
        wl_display_roundtrip_queue(pDisplay, pQueue);
        wl_registry_destroy(pRegistry);
        wl_event_queue_destroy(pQueue);
        return bOffered;
    }();
    return s_bDecorates;
}

void CQtWaylandTitleBar::Give(QWidget* pWindow)
{
    // Not a customised window: Qt gives one with a close button a title bar whatever it asked.
    pWindow->setWindowFlags((pWindow->windowFlags() & ~Qt::CustomizeWindowHint) | Qt::FramelessWindowHint);
    auto* pBar = new CCaptionBar(pWindow, false);
    const QMargins margins = pWindow->contentsMargins();
    pWindow->setContentsMargins(margins.left() + 1, margins.top() + pBar->BarHeight(), margins.right() + 1,
                                margins.bottom() + 1);
    Follow(pWindow);
}

void CQtWaylandTitleBar::GiveSizable(QWidget* pWindow)
{
    // No decoration of Qt's, whichever Qt: the compositor leaves the window's to the program.
    pWindow->setWindowFlags(pWindow->windowFlags() | Qt::FramelessWindowHint);
    auto* pBar = new CCaptionBar(pWindow, true);
    pBar->Place();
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
    QWidget* pClient = ClientInside(pWindow);
    Give(pWindow);
    return pClient;
}
