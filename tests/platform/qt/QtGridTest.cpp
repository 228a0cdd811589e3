// A grid on the screen: its cells drawn, and the cell editor opened by a click over its cell,
// taking typing and committing on Enter through the grid's end-of-edit; the current cell's
// outline drawn again where the current cell moves.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPaintEvent>
#include <QRegion>
#include <QtTest/QTest>

#include "QtTestSupport.h"
#include "platform/core/Dialog.h"
#include "platform/grid/GridCtrl.h"
#include "platform/grid/InPlaceEdit.h"
#include "platform/qt/mirrors/QtMirror.h"

namespace {
// Tests the grid control on real widgets, through synthetic mouse and key events and the paint
// events that come back. Both tests build the same page and grid with CreateGridPage, show the
// dialog, and use Settle to let the events run before they look at results. The first follows an
// edit from the click, through the line edit and Enter, to the end-of-edit handler, which writes
// the text into the cell. The second puts an event filter on the grid's widget and compares the
// painted region with cell rectangles as the current cell moves.
enum : UINT { IDD_QT_GRID = 9102 };
const DialogControl kNoControls[1] = {{IDCANCEL, CtlKind::Button, G("关闭"), 4, 150, 50, 14, BS_PUSHBUTTON}};
const DialogTemplate kGridPage = {IDD_QT_GRID, G("参数"), 0, 0, 240, 170, "MS Sans Serif", 9,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, kNoControls};

// Both tests come through here in one process, so the static flag keeps the template from being
// registered twice.
void RegisterGridPage()
{
    static bool registered = false;
    if (!registered) {
        RegisterDialogTemplate(&kGridPage);
        registered = true;
    }
}

// A page with a grid of three 110-pixel columns and nRows rows, the first of them fixed.
bool CreateGridPage(CDialog& dlg, CGridCtrl& grid, int nRows)
{
    RegisterGridPage();
    ResetMessageQueue();
    if (!dlg.Create(IDD_QT_GRID) || !grid.CreateEx(&dlg, 2000, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 200)))
        return false;
    // Columns and rows are made first, since the fixed row and the widths apply to ones that
    // exist.
    grid.SetColumnCount(3);
    grid.SetRowCount(nRows);
    grid.SetFixedRowCount(1);
    for (int c = 0; c < 3; ++c)
        grid.SetColumnWidth(c, 110);
    return true;
}

TEST(QtGrid, AClickOpensTheEditorOverTheCellAndEnterCommitsThroughTheGrid)
{
    CDialog dlg(IDD_QT_GRID);
    CGridCtrl grid;
    ASSERT_TRUE(CreateGridPage(dlg, grid, 12));
    grid.SetRowHeight(0, 40);
    LOGFONT header;
    header.lfHeight = 25;
    header.lfWeight = 900;
    std::strcpy(header.lfFaceName, "Courier New");
    const char* titles[] = {"参数", "设定值", "出厂值"};
    for (int c = 0; c < 3; ++c) {
        GV_ITEM item;
        item.row = 0;
        item.col = c;
        item.mask = GVIF_TEXT | GVIF_BKCLR | GVIF_FONT | GVIF_FORMAT;
        item.strText = G(titles[c]);
        item.crBkClr = RGB(250, 252, 210);
        item.lfFont = header;
        item.nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        grid.SetItem(&item);
    }
    for (int r = 1; r < 12; ++r) {
        grid.SetItemText(r, 0, G("Sn-0") + std::to_string(r));
        // Column 0 is read-only for the click on (3, 0) at the end of the test; columns 1 and 2
        // stay editable.
        grid.SetItemState(r, 0, GVIS_READONLY);
        grid.SetItemText(r, 1, "00");
        grid.SetItemFgColour(r, 1, RGB(0, 0, 255));
        grid.SetItemText(r, 2, "00");
        grid.SetItemFgColour(r, 2, RGB(255, 0, 0));
    }
    dlg.ShowWindow(SW_SHOW);
    Settle();

    std::vector<std::string> ends;
    // The handler is shared by all grids, so the one before it is kept to be put back. This one
    // also stores the text: the cell reads "15" after Enter because of the SetItemText here.
    auto previous = CGridCtrl::SetEndEditCellHandler([&](CGridCtrl* pGrid, int row, int col, const std::string& text) {
        ends.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + text);
        pGrid->SetItemText(row, col, text);
    });
    QWidget* pGridWidget = W(&grid);
    ASSERT_NE(pGridWidget, nullptr);
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(2, 1, &cell));
    QTest::mouseClick(pGridWidget, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    Settle();
    CInPlaceEdit* pEditor = grid.GetInPlaceEdit();
    ASSERT_NE(pEditor, nullptr);
    auto* pBox = qobject_cast<QLineEdit*>(W(pEditor));
    ASSERT_NE(pBox, nullptr);
    // A child's position is relative to its parent, so this has to hold for the comparison of
    // pos() with the cell's rectangle to mean anything.
    EXPECT_EQ(pBox->parentWidget(), pGridWidget);
    EXPECT_EQ(pBox->pos(), QPoint(cell.left, cell.top));
    EXPECT_EQ(pBox->height(), cell.Height());
    EXPECT_TRUE(pBox->isVisible());
    EXPECT_TRUE(pBox->hasFocus());
    EXPECT_EQ(pBox->text(), QStringLiteral("00"));

    // The text goes from "00" to "0" to empty, then to "15". The handler has not run by then:
    // typing alone commits nothing.
    QTest::keyClick(pBox, Qt::Key_Backspace);
    QTest::keyClick(pBox, Qt::Key_Backspace);
    QTest::keyClicks(pBox, QStringLiteral("15"));
    Settle();
    EXPECT_EQ(pBox->text(), QStringLiteral("15"));
    EXPECT_TRUE(ends.empty());
    QTest::keyClick(pBox, Qt::Key_Return);
    Settle();
    // The whole vector is compared, so a second commit of the same edit, such as one as the editor
    // closes, would fail here too.
    EXPECT_EQ(ends, std::vector<std::string>{"2,1=15"});
    EXPECT_EQ(grid.GetItemText(2, 1), "15");
    EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
    EXPECT_EQ(W(pEditor), nullptr);

    // A read-only cell opens nothing.
    ASSERT_TRUE(grid.GetCellRect(3, 0, &cell));
    QTest::mouseClick(pGridWidget, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    Settle();
    EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);

    EXPECT_TRUE(W(&dlg)->grab().save(TestPicture(QStringLiteral("qt_grid.png"))));
    // The handler holds a reference to the local ends, so it must be gone before the test returns.
    CGridCtrl::SetEndEditCellHandler(previous);
    dlg.DestroyWindow();
    Settle();
}

