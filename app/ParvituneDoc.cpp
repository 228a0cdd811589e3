#include "app/ParvituneDoc.h"

#include "app/ParvituneView.h"
#include "state/DocumentState.h"
#include "state/ParamFile.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/FileDialog.h"
#include "platform/core/MDIFrameWnd.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

namespace {
const CCommandEntry<CParvituneDoc> kCommands[] = {
    {CN_COMMAND, ID_FILE_SAVE, &CParvituneDoc::OnFileSave},
    {CN_COMMAND, ID_FILE_SAVE_AS, &CParvituneDoc::OnFileSaveAs},
    {CN_COMMAND, ID_FILE_CLOSE, &CParvituneDoc::OnFileClose},
};

// The save dialog's filter for a series and kind: "4600KR Files(*.KR2)|*.KR2||" for parameter
// documents, "compare file(*.mkr)|*.mkr||" for compare documents.
std::string SaveFilter(const std::string& strSeries, int nKind, const std::string& strExt)
{
    if (nKind == DOC_PARAMETERS)
        return strSeries + " Files(*." + strExt + ")|*." + strExt + "||";
    return "compare file(*." + strExt + ")|*." + strExt + "||";
}
}  // namespace

CParvituneDoc::~CParvituneDoc()
{
    // A new document whose opening failed goes while the old one is still open: the file is the
    // old one's then.
    CDocTemplate* pTemplate = GetDocTemplate();
    if (!pTemplate || pTemplate->GetDocuments().size() <= 1)
        CloseDocumentFile();
}

BOOL CParvituneDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CDocument::OnCmdMsg(nID, nCode, pExtra);
}

CParvituneView* CParvituneDoc::GetView() const
{
    return dynamic_cast<CParvituneView*>(GetFirstView());
}

BOOL CParvituneDoc::OnNewDocument()
{
    // Made or renewed: another document from here on.
    ++g_nDocumentSerial;
    return CDocument::OnNewDocument();
}

BOOL CParvituneDoc::OnOpenDocument(const std::string& path)
{
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    // The old document window goes first, and cannot refuse.
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CView* pOwnView = GetFirstView();
    CFrameWnd* pOwnFrame = pOwnView ? pOwnView->GetParentFrame() : nullptr;
    if (CMDIChildWnd* pOld = pMain ? pMain->MDIGetActive() : nullptr; pOld && pOld != pOwnFrame) {
        g_bForcedClose = 1;
        pOld->SendMessage(WM_CLOSE);
        g_bForcedClose = 0;
    }
    if (!CParamFile::Read(path))
        return FALSE;
    if (!pOwnFrame)
        return FALSE;
    pOwnFrame->ShowWindow(SW_HIDE);
    pOwnFrame->ShowWindow(SW_SHOWMINIMIZED);
    pOwnFrame->ShowWindow(SW_SHOWMAXIMIZED);
    return TRUE;
}

int CParvituneDoc::WriteParamFile(const std::string& strPath, int nKind)
{
    if (!CParamFile::Write(strPath, nKind))
        return 0;
    SetPathName(strPath, FALSE);
    return 1;
}

void CParvituneDoc::OnFileSave()
{
    if (CParvituneView* pView = GetView())
        pView->EndCellEdit();
    if (!g_strDocPath.empty()) {
        m_strPath = g_strDocPath;
        WriteParamFile(m_strPath, g_nDocKind);
        return;
    }
    OnFileSaveAs();
}

void CParvituneDoc::OnFileSaveAs()
{
    // The value still being typed goes into the file too, as the dialog taking the focus from
    // the cell would have ended its edit.
    if (CParvituneView* pView = GetView())
        pView->EndCellEdit();
    std::string ext = CParamFile::GetExtension(g_strSeries, g_nDocKind);
    if (ext.empty())
        return;
    std::string filter = SaveFilter(g_strSeries, g_nDocKind, ext);
    CFileDialog dlg(FALSE, ext.c_str(), GetTitle().c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(),
                    AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    m_strPath = dlg.GetPathName();
    WriteParamFile(m_strPath, g_nDocKind);
}

int CParvituneDoc::PromptSaveModified()
{
    if (!g_bModified)
        return 1;
    const int answer = AskSave(MB_YESNOCANCEL);
    if (answer == IDYES) {
        OnFileSave();
        // Only a save that wrote the document lets the caller go on.
        return g_bModified ? 0 : 1;
    }
    if (answer == IDNO) {
        g_bModified = 0;
        return 1;
    }
    return 0;
}

int CParvituneDoc::AskSave(UINT nButtons, CWnd* pOwner)
{
    const std::string text = LoadStringResource(IDS_SAVE_PROMPT), caption = LoadStringResource(IDS_SAVE_CAPTION);
    const UINT type = nButtons | MB_ICONQUESTION;
    // Unless the caller names its own, the box belongs to the main window, as the main window's
    // own prompt on closing does.
    if (!pOwner)
        pOwner = AfxGetMainWnd();
    return pOwner ? pOwner->MessageBox(text, caption, type) : MessageBox(text, caption, type);
}

void CParvituneDoc::OnFileClose()
{
    if (CParvituneView* pView = GetView())
        pView->EndCellEdit();
    if (!PromptSaveModified())
        return;
    g_strDocPath.clear();
    OnCloseDocument();
}
