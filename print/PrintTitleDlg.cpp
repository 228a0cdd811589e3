/*
 * Edits the title block texts through one table that ties each edit control to its member and byte
 * limit. OnInitDialog loads the members from g_strPrintTitle, and OnOK writes them back once the
 * whole exchange has succeeded.
 */
#include "print/PrintTitleDlg.h"

#include "state/DocumentState.h"
#include "platform/core/DataExchange.h"
#include "res/Resource.h"

namespace {
// The member pointer lets one loop serve the exchange, the loading and the storing.
struct TitleField {
    UINT nEdit;
    std::string CPrintTitleDlg::*pMember;
    int nMaxBytes;
};
// In the order of g_strPrintTitle.
const TitleField kFields[PRINT_TITLE_COUNT] = {
    {IDC_PRINT_TITLE, &CPrintTitleDlg::m_strTitle, 26},
    {IDC_PRINT_VERSION, &CPrintTitleDlg::m_strVersion, 8},
    {IDC_PRINT_COMPANY, &CPrintTitleDlg::m_strCompany, 18},
    {IDC_PRINT_DATE, &CPrintTitleDlg::m_strDate, 8},
    {IDC_PRINT_PROGRAMMER, &CPrintTitleDlg::m_strProgrammer, 18},
    {IDC_PRINT_REMARKS, &CPrintTitleDlg::m_strRemarks, 41},
};
}  // namespace

CPrintTitleDlg::CPrintTitleDlg(CWnd* pParent) : CDialog(IDD_PRINT_TITLE, pParent) {}

void CPrintTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const TitleField& field : kFields) {
        DDX_Text(pDX, field.nEdit, this->*field.pMember);
        DDV_MaxChars(pDX, this->*field.pMember, field.nMaxBytes);
        // Stops at the first field that fails; OnOK then returns before any stored text changes.
        if (pDX->m_bFailed)
            return;
    }
}

BOOL CPrintTitleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < PRINT_TITLE_COUNT; ++i)
        this->*kFields[i].pMember = g_strPrintTitle[i];
    // The exchange in the base call ran before the members were filled, so a second one shows
    // them.
    UpdateData(FALSE);
    return TRUE;
}

void CPrintTitleDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    for (int i = 0; i < PRINT_TITLE_COUNT; ++i)
        g_strPrintTitle[i] = this->*kFields[i].pMember;
    CDialog::OnOK();
}
