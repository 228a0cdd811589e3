// Frames on the screen: the main window with its menu bar, the document window with its caption
// and close box, the toolbar and the status bar.
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/ControlBars.h"
#include "platform/core/FrameWnd.h"
#include "platform/core/MDIFrameWnd.h"
#include "platform/core/Menu.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"
#include "platform/qt/wayland/QtWayland.h"

namespace {
BOOL IsWithin(const QObject* pObject, const QObject* pAncestor)
{
    for (const QObject* p = pObject; p; p = p->parent()) {
        if (p == pAncestor)
            return TRUE;
    }
    return FALSE;
}

QToolButton* SmallButton(QWidget* pParent, QStyle::StandardPixmap icon)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setIcon(pParent->style()->standardIcon(icon));
    pButton->setAutoRaise(true);
    pButton->setFocusPolicy(Qt::NoFocus);
    pButton->setIconSize(QSize(12, 12));
    return pButton;
}

// The menu bar's look is the desktop's; Alt pressed and let go alone takes the keys to it, as a
// desktop's menu bars do (a style of the desktop may not say so), and the menu the keys are on is
// marked as an open one is (a style may mark it only while it is open).
class CMenuBarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget, QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter, const QWidget* pWidget) const override
    {
        const auto* pItem = qstyleoption_cast<const QStyleOptionMenuItem*>(pOption);
        if (element == CE_MenuBarItem && pItem && (pItem->state & State_Selected) && pWidget && pWidget->hasFocus()) {
            QStyleOptionMenuItem marked = *pItem;
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, pPainter, pWidget);
            return;
        }
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
    }
};

QStyle* MenuBarStyle()
{
    static QPointer<QStyle> s_pStyle;
    if (!s_pStyle) {
        s_pStyle = new CMenuBarStyle;
        s_pStyle->setParent(QCoreApplication::instance());  // goes with the application
    }
    return s_pStyle;
}

// Qt's menu bar forgets the entry the keys are on (the open menu's, or the one Alt marked) when it
// lays itself out for a new width, and leaves that menu open unmarked: the window manager may still
// be placing the window when the user opens a menu. The bar takes its new width once no entry is
// current (it repaints as the entry goes).
class CMenuBarWidthKeeper : public QObject {
public:
    explicit CMenuBarWidthKeeper(QMenuBar* pBar) : QObject(pBar), m_pBar(pBar) { pBar->installEventFilter(this); }

    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pObject != m_pBar)
            return false;
        if (pEvent->type() == QEvent::Resize && m_pBar->activeAction()) {
            m_bWidthDue = true;
            return true;
        }
        if (m_bWidthDue && !m_pBar->activeAction() && pEvent->type() != QEvent::Resize) {
            m_bWidthDue = false;
            QResizeEvent resize(m_pBar->size(), m_pBar->size());
            QCoreApplication::sendEvent(m_pBar, &resize);
        }
        return false;
    }

private:
    QMenuBar* m_pBar;
    bool m_bWidthDue = false;
};

// ---------------------------------------------------------------------------------------------
// A top-level frame: the menu bar over the client area, which holds the bars and the client.

class CFrameMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    QWidget* ChildHost() const override { return m_pHost ? m_pHost.data() : m_pWidget.data(); }
    QMenuBar* MenuBar() const { return m_pMenuBar; }

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        if (change == WndChange::Items)
            RebuildMenu();
        if (change == WndChange::Items || change == WndChange::Visible || change == WndChange::Style)
            RefreshDocumentButtons();
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        // The menu bar and its buttons are the screen's own: they speak to the frame directly.
        if (m_pMenuBar && IsWithin(pObject, m_pMenuBar)) {
            // The entry under the pointer, enabled or not (Qt tells only of the ones it can
            // make current), has its prompt shown.
            auto* pMenu = qobject_cast<QMenu*>(pObject);
            if (pMenu && pEvent->type() == QEvent::MouseMove)
                Hover(pMenu->actionAt(static_cast<QMouseEvent*>(pEvent)->position().toPoint()));
            return false;
        }
        // The title bar and border drawn around the menu bar and the client are the frame's: they
        // speak to the compositor.
        if (m_bOwnTitleBar && pObject->isWidgetType()) {
            auto* pFrom = static_cast<QWidget*>(pObject);
            if (pFrom->parentWidget() == m_pWidget && pFrom != m_pMenuBar && pFrom != m_pHost)
                return false;
        }
        return CQtMirror::Filter(pObject, pEvent);
    }

    // The maximised document window shows its buttons at the end of the menu bar.
    void RefreshDocumentButtons()
    {
        auto* pFrame = dynamic_cast<CMDIFrameWnd*>(Wnd());
        if (!pFrame || !m_pCorner)
            return;
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pChild = pFrame->MDIGetActive(&bMaximized);
        BOOL show = pChild && bMaximized && pChild->IsWindowVisible();
        m_hChild = show ? pChild->GetSafeHwnd() : nullptr;
        m_pCorner->setVisible(show);
        if (show)
            m_pClose->setEnabled(pChild->HasCloseBox());
        m_pMenuBar->adjustSize();
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QWidget(pParent);
        // The menu bar and the client below it, inside a title bar of the program's own where it
        // draws one.
        m_bOwnTitleBar = !pParent && CQtWindowSystem::DrawsOwnTitleBar(ETopLevel::MainWindow);
        if (m_bOwnTitleBar)
            CQtWaylandTitleBar::GiveSizable(pWidget);
        auto* pLayout = new QVBoxLayout(pWidget);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
        m_pMenuBar = new QMenuBar(pWidget);
        m_pMenuBar->setNativeMenuBar(false);
        m_pMenuBar->setStyle(MenuBarStyle());
        new CMenuBarWidthKeeper(m_pMenuBar);
        pLayout->setMenuBar(m_pMenuBar);
        // F10 opens the first menu, as on the desktop.
        auto* pF10 = new QShortcut(QKeySequence(Qt::Key_F10), pWidget);
        QObject::connect(pF10, &QShortcut::activated, pF10, [this] {
            if (m_pMenuBar && m_pMenuBar->isVisible() && !m_pMenuBar->actions().isEmpty())
                m_pMenuBar->setActiveAction(m_pMenuBar->actions().front());
        });
        m_pHost = new QWidget(pWidget);
        m_pHost->setAutoFillBackground(true);
        pLayout->addWidget(m_pHost, 1);
        m_pCorner = new QWidget(m_pMenuBar);
        auto* pCornerLayout = new QHBoxLayout(m_pCorner);
        pCornerLayout->setContentsMargins(0, 0, 2, 0);
        pCornerLayout->setSpacing(0);
        QToolButton* pMin = SmallButton(m_pCorner, QStyle::SP_TitleBarMinButton);
        QToolButton* pRestore = SmallButton(m_pCorner, QStyle::SP_TitleBarNormalButton);
        m_pClose = SmallButton(m_pCorner, QStyle::SP_TitleBarCloseButton);
        pCornerLayout->addWidget(pMin);
        pCornerLayout->addWidget(pRestore);
        pCornerLayout->addWidget(m_pClose);
        m_pMenuBar->setCornerWidget(m_pCorner, Qt::TopRightCorner);
        m_pCorner->hide();
        // The document window's buttons are the user's input to it, which a box over it refuses.
        QObject::connect(pMin, &QToolButton::clicked, pMin, [this] { ToChild(WM_SYSCOMMAND, SC_MINIMIZE); });
        QObject::connect(pRestore, &QToolButton::clicked, pRestore, [this] { ToChild(WM_SYSCOMMAND, SC_RESTORE); });
        QObject::connect(m_pClose, &QToolButton::clicked, m_pClose, [this] { ToChild(WM_CLOSE); });
        return pWidget;
    }

    void PlaceWidget(const CRect& rect) override
    {
        CWnd* pWnd = Wnd();
        if (!IsTopLevel() || pWnd->IsZoomed() || pWnd->IsIconic()) {
            CQtMirror::PlaceWidget(rect);
            return;
        }
        int menu = m_pMenuBar->isVisible() || m_pMenuBar->actions().size() ? m_pMenuBar->sizeHint().height() : 0;
        PlaceWindow(QPoint(rect.left, rect.top), QSize(std::max(0, rect.Width()), std::max(0, rect.Height()) + menu));
    }
    QSize WindowSize(QSize size) const override
    {
        return m_bOwnTitleBar ? size.grownBy(m_pWidget->contentsMargins()) : size;
    }

