// The main window's accelerators. Ctrl+P is left out on purpose: in a page it is the page's own
// print request.
#include "platform/core/FrameworkIds.h"
#include "platform/core/Messages.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {
const AccelTemplateItem kMainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_NEW_DOCUMENT},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'M', ID_PRINT},
    {FVIRTKEY, VK_F1, ID_HELP_FILE},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};
}  // namespace

std::span<const AccelTemplateItem> ProgramAccelerators(UINT nID)
{
    if (nID == IDR_MAINFRAME)
        return kMainAccelerators;
    return {};
}
