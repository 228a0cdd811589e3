// The multi-station monitor window: four panels side by side, each a column 93 units wide with
// the drive's state and live values, its terminals, its commands and its connect buttons, and
// the scroll bar that chooses the stations at the right edge. Panels 2 to 4 repeat panel 1
// shifted right; only their ids differ (res/MultiMonitorIds.h).
#include <vector>

#include "platform/core/DialogTemplate.h"
#include "res/MultiMonitorIds.h"
#include "res/Resource.h"

namespace {
constexpr DWORD kValue = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD kEntry = ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD kTerminal = BS_PUSHBUTTON | BS_BITMAP | BS_FLAT;

const char* const kRowLabels[7] = {"输出频率", "输出电流", "PG速度回授", "外类比VIN", "外类比AIN", "外类比AUX", "主回路电压"};
const char* const kRowUnits[7] = {"Hz", "A", "Hz", "%", "%", "%", "V"};
const char* const kInputNames[8] = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};

void AddPanel(std::vector<DialogControl>& controls, int k)
{
    const MultiMonitorPanelIds& ids = kMultiMonitorPanelIds[k];
    const short dx = short(92 * k);
    // Panel 4's decorations are addressable; the other panels' are not.
    auto deco = [&](int i) { return k == MULTI_PANEL_COUNT - 1 ? kMultiMonitorPanel4Decorations[i] : UINT(IDC_STATIC); };
    auto add = [&](UINT id, CtlKind kind, const char* text, int x, int y, int cx, int cy, DWORD style) {
        controls.push_back({id, kind, text, short(x + dx), short(y), short(cx), short(cy), style});
    };
    add(ids.nCaption, CtlKind::Edit, "", 3, 2, 93, 13, kValue);
    add(deco(0), CtlKind::Button, "当前状态", 4, 18, 90, 136, BS_GROUPBOX);
    add(ids.nRunState, CtlKind::Static, "停止", 9, 29, 24, 9, SS_LEFT);
    add(ids.nDirection, CtlKind::Static, "正转>>", 36, 29, 30, 9, SS_LEFT);
    add(ids.nMode, CtlKind::Static, "DRV", 70, 29, 20, 9, SS_LEFT);
    add(deco(8), CtlKind::Static, "", 7, 41, 84, 1, SS_ETCHEDHORZ);
    // The labels keep clear of the group's left line, the units of its right one.
    add(deco(1), CtlKind::Static, "设定频率", 9, 46, 32, 9, SS_LEFT);
    add(ids.nSetFrequency, CtlKind::Edit, "", 42, 44, 36, 11, kValue);
    add(deco(2), CtlKind::Static, "Hz", 80, 46, 10, 9, SS_LEFT);
    add(ids.nFrequencyEntry, CtlKind::Edit, "", 42, 56, 26, 11, kEntry);
    add(ids.nSetFrequencyButton, CtlKind::Button, "设置", 70, 56, 21, 11, BS_PUSHBUTTON);
    for (int r = 0; r < 7; ++r) {
        const int y = 68 + 12 * r;
        // A label's longest text ("VIN+AIN A/D") ends clear of its value's frame; a unit ("Hz")
        // clear of the group's line in a face whose Latin letters are wide.
        add(ids.nValueLabel[r], CtlKind::Static, kRowLabels[r], 9, y + 2, 44, 9, SS_LEFT);
        add(ids.nValue[r], CtlKind::Edit, "", 54, y, 26, 11, kValue);
        add(ids.nUnitLabel[r], CtlKind::Static, kRowUnits[r], 81, y + 2, 10, 9, SS_LEFT);
    }
    add(deco(3), CtlKind::Button, "TM2 状态", 4, 155, 90, 45, BS_GROUPBOX);
    for (int i = 0; i < 8; ++i)
        add(ids.nInput[i], CtlKind::Button, kInputNames[i], 8 + 10 * i, 165, 9, 8, kTerminal);
    add(ids.nRelayRA, CtlKind::Button, "RA-RB-RC", 8, 175, 30, 9, kTerminal);
    add(ids.nOutputDO1, CtlKind::Button, "DO1-DOG", 40, 175, 24, 9, kTerminal);
    add(ids.nOutputDO2, CtlKind::Button, "Button25", 66, 175, 24, 9, kTerminal);
    add(ids.nFault, CtlKind::Edit, "", 8, 186, 56, 11, kValue);
    add(ids.nFaultReset, CtlKind::Button, "复位", 66, 185, 24, 13, BS_PUSHBUTTON);
    add(deco(4), CtlKind::Button, "操作控制", 4, 200, 90, 91, BS_GROUPBOX);
    add(ids.nRun, CtlKind::Button, "运转", 8, 210, 40, 12, BS_PUSHBUTTON);
    add(ids.nStop, CtlKind::Button, "停止", 50, 210, 40, 12, BS_PUSHBUTTON);
    add(ids.nForward, CtlKind::Button, "正转", 8, 223, 40, 12, BS_PUSHBUTTON);
    add(ids.nReverse, CtlKind::Button, "反转", 50, 223, 40, 12, BS_PUSHBUTTON);
    add(ids.nDrv, CtlKind::Button, "DRV", 8, 236, 40, 12, BS_PUSHBUTTON);
    add(ids.nPrg, CtlKind::Button, "PRG", 50, 236, 40, 12, BS_PUSHBUTTON);
    add(deco(5), CtlKind::Static, "函数No", 8, 250, 27, 9, SS_LEFT);
    // Unsorted: the codes stay in the order of their groups.
    add(ids.nParamCombo, CtlKind::ComboBox, "", 36, 248, 54, 100, CBS_DROPDOWNLIST | WS_VSCROLL);
    add(deco(6), CtlKind::Static, "函数值", 8, 264, 27, 9, SS_LEFT);
    add(ids.nParamValue, CtlKind::Edit, "", 36, 262, 54, 11, kValue);
    add(deco(7), CtlKind::Static, "设置值", 8, 277, 27, 9, SS_LEFT);
    add(ids.nSetValue, CtlKind::Edit, "", 36, 275, 30, 11, kEntry);
    add(ids.nSetParam, CtlKind::Button, "设置", 68, 275, 22, 12, BS_PUSHBUTTON);
    add(ids.nConnect, CtlKind::Button, "连接", 8, 292, 40, 12, BS_PUSHBUTTON);
    add(ids.nDisconnect, CtlKind::Button, "断开", 50, 292, 40, 12, BS_PUSHBUTTON);
}

const std::vector<DialogControl>& Controls()
{
    static const std::vector<DialogControl> controls = [] {
        std::vector<DialogControl> all;
        for (int k = 0; k < MULTI_PANEL_COUNT; ++k)
            AddPanel(all, k);
        all.push_back({IDC_MULTI_SCROLL, CtlKind::ScrollBar, "", 375, 2, 12, 302, SBS_VERT});
        // Images reach the terminal buttons through this one.
        all.push_back({IDC_MULTI_BITMAP, CtlKind::Static, "", 73, 261, 15, 12, SS_BITMAP, TRUE});
        return all;
    }();
    return controls;
}
}  // namespace

extern const DialogTemplate g_dlgMultiMonitor = {
    IDD_MULTI_MONITOR, "监控所有站别", 0, 0, 387, 305, "Times New Roman", 8,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, Controls(),
};