private:
    void ToChild(UINT message, WPARAM wParam = 0)
    {
        if (IsWindow(m_hChild))
            m_screen.PostInput(m_hChild, message, wParam);
    }

    CMenu* PopupAt(const std::vector<int>& path) const
    {
        auto* pFrame = dynamic_cast<CFrameWnd*>(Wnd());
        CMenu* pMenu = pFrame ? pFrame->GetMenu() : nullptr;
        for (int i : path) {
            if (!pMenu)
                return nullptr;
            pMenu = pMenu->GetSubMenu(i);
        }
        return pMenu;
    }

    void RebuildMenu()
    {
        if (!m_pMenuBar)
            return;
        // The bar's popups go with their entries (clear() leaves them to the bar, one more set a
        // rebuild); later, since one may be the popup whose signal brought the rebuild.
        for (QAction* pAction : m_pMenuBar->actions()) {
            if (QMenu* pPopup = QMenu::menuInAction(pAction); pPopup && pPopup->parent() == m_pMenuBar)
                pPopup->deleteLater();
        }
        m_pMenuBar->clear();
        CMenu* pMenu = PopupAt({});
        if (!pMenu) {
            m_pMenuBar->hide();
            return;
        }
        m_pMenuBar->show();
        FillMenu(nullptr, pMenu, {});
    }

    // The entries of pMenu into pTarget (the bar when nullptr); path leads to pMenu from the bar.
    void FillMenu(QMenu* pTarget, CMenu* pMenu, const std::vector<int>& path)
    {
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            const CMenu::Item* pItem = pMenu->GetItem(i);
            QString text = ToQt(pItem->strText);
            UINT flags = pItem->nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
            if (pItem->nFlags & MF_SEPARATOR) {
                if (pTarget)
                    SetSelection(pTarget->addSeparator(), 0, MF_SEPARATOR);
                continue;
            }
            if (pItem->pPopup) {
                QMenu* pPopup = pTarget ? pTarget->addMenu(text) : m_pMenuBar->addMenu(text);
                std::vector<int> sub = path;
                sub.push_back(i);
                HWND hFrame = m_hWnd;
                QObject::connect(pPopup, &QMenu::aboutToShow, pPopup, [this, pPopup, sub] { ShowPopup(pPopup, sub); });
                // Entries reached by the keys.
                QObject::connect(pPopup, &QMenu::hovered, pPopup, [this](QAction* pAction) { Hover(pAction); });
                if (!pTarget) {
                    // The menu went away (its own popups leave it open).
                    QObject::connect(pPopup, &QMenu::aboutToHide, pPopup, [this, hFrame] {
                        m_pHovered = nullptr;
                        ::SendMessage(hFrame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
                    });
                }
                pPopup->setEnabled(!(pItem->nFlags & (MF_GRAYED | MF_DISABLED)));
                SetSelection(pPopup->menuAction(), UINT(i), flags | MF_POPUP);
                continue;
            }
            QAction* pAction = pTarget ? pTarget->addAction(text) : m_pMenuBar->addAction(text);
            UINT id = pItem->nID;
            pAction->setEnabled(!(pItem->nFlags & (MF_GRAYED | MF_DISABLED)));
            if (pItem->nFlags & MF_CHECKED) {
                pAction->setCheckable(true);
                pAction->setChecked(true);
            }
            SetSelection(pAction, id, flags);
            HWND hFrame = m_hWnd;
            // The user's command: input to the frame, which a box over it refuses.
            QObject::connect(pAction, &QAction::triggered, pAction, [this, hFrame, id] {
                m_screen.PostInput(hFrame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            });
        }
    }

    // What the frame hears when the pointer or the keys reach an entry.
    static void SetSelection(QAction* pAction, UINT nItem, UINT nFlags)
    {
        pAction->setData(QVariant::fromValue(qulonglong(MAKEWPARAM(nItem, nFlags))));
    }
    void Hover(QAction* pAction)
    {
        if (!pAction || pAction == m_pHovered || !pAction->data().isValid())
            return;
        m_pHovered = pAction;
        ::SendMessage(m_hWnd, WM_MENUSELECT, WPARAM(pAction->data().toULongLong()), 0);
    }

    // A popup is about to show: the frame brings its entries up to date, the screen shows them.
    void ShowPopup(QMenu* pPopup, const std::vector<int>& path)
    {
        CMenu* pMenu = PopupAt(path);
        if (!pMenu)
            return;
        ::SendMessage(m_hWnd, WM_INITMENUPOPUP, WPARAM(pMenu), 0);
        pMenu = PopupAt(path);
        if (!pMenu)
            return;
        // The popups of its entries go with them: clear() leaves a menu that addMenu made, each
        // one shown keeping its drawing (memory shared with the X server) while it stays.
        for (QAction* pAction : pPopup->actions()) {
            if (QMenu* pSub = QMenu::menuInAction(pAction); pSub && pSub->parent() == pPopup)
                delete pSub;
        }
        pPopup->clear();
        FillMenu(pPopup, pMenu, path);
    }

    QPointer<QMenuBar> m_pMenuBar;
    BOOL m_bOwnTitleBar = FALSE;  // the program draws the window's title bar
    QPointer<QWidget> m_pHost;
    QPointer<QWidget> m_pCorner;
    QPointer<QToolButton> m_pClose;
    QPointer<QAction> m_pHovered;  // the entry whose prompt shows
    HWND m_hChild = nullptr;
};

