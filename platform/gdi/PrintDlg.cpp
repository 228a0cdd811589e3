#include "platform/gdi/PrintDlg.h"

#include <cstdlib>

#include "platform/core/DialogTemplate.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/Gbk.h"

namespace {
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Static, "打印机:", 7, 9, 36, 10, SS_LEFT},
    {IDC_PRINT_DESTINATION, CtlKind::Static, "", 45, 9, 170, 10, SS_LEFT},
    {IDC_STATIC, CtlKind::Button, "打印范围", 7, 26, 208, 48, BS_GROUPBOX | WS_GROUP},
    {IDC_PRINT_ALL, CtlKind::Button, "全部(&A)", 15, 39, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_PRINT_RANGE, CtlKind::Button, "页码范围(&G)", 15, 55, 60, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, CtlKind::Static, "从(&F):", 80, 56, 26, 10, SS_LEFT | WS_GROUP},
    {IDC_PRINT_FROM, CtlKind::Edit, "", 107, 54, 32, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER},
    {IDC_STATIC, CtlKind::Static, "到(&T):", 146, 56, 26, 10, SS_LEFT},
    {IDC_PRINT_TO, CtlKind::Edit, "", 173, 54, 32, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER},
    {IDOK, CtlKind::Button, "确定", 108, 82, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 165, 82, 50, 14, BS_PUSHBUTTON | WS_GROUP},
};

const DialogTemplate kPrintTemplate = {
    AFX_IDD_PRINT, "打印", 0, 0, 222, 103, "宋体", 9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};

void RegisterPrintTemplate()
{
    static const bool registered = [] {
        RegisterDialogTemplate(&kPrintTemplate);
        return true;
    }();
    (void)registered;
}

// A page number typed into an edit: digits only, 1 to 65535; 0 when it is none.
UINT PageNumber(const std::string& text)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long n = std::strtol(text.c_str(), nullptr, 10);
    return n >= 1 && n <= 0xFFFF ? UINT(n) : 0;
}
}  // namespace

CPrintDialog::CPrintDialog(const PrinterDevice& device, UINT nMinPage, UINT nMaxPage, CWnd* pParent)
    : CDialog(AFX_IDD_PRINT, pParent), m_device(device), m_nMinPage(nMinPage ? nMinPage : 1),
      m_nMaxPage(nMaxPage < m_nMinPage ? m_nMinPage : nMaxPage)
{
    RegisterPrintTemplate();
    m_nFrom = m_nMinPage;
    m_nTo = m_nMaxPage;
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::string name = m_device.strName;
    if (m_device.bFile)
        name = Utf8ToGbk(m_device.strPath);
    SetDlgItemText(IDC_PRINT_DESTINATION, name);
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_RANGE, IDC_PRINT_ALL);
    SetDlgItemInt(IDC_PRINT_FROM, m_nMinPage, FALSE);
    SetDlgItemInt(IDC_PRINT_TO, m_nMaxPage == 0xFFFF ? m_nMinPage : m_nMaxPage, FALSE);
    EnableRange();
    return TRUE;
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if ((nID == IDC_PRINT_ALL || nID == IDC_PRINT_RANGE) && HIWORD(wParam) == BN_CLICKED) {
        EnableRange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPrintDialog::EnableRange()
{
    const BOOL bRange = IsDlgButtonChecked(IDC_PRINT_RANGE) != 0;
    if (CWnd* p = GetDlgItem(IDC_PRINT_FROM))
        p->EnableWindow(bRange);
    if (CWnd* p = GetDlgItem(IDC_PRINT_TO))
        p->EnableWindow(bRange);
}

void CPrintDialog::OnOK()
{
    m_bRange = IsDlgButtonChecked(IDC_PRINT_RANGE) != 0;
    if (m_bRange) {
        const UINT nFrom = PageNumber(GetDlgItemText(IDC_PRINT_FROM));
        const UINT nTo = PageNumber(GetDlgItemText(IDC_PRINT_TO));
        if (!nFrom || !nTo || nFrom > nTo || nFrom < m_nMinPage || nTo > m_nMaxPage) {
            MessageBox("请输入有效的页码范围。", "打印", MB_OK | MB_ICONWARNING);
            if (CWnd* p = GetDlgItem(!nFrom || nFrom < m_nMinPage ? IDC_PRINT_FROM : IDC_PRINT_TO))
                GotoDlgCtrl(p);
            return;
        }
        m_nFrom = nFrom;
        m_nTo = nTo;
    } else {
        m_nFrom = m_nMinPage;
        m_nTo = m_nMaxPage;
    }
    EndDialog(IDOK);
}
