// The print options: the page size (shown, not chosen), the groups to print and the title block.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// Array order is also tab order. WS_GROUP on the Sn box opens a group that runs through the title
// box until OK opens the next, so a new check box belongs between them. The check boxes step by
// 11, from y 10 to y 65.
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "页面大小", 3, 0, 83, 77, BS_GROUPBOX},
    {IDC_STATIC, CtlKind::Static, "A4", 37, 32, 10, 8, SS_LEFT},
    {IDC_STATIC, CtlKind::Button, " 打印设置 ", 90, 0, 83, 77, BS_GROUPBOX},
    {IDC_GROUP_SN, CtlKind::Button, "打印 Sn 参数", 101, 10, 52, 8, BS_AUTOCHECKBOX | WS_GROUP},
    {IDC_GROUP_CN, CtlKind::Button, "打印 Cn 参数", 101, 21, 52, 8, BS_AUTOCHECKBOX},
    {IDC_GROUP_AN, CtlKind::Button, "打印 An 参数", 101, 32, 52, 8, BS_AUTOCHECKBOX},
    {IDC_GROUP_BN, CtlKind::Button, "打印 Bn 参数", 101, 43, 52, 8, BS_AUTOCHECKBOX},
    {IDC_GROUP_ON, CtlKind::Button, "打印 On 参数", 101, 54, 52, 8, BS_AUTOCHECKBOX},
    {IDC_PRINT_TITLE_BOX, CtlKind::Button, "打印标题", 101, 65, 52, 9, BS_AUTOCHECKBOX},
    {IDOK, CtlKind::Button, "确定", 75, 82, 45, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 128, 82, 45, 14, BS_PUSHBUTTON},
};
}  // namespace

// The right frame ends at 90 + 83 = 173 and the buttons at 82 + 14 = 96, which fits 175 x 101.
extern const DialogTemplate g_dlgPrintOptions = {
    IDD_PRINT_OPTIONS, "打印", 0, 0, 175, 101, "Times New Roman", 9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
