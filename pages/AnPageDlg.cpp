/*
 * Supplies the An group, dialog, grid and save/print message ids to CParameterPage.
 */
#include "pages/AnPageDlg.h"

#include "res/Resource.h"

CAnPageDlg::CAnPageDlg(CWnd* pParentWnd)
    : CParameterPage(IDD_AN_PAGE, pParentWnd, GROUP_AN, IDC_AN_GRID, WM_SAVE_REQUEST_AN, WM_PRINT_REQUEST_AN)
{
}
