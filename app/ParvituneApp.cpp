#include "app/ParvituneApp.h"

#include <strings.h>

#include "app/AboutDlg.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/ParvituneDoc.h"
#include "app/ParvituneView.h"
#include "app/state/DocumentState.h"
#include "app/state/ParamFile.h"
#include "platform/core/FrameworkIds.h"
#include "platform/sys/ProgramFolder.h"
#include "res/Resource.h"

CParvituneApp theApp;

// Our own identifier for the program's AppID entries.
const char* const CParvituneApp::APPID = "{5E3A9C41-7B2D-4F86-9A1E-C0D4B7F28E63}";

namespace {
const char kAppIdSection[] = "AppID";

const CCommandEntry<CParvituneApp> kCommands[] = {
    {CN_COMMAND, ID_APP_ABOUT, &CParvituneApp::OnAppAbout},
    {CN_COMMAND, ID_NEW_DOCUMENT, &CParvituneApp::OnFileNew},
    {CN_COMMAND, ID_FILE_OPEN, &CParvituneApp::OnFileOpen},
    {CN_COMMAND, ID_FILE_PRINT_SETUP, &CParvituneApp::OnFilePrintSetup},
    {CN_COMMAND, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CParvituneApp::OnOpenRecentFile},
    {CN_COMMAND, ID_APP_EXIT, &CParvituneApp::OnAppExit},
};
const CUpdateEntry<CParvituneApp> kUpdates[] = {
    {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CParvituneApp::OnUpdateRecentFileMenu},
};
}  // namespace

CParvituneApp::CParvituneApp() : CWinApp(nullptr) {}

void CParvituneApp::RegisterAppId(CSettingsStore& store)
{
    store.WriteString(kAppIdSection, APPID, "VORA Parvitune");
    store.WriteString(kAppIdSection, "VORA Parvitune.EXE", APPID);
}

void CParvituneApp::UnregisterAppId(CSettingsStore& store)
{
    // The section itself stays, as the key it stands for does.
    store.DeleteEntry(kAppIdSection, APPID);
    store.DeleteEntry(kAppIdSection, "VORA Parvitune.EXE");
}

BOOL CParvituneApp::InitInstance()
{
    // Nothing to initialise for COM: the registration switches are all that is left of it.
    for (const std::string& arg : GetCommandLine()) {
        std::string word;
        if (!ParseSwitch(arg, &word))
            continue;
        BOOL unreg = strcasecmp(word.c_str(), "UnregServer") == 0;
        BOOL reg = strcasecmp(word.c_str(), "RegServer") == 0;
        if (unreg || reg) {
            CSettingsStore store(CSettingsStore::DefaultPath("VORA KELTRA", GetAppName()));
            if (unreg)
                UnregisterAppId(store);
            else
                RegisterAppId(store);
            return FALSE;
        }
    }

    SetRegistryKey("VORA KELTRA");
    LoadStdProfileSettings(4);
    // Every file read or written goes on the recent-file list.
    CParamFile::SetRecentFileHook([](const std::string& strPath) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(strPath);
    });

    // The whole path: a long folder name must not cut the help file's path.
    g_strAppDir = GetProgramFolder();

    auto* pDocTemplate = new CMultiDocTemplate(IDR_PARVITYPE, RUNTIME_CLASS(CParvituneDoc), RUNTIME_CLASS(CChildFrame),
                                               RUNTIME_CLASS(CParvituneView));
    AddDocTemplate(pDocTemplate);
    g_pDocTemplate = pDocTemplate;

    auto* pMainFrame = new CMainFrame;
    pMainFrame->m_bAutoDelete = FALSE;  // ours to delete until it stands
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) {
        delete pMainFrame;
        return FALSE;
    }
    pMainFrame->m_bAutoDelete = TRUE;
    AfxSetMainWnd(pMainFrame);

    // A file named on the command line opens nothing; printing and DDE keep their own commands.
    CCommandLineInfo cmdInfo;
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    ParseCommandLine(cmdInfo);
    // Started embedded or for automation, nothing could ever connect to the program: it starts
    // as usual and shows its window. DDE likewise never comes.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileDDE)
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pMainFrame->UpdateWindow();
    return TRUE;
}

int CParvituneApp::ExitInstance()
{
    CParamFile::SetRecentFileHook(nullptr);
    g_pDocTemplate = nullptr;
    return CWinApp::ExitInstance();
}

BOOL CParvituneApp::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteUpdate(this, kUpdates, nID, nCode, pExtra) || RouteCommand(this, kCommands, nID, nCode) ||
           CWinApp::OnCmdMsg(nID, nCode, pExtra);
}

void CParvituneApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

// File New and File Open come with their dialogs.
void CParvituneApp::OnFileNew() {}
void CParvituneApp::OnFileOpen() {}

// No printer set-up is offered: the print target is the settings' (no menu entry reaches it).
void CParvituneApp::OnFilePrintSetup() {}

void CParvituneApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (g_bCellEditing || !GetRecentFileList() || CMainFrame::IsJobWindowOpen()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CWinApp::OnUpdateRecentFileMenu(pCmdUI);
}

void CParvituneApp::OnOpenRecentFile(UINT nID)
{
    // Straight through the template and the file reader: none of File Open's checks.
    CWinApp::OnOpenRecentFile(nID);
}

void CParvituneApp::OnAppExit()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_CLOSE);
}
