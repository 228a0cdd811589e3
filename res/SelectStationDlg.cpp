// The station choice before the single-station monitor: the connected stations, "监控" to go on.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "", 7, 4, 100, 44, BS_GROUPBOX},
    {IDC_STATIC, CtlKind::Static, "选择变频器:", 14, 21, 44, 10, SS_LEFT},
    {IDC_STATION_CHOICE, CtlKind::ComboBox, "", 60, 19, 40, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
    {IDOK, CtlKind::Button, "监控", 115, 9, 45, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 115, 30, 45, 14, BS_PUSHBUTTON},
};
}  // namespace

extern const DialogTemplate g_dlgSelectStation = {
    IDD_SELECT_STATION, "选择", 0, 0, 168, 55, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
