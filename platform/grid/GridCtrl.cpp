/*
 * Keeps a grid window's cells, row and column sizes, colours, scroll position, current cell and
 * in-place editors. Setters that change what is shown end in OnGridChanged, which puts the current
 * cell and the scroll position back in range before it notifies. Keys and clicks pass through
 * SetFocusCell and EnsureVisible to EditCell; a finished edit comes back through OnEndInPlaceEdit,
 * which calls the handler, tells the parent and may open the next cell's editor. Those outside
 * calls can destroy the window, so its handle is saved before them and tested after.
 */
#include "platform/grid/GridCtrl.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/core/DataExchange.h"

CGridCtrl::CGridCtrl()
{
    // Cells without a font of their own are drawn in this one until SetGridFont replaces it.
    m_lfFont.lfHeight = 16;
    m_lfFont.lfWidth = 8;
    m_lfFont.lfWeight = 400;
    std::strncpy(m_lfFont.lfFaceName, "System", LF_FACESIZE - 1);
}

CGridCtrl::~CGridCtrl()
{
    // The editors go first, while the grid they report to is still whole.
    DestroyWindow();
}

// Rows that stay keep their cells and heights, and new ones get the default height. m_rows and
// m_arRowHeights must keep the same length, since the geometry code indexes the heights by row
// number.
BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows < 0)
        return FALSE;
    // A new row takes its cell count from m_arColWidths, so columns set while the grid has no rows
    // yet still count.
    m_rows.resize(std::size_t(nRows), std::vector<CGridCell>(m_arColWidths.size()));
    m_arRowHeights.resize(std::size_t(nRows), m_nDefRowHeight);
    if (m_nFixedRows > nRows)
        m_nFixedRows = nRows;
    OnGridChanged();
    return TRUE;
}

// Every existing row is resized along with the widths; a row left shorter than m_arColWidths would
// be indexed past its end by GetCell.
BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols < 0)
        return FALSE;
    for (auto& row : m_rows)
        row.resize(std::size_t(nCols));
    m_arColWidths.resize(std::size_t(nCols), m_nDefColWidth);
    if (m_nFixedCols > nCols)
        m_nFixedCols = nCols;
    OnGridChanged();
    return TRUE;
}

// Fixed rows are the first rows of the grid, not extra ones. Asking for more than there are grows
// the grid: 2 fixed rows on an empty grid make it 2 rows long.
BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0)
        return FALSE;
    if (nFixedRows > GetRowCount() && !SetRowCount(nFixedRows))
        return FALSE;
    m_nFixedRows = nFixedRows;
    OnGridChanged();
    return TRUE;
}

// The counterpart of SetFixedRowCount: the grid gains columns when it has fewer than nFixedCols.
BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols < 0)
        return FALSE;
    if (nFixedCols > GetColumnCount() && !SetColumnCount(nFixedCols))
        return FALSE;
    m_nFixedCols = nFixedCols;
    OnGridChanged();
    return TRUE;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight)
{
    if (nRow < 0 || nRow >= GetRowCount() || nHeight < 0)
        return FALSE;
    m_arRowHeights[std::size_t(nRow)] = nHeight;
    OnGridChanged();
    return TRUE;
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    if (nRow < 0 || nRow >= GetRowCount())
        return -1;
    return m_arRowHeights[std::size_t(nRow)];
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= GetColumnCount() || nWidth < 0)
        return FALSE;
    m_arColWidths[std::size_t(nCol)] = nWidth;
    OnGridChanged();
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    if (nCol < 0 || nCol >= GetColumnCount())
        return -1;
    return m_arColWidths[std::size_t(nCol)];
}

// Drops the columns and the fixed counts as well as the rows, so the grid must be given its size
// again before any cell can be set. Colours and the grid font stay.
BOOL CGridCtrl::DeleteAllItems()
{
    m_rows.clear();
    m_arRowHeights.clear();
    m_arColWidths.clear();
    m_nFixedRows = 0;
    m_nFixedCols = 0;
    m_bModified = FALSE;
    OnGridChanged();
    return TRUE;
}

