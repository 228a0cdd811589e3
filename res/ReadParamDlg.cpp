// The read options of series 4600KR, 4600DN and 4700HL: the connected station to read and the
// parameter groups to read from it.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// CBS_DROPDOWNLIST allows only a choice from the list. CBS_SORT orders entries as text, so "10"
// would come before "2" and a list index says nothing about the order of adding. The combo's
// height of 80 includes its dropped list.
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "站别", 7, 4, 169, 30, BS_GROUPBOX},
    {IDC_STATIC, CtlKind::Static, "选择读参数站别号:", 16, 17, 74, 10, SS_LEFT},
    {IDC_READ_STATION, CtlKind::ComboBox, "", 94, 15, 48, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
    {IDC_STATIC, CtlKind::Button, "选项", 7, 38, 169, 76, BS_GROUPBOX},
    {IDC_GROUP_SN, CtlKind::Button, "系统参数 (Sn-xx)", 16, 51, 150, 10, BS_AUTOCHECKBOX | WS_GROUP},
    {IDC_GROUP_CN, CtlKind::Button, "控制参数 (Cn-xx)", 16, 63, 150, 10, BS_AUTOCHECKBOX},
    {IDC_GROUP_AN, CtlKind::Button, "频率指令 (An-xx)", 16, 75, 150, 10, BS_AUTOCHECKBOX},
    {IDC_GROUP_BN, CtlKind::Button, "运转中可变更之参数 (Bn-xx)", 16, 87, 150, 10, BS_AUTOCHECKBOX},
    {IDC_GROUP_ON, CtlKind::Button, "专用参数 (On-xx)", 16, 99, 150, 10, BS_AUTOCHECKBOX},
    {IDOK, CtlKind::Button, "确定", 38, 121, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 96, 121, 50, 14, BS_PUSHBUTTON},
};
}  // namespace

// The frames end at 7 + 169 = 176 and the buttons at 121 + 14 = 135; a margin of 7 on both sides
// gives 183 x 142.
extern const DialogTemplate g_dlgReadParams = {
    IDD_READ_PARAMS, "读参数", 0, 0, 183, 142, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
