// The print title: the six texts of the printed title block. The page number's edit stays empty
// and disabled: the number printed is that of the page.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// ES_AUTOHSCROLL lets a text grow longer than its box; without it typing would stop at the right
// edge.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER;
// Each label stands just before its edit, so reading order and tab order agree. The page number
// adds WS_DISABLED to the shared style: it looks like the other edits but takes neither focus nor
// typing.
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "属性", 3, 0, 219, 87, BS_GROUPBOX},
    {IDC_STATIC, CtlKind::Static, "标题:", 10, 12, 24, 8, SS_LEFT},
    {IDC_PRINT_TITLE, CtlKind::Edit, "", 35, 10, 108, 14, kEdit},
    {IDC_STATIC, CtlKind::Static, "版本:", 152, 12, 26, 8, SS_LEFT},
    {IDC_PRINT_VERSION, CtlKind::Edit, "", 180, 10, 38, 14, kEdit},
    {IDC_STATIC, CtlKind::Static, "公司名称:", 10, 30, 40, 8, SS_LEFT},
    {IDC_PRINT_COMPANY, CtlKind::Edit, "", 51, 28, 92, 14, kEdit},
    {IDC_STATIC, CtlKind::Static, "日期:", 152, 30, 26, 8, SS_LEFT},
    {IDC_PRINT_DATE, CtlKind::Edit, "", 180, 28, 38, 14, kEdit},
    {IDC_STATIC, CtlKind::Static, "程序员:", 10, 49, 40, 8, SS_LEFT},
    {IDC_PRINT_PROGRAMMER, CtlKind::Edit, "", 51, 47, 92, 14, kEdit},
    {IDC_STATIC, CtlKind::Static, "页码:", 152, 49, 26, 8, SS_LEFT},
    {IDC_PRINT_PAGE, CtlKind::Edit, "", 180, 47, 38, 14, kEdit | WS_DISABLED},
    {IDC_STATIC, CtlKind::Static, "备注:", 10, 68, 24, 8, SS_LEFT},
    {IDC_PRINT_REMARKS, CtlKind::Edit, "", 36, 66, 182, 14, kEdit},
    {IDOK, CtlKind::Button, "确定", 125, 93, 45, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 177, 93, 45, 14, BS_PUSHBUTTON},
};
}  // namespace

// The frame ends at 3 + 219 = 222, as does the Cancel button at 177 + 45, leaving 4 of the 226
// free on the right.
extern const DialogTemplate g_dlgPrintTitle = {
    IDD_PRINT_TITLE, "打印标题", 0, 0, 226, 111, "Times New Roman", 9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
