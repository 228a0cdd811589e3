// The progress window of one parameter group of a read or write: a caption and a bar, no close
// box and no buttons (the job it shows cannot be interrupted).
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
const DialogControl kControls[] = {
    {IDC_STATION_PROGRESS, CtlKind::Progress, "", 0, 13, 121, 10, 0},
};
}  // namespace

extern const DialogTemplate g_dlgTransferProgress = {
    IDD_TRANSFER_PROGRESS, "读参数", 0, 0, 121, 49, "System", 10, WS_POPUP | WS_CAPTION, kControls,
};
