/*
 * Sets up the print option boxes for the series of the open document and turns their ticks into 0
 * or 1 flags on OK. OnInitDialog shows, hides and ticks the boxes; OnOK reads them back under the
 * same series text. CPrintedLists::TakePrintOptions copies the flags from the dialog afterwards.
 */
#include "print/PrintOptionsDlg.h"

#include "state/DocumentState.h"
#include "state/DriveIdentity.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

CPrintOptionsDlg::CPrintOptionsDlg(CWnd* pParent) : CDialog(IDD_PRINT_OPTIONS, pParent) {}

void CPrintOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_BN, m_btnBn);
    DDX_Control(pDX, IDC_GROUP_AN, m_btnAn);
    DDX_Control(pDX, IDC_GROUP_CN, m_btnCn);
    DDX_Control(pDX, IDC_GROUP_SN, m_btnSn);
    DDX_Control(pDX, IDC_PRINT_TITLE_BOX, m_btnTitle);
    DDX_Control(pDX, IDC_GROUP_ON, m_btnOn);
}

BOOL CPrintOptionsDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches the buttons used
    // below.
    CDialog::OnInitDialog();
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    // With no known series the boxes keep the state the dialog resource gives them.
    if (nSeries == SERIES_NONE)
        return TRUE;
    m_btnSn.SetCheck(BST_CHECKED);
    m_btnTitle.SetCheck(BST_CHECKED);
    if (nSeries == SERIES_4600VT) {
        m_btnSn.SetWindowText(LoadStringResource(IDS_PRINT_PN));
        m_btnSn.ShowWindow(SW_SHOW);
        m_btnCn.ShowWindow(SW_HIDE);
        m_btnAn.ShowWindow(SW_HIDE);
        m_btnBn.ShowWindow(SW_HIDE);
        m_btnOn.ShowWindow(SW_HIDE);
        return TRUE;
    }
    m_btnCn.SetCheck(BST_CHECKED);
    m_btnAn.SetCheck(BST_CHECKED);
    m_btnBn.SetCheck(BST_CHECKED);
    // On is ticked for 4700HL alone; elsewhere its box is hidden without being ticked here.
    if (nSeries == SERIES_4700HL) {
        m_btnOn.ShowWindow(SW_SHOW);
        m_btnOn.SetCheck(BST_CHECKED);
    } else {
        m_btnOn.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CPrintOptionsDlg::OnOK()
{
    // A failed exchange keeps the dialog open and the flags as they were.
    if (!UpdateData(TRUE))
        return;
    // Hidden boxes are read too: they keep what OnInitDialog gave them.
    const auto ticked = [](const CButton& btn) { return btn.GetCheck() == BST_CHECKED ? 1 : 0; };
    // TakePrintOptions makes the same series test and copies just the flag filled here, so the two
    // must stay in step.
    if (SeriesFromText(g_strSeries) == SERIES_4600VT)
        m_bPrintPn = ticked(m_btnSn);
    else
        m_bPrintSn = ticked(m_btnSn);
    m_bPrintCn = ticked(m_btnCn);
    m_bPrintAn = ticked(m_btnAn);
    m_bPrintBn = ticked(m_btnBn);
    m_bPrintOn = ticked(m_btnOn);
    m_bPrintTitle = ticked(m_btnTitle);
    CDialog::OnOK();
}
