#pragma once
// The descriptions of stations 1 to 31 that the monitors show beside the station numbers, edited
// in a grid. They live in g_strStationTitles while the program runs; OK takes the grid's texts,
// Cancel leaves the titles as they were. While the dialog exists a cell's edit only changes the
// cell (no parameter check, store or drive).
#include "pages/ListGridCtrl.h"
#include "platform/core/Dialog.h"

class CStationTitleDlg : public CDialog, public CCellEditOwner {
public:
    explicit CStationTitleDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Enter and Escape go to the grid or its editor: they end an edit, never the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnEndEditCell(CListGridCtrl& grid, int nRow, int nCol, const std::string& strText) override;

    CListGridCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The columns share the dialog's width: the number a third, the description two.
    void OnPaint() override;
    void OnDestroy() override;

private:
    void SetCell(int nRow, int nCol, const std::string& strText, UINT nFormat, const LOGFONT& lf);
};