BOOL CGridCtrl::IsValid(int nRow, int nCol) const
{
    return nRow >= 0 && nRow < GetRowCount() && nCol >= 0 && nCol < GetColumnCount();
}

// Does not check the range: a negative row or column counts as fixed, even in a grid with no fixed
// cells.
BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const
{
    return nRow < m_nFixedRows || nCol < m_nFixedCols;
}

// Takes any position. Outside the grid GetCell gives null and the answer is FALSE, so callers can
// pass the current cell even when it is -1, -1.
BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell && !IsCellFixed(nRow, nCol) && !(pCell->m_nState & GVIS_READONLY);
}

// The pointer leads into m_rows and goes stale when rows or columns are added or removed.
const CGridCell* CGridCtrl::GetCell(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol))
        return nullptr;
    return &m_rows[std::size_t(nRow)][std::size_t(nCol)];
}

CGridCell* CGridCtrl::CellAt(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return nullptr;
    return &m_rows[std::size_t(nRow)][std::size_t(nCol)];
}

// Copies just the fields named in the mask and leaves the others as they are. State and format are
// replaced whole, not merged: a state without GVIS_READONLY makes a read-only cell writable again.
BOOL CGridCtrl::SetItem(const GV_ITEM* pItem)
{
    if (!pItem)
        return FALSE;
    CGridCell* pCell = CellAt(pItem->row, pItem->col);
    if (!pCell)
        return FALSE;
    if (pItem->mask & GVIF_TEXT)
        pCell->m_strText = pItem->strText;
    if (pItem->mask & GVIF_PARAM)
        pCell->m_lParam = pItem->lParam;
    if (pItem->mask & GVIF_IMAGE)
        pCell->m_nImage = pItem->iImage;
    if (pItem->mask & GVIF_STATE)
        pCell->m_nState = pItem->nState;
    if (pItem->mask & GVIF_FORMAT)
        pCell->m_nFormat = pItem->nFormat;
    if (pItem->mask & GVIF_BKCLR)
        pCell->m_crBkClr = pItem->crBkClr;
    if (pItem->mask & GVIF_FGCLR)
        pCell->m_crFgClr = pItem->crFgClr;
    // Setting a font through the mask gives the cell its own, which from then on hides changes of
    // the grid's font.
    if (pItem->mask & GVIF_FONT) {
        pCell->m_bHasFont = true;
        pCell->m_lfFont = pItem->lfFont;
    }
    OnGridChanged();
    return TRUE;
}

// Fills only the fields named in the mask, at the row and column the caller has put into pItem. On
// FALSE nothing in it has been changed.
BOOL CGridCtrl::GetItem(GV_ITEM* pItem) const
{
    if (!pItem)
        return FALSE;
    const CGridCell* pCell = GetCell(pItem->row, pItem->col);
    if (!pCell)
        return FALSE;
    if (pItem->mask & GVIF_TEXT)
        pItem->strText = pCell->m_strText;
    if (pItem->mask & GVIF_PARAM)
        pItem->lParam = pCell->m_lParam;
    if (pItem->mask & GVIF_IMAGE)
        pItem->iImage = pCell->m_nImage;
    if (pItem->mask & GVIF_STATE)
        pItem->nState = pCell->m_nState;
    if (pItem->mask & GVIF_FORMAT)
        pItem->nFormat = pCell->m_nFormat;
    if (pItem->mask & GVIF_BKCLR)
        pItem->crBkClr = pCell->m_crBkClr;
    if (pItem->mask & GVIF_FGCLR)
        pItem->crFgClr = pCell->m_crFgClr;
    // A cell without its own font reports the grid's; writing that item back with GVIF_FONT would
    // make it the cell's own.
    if (pItem->mask & GVIF_FONT)
        pItem->lfFont = *GetItemFont(pItem->row, pItem->col);
    return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, const std::string& str)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_strText = str;
    OnGridChanged();
    return TRUE;
}

std::string CGridCtrl::GetItemText(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->m_strText : std::string();
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT nState)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_nState = nState;
    OnGridChanged();
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->m_nState : 0;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_nFormat = nFormat;
    OnGridChanged();
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->m_nFormat : 0;
}

BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int nImage)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_nImage = nImage;
    OnGridChanged();
    return TRUE;
}

