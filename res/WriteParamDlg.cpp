// The write options of series 4600KR, 4600DN and 4700HL: a list of stations or every station, and
// the parameter groups to write.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// The two radio buttons work as one pair because the group opened by WS_GROUP on IDC_WRITE_SINGLE
// runs to the next WS_GROUP, on IDC_GROUP_SN. A control that moves between these entries joins or
// splits the pair, so the order of the table matters.
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "站别", 6, 0, 166, 51, BS_GROUPBOX},
    {IDC_WRITE_SINGLE, CtlKind::Button, "单机", 16, 10, 33, 11, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_STATION_LIST, CtlKind::Edit, "", 55, 9, 49, 12, ES_AUTOHSCROLL | WS_BORDER},
    {IDC_STATIC, CtlKind::Static, "(单台或指定范围, 例如: 1,3,5-12)", 55, 24, 116, 9, SS_LEFT},
    {IDC_WRITE_ALL, CtlKind::Button, "所有变频器", 16, 37, 66, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, CtlKind::Button, "选项", 6, 54, 166, 87, BS_GROUPBOX},
    {IDC_GROUP_SN, CtlKind::Button, "系统参数 (Sn-xx)", 16, 64, 108, 13, BS_AUTOCHECKBOX | WS_GROUP},
    {IDC_GROUP_CN, CtlKind::Button, "控制参数 (Cn-xx)", 16, 79, 108, 13, BS_AUTOCHECKBOX},
    {IDC_GROUP_AN, CtlKind::Button, "频率指令 (An-xx)", 16, 93, 108, 13, BS_AUTOCHECKBOX},
    {IDC_GROUP_BN, CtlKind::Button, "运转中可变更之参数 (Bn-xx)", 16, 109, 108, 13, BS_AUTOCHECKBOX},
    {IDC_GROUP_ON, CtlKind::Button, "专用参数 (On-xx)", 16, 125, 108, 13, BS_AUTOCHECKBOX},
    {IDOK, CtlKind::Button, "确定", 65, 147, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 122, 147, 50, 14, BS_PUSHBUTTON},
};
}  // namespace

// The height of 165 leaves room below the buttons, which end at 147 + 14 = 161. A further
// parameter group needs a larger frame, buttons moved down and a greater height here.
extern const DialogTemplate g_dlgWriteParams = {
    IDD_WRITE_PARAMS, "写入", 0, 0, 178, 165, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
