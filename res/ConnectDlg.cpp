// The connect dialog: port, serial settings and the stations to connect. The baud captions are
// set by the dialog for the series; the edit sits between the two mode radios.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "Com 端口", 7, 4, 70, 64, BS_GROUPBOX | WS_GROUP},
    {IDC_PORT_COM1, CtlKind::Button, "Com1", 17, 17, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_PORT_COM2, CtlKind::Button, "Com2", 17, 29, 50, 10, BS_AUTORADIOBUTTON},
    {IDC_PORT_COM3, CtlKind::Button, "Com3", 17, 41, 50, 10, BS_AUTORADIOBUTTON},
    {IDC_PORT_COM4, CtlKind::Button, "Com4", 17, 53, 50, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, CtlKind::Button, "波特率", 87, 4, 70, 64, BS_GROUPBOX | WS_GROUP},
    {IDC_BAUD_1, CtlKind::Button, "1200", 97, 17, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_BAUD_2, CtlKind::Button, "2400", 97, 29, 50, 10, BS_AUTORADIOBUTTON},
    {IDC_BAUD_3, CtlKind::Button, "4800", 97, 41, 50, 10, BS_AUTORADIOBUTTON},
    {IDC_BAUD_4, CtlKind::Button, "9600", 97, 53, 50, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, CtlKind::Button, "数据格式", 7, 71, 150, 52, BS_GROUPBOX | WS_GROUP},
    {IDC_STATIC, CtlKind::Static, "数据位", 15, 84, 30, 10, SS_LEFT | WS_GROUP},
    {IDC_DATA_BITS_7, CtlKind::Button, "7 位", 48, 83, 34, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_DATA_BITS_8, CtlKind::Button, "8 位", 86, 83, 34, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, CtlKind::Static, "校验位", 15, 97, 30, 10, SS_LEFT | WS_GROUP},
    {IDC_PARITY_EVEN, CtlKind::Button, "偶校验", 48, 96, 36, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_PARITY_ODD, CtlKind::Button, "奇校验", 86, 96, 36, 10, BS_AUTORADIOBUTTON},
    {IDC_PARITY_NONE, CtlKind::Button, "无校验", 122, 96, 34, 10, BS_AUTORADIOBUTTON},
    {IDC_STATIC, CtlKind::Static, "停止位", 15, 110, 30, 10, SS_LEFT | WS_GROUP},
    {IDC_STOP_BITS_1, CtlKind::Button, "1 位", 48, 109, 34, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_STOP_BITS_2, CtlKind::Button, "2 位", 86, 109, 34, 10, BS_AUTORADIOBUTTON},
    {IDC_DEFAULTS, CtlKind::Button, "默认设置", 7, 178, 40, 14, BS_PUSHBUTTON | WS_GROUP},
    {IDC_STATIC, CtlKind::Button, "站别", 7, 126, 150, 48, BS_GROUPBOX | WS_GROUP},
    {IDC_SINGLE, CtlKind::Button, "单机", 15, 138, 32, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_STATION_LIST, CtlKind::Edit, "", 50, 137, 100, 12, ES_AUTOHSCROLL | WS_BORDER},
    {IDC_STATIC, CtlKind::Static, "(单台或指定范围, 例如: 1,3,5-12)", 27, 150, 128, 9, SS_LEFT},
    {IDC_ALL_STATIONS, CtlKind::Button, "所有变频器", 15, 160, 60, 10, BS_AUTORADIOBUTTON},
    {IDOK, CtlKind::Button, "连接", 52, 178, 33, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {IDC_DISCONNECT, CtlKind::Button, "断开", 88, 178, 33, 14, BS_PUSHBUTTON | WS_GROUP},
    {IDCANCEL, CtlKind::Button, "关闭", 124, 178, 33, 14, BS_PUSHBUTTON | WS_GROUP},
};
}  // namespace

extern const DialogTemplate g_dlgConnect = {
    IDD_CONNECT, "连接", 0, 0, 164, 196, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
