#include "app/StationTitleDlg.h"

#include <algorithm>
#include <string>

#include "state/DocumentState.h"
#include "pages/CellEditCommit.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

namespace {
constexpr int kStations = STATION_TITLE_COUNT;
constexpr COLORREF kTitleColour = RGB(0, 0, 255);
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr int kHeaderHeight = 33;
constexpr int kRowHeight = 25;
constexpr UINT kHeaderFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK;
constexpr UINT kNumberFormat = DT_CENTER | DT_SINGLELINE;
constexpr UINT kTitleFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
}  // namespace

CStationTitleDlg::CStationTitleDlg(CWnd* pParent) : CDialog(IDD_STATION_TITLES, pParent) {}

void CStationTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_STATION_TITLE_GRID, m_grid);
}

void CStationTitleDlg::SetCell(int nRow, int nCol, const std::string& strText, UINT nFormat, const LOGFONT& lf)
{
    GV_ITEM item;
    item.row = nRow;
    item.col = nCol;
    item.mask = GVIF_TEXT | GVIF_FORMAT | GVIF_FONT;
    item.nFormat = nFormat;
    item.strText = strText;
    item.lfFont = lf;
    m_grid.SetItem(&item);
}

BOOL CStationTitleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_bStationTitleDlgOpen = 1;

    m_grid.DeleteAllItems();
    m_grid.SetRowCount(kStations + 1);
    m_grid.SetColumnCount(2);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetBkColor(kBackground);
    m_grid.SetScrollRange(SB_VERT, 0, 750);

    const LOGFONT lfHeader = ListGridFont(21, 11, 900, "Courier New");
    const LOGFONT lfCell = ListGridFont(16, 9, 400, "Times New Roman");
    m_grid.SetRowHeight(0, kHeaderHeight);
    SetCell(0, 0, LoadStringResource(IDS_TITLE_STATION_NUMBER), kHeaderFormat, lfHeader);
    SetCell(0, 1, LoadStringResource(IDS_TITLE_NAME), kHeaderFormat, lfHeader);
    for (int nRow = 1; nRow <= kStations; ++nRow) {
        m_grid.SetRowHeight(nRow, kRowHeight);
        SetCell(nRow, 0, std::to_string(nRow), kNumberFormat, lfCell);
        m_grid.SetItemState(nRow, 0, GVIS_READONLY);
        SetCell(nRow, 1, g_strStationTitles.GetAt(nRow - 1), kTitleFormat, lfCell);
        m_grid.SetItemFgColour(nRow, 1, kTitleColour);
    }
    return TRUE;
}

void CStationTitleDlg::OnPaint()
{
    CRect rect;
    GetWindowRect(&rect);
    // A window narrower than the margin gives no negative widths.
    const int nWidth = std::max(0, (rect.Width() - 25) / 3);
    m_grid.SetColumnWidth(0, nWidth);
    m_grid.SetColumnWidth(1, nWidth * 2);
}

void CStationTitleDlg::OnOK()
{
    for (int nRow = 1; nRow <= kStations; ++nRow)
        g_strStationTitles.SetAt(nRow - 1, m_grid.GetItemText(nRow, 1));
    CDialog::OnOK();
}

void CStationTitleDlg::OnDestroy()
{
    CDialog::OnDestroy();
    g_bStationTitleDlgOpen = 0;
}

BOOL CStationTitleDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        TranslateMessage(pMsg);
        DispatchMessage(pMsg);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CStationTitleDlg::OnEndEditCell(CListGridCtrl& grid, int nRow, int nCol, const std::string& strText)
{
    EndCellEdit(grid, GROUP_NONE, nRow, nCol, strText);
}