void RefreshMainFrameButtons(CQtScreen& screen)
{
    if (CWnd* pMain = AfxGetMainWnd()) {
        if (auto* pMirror = dynamic_cast<CFrameMirror*>(screen.MirrorOf(pMain->GetSafeHwnd())))
            pMirror->RefreshDocumentButtons();
    }
}

// ---------------------------------------------------------------------------------------------
// A document window inside the main frame: maximised it is all client; otherwise a caption with
// its title and buttons sits on top (minimised, only the caption shows).

class CChildFrameMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;
    ~CChildFrameMirror() override { RefreshMainFrameButtons(m_screen); }

    QWidget* ChildHost() const override { return m_pHost ? m_pHost.data() : m_pWidget.data(); }

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        CWnd* pWnd = Wnd();
        if (!pWnd || !m_pCaption)
            return;
        if (change == WndChange::Text)
            m_pTitle->setText(ToQt(pWnd->GetWindowText()));
        if (change == WndChange::Style || change == WndChange::Visible || change == WndChange::Rect) {
            Arrange();
            RefreshMainFrameButtons(m_screen);
        }
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        if (m_pCaption && IsWithin(pObject, m_pCaption))
            return false;
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QFrame(pParent);
        pWidget->setAutoFillBackground(true);
        // A window's own face, not the document area's dark ground, for it and what it holds.
        pWidget->setBackgroundRole(QPalette::Window);
        pWidget->setForegroundRole(QPalette::WindowText);
        m_pCaption = new QFrame(pWidget);
        m_pCaption->setAutoFillBackground(true);
        m_pCaption->setBackgroundRole(QPalette::Highlight);
        auto* pLayout = new QHBoxLayout(m_pCaption);
        pLayout->setContentsMargins(4, 0, 2, 0);
        pLayout->setSpacing(0);
        m_pTitle = new QLabel(m_pCaption);
        m_pTitle->setForegroundRole(QPalette::HighlightedText);
        pLayout->addWidget(m_pTitle, 1);
        QToolButton* pMin = SmallButton(m_pCaption, QStyle::SP_TitleBarMinButton);
        QToolButton* pMax = SmallButton(m_pCaption, QStyle::SP_TitleBarMaxButton);
        m_pClose = SmallButton(m_pCaption, QStyle::SP_TitleBarCloseButton);
        pLayout->addWidget(pMin);
        pLayout->addWidget(pMax);
        pLayout->addWidget(m_pClose);
        // The caption's buttons are the user's input to the window, which a box over it refuses.
        HWND hWnd = m_hWnd;
        QObject::connect(pMin, &QToolButton::clicked, pMin,
                         [this, hWnd] { m_screen.PostInput(hWnd, WM_SYSCOMMAND, SC_MINIMIZE); });
        QObject::connect(pMax, &QToolButton::clicked, pMax,
                         [this, hWnd] { m_screen.PostInput(hWnd, WM_SYSCOMMAND, SC_MAXIMIZE); });
        QObject::connect(m_pClose, &QToolButton::clicked, m_pClose, [this, hWnd] { m_screen.PostInput(hWnd, WM_CLOSE); });
        m_pHost = new QWidget(pWidget);
        return pWidget;
    }

    void PlaceWidget(const CRect& rect) override
    {
        m_rect = rect;
        Arrange();
    }

