/*
 * Lets the user pick where a job goes, and for a single job which pages. Both dialogs fill the
 * destination list from m_device in InitDestination, route its commands through
 * OnDestinationCommand, and on OK call TakeDestination, which checks the choice and writes it back
 * to m_device. A refused choice shows a message and leaves the dialog open. The controls hold GBK
 * text while the device's path is UTF-8, so the path is converted on the way in and out.
 */
#include "platform/gdi/PrintDlg.h"

#include <cstdlib>

#include "platform/core/ComboBox.h"
#include "platform/core/DialogTemplate.h"
#include "platform/core/FileDialog.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/Gbk.h"

const char* const PRINT_FILE_ENTRY = "PDF 文件";

namespace {
// The item data of the list's file entry; the printers' entries carry 0.
constexpr std::uintptr_t kFileEntry = 1;

// The destination part, at the top of both dialogs.
#define DESTINATION_CONTROLS                                                                                     \
    {IDC_STATIC, CtlKind::Button, "打印机", 7, 4, 208, 50, BS_GROUPBOX | WS_GROUP},                              \
        {IDC_STATIC, CtlKind::Static, "名称(&N):", 14, 18, 36, 10, SS_LEFT},                                      \
        {IDC_PRINT_DESTINATION, CtlKind::ComboBox, "", 52, 16, 156, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP}, \
        {IDC_STATIC, CtlKind::Static, "文件(&I):", 14, 36, 36, 10, SS_LEFT},                                      \
        {IDC_PRINT_FILE_NAME, CtlKind::Edit, "", 52, 34, 104, 12, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP},         \
        {IDC_PRINT_BROWSE, CtlKind::Button, "浏览(&B)...", 160, 33, 48, 14, BS_PUSHBUTTON | WS_GROUP}

// WS_GROUP on IDC_PRINT_ALL opens the radio group and on the label after IDC_PRINT_RANGE ends it,
// so checking one auto radio button clears just the other.
const DialogControl kPrintControls[] = {
    DESTINATION_CONTROLS,
    {IDC_STATIC, CtlKind::Button, "打印范围", 7, 58, 208, 48, BS_GROUPBOX | WS_GROUP},
    {IDC_PRINT_ALL, CtlKind::Button, "全部(&A)", 15, 71, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_PRINT_RANGE, CtlKind::Button, "页码范围(&G)", 15, 87, 60, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, CtlKind::Static, "从(&F):", 80, 88, 26, 10, SS_LEFT | WS_GROUP},
    {IDC_PRINT_FROM, CtlKind::Edit, "", 107, 86, 32, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER},
    {IDC_STATIC, CtlKind::Static, "到(&T):", 146, 88, 26, 10, SS_LEFT},
    {IDC_PRINT_TO, CtlKind::Edit, "", 173, 86, 32, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER},
    {IDOK, CtlKind::Button, "确定", 108, 114, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 165, 114, 50, 14, BS_PUSHBUTTON | WS_GROUP},
};

const DialogTemplate kPrintTemplate = {
    AFX_IDD_PRINT, "打印", 0, 0, 222, 135, "宋体", 9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kPrintControls,
};

const DialogControl kSetupControls[] = {
    DESTINATION_CONTROLS,
    {IDOK, CtlKind::Button, "确定", 108, 62, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 165, 62, 50, 14, BS_PUSHBUTTON | WS_GROUP},
};

// Without the page range the buttons sit 52 units higher than in the print dialog (114 to 62), and
// the height shrinks by the same amount (135 to 83).
const DialogTemplate kSetupTemplate = {
    AFX_IDD_PRINTSETUP, "打印设置", 0, 0, 222, 83, "宋体", 9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kSetupControls,
};
#undef DESTINATION_CONTROLS

void RegisterPrintTemplates()
{
    // The static's initializer runs once, however many dialogs are constructed. The templates have
    // static storage, so the registered pointers stay valid.
    static const bool registered = [] {
        RegisterDialogTemplate(&kPrintTemplate);
        RegisterDialogTemplate(&kSetupTemplate);
        return true;
    }();
    (void)registered;
}

// A page number typed into an edit: digits only, 1 to 65535; 0 when it is none.
UINT PageNumber(const std::string& text)
{
    // Five digits at most keep strtol far from overflow. "00012" gives 12, "70000" passes here but
    // fails the upper bound below, and "000012" is refused for its length.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long n = std::strtol(text.c_str(), nullptr, 10);
    return n >= 1 && n <= 0xFFFF ? UINT(n) : 0;
}
}  // namespace

