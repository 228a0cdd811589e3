// The read options of series 4600VT: only the connected station to read.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// The combo's id is IDC_STATION_CHOICE, not the IDC_READ_STATION of the other read dialog, so code
// cannot be moved between them unchanged. The button that starts reading is plain IDOK under
// another caption.
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "", 7, 2, 154, 28, BS_GROUPBOX},
    {IDC_STATIC, CtlKind::Static, "选择变频器:", 16, 14, 50, 10, SS_LEFT},
    {IDC_STATION_CHOICE, CtlKind::ComboBox, "", 70, 12, 60, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
    {IDOK, CtlKind::Button, "读取", 30, 36, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 88, 36, 50, 14, BS_PUSHBUTTON},
};
}  // namespace

// 7 + 154 + 7 gives the width of 168.
extern const DialogTemplate g_dlgReadParamsVT = {
    IDD_READ_PARAMS_VT, "选择", 0, 0, 168, 55, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
