/*
 * Binds the shared parameter page to the Cn dialog, grid and messages.
 */
#include "pages/CnPageDlg.h"

#include "res/Resource.h"

CCnPageDlg::CCnPageDlg(CWnd* pParentWnd)
    : CParameterPage(IDD_CN_PAGE, pParentWnd, GROUP_CN, IDC_CN_GRID, WM_SAVE_REQUEST_CN, WM_PRINT_REQUEST_CN)
{
}
