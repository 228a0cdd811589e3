#include "app/ParvituneView.h"

#include "app/MainFrame.h"
#include "app/state/DocumentState.h"
#include "res/Resource.h"

namespace {
const CCommandEntry<CParvituneView> kCommands[] = {
    {CN_COMMAND, ID_PRINT, &CParvituneView::OnPrint},
    {CN_COMMAND, ID_FILE_PRINT_PREVIEW, &CParvituneView::OnFilePrintPreview},
};
}  // namespace

CParvituneView::CParvituneView() : CFormView(IDD_PARVITUNE_FORM) {}

BOOL CParvituneView::OnOwnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CFormView::OnOwnCmdMsg(nID, nCode, pExtra);
}

void CParvituneView::EndCellEdit()
{
    if (!g_bCellEditing)
        return;
    CWnd* pFocus = CWnd::GetFocus();
    if (pFocus && IsChild(pFocus))
        SetFocus();
}

// Printing comes with the print options and the renderers.
void CParvituneView::OnPrint() {}
void CParvituneView::OnFilePrintPreview() {}

void CParvituneView::OnDestroy()
{
    CFormView::OnDestroy();
    ResetDocumentState();
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        pMain->m_bOnlineEditEnabled = 0;
        pMain->m_bOnlineEdit = 0;
    }
}
