#pragma once
// What the six parameter pages share. A page is a child dialog in the document view's tabs with
// one grid, which it fills from the document state and the parameter store by the document kind:
//
//   kind 0  name, code, range, factory default (red), value (blue, the one editable cell)
//   kind 1  name, code, factory default (red), drive value: the drive-compare rows; right after a
//           drive was read for comparison the page works them out itself
//   kind 2  name, code, value in document A, value in document B
//   kind 3  name, code, factory default (red), documents 1 to 3
//
// Row 0 is the header; body row r of kind 0 is the parameter of store index r-1. The texts come
// from the parameter tables (ParameterTable.h) for the document's series, model and values. A page
// reads the state only when it fills its grid, on creation and when the view asks again.
// The page classes (SnPageDlg.h ... PnPageDlg.h) differ only in their group and their ids.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"
#include "pages/ListGridCtrl.h"
#include "platform/core/Dialog.h"

// Ctrl+S and Ctrl+P in a page, sent to the main window (wParam the key, 'S' or 'P'; lParam 0).
constexpr UINT WM_SAVE_REQUEST_SN = 0x465;
constexpr UINT WM_SAVE_REQUEST_CN = 0x466;
constexpr UINT WM_SAVE_REQUEST_AN = 0x467;
constexpr UINT WM_SAVE_REQUEST_BN = 0x468;
constexpr UINT WM_SAVE_REQUEST_ON = 0x469;
constexpr UINT WM_PRINT_REQUEST_SN = 0x46A;
constexpr UINT WM_PRINT_REQUEST_CN = 0x46B;
constexpr UINT WM_PRINT_REQUEST_AN = 0x46C;
constexpr UINT WM_PRINT_REQUEST_BN = 0x46D;
constexpr UINT WM_PRINT_REQUEST_ON = 0x46E;
constexpr UINT WM_SAVE_REQUEST_PN = 0x473;
constexpr UINT WM_PRINT_REQUEST_PN = 0x474;

// The looks of the page grids.
inline constexpr COLORREF PAGE_HEADER_BACKGROUND = RGB(250, 252, 210);
inline constexpr COLORREF PAGE_DEFAULT_COLOUR = RGB(255, 0, 0);
inline constexpr COLORREF PAGE_VALUE_COLOUR = RGB(0, 0, 255);
inline constexpr COLORREF PAGE_GRID_BACKGROUND = RGB(255, 255, 255);
inline constexpr int PAGE_HEADER_HEIGHT = 40;
inline constexpr int PAGE_ROW_HEIGHT = 25;
// Courier New: header 25 high, weight 900; cells 16 high, 9 wide, weight 400.
LOGFONT PageHeaderFont();
LOGFONT PageCellFont();

class CParameterPage : public CDialog, public CCellEditOwner {
public:
    ParameterGroup GetGroup() const { return m_nGroup; }
    UINT GetGridId() const { return m_nGridId; }
    UINT GetSaveMessage() const { return m_nSaveMessage; }
    UINT GetPrintMessage() const { return m_nPrintMessage; }

    // Builds the default texts, gives them to a new document, fills the grid by the kind.
    BOOL OnInitDialog() override;
    // Enter and Escape go to the grid or its editor at once; S and P never reach them: with Ctrl
    // they ask the main window to save or print.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // For the document window's client size: places the page and its grid and sets the column
    // widths of the document kind. 1.
    int ResizePage(int nWidth, int nHeight);
    void FillHeaderRow(int nRow);

    // The texts of body row nRow for the document's series and model, 1. A series without this
    // group leaves strOut as it was; a row outside the series' table gives "" (a code is made
    // for any row).
    int GetParamName(std::string& strOut, int nRow) const;
    int FormatParameterCode(std::string& strOut, int nRow) const;
    int GetParamRange(std::string& strOut, int nRow) const;
    // From the default texts of the last fill.
    int GetDefaultText(std::string& strOut, int nRow) const;

    // Every end of a cell edit in the page's grid, changed or not: the entered value checked and
    // stored, or written to the drive (CellEditCommit.h), for the page's group. A new 4600DN control
    // mode (Sn-13) refills the other pages, whose parameters follow it.
    void OnEndEditCell(CListGridCtrl& grid, int nRow, int nCol, const std::string& strText) override;
    // The default texts and the grid again from the state as it is now, the column widths kept;
    // the store is not touched.
    void Refill();

    CListGridCtrl m_grid;
    // Element r-1: the factory default of body row r for the series and model of the last fill;
    // as many as the store holds of the group.
    std::vector<std::string> m_strDefaultTexts;
    std::string m_strHeaderStation;  // the station of a drive comparison, as its header shows it

protected:
    CParameterPage(UINT nIDTemplate, CWnd* pParentWnd, ParameterGroup nGroup, UINT nGridId, UINT nSaveMessage,
                   UINT nPrintMessage);
    void DoDataExchange(CDataExchange* pDX) override;
    // A row the page's own drive comparison never lists.
    virtual BOOL IsLeftOutOfDriveCompare(int nRow) const;

private:
    void FillGrid();
    // The common start of every fill: header, columns and one row a body row.
    void StartFill(int nColumns, int nBodyRows);
    void SetBodyCell(int nRow, int nCol, const std::string& strText, BOOL bReadOnly, COLORREF crText);
    void FillParameters();
    void FillDriveCompare();
    void FillDocCompare(int nKind);
    // Works out the drive-compare rows of a drive just read; the number of rows.
    int BuildDriveCompare();

    ParameterGroup m_nGroup;
    UINT m_nGridId;
    UINT m_nSaveMessage;
    UINT m_nPrintMessage;
};