// ---- The destination part

CPrintDestinationDialog::CPrintDestinationDialog(UINT nIDTemplate, const PrinterDevice& device, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_device(device)
{
    RegisterPrintTemplates();
}

void CPrintDestinationDialog::InitDestination()
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINT_DESTINATION));
    if (!pList)
        return;
    pList->ResetContent();
    int nSelect = -1;
    for (const std::string& strName : GetPrinterNames()) {
        // The combo box has no CBS_SORT style, so entries stay in the order added and nSelect
        // remains right while more follow.
        const int nIndex = pList->AddString(strName);
        // A file device is not matched by name, even if a printer is called the same.
        if (!m_device.bFile && strName == m_device.strName)
            nSelect = nIndex;
    }
    const int nFile = pList->AddString(PRINT_FILE_ENTRY);
    // IsFileChosen goes by this mark and not by the entry's text.
    pList->SetItemData(nFile, kFileEntry);
    // A file, or a printer the list lacks (it went since): the file entry, with the file's name.
    if (m_device.bFile || nSelect < 0)
        nSelect = nFile;
    pList->SetCurSel(nSelect);
    SetDlgItemText(IDC_PRINT_FILE_NAME, m_device.bFile ? Utf8ToGbk(m_device.strPath) : std::string());
    // This reads the list's selection, so it has to come after SetCurSel.
    EnableFileName();
}

BOOL CPrintDestinationDialog::IsFileChosen() const
{
    const auto* pList = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_PRINT_DESTINATION));
    // A list without a selection counts as no file.
    return pList && pList->GetCurSel() >= 0 && pList->GetItemData(pList->GetCurSel()) == kFileEntry;
}

void CPrintDestinationDialog::EnableFileName()
{
    const BOOL bFile = IsFileChosen();
    if (CWnd* p = GetDlgItem(IDC_PRINT_FILE_NAME))
        p->EnableWindow(bFile);
    if (CWnd* p = GetDlgItem(IDC_PRINT_BROWSE))
        p->EnableWindow(bFile);
}

void CPrintDestinationDialog::Browse()
{
    const std::string strName = GetDlgItemText(IDC_PRINT_FILE_NAME);
    CFileDialog dlg(FALSE, "pdf", strName.empty() ? nullptr : strName.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "PDF 文件 (*.pdf)|*.pdf||", this);
    // Cancelling leaves the name in the edit as it was.
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_PRINT_FILE_NAME, Utf8ToGbk(dlg.GetPathName()));
}

BOOL CPrintDestinationDialog::OnDestinationCommand(WPARAM wParam)
{
    const UINT nID = LOWORD(wParam);
    if (nID == IDC_PRINT_DESTINATION && HIWORD(wParam) == CBN_SELCHANGE) {
        // Enabling comes first, because a disabled edit cannot take the focus. The focus moves
        // only when a name is still needed; one typed earlier is kept.
        EnableFileName();
        if (IsFileChosen() && GetDlgItemText(IDC_PRINT_FILE_NAME).empty())
            GotoDlgCtrl(GetDlgItem(IDC_PRINT_FILE_NAME));
        return TRUE;
    }
    if (nID == IDC_PRINT_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        Browse();
        return TRUE;
    }
    // FALSE tells the dialog's OnCommand to pass the command on to CDialog.
    return FALSE;
}

// m_device changes only on success, so after a refusal the dialog still holds its previous
// destination.
BOOL CPrintDestinationDialog::TakeDestination()
{
    if (IsFileChosen()) {
        const std::string strName = GetDlgItemText(IDC_PRINT_FILE_NAME);
        // True for an empty name as well as for one of spaces only.
        if (strName.find_first_not_of(' ') == std::string::npos) {
            MessageBox("请输入 PDF 文件的名称。", "打印", MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(IDC_PRINT_FILE_NAME));
            return FALSE;
        }
        m_device = GetFileDevice(GbkToUtf8(strName));
        return TRUE;
    }
    const std::string strPrinter = GetDlgItemText(IDC_PRINT_DESTINATION);
    PrinterDevice device;
    // The printer is looked up again by name, since it may have gone while the dialog was open.
    if (!GetNamedPrinter(strPrinter, &device)) {
        MessageBox("打印机 " + strPrinter + " 已不可用，请另选。", "打印", MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IDC_PRINT_DESTINATION));
        return FALSE;
    }
    m_device = device;
    return TRUE;
}

