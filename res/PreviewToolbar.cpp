// The print preview's toolbar: a strip of six buttons over the page.
#include "platform/core/DialogTemplate.h"
#include "platform/core/FrameworkIds.h"
#include "res/Resource.h"

namespace {
// The buttons are 44 wide and start 48 apart, which leaves gaps of 4. The last ends at 244 + 44 =
// 288, and the same margin of 4 gives the dialog's width of 292; a seventh button would need 340.
const DialogControl kControls[] = {
    {AFX_ID_PREVIEW_PRINT, CtlKind::Button, "打印(&P)", 4, 3, 44, 14, BS_PUSHBUTTON | WS_GROUP},
    {AFX_ID_PREVIEW_NEXT, CtlKind::Button, "下一页(&N)", 52, 3, 44, 14, BS_PUSHBUTTON | WS_GROUP},
    {AFX_ID_PREVIEW_PREV, CtlKind::Button, "前一页(&V)", 100, 3, 44, 14, BS_PUSHBUTTON | WS_GROUP},
    {AFX_ID_PREVIEW_ZOOMIN, CtlKind::Button, "放大(&I)", 148, 3, 44, 14, BS_PUSHBUTTON | WS_GROUP},
    {AFX_ID_PREVIEW_ZOOMOUT, CtlKind::Button, "缩小(&O)", 196, 3, 44, 14, BS_PUSHBUTTON | WS_GROUP},
    {AFX_ID_PREVIEW_CLOSE, CtlKind::Button, "关闭(&C)", 244, 3, 44, 14, BS_PUSHBUTTON | WS_GROUP},
};
}  // namespace

// The height of 20 is the button height of 14 with 3 above and below.
extern const DialogTemplate g_dlgPreviewToolbar = {
    IDD_PREVIEW_TOOLBAR, "打印预览", 0, 0, 292, 20, "宋体", 9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, kControls,
};
