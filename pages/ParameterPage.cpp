/*
 * Fills and runs the grid page of one parameter group, either as an editable parameter list or as
 * one of three read-only comparisons. OnInitDialog binds the grid, loads the group's default
 * texts, gives them to a new document as its values and then fills the grid; g_nDocKind picks the
 * fill. Each fill takes its rows from the parameter store and the descriptor tables, has StartFill
 * rebuild the grid with its header, and then writes the body cells. Cell edits end in
 * OnEndEditCell, which refills the sibling pages when the 4600DN control mode has changed. Grid
 * body rows count from 1, store records from 0.
 */
#include "pages/ParameterPage.h"

#include <algorithm>

#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/TextHelpers.h"
#include "pages/CellEditCommit.h"
#include "pages/ParameterRegisters.h"
#include "pages/ParameterTable.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

namespace {

// In Win32 text drawing DT_VCENTER works only together with DT_SINGLELINE, so both formats need
// the pair.
constexpr UINT kHeaderFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK;
constexpr UINT kBodyFormat = DT_VCENTER | DT_SINGLELINE;

// The series is worked out from the document's text on each call and not cached, so a change of
// document needs no update here.
DriveSeries CurrentSeries()
{
    return SeriesFromText(g_strSeries);
}

// A station as the drive comparison's header writes it: padded on the left with '0' to two
// characters (station 5 is "05").
std::string PadStation(std::string strStation)
{
    while (strStation.size() < 2)
        strStation.insert(strStation.begin(), '0');
    return strStation;
}

// One text of row nRow of the group's table for the open document: strOut as it was for a series
// without the group, "" for a row outside the table.
int GetRowText(ParameterGroup nGroup, int nRow, std::string ParameterDescriptor::*pText, std::string& strOut)
{
    // pText selects the descriptor member to copy, so one lookup serves both the name and the
    // range.
    if (GetGroupRowCounts(CurrentSeries(), nGroup).nTable)
        strOut = GetParameterDescriptor(CurrentDriveContext(), nGroup, nRow).*pText;
    // The result is 1 even when nothing was written; a caller that must notice a missing group has
    // to look at strOut.
    return 1;
}

}  // namespace

// A width of 0 leaves the character width to the font mapper, which picks one to suit the height.
LOGFONT PageHeaderFont()
{
    return ListGridFont(25, 0, 900, "Courier New");
}

LOGFONT PageCellFont()
{
    return ListGridFont(16, 9, 400, "Courier New");
}

// The list of defaults gets one entry per parameter of the group and keeps that size; later loads
// overwrite entries and never add any.
CParameterPage::CParameterPage(UINT nIDTemplate, CWnd* pParentWnd, ParameterGroup nGroup, UINT nGridId,
                               UINT nSaveMessage, UINT nPrintMessage)
    : CDialog(nIDTemplate, pParentWnd), m_strDefaultTexts(size_t(GroupSize(nGroup))), m_nGroup(nGroup),
      m_nGridId(nGridId), m_nSaveMessage(nSaveMessage), m_nPrintMessage(nPrintMessage)
{
}

// CDialog::OnInitDialog runs this exchange. Before it m_grid has no window, which is why the
// filling and sizing methods test GetSafeHwnd first.
void CParameterPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, int(m_nGridId), m_grid);
}

// The answer here holds back no row, so BuildDriveCompare lists each shown parameter that differs
// from its default. The argument is a row number counted from 1.
BOOL CParameterPage::IsLeftOutOfDriveCompare(int) const
{
    return FALSE;
}

// ---- Texts of a row

int CParameterPage::GetParamName(std::string& strOut, int nRow) const
{
    return GetRowText(m_nGroup, nRow, &ParameterDescriptor::strName, strOut);
}

int CParameterPage::FormatParameterCode(std::string& strOut, int nRow) const
{
    // The leading :: calls the free function; without it the member of the same name would hide
    // it. A series without the group leaves strOut as it was.
    if (GetGroupRowCounts(CurrentSeries(), m_nGroup).nTable)
        strOut = ::FormatParameterCode(m_nGroup, nRow);
    return 1;
}

int CParameterPage::GetParamRange(std::string& strOut, int nRow) const
{
    return GetRowText(m_nGroup, nRow, &ParameterDescriptor::strRange, strOut);
}

int CParameterPage::GetDefaultText(std::string& strOut, int nRow) const
{
    if (!GetGroupRowCounts(CurrentSeries(), m_nGroup).nTable)
        return 1;
    // Row 1 is element 0, so row 3 reads element 2. Row 0 and rows past the end give an empty
    // text.
    strOut = nRow >= 1 && nRow <= int(m_strDefaultTexts.size()) ? m_strDefaultTexts[size_t(nRow - 1)] : std::string();
    return 1;
}

