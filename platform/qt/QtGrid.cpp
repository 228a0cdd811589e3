// Grids on the screen: cells drawn as the grid holds them (header rows, colours, fonts, formats),
// a vertical scroll bar when the rows do not fit, and the in-place editor over its cell.
#include <QApplication>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/grid/GridCtrl.h"
#include "platform/grid/InPlaceEdit.h"
#include "platform/qt/QtGrid.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"


// Shows grid controls and their in-place cell editor as Qt widgets, while the grid object keeps
// the contents, the focus cell and the scroll position. CGridWidget asks the grid for rectangles,
// colours, fonts and text at each paint. CGridMirror carries changes both ways: Sync turns a
// change in the grid into repaints and scroll bar settings, and the bar and the wheel post
// WM_VSCROLL to the grid instead of scrolling anything themselves. MakeGridMirror chooses the
// mirror by the window's dynamic type, and FontOf serves both the painted cells and the editor.
QFont FontOf(const LOGFONT& lf, const QFont& base)
{
    QFont font = base;
    QStringList families;
    // The face name may fill its array with no terminator, so its length is bounded by
    // LF_FACESIZE.
    QString face = QString::fromLatin1(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (!face.isEmpty())
        families << face;
    families << base.families() << base.family();
    font.setFamilies(families);
    // The sign of the height is dropped and very small sizes are raised: -12 gives 12 pixels, 4
    // gives 6, and 0 keeps the base font's size.
    if (lf.lfHeight != 0)
        font.setPixelSize(std::max(6, int(std::labs(lf.lfHeight))));
    // A weight of 0 keeps the base weight; others are held to the 1 to 1000 that Qt accepts.
    if (lf.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    return font;
}

namespace {
// Keeps the window's handle, not a pointer, and looks the grid up at each paint; when the lookup
// yields no grid, nothing is drawn.
class CGridWidget : public QWidget {
public:
    CGridWidget(HWND hWnd, QWidget* pParent) : QWidget(pParent), m_hWnd(hWnd) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* pGrid = dynamic_cast<CGridCtrl*>(CWnd::FromHandle(m_hWnd));
        if (!pGrid)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), ColourOf(pGrid->GetBkColor()));
        // Body rows first, then the header rows over them (they stay on top when scrolled).
        for (int pass = 0; pass < 2; ++pass) {
            // With 10 rows of which 1 is fixed, pass 0 paints rows 1 to 9 and pass 1 paints row 0.
            int first = pass == 0 ? pGrid->GetFixedRowCount() : 0;
            int last = pass == 0 ? pGrid->GetRowCount() : pGrid->GetFixedRowCount();
            for (int row = first; row < last; ++row) {
                for (int col = 0; col < pGrid->GetColumnCount(); ++col)
                    PaintCell(painter, *pGrid, row, col);
            }
        }
    }

private:
    void PaintCell(QPainter& painter, const CGridCtrl& grid, int row, int col)
    {
        CRect r;
        if (!grid.GetCellRect(row, col, &r) || r.Width() <= 0 || r.Height() <= 0)
            return;
        QRect cell(r.left, r.top, r.Width(), r.Height());
        if (!cell.intersects(rect()))
            return;
        BOOL fixed = grid.IsCellFixed(row, col);
        painter.fillRect(cell, ColourOf(grid.GetCellBkColourShown(row, col)));
        painter.setPen(fixed ? QColor(128, 128, 128) : QColor(192, 192, 192));
        // QRect's right and bottom are its last pixels, so for a cell 50 wide at x = 0 this line
        // runs at x = 49, inside the cell.
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        if (fixed) {
            painter.setPen(Qt::white);
            painter.drawLine(cell.topLeft(), cell.topRight());
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
        }
        if (row == grid.GetFocusRow() && col == grid.GetFocusColumn() && !fixed) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and
            // height. In a cell 50 wide at x = 0 the outline covers 1 to 48 and leaves the grid
            // line at 49 alone.
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
        }
        const LOGFONT* pFont = grid.GetItemFont(row, col);
        painter.setFont(pFont ? FontOf(*pFont, font()) : font());
        painter.setPen(ColourOf(grid.GetCellFgColourShown(row, col)));
        UINT format = grid.GetItemFormat(row, col);
        // DT_LEFT and DT_TOP are zero and can't be tested as bits, so they are what remains when
        // the other flags are absent.
        int flags = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            flags |= Qt::TextWordWrap;
        // The clip leaves out the right and bottom pixels, so long text can't run over the grid
        // lines or into the next cell.
        painter.setClipRect(cell.adjusted(0, 0, -1, -1));
        painter.drawText(cell.adjusted(3, 1, -3, -1), flags, ToQt(grid.GetItemText(row, col)));
        // One painter serves all cells: a clip left on would cut off the next cell's background
        // and lines.
        painter.setClipping(false);
    }

    HWND m_hWnd;
};

class CGridMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pGrid = dynamic_cast<CGridCtrl*>(Wnd());
        if (!pGrid || !m_pWidget)
            return;
        // These changes can move or alter many cells, so the whole widget is redrawn; for others,
        // comparing the focus cell is enough.
        if (change == WndChange::Items || change == WndChange::Position || change == WndChange::Rect ||
            change == WndChange::Range) {
            SyncScrollBar(*pGrid);
            m_pWidget->update();
        } else if (FocusOf(*pGrid) != m_shownFocus) {
            // The cell the current cell left is drawn again without its outline, the one it
            // reached with it. (The screen asks after every wait: only a move repaints.)
            UpdateCell(*pGrid, m_shownFocus);
            UpdateCell(*pGrid, FocusOf(*pGrid));
        }
        m_shownFocus = FocusOf(*pGrid);
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        if (m_pBar && pObject == m_pBar) {
            // The filter sees the release before the bar does, so a dragged slider still counts as
            // down here; its end is posted by the sliderReleased handler instead.
            if (pEvent->type() == QEvent::MouseButtonRelease && !m_pBar->isSliderDown())
                PostScroll(SB_ENDSCROLL, 0);
            return false;
        }
        if (pEvent->type() == QEvent::Wheel && m_pBar && m_pBar->isVisible()) {
            // A notch scrolls as many rows as the desktop says (a touchpad's smaller steps add up).
            auto* pWheel = static_cast<QWheelEvent*>(pEvent);
            m_nWheel += pWheel->angleDelta().y();
            // Division truncates towards zero and the remainder is kept with its sign: three steps
            // of 50 make 150, which is one notch with 30 left over.
            const int notches = m_nWheel / 120;
            m_nWheel -= notches * 120;
            const int lines = std::abs(notches) * std::max(1, QApplication::wheelScrollLines());
            for (int i = 0; i < lines; ++i)
                PostScroll(notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            if (lines)
                PostScroll(SB_ENDSCROLL, 0);
            return true;
        }
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new CGridWidget(m_hWnd, pParent);
        m_pBar = new QScrollBar(Qt::Vertical, pWidget);
        m_pBar->hide();
        // Qt emits actionTriggered after it has moved the slider position but before it takes that
        // as the bar's value, so the handler can still change the outcome.
        QObject::connect(m_pBar, &QAbstractSlider::actionTriggered, m_pBar, [this](int action) {
            auto* pGrid = dynamic_cast<CGridCtrl*>(Wnd());
            if (m_bSyncing || !pGrid)
                return;
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                PostScroll(SB_LINEDOWN, 0);
                break;
            case QAbstractSlider::SliderSingleStepSub:
                PostScroll(SB_LINEUP, 0);
                break;
            case QAbstractSlider::SliderPageStepAdd:
                PostScroll(SB_PAGEDOWN, 0);
                break;
            case QAbstractSlider::SliderPageStepSub:
                PostScroll(SB_PAGEUP, 0);
                break;
            case QAbstractSlider::SliderMove:
                // A drag keeps the slider where the user holds it, hence the return that skips the
                // reset below.
                PostScroll(SB_THUMBTRACK, m_pBar->sliderPosition());
                return;
            default:
                return;
            }
            // Undoes Qt's own step. A page down from 40 stays at 40 until the grid has handled the
            // message and Sync brings its new position.
            m_pBar->setSliderPosition(pGrid->GetScrollPos(SB_VERT));
        });
        QObject::connect(m_pBar, &QAbstractSlider::sliderReleased, m_pBar, [this] {
            PostScroll(SB_THUMBPOSITION, m_pBar->sliderPosition());
            PostScroll(SB_ENDSCROLL, 0);
        });
        return pWidget;
    }

