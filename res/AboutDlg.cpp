// The About box: the icon beside the name and version, the maker's lines between two etched
// lines, the link to the maker's site (its text is set with it), and the button that closes it.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDC_ABOUT_ICON, CtlKind::Static, "", 10, 8, 20, 20, SS_ICON},
    {IDC_STATIC, CtlKind::Static, "KR/VT/DN/HL Parvitune", 38, 8, 104, 9, SS_LEFT},
    {IDC_STATIC, CtlKind::Static, "版本：1.01", 38, 19, 104, 9, SS_LEFT},
    {IDC_STATIC, CtlKind::Static, "", 7, 32, 136, 1, SS_ETCHEDHORZ},
    {IDC_STATIC, CtlKind::Static, "VORA KELTRA 变频器调试软件", 10, 37, 132, 9, SS_LEFT},
    {IDC_STATIC, CtlKind::Static, "版权所有 (C) VORA KELTRA", 10, 48, 132, 9, SS_LEFT},
    {IDC_ABOUT_LINK, CtlKind::Static, "", 10, 59, 132, 9, SS_LEFT},
    {IDC_STATIC, CtlKind::Static, "", 7, 73, 136, 1, SS_ETCHEDHORZ},
    {IDC_ABOUT_OK, CtlKind::Button, "确定", 50, 80, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
};
}  // namespace

extern const DialogTemplate g_dlgAbout = {
    IDD_ABOUTBOX, "关于 KR/VT/DN/HL Parvitune", 0, 0, 150, 100, "Times New Roman", 11,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls,
};
