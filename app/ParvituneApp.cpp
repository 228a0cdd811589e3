#include "app/ParvituneApp.h"

#include <strings.h>

#include "app/AboutDlg.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/ParvituneDoc.h"
#include "app/ParvituneView.h"
#include "comm/ModbusLink.h"
#include "state/DocumentState.h"
#include "state/DriveIdentity.h"
#include "state/ParamFile.h"
#include "model/ModelSelectDlg.h"
#include "platform/core/FileDialog.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "platform/core/SessionEnd.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/gdi/PrintJob.h"
#include "platform/sys/ProgramFolder.h"
#include "res/Resource.h"
#include "transfer/ConnectAllDlg.h"
#include "transfer/StationList.h"
#include "transfer/WriteAllVTDlg.h"
#include "transfer/WriteJob.h"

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

// "4600KR Files (*.KR2)|*.KR2|compare file (*.mkr)|*.mkr|": parameter files first.
std::string OpenFilter(DriveSeries nSeries)
{
    const std::string strParam = ParameterDocumentExtension(nSeries), strCompare = CompareDocumentExtension(nSeries);
    return std::string(SeriesText(nSeries)) + " Files (*." + strParam + ")|*." + strParam + "|compare file (*." +
           strCompare + ")|*." + strCompare + "|";
}

// An extension that File Open refuses as another series' (not merely a foreign format): those of
// the other series, where 4600VT's count only while 4600VT is current.
bool IsOtherSeriesExtension(DriveSeries nSeries, const std::string& strExt)
{
    for (int s = 0; s < SERIES_COUNT; ++s) {
        const DriveSeries nOther = DriveSeries(s);
        if (nOther == nSeries || (nOther == SERIES_4600VT && nSeries != SERIES_4600VT))
            continue;
        if (strExt == ParameterDocumentExtension(nOther) || strExt == CompareDocumentExtension(nOther))
            return true;
    }
    return false;
}

// The open document's own file, by its name alone (without folder and extension).
bool IsOpenDocumentName(const std::string& strPath)
{
    if (CParamFile::GetFileTitle(strPath) != g_strDocTitle)
        return false;
    AfxMessageBox(IDS_DOCUMENT_ALREADY_OPEN, MB_OK | MB_ICONWARNING);
    return true;
}

// What a session's end leaves undone of the write or the scan under way, in a list the write
// dialog takes: the station under way (whose work the end cut, when it came within it: a box, or
// the display gone) and those not begun.
std::string UnfinishedWork()
{
    std::vector<unsigned> arrStations = CWriteJob::UnfinishedStations();
    int bWithin = !arrStations.empty() && CWriteJob::IsInStation();
    const CWriteAllDlg* walks[] = {g_pWriteAllDlg, g_pWriteAllVTDlg};
    for (const CWriteAllDlg* pWalk : walks) {
        if (pWalk && arrStations.empty()) {
            arrStations = pWalk->UnfinishedStations();
            bWithin = !arrStations.empty() && pWalk->IsInStation();
        }
    }
    std::string strNote;
    if (!arrStations.empty()) {
        if (bWithin) {
            strNote += "; not written whole: station " + std::to_string(arrStations.front());
            arrStations.erase(arrStations.begin());
        }
        if (!arrStations.empty())
            strNote += "; not written: stations " + StationListText(arrStations);
    } else if (g_pConnectAllDlg) {
        const std::vector<unsigned> arrUnscanned = g_pConnectAllDlg->UnscannedStations();
        if (!arrUnscanned.empty())
            strNote = "; not scanned: stations " + StationListText(arrUnscanned) + ", nothing connected";
    }
    return strNote.empty() ? "" : "parvitune: the session has ended" + strNote;
}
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
    SetExitCode(0);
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

    SetSessionEndNote(&UnfinishedWork);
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
    const UINT nPrintedBefore = GetPrintedJobCount();
    if (!ProcessShellCommand(cmdInfo)) {
        // A start that prints a file ends here; it failed unless the file's pages went out (no
        // such file, no destination, an output that failed: each has said so).
        const BOOL bPrintStart = cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                                 cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo;
        if (bPrintStart && GetPrintedJobCount() == nPrintedBefore)
            SetExitCode(1);
        return FALSE;
    }
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pMainFrame->UpdateWindow();
    return TRUE;
}