int CGridCtrl::GetItemImage(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->m_nImage : -1;
}

// Unlike the other single-item setters this one sends no change notice.
BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_lParam = lParam;
    return TRUE;
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->m_lParam : 0;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_crBkClr = cr;
    OnGridChanged();
    return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->m_crBkClr : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_crFgClr = cr;
    OnGridChanged();
    return TRUE;
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->m_crFgClr : CLR_DEFAULT;
}

// A null plf takes the cell's own font away, and it follows the grid's font again.
BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* plf)
{
    CGridCell* pCell = CellAt(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->m_bHasFont = plf != nullptr;
    pCell->m_lfFont = plf ? *plf : LOGFONT{};
    OnGridChanged();
    return TRUE;
}

// Never null: a position outside the grid gets the grid's font too. The pointer leads into the
// cell or the grid, so it must not be kept across a change of size.
const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell && pCell->m_bHasFont)
        return &pCell->m_lfFont;
    return &m_lfFont;
}

// With a cell given, TRUE marks both the cell and the grid, while FALSE clears that cell's mark
// alone and leaves the grid's standing. With a negative row or column the call is for the grid as
// a whole.
void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol)
{
    if (bModified)
        m_bModified = TRUE;
    if (nRow >= 0 && nCol >= 0) {
        CGridCell* pCell = CellAt(nRow, nCol);
        if (!pCell)
            return;
        if (bModified)
            pCell->m_nState |= GVIS_MODIFIED;
        else
            pCell->m_nState &= ~UINT(GVIS_MODIFIED);
    } else if (!bModified) {
        // Clearing the grid's mark clears every cell's.
        for (auto& row : m_rows)
            for (auto& cell : row)
                cell.m_nState &= ~UINT(GVIS_MODIFIED);
        m_bModified = FALSE;
    }
    OnGridChanged();
}

// Asks about one cell when both indexes are 0 or more, else about the whole grid. A cell outside
// the grid counts as unmodified.
BOOL CGridCtrl::GetModified(int nRow, int nCol) const
{
    if (nRow >= 0 && nCol >= 0)
        return (GetItemState(nRow, nCol) & GVIS_MODIFIED) ? TRUE : FALSE;
    return m_bModified;
}

void CGridCtrl::SetBkColor(COLORREF cr)
{
    m_crBkColour = cr;
    OnGridChanged();
}

void CGridCtrl::SetFixedBkColor(COLORREF cr)
{
    m_crFixedBkColour = cr;
    OnGridChanged();
}

void CGridCtrl::SetTextBkColor(COLORREF cr)
{
    m_crTextBkColour = cr;
    OnGridChanged();
}

void CGridCtrl::SetTextColor(COLORREF cr)
{
    m_crTextColour = cr;
    OnGridChanged();
}

void CGridCtrl::SetGridFont(const LOGFONT& lf)
{
    m_lfFont = lf;
    OnGridChanged();
}

// The cell's own colour wins; CLR_DEFAULT falls back on the grid's colour for fixed or for
// ordinary cells.
COLORREF CGridCtrl::GetCellBkColourShown(int nRow, int nCol) const
{
    COLORREF cr = GetItemBkColour(nRow, nCol);
    if (cr != CLR_DEFAULT)
        return cr;
    return IsCellFixed(nRow, nCol) ? m_crFixedBkColour : m_crTextBkColour;
}

COLORREF CGridCtrl::GetCellFgColourShown(int nRow, int nCol) const
{
    COLORREF cr = GetItemFgColour(nRow, nCol);
    return cr != CLR_DEFAULT ? cr : m_crTextColour;
}

void CGridCtrl::SetRowResize(BOOL bResize)
{
    m_bAllowRowResize = bResize;
}

void CGridCtrl::SetColumnResize(BOOL bResize)
{
    m_bAllowColumnResize = bResize;
}

void CGridCtrl::OnGridChanged()
{
    // After a shrink the current cell may no longer exist; it becomes -1, -1, meaning none.
    if (!IsValid(m_nFocusRow, m_nFocusCol))
        m_nFocusRow = m_nFocusCol = -1;
    // Fewer or lower rows reduce the furthest scroll position, so the old one is pulled back to
    // it.
    m_nVScrollPos = std::clamp(m_nVScrollPos, 0, std::max(0, GetMaxScrollPos()));
    Notify(WndChange::Items);
}

