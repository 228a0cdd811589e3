#pragma once
// A grid of text cells with header rows and columns and an in-place cell editor.
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/grid/GridCell.h"
#include "platform/grid/LogFont.h"

// Which fields of a GV_ITEM are meant.
enum : UINT {
    GVIF_TEXT = 0x01,
    GVIF_IMAGE = 0x02,
    GVIF_PARAM = 0x04,
    GVIF_STATE = 0x08,
    GVIF_BKCLR = 0x10,
    GVIF_FGCLR = 0x20,
    GVIF_FORMAT = 0x40,
    GVIF_FONT = 0x80,
};

// One cell's worth of settings, applied by the fields its mask names.
struct GV_ITEM {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT nState = 0;
    UINT nFormat = 0;
    std::string strText;
    int iImage = -1;
    LPARAM lParam = 0;
    COLORREF crBkClr = CLR_DEFAULT;
    COLORREF crFgClr = CLR_DEFAULT;
    LOGFONT lfFont;
};

class CGridCtrl {
public:
    CGridCtrl();
    virtual ~CGridCtrl();

    // Layout
    int GetRowCount() const { return int(m_rows.size()); }
    int GetColumnCount() const { return int(m_arColWidths.size()); }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedCols);
    BOOL SetRowHeight(int nRow, int nHeight);
    int GetRowHeight(int nRow) const;
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetColumnWidth(int nCol) const;
    BOOL DeleteAllItems();

    // Cells
    BOOL IsValid(int nRow, int nCol) const;
    BOOL IsCellFixed(int nRow, int nCol) const;
    BOOL IsCellEditable(int nRow, int nCol) const;
    const CGridCell* GetCell(int nRow, int nCol) const;
    virtual BOOL SetItem(const GV_ITEM* pItem);
    BOOL GetItem(GV_ITEM* pItem) const;
    virtual BOOL SetItemText(int nRow, int nCol, const std::string& str);
    std::string GetItemText(int nRow, int nCol) const;
    BOOL SetItemState(int nRow, int nCol, UINT nState);
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemImage(int nRow, int nCol, int nImage);
    int GetItemImage(int nRow, int nCol) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    // The font is copied; nullptr puts the cell back on the grid's font.
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* plf);
    // The cell's own font, or the grid's.
    const LOGFONT* GetItemFont(int nRow, int nCol) const;
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
    BOOL GetModified(int nRow = -1, int nCol = -1) const;

    // Look of the grid as a whole.
    void SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_crBkColour; }
    void SetFixedBkColor(COLORREF cr);
    COLORREF GetFixedBkColor() const { return m_crFixedBkColour; }
    void SetTextBkColor(COLORREF cr);
    COLORREF GetTextBkColor() const { return m_crTextBkColour; }
    void SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crTextColour; }
    void SetGridFont(const LOGFONT& lf);
    const LOGFONT& GetGridFont() const { return m_lfFont; }
    // The colours a cell is drawn in, its own or the grid's.
    COLORREF GetCellBkColourShown(int nRow, int nCol) const;
    COLORREF GetCellFgColourShown(int nRow, int nCol) const;

    // Resizing by the user's mouse.
    void SetRowResize(BOOL bResize);
    BOOL GetRowResize() const { return m_bAllowRowResize; }
    void SetColumnResize(BOOL bResize);
    BOOL GetColumnResize() const { return m_bAllowColumnResize; }

protected:
    // Called after every change of what the grid shows.
    virtual void OnGridChanged() {}

    CGridCell* CellAt(int nRow, int nCol);

    std::vector<std::vector<CGridCell>> m_rows;
    std::vector<int> m_arRowHeights;
    std::vector<int> m_arColWidths;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    int m_nDefRowHeight = 20;
    int m_nDefColWidth = 64;
    BOOL m_bModified = FALSE;

    COLORREF m_crBkColour = RGB(128, 128, 128);
    COLORREF m_crFixedBkColour = RGB(192, 192, 192);
    COLORREF m_crTextBkColour = RGB(255, 255, 255);
    COLORREF m_crTextColour = RGB(0, 0, 0);
    LOGFONT m_lfFont;
    BOOL m_bAllowRowResize = TRUE;
    BOOL m_bAllowColumnResize = TRUE;
};
