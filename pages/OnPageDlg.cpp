/*
 * Passes the On group's dialog, grid and message ids to CParameterPage.
 */
#include "pages/OnPageDlg.h"

#include "res/Resource.h"

COnPageDlg::COnPageDlg(CWnd* pParentWnd)
    : CParameterPage(IDD_ON_PAGE, pParentWnd, GROUP_ON, IDC_ON_GRID, WM_SAVE_REQUEST_ON, WM_PRINT_REQUEST_ON)
{
}