// --- Geometry and scrolling ---

int CGridCtrl::GetFixedRowHeight() const
{
    int h = 0;
    for (int r = 0; r < m_nFixedRows && r < GetRowCount(); ++r)
        h += m_arRowHeights[std::size_t(r)];
    return h;
}

// The height of the scrolled rows that does not fit below the fixed ones. With 500 of scrolled
// rows, a client height of 300 and 20 of fixed rows, 280 is visible and the furthest position is
// 220. When everything fits, it is 0.
int CGridCtrl::GetMaxScrollPos() const
{
    int nBody = 0;
    for (int r = m_nFixedRows; r < GetRowCount(); ++r)
        nBody += m_arRowHeights[std::size_t(r)];
    CRect rc;
    GetClientRect(&rc);
    int nVisible = rc.Height() - GetFixedRowHeight();
    return std::max(0, nBody - std::max(0, nVisible));
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, CRect* pRect) const
{
    if (!IsValid(nRow, nCol) || !pRect)
        return FALSE;
    // Columns do not scroll, so x is simply the sum of the widths to the left.
    int x = 0;
    for (int c = 0; c < nCol; ++c)
        x += m_arColWidths[std::size_t(c)];
    int y = 0;
    if (nRow < m_nFixedRows) {
        for (int r = 0; r < nRow; ++r)
            y += m_arRowHeights[std::size_t(r)];
    } else {
        // Scrolled rows start below the fixed ones and move up by the scroll position. With one
        // fixed row, all rows 20 high and position 30, row 3 starts at 20 - 30 + 40 = 30, while
        // row 1 starts at -10, partly under the fixed row.
        y = GetFixedRowHeight() - m_nVScrollPos;
        for (int r = m_nFixedRows; r < nRow; ++r)
            y += m_arRowHeights[std::size_t(r)];
    }
    pRect->SetRect(x, y, x + m_arColWidths[std::size_t(nCol)], y + m_arRowHeights[std::size_t(nRow)]);
    return TRUE;
}

// The reverse of GetCellRect, in client coordinates. On FALSE both indexes are -1, even when one
// of them had been found.
BOOL CGridCtrl::GetCellFromPoint(CPoint point, int& nRow, int& nCol) const
{
    nRow = nCol = -1;
    if (point.x < 0 || point.y < 0)
        return FALSE;
    int x = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        x += m_arColWidths[std::size_t(c)];
        // The strict comparison means a column of width 0 is never hit; rows of height 0 are
        // passed over the same way below.
        if (point.x < x) {
            nCol = c;
            break;
        }
    }
    int nFixedHeight = GetFixedRowHeight();
    // In the fixed area rows are counted from the top, unscrolled. Below it the sum starts at
    // minus the scroll position: with one fixed row, all rows 20 high and position 30, y = 35
    // passes the sums -10, 10 and 30 and stops at 50, which is row 3.
    int y = point.y < nFixedHeight ? 0 : -m_nVScrollPos;
    for (int r = 0; r < GetRowCount() && nRow < 0; ++r) {
        if (point.y >= nFixedHeight && r < m_nFixedRows) {
            y += m_arRowHeights[std::size_t(r)];
            continue;  // fixed rows lie over the scrolled ones
        }
        y += m_arRowHeights[std::size_t(r)];
        if (point.y < y)
            nRow = r;
    }
    if (nRow < 0 || nCol < 0) {
        nRow = nCol = -1;
        return FALSE;
    }
    return TRUE;
}

// The range is only stored for GetScrollRange to report. SetScrollPos limits the position by
// GetMaxScrollPos, not by this range.
void CGridCtrl::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL)
{
    if (nBar != SB_VERT)
        return;
    m_nVScrollMin = nMinPos;
    m_nVScrollMax = nMaxPos;
    Notify(WndChange::Range);
}