// ---- Filling

BOOL CParameterPage::OnInitDialog()
{
    // This must come first: it creates the link between m_grid and its control, and FillGrid does
    // nothing without it.
    CDialog::OnInitDialog();
    // The defaults follow the model and the values of Sn-01, Sn-13, Sn-61 and Cn-34 as the store
    // holds them now: the view makes the Sn page first, so a new document's later pages see the
    // Sn defaults it has just been given.
    const std::vector<std::string> defaults = GetDefaultTexts(CurrentDriveContext(), m_nGroup);
    // Both bounds are needed, since the table for the current series and the group's fixed size
    // are separate counts. Entries beyond the shorter one keep their text.
    for (size_t i = 0; i < defaults.size() && i < m_strDefaultTexts.size(); ++i)
        m_strDefaultTexts[i] = defaults[i];
    // The store must get the defaults before FillGrid runs, because the value column is read from
    // the store and not from the defaults.
    if (g_bNewDocument) {
        const CTextArray values = g_paramStore.Values(m_nGroup);
        for (size_t i = 0; i < defaults.size(); ++i)
            values.SetAt(int(i), defaults[i]);
    }
    FillGrid();
    return TRUE;
}

void CParameterPage::FillGrid()
{
    if (!m_grid.GetSafeHwnd())
        return;
    switch (g_nDocKind) {
    case DOC_PARAMETERS:
        FillParameters();
        break;
    case DOC_DRIVE_VS_DEFAULTS:
        FillDriveCompare();
        break;
    case DOC_DOC_VS_DOC:
    case DOC_DOC_VS_DEFAULTS:
        FillDocCompare(g_nDocKind);
        break;
    default:  // no document kind: the grid stays as it is
        break;
    }
}

// Rebuilds the grid from nothing, so no cell of an earlier fill survives. nColumns must equal the
// number of titles FillHeaderRow makes for the document kind: 5 for parameters, 4 or 6 for
// comparisons. The columns are therefore set before the header is written. With nBodyRows 0 only
// the header row remains.
void CParameterPage::StartFill(int nColumns, int nBodyRows)
{
    m_grid.DeleteAllItems();
    m_grid.SetFixedRowCount(1);
    m_grid.SetColumnCount(nColumns);
    m_grid.SetRowResize(FALSE);
    m_grid.SetBkColor(PAGE_GRID_BACKGROUND);
    FillHeaderRow(0);
    m_grid.SetRowCount(1 + nBodyRows);
    for (int nRow = 1; nRow <= nBodyRows; ++nRow)
        m_grid.SetRowHeight(nRow, PAGE_ROW_HEIGHT);
}

// Writes one cell below the header. The state goes into the mask only for a read-only cell; an
// editable one keeps the state of its freshly made row. CLR_DEFAULT as crText means that no text
// colour is set.
void CParameterPage::SetBodyCell(int nRow, int nCol, const std::string& strText, BOOL bReadOnly, COLORREF crText)
{
    GV_ITEM item;
    item.row = nRow;
    item.col = nCol;
    item.mask = GVIF_TEXT | GVIF_FORMAT | (bReadOnly ? GVIF_STATE : 0u);
    item.nState = bReadOnly ? GVIS_READONLY : 0u;
    item.nFormat = kBodyFormat;
    item.strText = strText;
    m_grid.SetItem(&item);
    if (crText != CLR_DEFAULT)
        m_grid.SetItemFgColour(nRow, nCol, crText);
    const LOGFONT lf = PageCellFont();
    m_grid.SetItemFont(nRow, nCol, &lf);
}

