// The single-station monitor window: the drive's state and live values at the top, the commands
// and the function choice below them, the terminal LEDs, and the fault line with the reset and
// the way out at the bottom. The row labels and units are set per series when it opens.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// For fields that the program fills: ES_READONLY blocks typing, yet the text can still be selected
// and copied, which a static label would not allow.
constexpr DWORD kValue = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;
// The same look as kValue without ES_READONLY, for the two fields the user types into: the
// frequency and the parameter value to set.
constexpr DWORD kEntry = ES_AUTOHSCROLL | WS_BORDER;
// With BS_BITMAP a button shows the picture set on it instead of its caption. The captions in the
// table, such as "S1", remain as the window text. These are still push buttons, so they can be
// clicked and send commands.
constexpr DWORD kLed = BS_PUSHBUTTON | BS_BITMAP;

// The seven live rows take their label and unit ids by offset: row n, counted from 0, has
// IDC_MONITOR_LABEL1 + n and IDC_MONITOR_UNIT1 + n, so a loop can relabel them per series. Both
// ranges of seven ids must stay free of other controls. The value edits have an id name each. Rows
// step by 12: for n = 4 the label is at 41 + 48 = 89 and its edit at 40 + 48 = 88. The last edit
// ends at 112 + 11 = 123, inside the frame that ends at 127, so an eighth row would not fit
// without moving what lies below.
const DialogControl kControls[] = {
    {IDC_STATIC, CtlKind::Button, "当前状态", 4, 2, 194, 125, BS_GROUPBOX},
    {IDC_MONITOR_RUN_TEXT, CtlKind::Static, "停止", 14, 13, 40, 9, SS_LEFT},
    {IDC_MONITOR_MODE_TEXT, CtlKind::Static, "DRV", 82, 13, 40, 9, SS_LEFT},
    {IDC_MONITOR_DIR_TEXT, CtlKind::Static, "正转>>", 148, 13, 40, 9, SS_LEFT},
    {IDC_STATIC, CtlKind::Static, "设定频率", 10, 27, 38, 9, SS_LEFT},
    {IDC_MONITOR_SET_FREQ, CtlKind::Edit, "", 50, 25, 44, 12, kValue},
    {IDC_STATIC, CtlKind::Static, "Hz", 97, 27, 12, 9, SS_LEFT},
    {IDC_MONITOR_FREQ_ENTRY, CtlKind::Edit, "", 112, 25, 40, 12, kEntry},
    {IDC_MONITOR_APPLY_FREQ, CtlKind::Button, "设置", 156, 24, 34, 14, BS_PUSHBUTTON},
    {IDC_MONITOR_LABEL1 + 0, CtlKind::Static, "输出频率", 10, 41, 60, 9, SS_LEFT},
    {IDC_MONITOR_VALUE1, CtlKind::Edit, "", 72, 40, 56, 11, kValue},
    {IDC_MONITOR_UNIT1 + 0, CtlKind::Static, "Hz", 132, 41, 30, 9, SS_LEFT},
    {IDC_MONITOR_LABEL1 + 1, CtlKind::Static, "输出电流", 10, 53, 60, 9, SS_LEFT},
    {IDC_MONITOR_VALUE2, CtlKind::Edit, "", 72, 52, 56, 11, kValue},
    {IDC_MONITOR_UNIT1 + 1, CtlKind::Static, "A", 132, 53, 30, 9, SS_LEFT},
    {IDC_MONITOR_LABEL1 + 2, CtlKind::Static, "PG速度回授", 10, 65, 60, 9, SS_LEFT},
    {IDC_MONITOR_VALUE3, CtlKind::Edit, "", 72, 64, 56, 11, kValue},
    {IDC_MONITOR_UNIT1 + 2, CtlKind::Static, "Hz", 132, 65, 30, 9, SS_LEFT},
    {IDC_MONITOR_LABEL1 + 3, CtlKind::Static, "外类比VIN", 10, 77, 60, 9, SS_LEFT},
    {IDC_MONITOR_VALUE4, CtlKind::Edit, "", 72, 76, 56, 11, kValue},
    {IDC_MONITOR_UNIT1 + 3, CtlKind::Static, "%", 132, 77, 30, 9, SS_LEFT},
    {IDC_MONITOR_LABEL1 + 4, CtlKind::Static, "外类比AIN", 10, 89, 60, 9, SS_LEFT},
    {IDC_MONITOR_VALUE5, CtlKind::Edit, "", 72, 88, 56, 11, kValue},
    {IDC_MONITOR_UNIT1 + 4, CtlKind::Static, "%", 132, 89, 30, 9, SS_LEFT},
    {IDC_MONITOR_LABEL1 + 5, CtlKind::Static, "外类比AUX", 10, 101, 60, 9, SS_LEFT},
    {IDC_MONITOR_VALUE6, CtlKind::Edit, "", 72, 100, 56, 11, kValue},
    {IDC_MONITOR_UNIT1 + 5, CtlKind::Static, "%", 132, 101, 30, 9, SS_LEFT},
    {IDC_MONITOR_LABEL1 + 6, CtlKind::Static, "主回路电压", 10, 113, 60, 9, SS_LEFT},
    {IDC_MONITOR_VALUE7, CtlKind::Edit, "", 72, 112, 56, 11, kValue},
    {IDC_MONITOR_UNIT1 + 6, CtlKind::Static, "V", 132, 113, 30, 9, SS_LEFT},

    {IDC_STATIC, CtlKind::Button, "操作控制", 4, 129, 194, 54, BS_GROUPBOX},
    {IDC_MONITOR_RUN, CtlKind::Button, "运转", 10, 139, 28, 13, BS_PUSHBUTTON},
    {IDC_MONITOR_STOP, CtlKind::Button, "停止", 41, 139, 28, 13, BS_PUSHBUTTON},
    {IDC_MONITOR_FORWARD, CtlKind::Button, "正转", 72, 139, 28, 13, BS_PUSHBUTTON},
    {IDC_MONITOR_REVERSE, CtlKind::Button, "反转", 103, 139, 28, 13, BS_PUSHBUTTON},
    {IDC_MONITOR_DRV, CtlKind::Button, "DRV", 134, 139, 28, 13, BS_PUSHBUTTON},
    {IDC_MONITOR_PRG, CtlKind::Button, "PRG", 165, 139, 28, 13, BS_PUSHBUTTON},
    {IDC_STATIC, CtlKind::Static, "函数No", 10, 157, 28, 9, SS_LEFT},
    // Unsorted: the codes stay in the order of their groups.
    {IDC_MONITOR_FUNCTION, CtlKind::ComboBox, "", 40, 155, 46, 100, CBS_DROPDOWNLIST | WS_VSCROLL},
    {IDC_STATIC, CtlKind::Static, "函数值", 92, 157, 26, 9, SS_LEFT},
    {IDC_MONITOR_PARAM_VALUE, CtlKind::Edit, "", 120, 155, 70, 12, kValue},
    {IDC_STATIC, CtlKind::Static, "设置值", 92, 170, 26, 9, SS_LEFT},
    {IDC_MONITOR_SET_VALUE, CtlKind::Edit, "", 120, 168, 36, 12, kEntry},
    {IDC_MONITOR_SET_PARAM, CtlKind::Button, "设置", 159, 167, 31, 14, BS_PUSHBUTTON},

    {IDC_STATIC, CtlKind::Button, "TM2 状态", 4, 185, 194, 38, BS_GROUPBOX},
    {IDC_MONITOR_S1, CtlKind::Button, "S1", 10, 195, 20, 12, kLed},
    {IDC_MONITOR_S2, CtlKind::Button, "S2", 32, 195, 20, 12, kLed},
    {IDC_MONITOR_S3, CtlKind::Button, "S3", 54, 195, 20, 12, kLed},
    {IDC_MONITOR_S4, CtlKind::Button, "S4", 76, 195, 20, 12, kLed},
    {IDC_MONITOR_S5, CtlKind::Button, "S5", 98, 195, 20, 12, kLed},
    {IDC_MONITOR_S6, CtlKind::Button, "S6", 120, 195, 20, 12, kLed},
    {IDC_MONITOR_S7, CtlKind::Button, "S7", 142, 195, 20, 12, kLed},
    {IDC_MONITOR_S8, CtlKind::Button, "S8", 164, 195, 20, 12, kLed},
    {IDC_MONITOR_RA, CtlKind::Button, "RA-RB-RC", 10, 208, 40, 12, kLed},
    {IDC_MONITOR_DO1, CtlKind::Button, "DO1-DOG", 56, 208, 40, 12, kLed},
    {IDC_MONITOR_DO2, CtlKind::Button, "DO2-DOG", 102, 208, 40, 12, kLed},

    {IDC_STATIC, CtlKind::Static, "错误信息:", 4, 228, 36, 9, SS_LEFT},
    {IDC_MONITOR_FAULT_TEXT, CtlKind::Edit, "", 40, 226, 88, 12, kValue},
    {IDC_MONITOR_FAULT_RESET, CtlKind::Button, "异常复位", 131, 225, 36, 14, BS_PUSHBUTTON},
    {IDC_MONITOR_EXIT, CtlKind::Button, "离开", 170, 225, 28, 14, BS_PUSHBUTTON},
    // Images reach the LED buttons through this one.
    {IDC_MONITOR_BITMAP, CtlKind::Static, "", 0, 0, 8, 8, SS_BITMAP, TRUE},
};
}  // namespace

// The frames, 194 wide from x 4, leave 4 on the right of the 202. The bottom buttons end at 225 +
// 14 = 239 of 241, so an added line needs a taller dialog. No control here carries IDOK or
// IDCANCEL: the way out is IDC_MONITOR_EXIT, which needs a handler of its own.
extern const DialogTemplate g_dlgSingleMonitor = {
    IDD_SINGLE_MONITOR, "站别", 0, 0, 202, 241, "Times New Roman", 10,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