private:
    void Arrange()
    {
        auto* pChild = dynamic_cast<CMDIChildWnd*>(Wnd());
        if (!pChild || !m_pWidget)
            return;
        const int caption = 22;
        QRect r(m_rect.left, m_rect.top, std::max(0, m_rect.Width()), std::max(0, m_rect.Height()));
        m_pClose->setEnabled(pChild->HasCloseBox());
        if (pChild->IsZoomed()) {
            m_pCaption->hide();
            m_pHost->show();
            m_pWidget->setGeometry(r);
            m_pHost->setGeometry(0, 0, r.width(), r.height());
        } else if (pChild->IsIconic()) {
            QWidget* pArea = m_pWidget->parentWidget();
            int bottom = pArea ? pArea->height() : r.bottom();
            m_pHost->hide();
            m_pCaption->show();
            m_pWidget->setGeometry(0, std::max(0, bottom - caption), 160, caption);
            m_pCaption->setGeometry(0, 0, 160, caption);
        } else {
            m_pCaption->show();
            m_pHost->show();
            m_pWidget->setGeometry(r.x(), r.y(), r.width(), r.height() + caption);
            m_pCaption->setGeometry(0, 0, r.width(), caption);
            m_pHost->setGeometry(0, caption, r.width(), r.height());
        }
    }

    QPointer<QFrame> m_pCaption;
    QPointer<QLabel> m_pTitle;
    QPointer<QToolButton> m_pClose;
    QPointer<QWidget> m_pHost;
    CRect m_rect;
};

// ---------------------------------------------------------------------------------------------
// The toolbar: a flat button a command, at the places the bar gives them.

class CToolBarMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pBar = dynamic_cast<CToolBar*>(Wnd());
        if (!pBar || !m_pWidget || change != WndChange::Items)
            return;
        m_bSyncing = TRUE;
        if (int(m_buttons.size()) != pBar->GetCount())
            Rebuild(pBar);
        for (int i = 0; i < pBar->GetCount(); ++i) {
            QWidget* pItem = m_buttons[size_t(i)];
            CRect r;
            pBar->GetItemRect(i, &r);
            pItem->setGeometry(r.left, r.top, r.Width(), r.Height());
            auto* pButton = qobject_cast<QToolButton*>(pItem);
            if (!pButton)
                continue;
            UINT style = pBar->GetButtonStyle(i);
            pButton->setEnabled(!(style & TBBS_DISABLED));
            pButton->setChecked((style & TBBS_CHECKED) != 0);
            pButton->setToolTip(ToQt(pBar->GetToolTipText(i)));
            QPixmap image = ImageFor(pBar->GetImageId(i));
            if (style & TBBS_INDETERMINATE)
                image = IndeterminateLook(image);
            pButton->setIcon(QIcon(image));
            pButton->setIconSize(image.size());
        }
        m_bSyncing = FALSE;
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Leave && pObject == m_pWidget) {
            // The pointer left the bar: the prompt goes.
            m_screen.PostInput(m_hWnd, WM_MOUSEMOVE, 0, POINTER_LEFT);
            return false;
        }
        auto* pButton = qobject_cast<QToolButton*>(pObject);
        if (pButton && pEvent->type() == QEvent::MouseButtonPress)
            pButton->setDown(true);
        if (pButton && pEvent->type() == QEvent::MouseButtonRelease)
            pButton->setDown(false);
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QFrame(pParent);
        pWidget->setMouseTracking(true);
        return pWidget;
    }

