// The form of the document view: the page tabs and the note line below them (the view lays them
// out again on every size change).
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDC_PAGE_TAB, CtlKind::Tab, "", 0, 0, 400, 220, WS_TABSTOP},
    {IDC_PAGE_NOTE, CtlKind::Static, "", 0, 220, 400, 30, SS_LEFT},
};
}  // namespace

extern const DialogTemplate g_dlgParvituneForm = {
    IDD_PARVITUNE_FORM, "", 0, 0, 400, 250, "宋体", 9, WS_CHILD, kControls,
};
