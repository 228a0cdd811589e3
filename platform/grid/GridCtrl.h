#pragma once
// A grid of text cells with header rows and columns and an in-place cell editor.
// The screen draws it from its state and follows it through the window observers: Items for cells,
// counts, sizes and colours; Selection for the current cell; Range and Position for scrolling.
// The open editor is a child window of its own (CInPlaceEdit: Text, Selection, Rect).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Wnd.h"
#include "platform/grid/GridCell.h"
#include "platform/grid/InPlaceEdit.h"
#include "platform/core/LogFont.h"

class CDataExchange;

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

// The notification a grid sends its parent after a cell edit ended (WM_NOTIFY).
constexpr UINT GVN_ENDLABELEDIT = UINT(-106);
struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

// The id of the in-place editor's window.
constexpr UINT IDC_INPLACE_CONTROL = 8;

class CGridCtrl : public CWnd {
public:
    // The end of every cell edit, changed or not: (grid, row, column, the editor's text).
    using EndEditCellHandler = std::function<void(CGridCtrl*, int, int, const std::string&)>;

    CGridCtrl();
    ~CGridCtrl() override;
    const char* GetClassName() const override { return "MFCGridCtrl"; }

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

    // Geometry, in client pixels: fixed rows stay on top, the other rows scroll.
    BOOL GetCellRect(int nRow, int nCol, CRect* pRect) const;
    // The cell under point: FALSE when there is none.
    BOOL GetCellFromPoint(CPoint point, int& nRow, int& nCol) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* pMinPos, int* pMaxPos) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void EnsureVisible(int nRow, int nCol);

    // The current cell: where typing opens an editor and where the keys move from.
    BOOL SetFocusCell(int nRow, int nCol);
    int GetFocusRow() const { return m_nFocusRow; }
    int GetFocusColumn() const { return m_nFocusCol; }

    // Editing
    // Opens the editor of an editable cell as the key nChar would (VK_LBUTTON for a click), or
    // with bTyped as the typed character nChar would.
    BOOL EditCell(int nRow, int nCol, UINT nChar, BOOL bTyped = FALSE);
    // The open editor, or nullptr.
    CInPlaceEdit* GetInPlaceEdit() const;
    BOOL IsEditing() const { return GetInPlaceEdit() != nullptr; }
    // Ends the open editor as a loss of focus would.
    void EndEditing();
    // Every grid's end of edit goes to handler when set; returns the previous one.
    static EndEditCellHandler SetEndEditCellHandler(EndEditCellHandler handler);
    // The end of one cell edit, changed or not. The grid itself never puts the text into the cell.
    virtual void OnEndEditCell(int nRow, int nCol, const std::string& str);

    // The grid takes Tab and its editor takes Tab, Enter and Escape before a dialog can use them
    // to move between its controls or to close.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual CInPlaceEdit* CreateInPlaceEditControl(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                                   const std::string& strInitText, UINT nFirstChar, BOOL bTyped);
    // An editor's window was created; it is open until OnEditorClosed.
    virtual void OnEditorOpened(CInPlaceEdit* pEdit) { (void)pEdit; }
    // An editor's end has been handled completely (or it went away with the grid).
    virtual void OnEditorClosed(CInPlaceEdit* pEdit) { (void)pEdit; }
    // After every change of what the grid shows.
    virtual void OnGridChanged();

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnDestroy() override;
    BOOL TakesFocusOnClick() const override { return TRUE; }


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

private:
    void OnEndInPlaceEdit(CInPlaceEdit* pEdit, int nRow, int nCol, const std::string& str, UINT nLastChar);
    void OnEditorDestroyed(CInPlaceEdit* pEdit);
    // The cell that nChar moves to from (nRow, nCol); FALSE when there is none.
    BOOL GetNextCell(UINT nChar, int& nRow, int& nCol) const;
    void OnTypedChar(UINT nChar);
    void ClickCell(CPoint point);
    int GetFixedRowHeight() const;
    int GetMaxScrollPos() const;
    void DeleteClosedEditors();

    int m_nFocusRow = -1;
    int m_nFocusCol = -1;
    int m_nVScrollPos = 0;
    int m_nVScrollMin = 0;
    int m_nVScrollMax = 0;
    CInPlaceEdit* m_pEditor = nullptr;
    std::vector<std::unique_ptr<CInPlaceEdit>> m_editors;

    friend class CInPlaceEdit;
};

// Binds the dialog's grid control nIDC to rControl on the first exchange (and again after the
// dialog's window was made anew); later exchanges leave it alone.
void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);
