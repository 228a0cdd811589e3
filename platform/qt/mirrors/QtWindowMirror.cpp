// Plain windows, frames' client areas, views, pages and dialogs, the document area and windows
// of other classes.
#include <QFrame>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/core/Dialog.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"
#include "platform/qt/wayland/QtWayland.h"
#include "platform/qt/x11/QtX11.h"

namespace {
// Makes the Qt widgets for plain windows, dialogs, the document area and windows of other classes.
// MakeWindowMirror picks the mirror by C++ type first and class name second, and the mirrors
// differ mainly in the widget CreateWidget builds. The dialog mirror does more: it turns window
// styles into Qt flags and may put its content in a client widget inside a title bar drawn by the
// program. From then on child hosting, event filtering and window size all depend on whether
// m_pClient is set.
class CWindowMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QWidget(pParent);
        pWidget->setAutoFillBackground(true);
        return pWidget;
    }
};

class CDialogMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

    // Children go into the client widget where there is one, so that they don't cover the title
    // bar around it.
    QWidget* ChildHost() const override { return m_pClient ? m_pClient.data() : m_pWidget.data(); }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        // The title bar drawn around the client area is the frame's: it speaks to the compositor.
        if (m_pClient && pObject != m_pWidget && pObject->isWidgetType()) {
            // Returning false leaves the event to Qt and keeps it from the base filter. Only
            // widgets of this same window outside the client count; the window itself and widgets
            // of other windows go on to the base.
            auto* pFrom = static_cast<QWidget*>(pObject);
            if (pFrom->window() == m_pWidget && pFrom != m_pClient && !m_pClient->isAncestorOf(pFrom))
                return false;
        }
        return CWindowMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QWidget(pParent);
        pWidget->setAutoFillBackground(true);
        CWnd* pWnd = Wnd();
        if (!pParent) {
            DWORD style = pWnd->GetStyle();
            // CustomizeWindowHint turns off Qt's default title bar hints, so the window gets just
            // the buttons its style bits ask for below.
            Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
            if (style & WS_CAPTION)
                flags |= Qt::WindowTitleHint;
            else
                flags |= Qt::FramelessWindowHint;
            if (style & WS_SYSMENU)
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (style & WS_MINIMIZEBOX)
                flags |= Qt::WindowMinimizeButtonHint;
            if (style & WS_MAXIMIZEBOX)
                flags |= Qt::WindowMaximizeButtonHint;
            pWidget->setWindowFlags(flags);
            auto* pDialog = dynamic_cast<CDialog*>(pWnd);
            const bool bModal = pDialog && pDialog->IsModal();
            // Set before the window shows, since Qt applies a changed modality only at the next
            // show.
            if (bModal)
                pWidget->setWindowModality(Qt::ApplicationModal);
            if (CQtWindowSystem::DrawsOwnTitleBar(bModal ? ETopLevel::Dialog : ETopLevel::JobWindow))
                m_pClient = CQtWaylandTitleBar::GiveAroundClient(pWidget);
        }
        // ApplyDialogFont is handed no widget, so the member is set before the call and not left
        // to the return value.
        m_pWidget = pWidget;
        ApplyDialogFont();
        return pWidget;
    }
    void ShowWidget(BOOL bVisible) override
    {
        // The hints are read when the window is mapped: they go before it first shows.
        const DWORD style = Wnd()->GetStyle();
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, hence the comparison: a window with a
        // border alone doesn't match.
        if (bVisible && IsTopLevel() && !m_pWidget->isVisible() && (style & WS_CAPTION) == WS_CAPTION &&
            !(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
            m_screen.X11().StateBorderAndTitle(m_pWidget);
        CWindowMirror::ShowWidget(bVisible);
    }
    void PlaceWidget(const CRect& rect) override
    {
        CQtMirror::PlaceWidget(rect);
        // A dialog without a sizing border is fixed at its size; negative widths and heights count
        // as 0.
        if (IsTopLevel() && !(Wnd()->GetStyle() & WS_THICKFRAME))
            CQtWaylandTitleBar::FixSize(m_pWidget, WindowSize(QSize(std::max(0, rect.Width()), std::max(0, rect.Height()))));
    }
    QSize WindowSize(QSize size) const override
    {
        // The layer's size is the client's, so the title bar's margins are added: 300 by 200 with
        // margins of 1 left, right and below and 30 above gives 302 by 231.
        return m_pClient ? size.grownBy(m_pWidget->contentsMargins()) : size;
    }

private:
    QPointer<QWidget> m_pClient;  // inside a title bar of the program's own, where it draws one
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
        // The role shows only because the background is filled automatically.
        pWidget->setBackgroundRole(QPalette::Dark);
        return pWidget;
    }
};

class CCustomMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pFrame = new QFrame(pParent);
        // A thin outline marks the window's place; unlike the other widgets here, its background
        // is not filled.
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
        return pFrame;
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeWindowMirror(CQtScreen& screen, CWnd* pWnd)
{
    // Dialogs are tested before the class name, or one with a name not listed below would become a
    // CCustomMirror. pWnd must not be null: the cast would bear it, GetClassName would not.
    if (dynamic_cast<CDialog*>(pWnd))
        return std::make_unique<CDialogMirror>(screen, pWnd);
    std::string kind = pWnd->GetClassName();
    if (kind == "MDIClient")
        return std::make_unique<CDocumentAreaMirror>(screen, pWnd);
    if (kind != "Window" && kind != "View" && kind != "FormView")
        return std::make_unique<CCustomMirror>(screen, pWnd);
    return std::make_unique<CWindowMirror>(screen, pWnd);
}
