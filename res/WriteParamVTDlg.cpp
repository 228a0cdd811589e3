// The write options of series 4600VT: a list of stations or every station (one group, Pn).
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// With no check boxes in this window, it is the WS_GROUP on IDOK that ends the radio pair begun at
// IDC_WRITE_SINGLE; without it the buttons would belong to the same group.
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "站别", 6, 0, 169, 51, BS_GROUPBOX},
    {IDC_WRITE_SINGLE, CtlKind::Button, "单机", 16, 10, 33, 11, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_STATION_LIST, CtlKind::Edit, "", 55, 9, 49, 12, ES_AUTOHSCROLL | WS_BORDER},
    {IDC_STATIC, CtlKind::Static, "(单台或指定范围, 例如: 1,3,5-12)", 54, 24, 126, 9, SS_LEFT},
    {IDC_WRITE_ALL, CtlKind::Button, "所有变频器", 16, 37, 66, 10, BS_AUTORADIOBUTTON},
    {IDOK, CtlKind::Button, "确定", 66, 55, 47, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 124, 55, 50, 14, BS_PUSHBUTTON},
};
}  // namespace

// The hint text ends at 54 + 126 = 180, the full width, so a narrower window would cut it.
extern const DialogTemplate g_dlgWriteParamsVT = {
    IDD_WRITE_PARAMS_VT, "选择", 0, 0, 180, 73, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
