// Scroll bars: Qt moves nothing by itself; the gestures reach the layer as scroll codes.
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "platform/core/ScrollBar.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"

namespace {
// A bar whose thumb moved paints the thumb's place before and its place now, not the whole bar:
// the rest looks as it did. The multi-station monitor's tall bar moves at every scroll, and a
// tall bar painted whole costs a fill of each of its lines.
class CLayerScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override
    {
        if (change != SliderValueChange || !m_bThumbPainted) {
            QScrollBar::sliderChange(change);
            return;
        }
        // The thumb on the screen is the one last painted (a change not yet painted is pending
        // already). The style draws a thumb's edge and shadow a little outside its rectangle.
        const int nEdge = 3;
        update(m_thumbPainted.united(ThumbRect()).adjusted(-nEdge, -nEdge, nEdge, nEdge));
    }

    void paintEvent(QPaintEvent* pEvent) override
    {
        QScrollBar::paintEvent(pEvent);
        m_thumbPainted = ThumbRect();
        m_bThumbPainted = true;
    }

private:
    QRect ThumbRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    }

    bool m_bThumbPainted = false;
    QRect m_thumbPainted;
};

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
            pBar->setPageStep(std::max(1, (hi - lo) / 10));
        }
        // While the user drags the thumb, it stays under the pointer.
        if ((change == WndChange::Range || change == WndChange::Position) && !pBar->isSliderDown())
            pBar->setValue(pScroll->GetScrollPos());
        m_bSyncing = FALSE;
    }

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
    void Post(UINT code, int pos) { m_screen.PostInput(m_hWnd, WM_INPUT_SCROLL, MAKEWPARAM(code, unsigned(pos))); }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pBar = new CLayerScrollBar((Wnd()->GetStyle() & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, pParent);
        QObject::connect(pBar, &QAbstractSlider::actionTriggered, pBar, [this, pBar](int action) {
            auto* pScroll = dynamic_cast<CScrollBar*>(Wnd());
            if (m_bSyncing || !pScroll)
                return;
            UINT code = 0;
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
                Post(SB_THUMBTRACK, pBar->sliderPosition());
                return;
            default:
                return;
            }
            Post(code, pScroll->GetScrollPos());
            // The bar never moves by itself: the window's handler sets the position.
            pBar->setSliderPosition(pScroll->GetScrollPos());
        });
        QObject::connect(pBar, &QAbstractSlider::sliderReleased, pBar, [this, pBar] {
            Post(SB_THUMBPOSITION, pBar->sliderPosition());
            Post(SB_ENDSCROLL, 0);
        });
        return pBar;
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeScrollBarMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CScrollBar*>(pWnd))
        return std::make_unique<CScrollBarMirror>(screen, pWnd);
    return nullptr;
}