void CGridCtrl::GetScrollRange(int nBar, int* pMinPos, int* pMaxPos) const
{
    bool bVert = nBar == SB_VERT;
    if (pMinPos)
        *pMinPos = bVert ? m_nVScrollMin : 0;
    if (pMaxPos)
        *pMaxPos = bVert ? m_nVScrollMax : 0;
}

// Returns the position before the call, as the Windows function does. A position beyond either end
// is brought to that end, and a notice goes out only when the position really changed.
int CGridCtrl::SetScrollPos(int nBar, int nPos, BOOL)
{
    if (nBar != SB_VERT)
        return 0;
    int nOld = m_nVScrollPos;
    m_nVScrollPos = std::clamp(nPos, 0, GetMaxScrollPos());
    if (m_nVScrollPos != nOld)
        Notify(WndChange::Position);
    return nOld;
}

int CGridCtrl::GetScrollPos(int nBar) const
{
    return nBar == SB_VERT ? m_nVScrollPos : 0;
}

// Scrolls as little as needed and only vertically; fixed rows need no scrolling.
void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol) || nRow < m_nFixedRows)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    int nVisible = rcClient.Height() - GetFixedRowHeight();
    if (nVisible <= 0)
        return;
    // Top and bottom are measured from the first scrolled row, the same scale as the scroll
    // position.
    int nTop = 0;
    for (int r = m_nFixedRows; r < nRow; ++r)
        nTop += m_arRowHeights[std::size_t(r)];
    int nBottom = nTop + m_arRowHeights[std::size_t(nRow)];
    // A row above the view is brought to its top edge, one below to its bottom edge: with 100
    // visible, a row from 150 to 180 gives position 80. A row higher than the view shows its top:
    // from 200 to 320, the smaller of 200 and 220 is taken.
    if (nTop < m_nVScrollPos)
        SetScrollPos(SB_VERT, nTop);
    else if (nBottom > m_nVScrollPos + nVisible)
        SetScrollPos(SB_VERT, std::min(nTop, nBottom - nVisible));
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // Scrolling ends an open edit: its box would no longer sit over its cell.
    if (GetFocus() != this)
        SetFocus();
    CRect rcClient;
    GetClientRect(&rcClient);
    int nPage = std::max(1, rcClient.Height() - GetFixedRowHeight());
    // One line is the height of the first scrolled row, at least 1 so that a row of height 0 does
    // not stop the scrolling; the default height serves when there are only fixed rows.
    int nLine = m_nDefRowHeight;
    if (GetRowCount() > m_nFixedRows)
        nLine = std::max(1, m_arRowHeights[std::size_t(m_nFixedRows)]);
    // The sum may run past either end; SetScrollPos limits it.
    int nNew = m_nVScrollPos;
    switch (nSBCode) {
    case SB_LINEDOWN: nNew += nLine; break;
    case SB_LINEUP: nNew -= nLine; break;
    case SB_PAGEDOWN: nNew += nPage; break;
    case SB_PAGEUP: nNew -= nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = int(nPos); break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = GetMaxScrollPos(); break;
    default: return;
    }
    SetScrollPos(SB_VERT, nNew);
}

// --- Current cell and keys ---

BOOL CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    // Fixed cells cannot be current. TRUE also when the cell was current already, but then without
    // a notice. Nothing is scrolled here; callers follow with EnsureVisible.
    if (!IsValid(nRow, nCol) || IsCellFixed(nRow, nCol))
        return FALSE;
    if (nRow != m_nFocusRow || nCol != m_nFocusCol) {
        m_nFocusRow = nRow;
        m_nFocusCol = nCol;
        Notify(WndChange::Selection);
    }
    return TRUE;
}