void CParameterPage::FillHeaderRow(int nRow)
{
    // The range test relies on DOC_DOC_VS_DOC lying between the two other compare kinds. For a
    // parameter list the table stays an empty object that is not read.
    const BOOL bCompare = g_nDocKind >= DOC_DRIVE_VS_DEFAULTS && g_nDocKind <= DOC_DOC_VS_DEFAULTS;
    const CTextTable table = bCompare ? g_paramStore.Compare(g_nDocKind, m_nGroup) : CTextTable();
    const int nTitleRow = GroupSize(m_nGroup);  // the row after all parameter rows
    std::vector<std::string> titles;
    switch (g_nDocKind) {
    case DOC_PARAMETERS:
        titles = {LoadStringResource(IDS_TITLE_NAME), LoadStringResource(IDS_TITLE_CODE),
                  LoadStringResource(IDS_TITLE_RANGE), LoadStringResource(IDS_TITLE_DEFAULT),
                  LoadStringResource(IDS_TITLE_VALUE)};
        break;
    case DOC_DRIVE_VS_DEFAULTS:
        // While a drive is being compared the titles are made from the station just read and are
        // also stored. At other times the stored titles are read back, because the station of that
        // comparison is then known only from the table.
        if (g_strActivity == LoadStringResource(IDS_ACTIVITY_COMPARE_DRIVE)) {
            m_strHeaderStation = MainFrameState().m_strCompareStation;
            titles = {LoadStringResource(IDS_TITLE_NAME), LoadStringResource(IDS_TITLE_CODE),
                      LoadStringResource(IDS_TITLE_DEFAULT),
                      LoadStringResource(IDS_TITLE_STATION) + PadStation(m_strHeaderStation)};
            // A saved comparison keeps its titles.
            for (int i = 0; i < int(titles.size()); ++i)
                table.SetAt(nTitleRow, i, titles[size_t(i)]);
        } else {
            for (int i = 0; i < 4; ++i)
                titles.push_back(table.GetAt(nTitleRow, i));
        }
        break;
    case DOC_DOC_VS_DOC:
        titles = {LoadStringResource(IDS_TITLE_NAME), LoadStringResource(IDS_TITLE_CODE), table.GetAt(nTitleRow, 2),
                  table.GetAt(nTitleRow, 3)};
        break;
    // Only the first three titles are fixed; the other three come from the stored title row, at
    // the same column numbers as in the grid.
    case DOC_DOC_VS_DEFAULTS:
        titles = {LoadStringResource(IDS_TITLE_NAME), LoadStringResource(IDS_TITLE_CODE),
                  LoadStringResource(IDS_TITLE_DEFAULT), table.GetAt(nTitleRow, 3), table.GetAt(nTitleRow, 4),
                  table.GetAt(nTitleRow, 5)};
        break;
    default:
        return;
    }
    const LOGFONT lf = PageHeaderFont();
    for (int nCol = 0; nCol < int(titles.size()); ++nCol) {
        m_grid.SetRowHeight(nRow, PAGE_HEADER_HEIGHT);
        GV_ITEM item;
        item.row = nRow;
        item.col = nCol;
        item.mask = GVIF_TEXT | GVIF_FORMAT;
        item.nFormat = kHeaderFormat;
        item.strText = titles[size_t(nCol)];
        m_grid.SetItem(&item);
        m_grid.SetItemBkColour(nRow, nCol, PAGE_HEADER_BACKGROUND);
        m_grid.SetItemFont(nRow, nCol, &lf);
    }
}

void CParameterPage::FillParameters()
{
    const DriveContext ctx = CurrentDriveContext();
    const std::vector<ParameterDescriptor> rows = GetParameterList(ctx, m_nGroup);
    // The smaller count keeps rows[nRow - 1] inside the list when the group's shown count and its
    // descriptor list differ.
    const int nRows = std::min(GetGroupRowCounts(ctx.nSeries, m_nGroup).nShown, int(rows.size()));
    const CTextArray values = g_paramStore.Values(m_nGroup);
    StartFill(5, nRows);
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        const ParameterDescriptor& row = rows[size_t(nRow - 1)];
        std::string strDefault;
        GetDefaultText(strDefault, nRow);
        SetBodyCell(nRow, 0, row.strName, TRUE, CLR_DEFAULT);
        SetBodyCell(nRow, 1, row.strCode, TRUE, CLR_DEFAULT);
        SetBodyCell(nRow, 2, row.strRange, TRUE, CLR_DEFAULT);
        SetBodyCell(nRow, 3, strDefault, TRUE, PAGE_DEFAULT_COLOUR);
        // A parameter without a settable value keeps its value cell closed.
        SetBodyCell(nRow, 4, values.GetAt(nRow - 1), row.IsReadOnly(), PAGE_VALUE_COLOUR);
    }
}

