/*
 * Supplies dialogs and a click-counting parent window for the tests to share. Each template points
 * at its control array, and RegisterTestDialogs hands the templates to the dialog layer, after
 * which a test opens a dialog by its IDD_ number. A test therefore registers before it creates a
 * dialog, while the counting window needs no template.
 */
#pragma once
// Templates of the layer's tests (registered at run time, as the program's come from res/).
#include "platform/core/Dialog.h"

enum : UINT {
    IDD_TEST_FORM = 9001,
    IDD_TEST_INNER = 9002,
    IDD_TEST_STEPPER = 9003,
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_CHECK = 1003,
    IDC_RADIO_A = 1004,
    IDC_LABEL_IN_GROUP = 1005,
    IDC_RADIO_B = 1006,
    IDC_RADIO_C = 1007,
    IDC_NEXT = 1008,
    IDC_STATION = 1009,
    IDC_NOTE = 1010,
    IDC_PROGRESS = 1011,
    IDC_BAR = 1012,
    IDC_TABS = 1013,
    IDC_LIMITED = 1014,
};

// Order matters here: the name edit comes first, and the input tests expect it to have the focus
// when the form opens. WS_GROUP on the first radio button starts the group and WS_GROUP on
// IDC_NEXT ends it, so the three radios belong together although a static label sits between them.
inline const DialogControl kFormControls[] = {
    {IDC_NAME, CtlKind::Edit, "", 10, 10, 80, 12, ES_AUTOHSCROLL},
    {IDC_COUNT, CtlKind::Edit, "", 10, 26, 80, 12, ES_AUTOHSCROLL},
    {IDC_CHECK, CtlKind::Button, "校验", 10, 42, 80, 10, BS_AUTOCHECKBOX},
    {IDC_RADIO_A, CtlKind::Button, "单台", 10, 56, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_LABEL_IN_GROUP, CtlKind::Static, "或", 52, 56, 10, 10},
    {IDC_RADIO_B, CtlKind::Button, "多台", 64, 56, 40, 10, BS_AUTORADIOBUTTON},
    {IDC_RADIO_C, CtlKind::Button, "全部", 106, 56, 40, 10, BS_AUTORADIOBUTTON},
    {IDC_NEXT, CtlKind::Button, "下一步", 10, 70, 50, 14, BS_PUSHBUTTON | WS_GROUP},
    {IDC_STATION, CtlKind::ComboBox, "", 10, 88, 80, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
    {IDC_NOTE, CtlKind::Static, "说明", 10, 104, 80, 10},
    {IDC_LIMITED, CtlKind::Edit, "", 100, 10, 40, 12, 0},
    {IDOK, CtlKind::Button, "确定", 40, 120, 50, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 100, 120, 50, 14, BS_PUSHBUTTON},
};
inline const DialogTemplate kFormTemplate = {IDD_TEST_FORM, "测试", 0, 0, 160, 140, "Times New Roman", 10,
                                             WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kFormControls};

inline const DialogControl kInnerControls[] = {
    {IDOK, CtlKind::Button, "确定", 10, 10, 50, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 70, 10, 50, 14, BS_PUSHBUTTON},
};
inline const DialogTemplate kInnerTemplate = {IDD_TEST_INNER, "内层", 0, 0, 130, 30, "Times New Roman", 10,
                                              WS_POPUP | WS_CAPTION, kInnerControls};

// A modeless progress window without an OK button.
inline const DialogControl kStepperControls[] = {
    {IDC_PROGRESS, CtlKind::Progress, "", 0, 13, 121, 10, 0},
    {IDCANCEL, CtlKind::Button, "取消", 36, 32, 50, 14, BS_PUSHBUTTON},
    {IDC_BAR, CtlKind::ScrollBar, "", 110, 0, 10, 40, SBS_VERT},
    {IDC_TABS, CtlKind::Tab, "", 0, 0, 100, 12, 0},
};
inline const DialogTemplate kStepperTemplate = {IDD_TEST_STEPPER, "写入所有变频器", 0, 0, 121, 49, "Times New Roman",
                                                11, WS_POPUP | WS_CAPTION | WS_SYSMENU, kStepperControls};

// A parent window that counts the clicks of its IDC_NEXT button.
class CNextClickCounter : public CWnd {
public:
    // Counts the click and still passes the command to the base class, so normal routing goes on.
    // Other notification codes from the same button leave the count alone.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        if (nID == IDC_NEXT && nCode == BN_CLICKED)
            ++m_nClicks;
        return CWnd::OnCmdMsg(nID, nCode, pExtra);
    }
    int m_nClicks = 0;
};

inline void RegisterTestDialogs()
{
    // An inline function has one such static for the whole program, so repeated calls, even from
    // different test files, register each template once. The templates are passed by address and
    // have static lifetime.
    static bool done = false;
    if (!done) {
        RegisterDialogTemplate(&kFormTemplate);
        RegisterDialogTemplate(&kInnerTemplate);
        RegisterDialogTemplate(&kStepperTemplate);
        done = true;
    }
}