int CParvituneApp::ExitInstance()
{
    // A line a connect-all scan left open goes with the program, its lock released.
    g_modbusLink.Close();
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

void CParvituneApp::OnFileNew()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* pFrame = pMain ? pMain->MDIGetActive() : nullptr;
    auto* pDoc = pFrame ? dynamic_cast<CParvituneDoc*>(pFrame->GetActiveDocument()) : nullptr;
    if (!pDoc) {
        CModelSelectDlg dlg;
        if (dlg.DoModal() != IDOK)
            return;
        // A new document has nothing to save, whatever the last one left.
        g_bModified = 0;
        CWinApp::OnFileNew();
        g_strDocTitle.clear();
        g_strDocPath.clear();
        return;
    }

    // Only one document is ever open: this one gives way to the new one, in the same window.
    if (CParvituneView* pView = pDoc->GetView()) {
        if (g_bModified && (g_strActivity == ACTIVITY_NEW_DOCUMENT || g_strActivity == ACTIVITY_OPEN_DOCUMENT ||
                            g_strActivity == ACTIVITY_READ_FROM_DRIVE)) {
            if (CParvituneDoc::AskSave(MB_YESNO, pView) == IDYES) {
                pDoc->OnFileSave();
                // A cancelled or failed save keeps the document as it is.
                if (g_bModified)
                    return;
            } else {
                g_bModified = 0;
            }
        }
        pFrame->ShowWindow(SW_HIDE);
    } else {
        pDoc->OnNewDocument();
    }
    CloseDocumentFile();
    g_strDocTitle.clear();
    g_strDocPath.clear();
    pMain->SendMessage(WM_RESET_ONLINE);

    CModelSelectDlg dlg;
    if (dlg.DoModal() != IDOK) {
        // The old document is gone without a further question.
        g_strActivity.clear();
        pFrame->DestroyWindow();
        return;
    }
    g_bModified = 0;
    // The pages of the chosen series take the model's factory defaults, from the first tab on.
    if (CParvituneView* pView = pDoc->GetView())
        pView->ResetPages();
    pDoc->OnNewDocument();
    pFrame->ShowWindow(SW_SHOWMINIMIZED);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pDoc->SetTitle(LoadStringResource(IDS_UNTITLED_DOCUMENT));
}

void CParvituneApp::OnFileOpen()
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    if (nSeries == SERIES_NONE)
        return;
    const std::string filter = OpenFilter(nSeries);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, filter.c_str(), AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    std::string strPath = dlg.GetPathName();
    const std::string strExt = dlg.GetFileExt();
    if (strExt.empty()) {
        // The extension of the chosen filter entry, and then no further test of it.
        const bool bCompare = dlg.m_ofn.nFilterIndex == 2;
        strPath += std::string(".") + (bCompare ? CompareDocumentExtension(nSeries) : ParameterDocumentExtension(nSeries));
        if (!IsOpenDocumentName(strPath))
            OpenDocumentFile(strPath.c_str());
        return;
    }
    if (IsOpenDocumentName(strPath))
        return;
    // Exact letters: "kr2" is no 4600KR parameter file here.
    if (strExt == ParameterDocumentExtension(nSeries) || strExt == CompareDocumentExtension(nSeries))
        OpenDocumentFile(strPath.c_str());
    else if (IsOtherSeriesExtension(nSeries, strExt))
        AfxMessageBox("Series different,can not open!", MB_OK | MB_ICONWARNING);
    else
        AfxMessageBox("The file format is not correctly,can not open!", MB_OK | MB_ICONWARNING);
}

// The framework's print setup (no menu entry reaches it): the destination the next jobs of the
// run start at.
void CParvituneApp::OnFilePrintSetup()
{
    DoPrintSetup(AfxGetMainWnd());
}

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
