/*
 * Fills the About box in two steps: data exchange ties the link control to its member, then
 * initialisation gives it its text and target. The box's own button is led to the OK path.
 */
#include "app/AboutDlg.h"

#include "platform/core/Bitmap.h"
#include "platform/core/DataExchange.h"
#include "res/Resource.h"

const char* const CAboutDlg::HOME_PAGE = "https://www.vorakeltra.example/";

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_LINK, m_linkHome);
}

BOOL CAboutDlg::OnInitDialog()
{
    // As in MFC, the base call runs DoDataExchange; m_linkHome must be attached before its text is
    // set.
    CDialog::OnInitDialog();
    if (auto* pIcon = dynamic_cast<CStatic*>(GetDlgItem(IDC_ABOUT_ICON)))
        pIcon->SetBitmap(BitmapFromResource(IDR_MAINFRAME));
    m_linkHome.SetWindowText(HOME_PAGE);
    m_linkHome.SetLink(HOME_PAGE, RGB(0, 0, 255), RGB(255, 0, 0), RGB(125, 125, 0), TRUE);
    return TRUE;
}

BOOL CAboutDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // The box's own button closes it as OK does.
    if (nCode == BN_CLICKED && nID == IDC_ABOUT_OK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra);
}
