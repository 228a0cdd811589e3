/*
 * Checks the cell model of CGridCtrl through its setters and getters, with no window created. Each
 * test builds its own grid, gives it columns and rows, changes cells and reads them back, so the
 * tests share no state. Counts are set first because indices are checked against them: a setter
 * aimed outside the grid returns FALSE. A cell with no font or colour of its own shows a default
 * of the grid's, which lets the checks tell a stored value from a default.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/grid/GridCtrl.h"

namespace {

LOGFONT CourierFont(LONG height)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = 900;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x31;
    std::strcpy(lf.lfFaceName, "Courier New");
    return lf;
}

} // namespace

TEST(GridModel, CountsFixedRowsAndSizes)
{
    CGridCtrl grid;
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_TRUE(grid.SetColumnCount(5));
    EXPECT_TRUE(grid.SetFixedRowCount(1));
    EXPECT_EQ(grid.GetRowCount(), 1) << "the row count grows to the fixed count";
    EXPECT_TRUE(grid.SetRowCount(68));
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_TRUE(grid.IsCellFixed(0, 3));
    EXPECT_TRUE(grid.IsCellEditable(1, 4)) << "new cells are empty and editable";
    EXPECT_EQ(grid.GetItemText(1, 4), "");
    EXPECT_FALSE(grid.SetRowCount(-1));

    EXPECT_TRUE(grid.SetColumnWidth(4, 120));
    EXPECT_EQ(grid.GetColumnWidth(4), 120);
    // Columns run 0..4 here, so 5 is one past the end; a size asked for outside the grid is -1,
    // not a default width.
    EXPECT_EQ(grid.GetColumnWidth(5), -1);
    EXPECT_EQ(grid.GetColumnWidth(-1), -1);
    EXPECT_FALSE(grid.SetColumnWidth(5, 10));
    EXPECT_TRUE(grid.SetRowHeight(0, 40));
    EXPECT_EQ(grid.GetRowHeight(0), 40);
    EXPECT_FALSE(grid.SetRowHeight(68, 25));

    grid.SetItemText(3, 2, "x");
    EXPECT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    grid.SetColumnCount(2);
    grid.SetRowCount(4);
    EXPECT_EQ(grid.GetItemText(3, 1), "") << "no cell comes back from before the clear";

    // There are no fixed rows now, so (2, 0) is fixed through its column alone, and that is enough
    // to make it uneditable.
    grid.SetFixedColumnCount(1);
    EXPECT_TRUE(grid.IsCellFixed(2, 0));
    EXPECT_FALSE(grid.IsCellEditable(2, 0));
    EXPECT_TRUE(grid.IsCellEditable(2, 1));
}

TEST(GridModel, SetItemCopiesOnlyTheMaskedFields)
{
    CGridCtrl grid;
    grid.SetColumnCount(5);
    grid.SetRowCount(3);
    // Gives the cell a colour beforehand, so that an unmasked field can be seen to keep its old
    // value rather than fall back to a default.
    grid.SetItemFgColour(1, 2, RGB(1, 2, 3));

    GV_ITEM item;
    item.row = 1;
    item.col = 2;
    item.mask = GVIF_TEXT | GVIF_STATE | GVIF_FORMAT;
    item.nState = GVIS_READONLY;
    item.nFormat = DT_VCENTER | DT_SINGLELINE;
    item.strText = "最高频率";
    item.crFgClr = RGB(255, 0, 0);  // not in the mask
    item.lfFont = CourierFont(25);  // not in the mask
    EXPECT_TRUE(grid.SetItem(&item));
    EXPECT_EQ(grid.GetItemText(1, 2), "最高频率");
    EXPECT_EQ(grid.GetItemState(1, 2), UINT(GVIS_READONLY));
    EXPECT_EQ(grid.GetItemFormat(1, 2), UINT(DT_VCENTER | DT_SINGLELINE));
    EXPECT_EQ(grid.GetItemFgColour(1, 2), RGB(1, 2, 3));
    EXPECT_EQ(*grid.GetItemFont(1, 2), grid.GetGridFont());
    EXPECT_FALSE(grid.IsCellEditable(1, 2));

    // The same item again with the other mask bits: the colour and font filled in above now count,
    // while the new strText must be passed over.
    item.mask = GVIF_FGCLR | GVIF_BKCLR | GVIF_FONT | GVIF_IMAGE | GVIF_PARAM;
    item.crBkClr = RGB(250, 252, 210);
    item.iImage = 3;
    item.lParam = 77;
    item.strText = "ignored";
    EXPECT_TRUE(grid.SetItem(&item));
    EXPECT_EQ(grid.GetItemText(1, 2), "最高频率");
    EXPECT_EQ(grid.GetItemFgColour(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(grid.GetItemBkColour(1, 2), RGB(250, 252, 210));
    EXPECT_EQ(*grid.GetItemFont(1, 2), CourierFont(25));
    EXPECT_EQ(grid.GetItemImage(1, 2), 3);
    EXPECT_EQ(grid.GetItemData(1, 2), 77);

    GV_ITEM back;
    back.row = 1;
    back.col = 2;
    back.mask = GVIF_TEXT | GVIF_FONT | GVIF_STATE;
    EXPECT_TRUE(grid.GetItem(&back));
    EXPECT_EQ(back.strText, "最高频率");
    EXPECT_EQ(back.lfFont, CourierFont(25));
}

TEST(GridModel, SetItemOutsideTheGridChangesNothing)
{
    CGridCtrl grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(2);
    EXPECT_FALSE(grid.SetItem(nullptr));
    for (auto [row, col] : {std::pair{2, 0}, {0, 2}, {-1, 0}, {0, -1}, {100, 100}}) {
        GV_ITEM item;
        item.row = row;
        item.col = col;
        item.mask = GVIF_TEXT | GVIF_STATE;
        item.strText = "x";
        item.nState = GVIS_READONLY;
        EXPECT_FALSE(grid.SetItem(&item)) << row << "," << col;
    }
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    // Looks at the neighbours too: in a row-by-row store two columns wide, (0, 2) would give index
    // 0 * 2 + 2 = 2, which is cell (1, 0).
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(grid.GetItemText(r, c), "");
            EXPECT_EQ(grid.GetItemState(r, c), 0u);
        }
    EXPECT_FALSE(grid.SetItemText(2, 0, "x"));
    EXPECT_EQ(grid.GetItemText(2, 0), "");
}

TEST(GridModel, FontIsCopiedAndModifiedMarkPerCell)
{
    CGridCtrl grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(3);
    LOGFONT lf = CourierFont(16);
    EXPECT_TRUE(grid.SetItemFont(1, 1, &lf));
    // Changes the caller's structure after the call; the cell still answering 16 shows that the
    // grid does not hold on to the pointer.
    lf.lfHeight = 99;
    EXPECT_EQ(grid.GetItemFont(1, 1)->lfHeight, 16);
    EXPECT_FALSE(grid.SetItemFont(3, 1, &lf));

    EXPECT_FALSE(grid.GetModified(1, 1));
    grid.SetModified(TRUE, 1, 1);
    EXPECT_TRUE(grid.GetModified(1, 1));
    EXPECT_TRUE(grid.GetItemState(1, 1) & GVIS_MODIFIED);
    EXPECT_FALSE(grid.GetModified(2, 1));
    // Without a cell, GetModified asks about the whole grid, and SetModified(FALSE) below takes
    // the mark off the cell set above.
    EXPECT_TRUE(grid.GetModified());
    grid.SetModified(FALSE);
    EXPECT_FALSE(grid.GetModified(1, 1));
}

TEST(GridModel, GridColoursAndResizing)
{
    CGridCtrl grid;
    grid.SetColumnCount(2);
    grid.SetFixedRowCount(1);
    grid.SetRowCount(2);
    grid.SetBkColor(RGB(255, 255, 255));
    EXPECT_EQ(grid.GetBkColor(), RGB(255, 255, 255));
    grid.SetRowResize(FALSE);
    EXPECT_FALSE(grid.GetRowResize());
    EXPECT_TRUE(grid.GetColumnResize());
    // With no colour set on the cell, its place decides: row 0 is fixed and shows the fixed
    // background, row 1 the text background.
    EXPECT_EQ(grid.GetCellBkColourShown(0, 0), grid.GetFixedBkColor());
    EXPECT_EQ(grid.GetCellBkColourShown(1, 0), grid.GetTextBkColor());
    grid.SetItemFgColour(1, 1, RGB(0, 0, 255));
    EXPECT_EQ(grid.GetCellFgColourShown(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(grid.GetCellFgColourShown(1, 0), grid.GetTextColor());
}
