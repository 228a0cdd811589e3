// The model selection of File New: the data sheet across the top, the series and model lists in
// the frame below it, OK and Cancel at the right.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDOK, CtlKind::Button, "确定", 132, 86, 50, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 132, 111, 50, 14, BS_PUSHBUTTON},
    {IDC_STATIC, CtlKind::Button, "", 5, 82, 121, 44, BS_GROUPBOX},
    {IDC_STATIC, CtlKind::Static, "系列:", 13, 92, 24, 11, SS_LEFT},
    {IDC_STATIC, CtlKind::Static, "机种:", 13, 109, 22, 8, SS_LEFT},
    // Unsorted: an item's index is its place in the catalogue.
    {IDC_SERIES_LIST, CtlKind::ComboBox, "", 41, 90, 39, 107, CBS_DROPDOWNLIST | WS_VSCROLL},
    {IDC_MODEL_LIST, CtlKind::ComboBox, "", 41, 107, 79, 111, CBS_DROPDOWNLIST | WS_VSCROLL},
    {IDC_MODEL_SHEET, CtlKind::Static, "", 0, 0, 187, 80, SS_LEFT | SS_SUNKEN},
};
}  // namespace

extern const DialogTemplate g_dlgModelSelect = {
    IDD_MODEL_SELECT, "机种选择", 0, 0, 187, 132, "Times New Roman", 10,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