// Writes the parameters that differ from their defaults into the group's compare table and returns
// how many there are. Values and defaults come from the current document and m_strDefaultTexts, so
// the defaults must be loaded first.
int CParameterPage::BuildDriveCompare()
{
    const DriveContext ctx = CurrentDriveContext();
    const std::vector<ParameterDescriptor> rows = GetParameterList(ctx, m_nGroup);
    const int nRows = std::min(GetGroupRowCounts(ctx.nSeries, m_nGroup).nShown, int(rows.size()));
    const CTextArray values = g_paramStore.Values(m_nGroup);
    const CTextTable table = g_paramStore.DriveCompare(m_nGroup);
    int nWritten = 0;
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        if (IsLeftOutOfDriveCompare(nRow))
            continue;
        std::string strDefault;
        GetDefaultText(strDefault, nRow);
        const std::string& strValue = values.GetAt(nRow - 1);
        // The comparison is by text and not by number: against a default of "0.10" a value "0.1"
        // counts as different.
        if (strValue == strDefault)
            continue;
        const ParameterDescriptor& row = rows[size_t(nRow - 1)];
        // nWritten moves only for a listed parameter, so the records have no gaps: if only rows 2
        // and 5 differ, they become records 0 and 1.
        table.SetAt(nWritten, 0, row.strName);
        table.SetAt(nWritten, 1, row.strCode);
        table.SetAt(nWritten, 2, strDefault);
        table.SetAt(nWritten, 3, strValue);
        ++nWritten;
    }
    // A comparison shorter than the last one leaves none of its rows behind (the title row stays).
    for (int nStale = nWritten; nStale < GroupSize(m_nGroup); ++nStale)
        table[nStale].EmptyAll();
    return nWritten;
}

void CParameterPage::FillDriveCompare()
{
    int nRows = 0;
    // Only a running comparison may build the table. For a stored one that would overwrite its
    // records, so they are just counted.
    if (g_strActivity == LoadStringResource(IDS_ACTIVITY_COMPARE_DRIVE))
        nRows = BuildDriveCompare();
    else
        nRows = g_paramStore.CountCompareRows(DOC_DRIVE_VS_DEFAULTS, m_nGroup,
                                              GetGroupRowCounts(CurrentSeries(), m_nGroup).nStoredDriveCompare);
    const CTextTable table = g_paramStore.DriveCompare(m_nGroup);
    // The rows are already in the table at this point; StartFill adds the title row through
    // FillHeaderRow, which for a running comparison stores it too.
    StartFill(4, nRows);
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        for (int nCol = 0; nCol < 4; ++nCol)
            SetBodyCell(nRow, nCol, table.GetAt(nRow - 1, nCol), TRUE, nCol == 2 ? PAGE_DEFAULT_COLOUR : CLR_DEFAULT);
    }
}

void CParameterPage::FillDocCompare(int nKind)
{
    const DriveContext ctx = CurrentDriveContext();
    const std::vector<ParameterDescriptor> rows = GetParameterList(ctx, m_nGroup);
    const CTextTable table = g_paramStore.Compare(nKind, m_nGroup);
    // The parameter index is the last string of a record, hence the count less one.
    const int nIndexString = CParameterStore::GetCompareStringCount(nKind) - 1;
    const int nCount =
        g_paramStore.CountCompareRows(nKind, m_nGroup, GetGroupRowCounts(ctx.nSeries, m_nGroup).nDocCompare);
    // The files keep no names and codes: they come from each row's parameter index. A row whose
    // index is no parameter of the series (a compare file is outside input) shows no row.
    std::vector<int> shown;
    // Collects the record numbers to show. If record 1 of 0 to 2 has an unknown index, shown holds
    // 0 and 2, and grid row 2 then displays record 2. An empty descriptor list skips the loop and
    // leaves only the header.
    for (int nRecord = 0; nRecord < nCount && !rows.empty(); ++nRecord) {
        const ParameterDescriptor* pParam = FindIndexedParameter(rows, table.GetAt(nRecord, nIndexString));
        table.SetAt(nRecord, 0, pParam ? pParam->strName : std::string());
        table.SetAt(nRecord, 1, pParam ? pParam->strCode : std::string());
        if (pParam)
            shown.push_back(nRecord);
    }
    const int nColumns = nKind == DOC_DOC_VS_DOC ? 4 : 6;
    StartFill(nColumns, int(shown.size()));
    for (int nRow = 1; nRow <= int(shown.size()); ++nRow) {
        for (int nCol = 0; nCol < nColumns; ++nCol) {
            // Column 2 holds defaults only in a comparison with defaults; between two documents it
            // is an ordinary value column.
            const BOOL bDefault = nKind == DOC_DOC_VS_DEFAULTS && nCol == 2;
            SetBodyCell(nRow, nCol, table.GetAt(shown[size_t(nRow - 1)], nCol), TRUE,
                        bDefault ? PAGE_DEFAULT_COLOUR : CLR_DEFAULT);
        }
    }
}

// ---- Size, keys, cell edits