// What a widget was painted again.
class CPaintWatch : public QObject {
public:
    // Regions add up over several paint events, and false lets each event go on to the widget.
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent*>(pEvent)->region();
        return false;
    }
    // Everything the widget has still to paint, once painted: a pixel asked for last comes
    // with it.
    QRegion PaintedUpToNow(QWidget* pWidget)
    {
        // Starting empty drops what was painted before this call. Repaints requested but not yet
        // delivered still count, so callers must not let events run between the change and this
        // call.
        m_painted = QRegion();
        pWidget->update(kMarker);
        // The wait runs the event loop for up to 5 seconds. On a timeout the test is marked failed
        // but goes on with the region gathered so far.
        if (!QTest::qWaitFor([&] { return m_painted.contains(kMarker); }, 5000))
            ADD_FAILURE() << "the widget was not painted";
        return m_painted;
    }
    static constexpr QRect kMarker{0, 0, 1, 1};

private:
    QRegion m_painted;
};

TEST(QtGrid, AMoveOfTheCurrentCellRepaintsTheCellItLeftAndTheOneItReached)
{
    CDialog dlg(IDD_QT_GRID);
    CGridCtrl grid;
    ASSERT_TRUE(CreateGridPage(dlg, grid, 6));
    // Set before the window is shown, so the first paint already has the outline at (2, 1), where
    // row and col start below.
    ASSERT_TRUE(grid.SetFocusCell(2, 1));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pGridWidget = W(&grid);
    ASSERT_NE(pGridWidget, nullptr);
    CPaintWatch watch;
    pGridWidget->installEventFilter(&watch);
    // Uses up the paints of the first showing, so that they don't count towards the first move.
    watch.PaintedUpToNow(pGridWidget);
    const auto cellAt = [&](int row, int col) {
        CRect r;
        grid.GetCellRect(row, col, &r);
        return QRect(r.left, r.top, r.Width(), r.Height());
    };
    // From (2, 1): one row down, one column right, then two rows up. Row 0 is fixed and is not
    // visited.
    const struct {
        int row;
        int col;
    } moves[] = {{3, 1}, {3, 2}, {1, 2}};
    int row = 2, col = 1;
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.row) + "," + std::to_string(m.col));
        ASSERT_TRUE(grid.SetFocusCell(m.row, m.col));
        const QRegion painted = watch.PaintedUpToNow(pGridWidget);
        // Nothing left after the subtraction means the cell was painted whole; painting more than
        // the cell passes as well.
        EXPECT_TRUE(QRegion(cellAt(row, col)).subtracted(painted).isEmpty()) << "the cell it left";
        EXPECT_TRUE(QRegion(cellAt(m.row, m.col)).subtracted(painted).isEmpty()) << "the cell it reached";
        row = m.row;
        col = m.col;
    }
    // The screen's waits bring the focus window in step again and again: with the current cell
    // where it was drawn, that paints nothing.
    CQtScreen::Get()->MirrorOf(grid.GetSafeHwnd())->Sync(WndChange::Selection);
    // An exact match, unlike in the loop: a single pixel painted beyond the marker fails.
    EXPECT_EQ(watch.PaintedUpToNow(pGridWidget), QRegion(CPaintWatch::kMarker));
    pGridWidget->removeEventFilter(&watch);
    dlg.DestroyWindow();
    Settle();
}
}  // namespace
