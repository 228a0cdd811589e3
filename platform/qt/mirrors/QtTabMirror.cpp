// Tab controls: the tabs on top, the pages (child windows) below.
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

#include "platform/core/TabCtrl.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"

namespace {
// Shows a tab control as a Qt tab bar on top of a framed panel. State flows one way: Sync copies
// texts, selection and size from the layer's CTabCtrl into the bar, with its signals blocked.
// Clicks go the other way: Filter swallows them and posts mouse messages to the layer, so the bar
// never switches tabs by itself and follows at the next Selection sync.
class CTabBar : public QTabBar {
public:
    CTabBar(HWND hWnd, QWidget* pParent) : QTabBar(pParent), m_hWnd(hWnd) { setDrawBase(false); }

protected:
    // The tabs where the layer has them, so that a tab's rectangle is the same on both sides.
    QSize tabSizeHint(int index) const override
    {
        // Looked up afresh at each call; a handle that gives no CTabCtrl, or an index without a
        // rectangle, falls back to Qt's own size.
        auto* pTab = dynamic_cast<CTabCtrl*>(CWnd::FromHandle(m_hWnd));
        CRect r;
        // The wider of both widths wins, so text in Qt's font still fits: a layer tab of 60 by 18
        // with a Qt hint 72 wide becomes 72 by 22.
        if (pTab && pTab->GetItemRect(index, &r))
            return QSize(std::max(r.Width(), QTabBar::tabSizeHint(index).width()), r.Height() + 4);
        return QTabBar::tabSizeHint(index);
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    HWND m_hWnd;
};

class CTabPanel : public QWidget {
public:
    using QWidget::QWidget;
    int m_nTop = 24;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        // The frame starts 2 pixels under the bar's lower edge and still ends at the panel's
        // bottom: with m_nTop 24 and height 200 it runs from y 22 for 178 pixels.
        option.rect = QRect(0, m_nTop - 2, width(), height() - m_nTop + 2);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }
};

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
        QSignalBlocker block(m_pBar);
        if (change == WndChange::Items) {
            while (m_pBar->count())
                m_pBar->removeTab(0);
            for (int i = 0; i < pTab->GetItemCount(); ++i)
                m_pBar->addTab(ToQt(pTab->GetItemText(i)));
        }
        // Runs after the rebuild above, because removing every tab loses the bar's current one.
        if (change == WndChange::Items || change == WndChange::Selection)
            m_pBar->setCurrentIndex(pTab->GetCurSel());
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
                // Tabs may be wider here than in the layer, so the pointer's own position could
                // hit a neighbour there. The centre of the layer's rectangle cannot: 10 to 70
                // across gives x 40. Off the tabs, the pointer's position stands.
                if (index >= 0 && pTab->GetItemRect(index, &r))
                    at = QPoint(r.CenterPoint().x, r.CenterPoint().y);
                m_screen.PostInput(m_hWnd, type == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK, 0,
                                   MAKELPARAM(unsigned(at.x()), unsigned(at.y())));
                m_lastAt = at;
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                m_screen.PostInput(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(unsigned(m_lastAt.x()), unsigned(m_lastAt.y())));
                return true;
            }
            // QTabBar would change the current tab on a wheel turn without the layer knowing.
            if (type == QEvent::Wheel)
                return true;
        }
        return CQtMirror::Filter(pObject, pEvent);
    }

    // The tab row shows the focus, on the selected tab.
    QWidget* FocusWidget() const override { return m_pBar ? m_pBar.data() : m_pWidget.data(); }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pPanel = new CTabPanel(pParent);
        m_pBar = new CTabBar(m_hWnd, pPanel);
        m_pBar->setFocusPolicy(Qt::NoFocus);
        // Tabs keep their hinted widths instead of stretching over the whole row.
        m_pBar->setExpanding(false);
        m_pBar->setUsesScrollButtons(false);
        pPanel->m_nTop = std::max(22, m_pBar->sizeHint().height());
        return pPanel;
    }

private:
    QPointer<QTabBar> m_pBar;
    // Where the last press was posted; the release goes to the same point, even if the pointer has
    // moved since.
    QPoint m_lastAt;
};
}  // namespace

// Gives nullptr for a window that is no tab control.
std::unique_ptr<CQtMirror> MakeTabMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CTabCtrl*>(pWnd))
        return std::make_unique<CTabMirror>(screen, pWnd);
    return nullptr;
}
