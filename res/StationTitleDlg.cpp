// The station titles of the monitors: the grid of the 31 stations and their descriptions above
// the two buttons, wide enough for both columns beside its scroll bar.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDC_STATION_TITLE_GRID, CtlKind::Custom, "", 3, 5, 240, 152, WS_TABSTOP | WS_BORDER, FALSE, "MFCGridCtrl"},
    {IDOK, CtlKind::Button, "确定", 66, 164, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "取消", 130, 164, 50, 14, BS_PUSHBUTTON | WS_GROUP},
};
}  // namespace

extern const DialogTemplate g_dlgStationTitles = {
    IDD_STATION_TITLES, "站别描述", 0, 0, 246, 185, "Courier New", 9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
