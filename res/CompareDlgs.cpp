// The comparisons' dialogs: documents with the factory defaults (three document slots), document
// with document (two), and the station of a drive to compare with its defaults.
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
constexpr DWORD kPath = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;

const DialogControl kDefaultsControls[] = {
    {IDC_STATIC, CtlKind::Button, "选择文档", 4, 3, 224, 75, BS_GROUPBOX},
    {IDC_COMPARE_PATH1, CtlKind::Edit, "", 8, 18, 154, 14, kPath},
    {IDC_COMPARE_BROWSE1, CtlKind::Button, "文档(&1) 路径...", 166, 18, 57, 14, BS_PUSHBUTTON},
    {IDC_COMPARE_PATH2, CtlKind::Edit, "", 8, 38, 154, 14, kPath},
    {IDC_COMPARE_BROWSE2, CtlKind::Button, "文档(&2) 路径...", 166, 38, 57, 14, BS_PUSHBUTTON},
    {IDC_COMPARE_PATH3, CtlKind::Edit, "", 8, 58, 154, 14, kPath},
    {IDC_COMPARE_BROWSE3, CtlKind::Button, "文档(&3) 路径...", 166, 58, 57, 14, BS_PUSHBUTTON},
    {IDOK, CtlKind::Button, "确定", 45, 82, 50, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 128, 82, 50, 14, BS_PUSHBUTTON},
};

const DialogControl kDocsControls[] = {
    {IDC_STATIC, CtlKind::Button, "选择文档", 4, 3, 224, 57, BS_GROUPBOX},
    {IDC_COMPARE_PATH1, CtlKind::Edit, "", 8, 18, 154, 14, kPath},
    {IDC_COMPARE_BROWSE1, CtlKind::Button, "文档(&1) 路径...", 166, 18, 57, 14, BS_PUSHBUTTON},
    {IDC_COMPARE_PATH2, CtlKind::Edit, "", 8, 38, 154, 14, kPath},
    {IDC_COMPARE_BROWSE2, CtlKind::Button, "文档(&2) 路径...", 166, 38, 57, 14, BS_PUSHBUTTON},
    {IDOK, CtlKind::Button, "确定", 45, 64, 50, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 128, 64, 50, 14, BS_PUSHBUTTON},
};

const DialogControl kDriveControls[] = {
    {IDOK, CtlKind::Button, "确定", 113, 8, 47, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 113, 32, 47, 14, BS_PUSHBUTTON},
    {IDC_STATIC, CtlKind::Static, "选择变频器:", 16, 25, 43, 9, SS_LEFT},
    {IDC_COMPARE_STATION, CtlKind::ComboBox, "", 63, 22, 40, 83, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
    {IDC_STATIC, CtlKind::Button, "", 7, 4, 101, 42, BS_GROUPBOX},
};

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
}  // namespace

extern const DialogTemplate g_dlgCompareDefaults = {
    IDD_COMPARE_DEFAULTS, "比较文档与默认值", 0, 0, 231, 100, "Times New Roman", 9, kModal, kDefaultsControls,
};

extern const DialogTemplate g_dlgCompareDocs = {
    IDD_COMPARE_DOCS, "比较文档与文档", 0, 0, 231, 83, "Times New Roman", 9, kModal, kDocsControls,
};

extern const DialogTemplate g_dlgCompareDrive = {
    IDD_COMPARE_DRIVE, "比较变频器与默认值", 0, 0, 168, 55, "Times New Roman", 11, kModal, kDriveControls,
};
