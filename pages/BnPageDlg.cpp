/*
 * Sets up CParameterPage for group Bn with its own dialog, grid and messages.
 */
#include "pages/BnPageDlg.h"

#include "res/Resource.h"

CBnPageDlg::CBnPageDlg(CWnd* pParentWnd)
    : CParameterPage(IDD_BN_PAGE, pParentWnd, GROUP_BN, IDC_BN_GRID, WM_SAVE_REQUEST_BN, WM_PRINT_REQUEST_BN)
{
}
