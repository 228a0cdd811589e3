/*
 * Binds the shared parameter page to the Pn group.
 */
#include "pages/PnPageDlg.h"

#include "res/Resource.h"

CPnPageDlg::CPnPageDlg(CWnd* pParentWnd)
    : CParameterPage(IDD_PN_PAGE, pParentWnd, GROUP_PN, IDC_PN_GRID, WM_SAVE_REQUEST_PN, WM_PRINT_REQUEST_PN)
{
}

BOOL CPnPageDlg::IsLeftOutOfDriveCompare(int nRow) const
{
    // Tests the number, not the row: rows 77 and 78 match.
    const int nNumber = ParameterId::FromRow(GROUP_PN, nRow).nNumber;
    return nNumber == 76 || nNumber == 77;
}
