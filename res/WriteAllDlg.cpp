// The write-to-all window: the walk's progress over the stations and its Cancel button; the
// caption names the station at hand.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDC_STATION_PROGRESS, CtlKind::Progress, "", 0, 13, 121, 10, 0},
    {IDCANCEL, CtlKind::Button, "取消", 36, 32, 50, 14, BS_PUSHBUTTON},
};
}  // namespace

extern const DialogTemplate g_dlgWriteAll = {
    IDD_WRITE_ALL, "写入所有变频器", 0, 0, 121, 49, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU, kControls,
};
