#include "platform/grid/GridCtrl.h"

#include <cstring>

CGridCtrl::CGridCtrl()
{
    m_lfFont.lfHeight = 16;
    m_lfFont.lfWidth = 8;
    m_lfFont.lfWeight = 400;
    std::strncpy(m_lfFont.lfFaceName, "System", LF_FACESIZE - 1);
}

CGridCtrl::~CGridCtrl() = default;

BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows < 0)
        return FALSE;
    m_rows.resize(std::size_t(nRows), std::vector<CGridCell>(m_arColWidths.size()));
    m_arRowHeights.resize(std::size_t(nRows), m_nDefRowHeight);
    if (m_nFixedRows > nRows)
        m_nFixedRows = nRows;
    OnGridChanged();
    return TRUE;
}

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

BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const
{
    return nRow < m_nFixedRows || nCol < m_nFixedCols;
}

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell && !IsCellFixed(nRow, nCol) && !(pCell->m_nState & GVIS_READONLY);
}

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
    if (pItem->mask & GVIF_FONT) {
        pCell->m_bHasFont = true;
        pCell->m_lfFont = pItem->lfFont;
    }
    OnGridChanged();
    return TRUE;
}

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

const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell && pCell->m_bHasFont)
        return &pCell->m_lfFont;
    return &m_lfFont;
}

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