int CParameterPage::ResizePage(int nWidth, int nHeight)
{
    // The page starts 28 below the top of its parent, and the lower limit of 0 keeps a very small
    // window from giving negative sizes.
    SetWindowPos(nullptr, 0, 28, std::max(0, nWidth), std::max(0, nHeight - 60), SWP_NOZORDER);
    if (!m_grid.GetSafeHwnd())
        return 1;
    m_grid.SetWindowPos(nullptr, 0, 28, std::max(0, nWidth - 4), std::max(0, nHeight - 116), SWP_NOZORDER);
    std::vector<int> units;
    // The units of a layout add up to this divisor, 40 for four or five columns and 60 for six. A
    // width of 804 gives d = 800 / 40 = 20, so the parameter columns become 320, 100, 140, 120 and
    // 120. The division drops the remainder, which stays free at the right.
    int d = std::max(0, nWidth - 4) / 40;
    switch (g_nDocKind) {
    case DOC_PARAMETERS:
        units = {16, 5, 7, 6, 6};
        break;
    case DOC_DRIVE_VS_DEFAULTS:
    case DOC_DOC_VS_DOC:
        units = {17, 5, 9, 9};
        break;
    case DOC_DOC_VS_DEFAULTS:
        d = std::max(0, nWidth - 4) / 60;
        units = {19, 7, 7, 9, 9, 9};
        break;
    default:  // the widths stay
        break;
    }
    // For an unknown document kind units is empty, so no width is touched.
    for (int nCol = 0; nCol < int(units.size()); ++nCol)
        m_grid.SetColumnWidth(nCol, units[size_t(nCol)] * d);
    return 1;
}

BOOL CParameterPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const UINT nKey = UINT(pMsg->wParam);
        if (nKey == VK_RETURN || nKey == VK_ESCAPE) {
            // To the grid or its editor, never to a dialog that would close or activate something.
            TranslateMessage(pMsg);
            DispatchMessage(pMsg);
            // TRUE reports the message as handled. It has just been dispatched by hand, and any
            // other result could deliver it a second time.
            return TRUE;
        }
        if (nKey == 'S' || nKey == 'P') {
            // A negative GetKeyState means that Ctrl is held down. SendMessage returns only after
            // the main window has dealt with the save or print request, which carries the message
            // id of this page's group.
            if (GetKeyState(VK_CONTROL) < 0) {
                if (CWnd* pMain = AfxGetMainWnd())
                    pMain->SendMessage(nKey == 'S' ? m_nSaveMessage : m_nPrintMessage, nKey, 0);
            }
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CParameterPage::OnEndEditCell(CListGridCtrl& grid, int nRow, int nCol, const std::string& strText)
{
    // The mode must be read before EndCellEdit, which can change it; the comparison afterwards
    // shows whether this edit did.
    const std::string strMode = DNControlMode();
    // The page knows its group, whatever tab counts as visible.
    EndCellEdit(grid, m_nGroup, nRow, nCol, strText);
    // Names, ranges and defaults of the other groups follow the 4600DN control mode, and values are
    // checked and encoded by the document's mode: they must show the mode the document now has.
    if (SeriesFromText(g_strSeries) != SERIES_4600DN || DNControlMode() == strMode || !GetParent())
        return;
    // The parent may have other kinds of child windows, so the cast picks out the parameter pages.
    // This page is passed over and keeps its grid as the edit left it.
    for (CWnd* pSibling : GetParent()->GetChildren())
        if (auto* pPage = dynamic_cast<CParameterPage*>(pSibling); pPage && pPage != this)
            pPage->Refill();
}

// Loads the defaults again and redraws the page for the current mode. Unlike OnInitDialog it never
// writes defaults into the store, so the document's values stay as they are.
void CParameterPage::Refill()
{
    const std::vector<std::string> defaults = GetDefaultTexts(CurrentDriveContext(), m_nGroup);
    for (size_t i = 0; i < defaults.size() && i < m_strDefaultTexts.size(); ++i)
        m_strDefaultTexts[i] = defaults[i];
    // A fill starts the columns afresh; the page keeps them as they were laid out for its window.
    std::vector<int> widths;
    // The widths have to be read before FillGrid, because StartFill removes the columns they
    // belong to.
    if (m_grid.GetSafeHwnd())
        for (int nCol = 0; nCol < m_grid.GetColumnCount(); ++nCol)
            widths.push_back(m_grid.GetColumnWidth(nCol));
    FillGrid();
    // The old widths fit only the same number of columns; after a fill with another count they are
    // dropped.
    if (m_grid.GetSafeHwnd() && m_grid.GetColumnCount() == int(widths.size()))
        for (int nCol = 0; nCol < int(widths.size()); ++nCol)
            m_grid.SetColumnWidth(nCol, widths[size_t(nCol)]);
}