private:
    static QPixmap IndeterminateLook(const QPixmap& image)
    {
        QPixmap out(image.size());
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.setOpacity(0.4);
        painter.drawPixmap(0, 0, image);
        return out;
    }

    void Rebuild(CToolBar* pBar)
    {
        qDeleteAll(m_buttons);
        m_buttons.clear();
        for (int i = 0; i < pBar->GetCount(); ++i) {
            if (pBar->GetButtonStyle(i) & TBBS_SEPARATOR) {
                auto* pLine = new QFrame(m_pWidget);
                pLine->setFrameShape(QFrame::VLine);
                pLine->setFrameShadow(QFrame::Sunken);
                pLine->show();
                m_buttons.push_back(pLine);
                continue;
            }
            auto* pButton = new QToolButton(m_pWidget);
            pButton->setAutoRaise(true);
            pButton->setCheckable(true);
            pButton->setFocusPolicy(Qt::NoFocus);
            pButton->setMouseTracking(true);
            pButton->show();
            m_buttons.push_back(pButton);
        }
    }

    std::vector<QWidget*> m_buttons;
};

// ---------------------------------------------------------------------------------------------
// The status bar: its panes left to right at their widths (a stretching pane takes the rest).

class CStatusBarMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pBar = dynamic_cast<CStatusBar*>(Wnd());
        if (!pBar || !m_pWidget || (change != WndChange::Items && change != WndChange::Rect))
            return;
        while (int(m_panes.size()) < pBar->GetCount()) {
            auto* pPane = new QLabel(m_pWidget);
            pPane->setObjectName(QStringLiteral("pane%1").arg(m_panes.size()));
            pPane->setTextFormat(Qt::PlainText);
            pPane->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            pPane->show();
            m_panes.push_back(pPane);
        }
        while (int(m_panes.size()) > pBar->GetCount()) {
            delete m_panes.back();
            m_panes.pop_back();
        }
        const int gap = 2;
        int fixed = 0, stretching = 0;
        for (int i = 0; i < pBar->GetCount(); ++i) {
            if (pBar->GetPaneStyle(i) & SBPS_STRETCH)
                ++stretching;
            else
                fixed += pBar->GetPaneWidth(i) + gap;
        }
        int spare = std::max(0, m_pWidget->width() - fixed - 2);
        int x = 2;
        for (int i = 0; i < pBar->GetCount(); ++i) {
            UINT style = pBar->GetPaneStyle(i);
            int cx = (style & SBPS_STRETCH) ? spare / std::max(1, stretching) : pBar->GetPaneWidth(i);
            QLabel* pPane = m_panes[size_t(i)];
            pPane->setGeometry(x, 2, cx, std::max(0, m_pWidget->height() - 3));
            pPane->setFrameStyle((style & SBPS_NOBORDERS) ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
            pPane->setText((style & SBPS_DISABLED) ? QString() : ToQt(pBar->GetPaneText(i)));
            x += cx + gap;
        }
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override { return new QFrame(pParent); }

private:
    std::vector<QLabel*> m_panes;
};
}  // namespace

std::unique_ptr<CQtMirror> MakeFrameMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CMDIChildWnd*>(pWnd))
        return std::make_unique<CChildFrameMirror>(screen, pWnd);
    if (dynamic_cast<CFrameWnd*>(pWnd))
        return std::make_unique<CFrameMirror>(screen, pWnd);
    if (dynamic_cast<CToolBar*>(pWnd))
        return std::make_unique<CToolBarMirror>(screen, pWnd);
    if (dynamic_cast<CStatusBar*>(pWnd))
        return std::make_unique<CStatusBarMirror>(screen, pWnd);
    return nullptr;
}

QMenuBar* MenuBarOf(CQtScreen& screen, CWnd* pFrame)
{
    auto* pMirror = dynamic_cast<CFrameMirror*>(screen.MirrorOf(pFrame ? pFrame->GetSafeHwnd() : nullptr));
    return pMirror ? pMirror->MenuBar() : nullptr;
}