// Works out where a key leads from the given cell without moving the current one. nRow and nCol
// change only on TRUE; FALSE means another key, no cell outside the fixed ones, or a move that an
// edge stops.
BOOL CGridCtrl::GetNextCell(UINT nChar, int& nRow, int& nCol) const
{
    int nLastRow = GetRowCount() - 1;
    int nLastCol = GetColumnCount() - 1;
    if (nLastRow < m_nFixedRows || nLastCol < m_nFixedCols)
        return FALSE;
    int r = nRow;
    int c = nCol;
    if (!IsValid(r, c) || IsCellFixed(r, c)) {
        // Without a current cell the moving keys start at the first one; any other key (a
        // modifier pressed for a shortcut, say) chooses none.
        static constexpr UINT kMovingKeys[] = {VK_DOWN, VK_UP,   VK_RIGHT, VK_LEFT, VK_NEXT,
                                               VK_PRIOR, VK_HOME, VK_END,   VK_TAB};
        if (std::find(std::begin(kMovingKeys), std::end(kMovingKeys), nChar) == std::end(kMovingKeys))
            return FALSE;
        r = m_nFixedRows;
        c = m_nFixedCols;
    } else {
        CRect rcClient;
        GetClientRect(&rcClient);
        // A page is the number of rows of the current row's height that fit: 200 of visible height
        // and rows of 20 make 10. Both limits of 1 matter, for a row of height 0 and for a view
        // lower than one row.
        int nPage = std::max(1, (rcClient.Height() - GetFixedRowHeight()) / std::max(1, GetRowHeight(r)));
        // A negative GetKeyState means the key is down.
        bool bCtrl = GetKeyState(VK_CONTROL) < 0;
        switch (nChar) {
        case VK_DOWN: r = std::min(r + 1, nLastRow); break;
        case VK_UP: r = std::max(r - 1, m_nFixedRows); break;
        case VK_RIGHT: c = std::min(c + 1, nLastCol); break;
        case VK_LEFT: c = std::max(c - 1, m_nFixedCols); break;
        case VK_NEXT: r = std::min(r + nPage, nLastRow); break;
        case VK_PRIOR: r = std::max(r - nPage, m_nFixedRows); break;
        case VK_HOME:
            c = m_nFixedCols;
            if (bCtrl)
                r = m_nFixedRows;
            break;
        case VK_END:
            c = nLastCol;
            if (bCtrl)
                r = nLastRow;
            break;
        case VK_TAB:
            // Tab runs along the row and on to the next one; Shift+Tab back.
            if (GetKeyState(VK_SHIFT) < 0) {
                // At the first cell there is nowhere left to go back to, so the position stays and
                // the result is FALSE. The same holds for the last cell going forward.
                if (c > m_nFixedCols)
                    --c;
                else if (r > m_nFixedRows) {
                    --r;
                    c = nLastCol;
                }
            } else {
                if (c < nLastCol)
                    ++c;
                else if (r < nLastRow) {
                    ++r;
                    c = m_nFixedCols;
                }
            }
            break;
        default:
            return FALSE;
        }
    }
    if (r == nRow && c == nCol)
        return FALSE;
    nRow = r;
    nCol = c;
    return TRUE;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Copies, because GetNextCell writes its result into them and only SetFocusCell may move the
    // current cell, with its notice.
    int r = m_nFocusRow;
    int c = m_nFocusCol;
    if (GetNextCell(nChar, r, c)) {
        SetFocusCell(r, c);
        EnsureVisible(r, c);
    }
}

void CGridCtrl::OnChar(UINT nChar, UINT, UINT)
{
    OnTypedChar(nChar);
}

// A character typed on the grid opens the current cell's editor, which then gets the character.
void CGridCtrl::OnTypedChar(UINT nChar)
{
    // Characters that come with Ctrl held belong to shortcuts, and Esc must not open an editor.
    if (GetKeyState(VK_CONTROL) < 0 || nChar == VK_ESCAPE)
        return;
    if (IsCellEditable(m_nFocusRow, m_nFocusCol))
        EditCell(m_nFocusRow, m_nFocusCol, nChar, TRUE);
}

