/*
 * Binds the shared parameter page to the Sn group's resources.
 */
#include "pages/SnPageDlg.h"

#include "res/Resource.h"

CSnPageDlg::CSnPageDlg(CWnd* pParentWnd)
    : CParameterPage(IDD_SN_PAGE, pParentWnd, GROUP_SN, IDC_SN_GRID, WM_SAVE_REQUEST_SN, WM_PRINT_REQUEST_SN)
{
}