// ---- The print dialog of a job

CPrintDialog::CPrintDialog(const PrinterDevice& device, UINT nMinPage, UINT nMaxPage, CWnd* pParent)
    : CPrintDestinationDialog(AFX_IDD_PRINT, device, pParent), m_nMinPage(nMinPage ? nMinPage : 1),
      m_nMaxPage(nMaxPage < m_nMinPage ? m_nMinPage : nMaxPage)
{
    // The limits above rely on m_nMinPage being declared before m_nMaxPage, which is computed from
    // it. Limits of 0 and 0 both become 1.
    m_nFrom = m_nMinPage;
    m_nTo = m_nMaxPage;
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitDestination();
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_RANGE, IDC_PRINT_ALL);
    SetDlgItemInt(IDC_PRINT_FROM, m_nMinPage, FALSE);
    // 0xFFFF marks a job of unknown length, so the range then starts as the first page alone.
    // Limits 1 and 8 show 1 to 8; limits 1 and 65535 show 1 to 1.
    SetDlgItemInt(IDC_PRINT_TO, m_nMaxPage == 0xFFFF ? m_nMinPage : m_nMaxPage, FALSE);
    EnableRange();
    return TRUE;
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if ((nID == IDC_PRINT_ALL || nID == IDC_PRINT_RANGE) && HIWORD(wParam) == BN_CLICKED) {
        // Handles both radio buttons alike, as EnableRange reads which one is checked.
        EnableRange();
        return TRUE;
    }
    if (OnDestinationCommand(wParam))
        return TRUE;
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
    // Without a range the job's own limits are the answer, and the two edits are not read.
    UINT nFrom = m_nMinPage, nTo = m_nMaxPage;
    if (m_bRange) {
        nFrom = PageNumber(GetDlgItemText(IDC_PRINT_FROM));
        nTo = PageNumber(GetDlgItemText(IDC_PRINT_TO));
        if (!nFrom || !nTo || nFrom > nTo || nFrom < m_nMinPage || nTo > m_nMaxPage) {
            MessageBox("请输入有效的页码范围。", "打印", MB_OK | MB_ICONWARNING);
            // The focus goes to the first number if that one is missing or too low, otherwise to
            // the second. With limits 1 to 10, both 3 to 12 and 7 to 4 lead to the second edit.
            if (CWnd* p = GetDlgItem(!nFrom || nFrom < m_nMinPage ? IDC_PRINT_FROM : IDC_PRINT_TO))
                GotoDlgCtrl(p);
            return;
        }
    }
    // The destination is checked after the range, and the page numbers are stored only once both
    // have passed.
    if (!TakeDestination())
        return;
    m_nFrom = nFrom;
    m_nTo = nTo;
    EndDialog(IDOK);
}

// ---- The print setup

CPrintSetupDialog::CPrintSetupDialog(const PrinterDevice& device, CWnd* pParent)
    : CPrintDestinationDialog(AFX_IDD_PRINTSETUP, device, pParent)
{
}

BOOL CPrintSetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitDestination();
    return TRUE;
}

BOOL CPrintSetupDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class sees only commands the destination part did not take.
    return OnDestinationCommand(wParam) || CDialog::OnCommand(wParam, lParam);
}

void CPrintSetupDialog::OnOK()
{
    if (TakeDestination())
        EndDialog(IDOK);
}

BOOL DoPrintSetup(CWnd* pParent)
{
    // No destination yet: the list offers the printers (none, then) and the file, empty.
    PrinterDevice device;
    if (!GetDefaultPrinter(&device)) {
        // The reset drops anything the failed call may have left in device. With bFile set,
        // InitDestination selects the file entry and enables its empty name.
        device = PrinterDevice();
        device.bFile = TRUE;
    }
    CPrintSetupDialog dlg(device, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    SetChosenPrinter(&dlg.GetDevice());
    return TRUE;
}