private:
    using Cell = std::pair<int, int>;

    static Cell FocusOf(const CGridCtrl& grid) { return {grid.GetFocusRow(), grid.GetFocusColumn()}; }

    void UpdateCell(const CGridCtrl& grid, Cell cell)
    {
        CRect r;
        if (grid.GetCellRect(cell.first, cell.second, &r))
            m_pWidget->update(QRect(r.left, r.top, r.Width(), r.Height()));
    }

    // The scroll code goes in the low word and the position in the high word, as WM_VSCROLL
    // carries them.
    void PostScroll(UINT code, int pos) { m_screen.PostInput(m_hWnd, WM_VSCROLL, MAKEWPARAM(code, unsigned(pos)), 0); }

    void SyncScrollBar(CGridCtrl& grid)
    {
        if (!m_pBar)
            return;
        int header = 0, body = 0;
        for (int r = 0; r < grid.GetRowCount(); ++r)
            (r < grid.GetFixedRowCount() ? header : body) += grid.GetRowHeight(r);
        int visible = m_pWidget->height() - header;
        // The range is in pixels, not rows: a widget 200 high with 20 of header and 500 of body
        // shows 180, so the bar runs from 0 to 320. At 0 the bar is hidden.
        int most = std::max(0, body - std::max(0, visible));
        m_bSyncing = TRUE;
        QSignalBlocker block(m_pBar);
        m_pBar->setVisible(most > 0);
        // The range must be set before the value, which Qt clamps to it.
        m_pBar->setRange(0, most);
        m_pBar->setPageStep(std::max(1, visible));
        m_pBar->setSingleStep(20);
        // During a drag the grid's position may lag behind the pointer, and setting it would pull
        // the slider out of the user's hand.
        if (!m_pBar->isSliderDown())
            m_pBar->setValue(grid.GetScrollPos(SB_VERT));
        int cx = m_pBar->sizeHint().width();
        m_pBar->setGeometry(m_pWidget->width() - cx, 0, cx, m_pWidget->height());
        m_bSyncing = FALSE;
    }

    // The bar is a child of the grid's widget and is destroyed with it; QPointer then reads as
    // null, which the users of the bar test for.
    QPointer<QScrollBar> m_pBar;
    int m_nWheel = 0;  // eighths of a degree not yet scrolled
    Cell m_shownFocus{-1, -1};  // the current cell as last drawn
};

// The cell editor: the grid keeps its text and caret, the box shows them in the grid's font.
class CInPlaceEditMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pEdit = dynamic_cast<CInPlaceEdit*>(Wnd());
        auto* pLine = dynamic_cast<CLayerLineEdit*>(m_pWidget.data());
        if (!pEdit || !pLine)
            return;
        m_bSyncing = TRUE;
        if (change == WndChange::Text || change == WndChange::Selection)
            pLine->Show(pEdit->GetEditText());
        m_bSyncing = FALSE;
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        // The base class handles the event first. An event it would withhold still reaches the box
        // when TakesMouse claims it.
        return CQtMirror::Filter(pObject, pEvent) && !CLayerLineEdit::TakesMouse(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pLine = new CLayerLineEdit(m_screen, m_hWnd, pParent);
        pLine->setFrame(false);
        // The font is set once, at creation, over the parent's font, much as CGridWidget uses its
        // own font as the base for its cells.
        if (auto* pEdit = dynamic_cast<CInPlaceEdit*>(Wnd()))
            pLine->setFont(FontOf(pEdit->GetFont(), pParent ? pParent->font() : pLine->font()));
        return pLine;
    }
};
}  // namespace

// Returns nullptr for other windows and for a null pWnd, since a dynamic_cast of null gives null.
std::unique_ptr<CQtMirror> MakeGridMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CGridCtrl*>(pWnd))
        return std::make_unique<CGridMirror>(screen, pWnd);
    if (dynamic_cast<CInPlaceEdit*>(pWnd))
        return std::make_unique<CInPlaceEditMirror>(screen, pWnd);
    return nullptr;
}

BOOL IsGridWindow(const CWnd* pWnd)
{
    return dynamic_cast<const CGridCtrl*>(pWnd) != nullptr;
}

BOOL TakesWholeCharacters(const CWnd* pWnd)
{
    return dynamic_cast<const CInPlaceEdit*>(pWnd) != nullptr || dynamic_cast<const CGridCtrl*>(pWnd) != nullptr;
}