// Sends Tab on the grid, and Tab, Enter and Esc in its open editor, straight to their window. TRUE
// reports the message as handled; otherwise a dialog would use these keys to move between its
// controls or press its buttons. With Ctrl held they take the usual way.
BOOL CGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && !(pMsg->keyState & MK_CONTROL)) {
        CInPlaceEdit* pEdit = GetInPlaceEdit();
        bool bEditor = pEdit && pMsg->hwnd == pEdit->m_hWnd;
        bool bGrid = pMsg->hwnd == m_hWnd;
        UINT nKey = UINT(pMsg->wParam);
        if ((bGrid && nKey == VK_TAB) ||
            (bEditor && (nKey == VK_TAB || nKey == VK_RETURN || nKey == VK_ESCAPE))) {
            TranslateMessage(pMsg);
            DispatchMessage(pMsg);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An input method delivers a double-byte character here as one code. It takes the same path as
    // OnChar and is not passed on, as default handling on Windows would break it into separate
    // byte messages.
    if (message == WM_IME_CHAR) {
        OnTypedChar(UINT(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- Mouse ---

void CGridCtrl::ClickCell(CPoint point)
{
    // A click outside the cells or on a fixed one leaves the current cell as it was.
    int r, c;
    if (!GetCellFromPoint(point, r, c) || IsCellFixed(r, c))
        return;
    SetFocusCell(r, c);
    // A cell clicked where the grid cuts it off is scrolled wholly into view, editable or not.
    EnsureVisible(r, c);
    // VK_LBUTTON tells the editor that a click opened it, not a typed character.
    if (IsCellEditable(r, c))
        EditCell(r, c, VK_LBUTTON);
}

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The end of an edit runs outside code that may destroy this window. The test below uses the
    // saved copy of the handle, so no member is read before the window is known to exist.
    HWND hSelf = m_hWnd;
    // Taking the focus ends an open edit first.
    CWnd::OnLButtonDown(nFlags, point);
    if (IsWindow(hSelf))
        ClickCell(point);
}

// The second press of a double click arrives here instead of in OnLButtonDown. On the cell being
// edited it is swallowed, as taking the focus would end that edit; elsewhere it counts as an
// ordinary press.
void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int r, c;
    CInPlaceEdit* pEdit = GetInPlaceEdit();
    if (pEdit && GetCellFromPoint(point, r, c) && r == pEdit->GetRow() && c == pEdit->GetColumn())
        return;
    OnLButtonDown(nFlags, point);
}

// --- Editing ---

namespace {

// A single handler shared by all grids of the program, created at the first call.
CGridCtrl::EndEditCellHandler& EndEditHandler()
{
    static CGridCtrl::EndEditCellHandler handler;
    return handler;
}

} // namespace

// Returns the handler that was set before, so a caller can put it back; an empty one switches the
// call off.
CGridCtrl::EndEditCellHandler CGridCtrl::SetEndEditCellHandler(EndEditCellHandler handler)
{
    EndEditCellHandler previous = std::move(EndEditHandler());
    EndEditHandler() = std::move(handler);
    return previous;
}

// Hands the edited text to the handler and does not itself write it into the cell. Without a
// handler it does nothing.
void CGridCtrl::OnEndEditCell(int nRow, int nCol, const std::string& str)
{
    if (EndEditHandler()) {
        EndEditCellHandler handler = EndEditHandler();  // the handler may replace itself
        handler(this, nRow, nCol, str);
    }
}

// Opens the editor over a cell and makes that cell current. FALSE without a window, for a fixed,
// read-only or missing cell, or when the editor could not be created.
BOOL CGridCtrl::EditCell(int nRow, int nCol, UINT nChar, BOOL bTyped)
{
    if (!m_hWnd || !IsCellEditable(nRow, nCol))
        return FALSE;
    SetFocusCell(nRow, nCol);
    // Must come before GetCellRect: scrolling moves the cell, and the editor would be placed where
    // it used to be.
    EnsureVisible(nRow, nCol);
    CRect rc;
    GetCellRect(nRow, nCol, &rc);
    DeleteClosedEditors();
    return CreateInPlaceEditControl(rc, ES_LEFT | ES_AUTOHSCROLL, IDC_INPLACE_CONTROL, nRow, nCol,
                                    GetItemText(nRow, nCol), nChar, bTyped) != nullptr;
}

// The grid owns the editor through m_editors; the returned pointer is for use, not for deletion.
// It stays good when the vector grows, as only the owning pointers are moved.
CInPlaceEdit* CGridCtrl::CreateInPlaceEditControl(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                                  const std::string& strInitText, UINT nFirstChar, BOOL bTyped)
{
    m_editors.push_back(std::make_unique<CInPlaceEdit>(this, nRow, nCol, strInitText, nFirstChar, bTyped));
    CInPlaceEdit* pEdit = m_editors.back().get();
    CInPlaceEdit* pPrevious = m_pEditor;
    // Set before Create, so that code running during it already finds the new editor as the
    // current one, and an older editor closing meanwhile does not clear it in OnEditorDestroyed.
    m_pEditor = pEdit;
    if (!pEdit->Create(rect, dwStyle, nID)) {
        m_pEditor = pPrevious;
        std::erase_if(m_editors, [pEdit](const auto& p) { return p.get() == pEdit; });
        return nullptr;
    }
    return pEdit;
}

// Null as soon as the current editor is no longer open, even if m_pEditor still points to it.
CInPlaceEdit* CGridCtrl::GetInPlaceEdit() const
{
    return m_pEditor && m_pEditor->IsOpen() ? m_pEditor : nullptr;
}

void CGridCtrl::EndEditing()
{
    CInPlaceEdit* pEdit = GetInPlaceEdit();
    if (!pEdit)
        return;
    // Losing the focus is what ends an edit. If the editor has the focus, moving it to the grid
    // does that; if not, no such message would come by itself, so it is sent directly.
    if (GetFocus() == pEdit)
        SetFocus();
    else
        pEdit->SendMessage(WM_KILLFOCUS, WPARAM(m_hWnd));
}

// The order matters: first the handler gets the text, then the views are told, then the parent
// gets GVN_ENDLABELEDIT, and only then does the key that ended the edit move on. The parent's
// answer is not used.
void CGridCtrl::OnEndInPlaceEdit(CInPlaceEdit*, int nRow, int nCol, const std::string& str, UINT nLastChar)
{
    HWND hSelf = m_hWnd;
    OnEndEditCell(nRow, nCol, str);
    if (!IsWindow(hSelf))
        return;
    Notify(WndChange::Items);
    if (CWnd* pParent = GetParent()) {
        // Lives on the stack, so the parent may use it only while it handles the message.
        NM_GRIDVIEW nm;
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = m_nID;
        nm.hdr.code = GVN_ENDLABELEDIT;
        nm.iRow = nRow;
        nm.iColumn = nCol;
        pParent->SendMessage(WM_NOTIFY, m_nID, LPARAM(&nm));
        if (!IsWindow(hSelf))
            return;
    }
    // Tab, the arrows and the page keys carry the edit on to the next cell; after any other key,
    // Enter among them, no further cell is opened.
    switch (nLastChar) {
    case VK_TAB:
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
    case VK_NEXT:
    case VK_PRIOR: {
        int r = nRow;
        int c = nCol;
        // Starts from the edited cell, not the current one, which outside code may have changed.
        // At an edge it gives FALSE and the editing stops there.
        if (GetNextCell(nLastChar, r, c)) {
            SetFocusCell(r, c);
            EnsureVisible(r, c);
            // A read-only cell becomes current but gets no editor.
            if (IsCellEditable(r, c))
                EditCell(r, c, nLastChar);
        }
        break;
    }
    default:
        break;
    }
}

void CGridCtrl::OnEditorDestroyed(CInPlaceEdit* pEdit)
{
    // An older editor may go after a newer one has become current; only the current one clears the
    // pointer.
    if (m_pEditor == pEdit)
        m_pEditor = nullptr;
}

// Closed editors are not deleted at once, because EditCell can run inside OnEndInPlaceEdit while
// the editor that has just ended may still be on the call stack. One with a window, a nonzero
// m_nBusy or the current place is left for a later call.
void CGridCtrl::DeleteClosedEditors()
{
    std::erase_if(m_editors, [this](const auto& p) { return !p->m_hWnd && p->m_nBusy == 0 && p.get() != m_pEditor; });
}

// Only the current cell and the scroll position go with the window; the cells and sizes stay in
// the object. No notice is sent.
void CGridCtrl::OnDestroy()
{
    m_nFocusRow = m_nFocusCol = -1;
    m_nVScrollPos = 0;
}

// Ties the grid object to the dialog's control at the first exchange; once it has a window, later
// exchanges do nothing. No data is moved in either direction.
void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl)
{
    if (rControl.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    rControl.SubclassDlgItem(UINT(nIDC), pDX->m_pDlgWnd);
}
