/*
 * Starts and ends the program, turns its arguments into a start command and keeps the list of
 * recently opened files. AfxWinMain drives the course: it takes the object that the CWinApp
 * constructor registered, hands it the arguments, calls InitInstance and then Run, which pumps
 * messages and finishes in ExitInstance. ParseCommandLine reads the stored arguments, so it needs
 * SetCommandLine first, and ProcessShellCommand acts on what it gathered. The recent files pass
 * between the settings store, the list in memory and the menu; the store's path comes from the
 * registry key and the application name, so both must be settled before the list is loaded.
 */
#include "platform/core/WinApp.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "platform/core/FileDialog.h"
#include "platform/core/FrameWnd.h"
#include "platform/core/Menu.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "platform/sys/Gbk.h"

namespace {
CWinApp* g_pApp = nullptr;

BOOL SameText(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}
}  // namespace

CWinApp* AfxGetApp()
{
    return g_pApp;
}

// ---- Command line

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
}

void CCommandLineInfo::ParseParamFlag(const std::string& param)
{
    // A word that matches no branch is ignored. The print and DDE switches replace the command set
    // so far, while the last two set flags and leave the command alone.
    if (SameText(param, "pt"))
        m_nShellCommand = FilePrintTo;
    else if (SameText(param, "p"))
        m_nShellCommand = FilePrint;
    else if (SameText(param, "Unregister") || SameText(param, "Unregserver"))
        m_nShellCommand = AppUnregister;
    else if (SameText(param, "dde"))
        m_nShellCommand = FileDDE;
    else if (SameText(param, "Embedding"))
        m_bRunEmbedded = TRUE;
    else if (SameText(param, "Automation"))
        m_bRunAutomated = TRUE;
}

void CCommandLineInfo::ParseParamNotFlag(const std::string& param)
{
    // Words fill the fields in order, so position decides their meaning. After "-pt", the words
    // "a.txt P D L" become file, printer, driver and port; after a plain start a second word is
    // dropped.
    if (m_strFileName.empty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.empty())
        m_strPortName = param;
    // Only the do-nothing start is left as it is: a plain start opens the file.
    if (m_nShellCommand == FileNew)
        m_nShellCommand = FileOpen;
}

// ---- Recent files

CRecentFileList::CRecentFileList(UINT nStartID, std::string section, std::string entryFormat, int nSize)
    : m_nStartID(nStartID), m_strSection(std::move(section)), m_strEntryFormat(std::move(entryFormat)), m_nSize(nSize)
{
}

const std::string& CRecentFileList::operator[](int nIndex) const
{
    // The shared empty string gives an index out of range something lasting to refer to, so
    // callers test for an empty path and not for an error.
    static const std::string empty;
    return nIndex >= 0 && nIndex < GetCount() ? m_names[size_t(nIndex)] : empty;
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_nSize <= 0)
        return;
    // Erasing first makes a repeated path move up and not count twice. With a size of 3, adding B
    // to A, B, C gives B, A, C; adding D then gives D, B, A and drops C.
    std::erase(m_names, path);
    m_names.insert(m_names.begin(), path);
    if (int(m_names.size()) > m_nSize)
        m_names.resize(size_t(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_names.erase(m_names.begin() + nIndex);
}

void CRecentFileList::ReadList(const CSettingsStore& store)
{
    m_names.clear();
    // Entries are numbered from 1, so "File%d" reads File1, File2 and so on. Gaps and repeated
    // paths are skipped, and the list may come out shorter than m_nSize.
    for (int i = 0; i < m_nSize; ++i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, m_strEntryFormat.c_str(), i + 1);
        std::string path = store.GetString(m_strSection, entry);
        if (!path.empty() && std::find(m_names.begin(), m_names.end(), path) == m_names.end())
            m_names.push_back(path);
    }
}

void CRecentFileList::WriteList(CSettingsStore& store) const
{
    // The old section goes first, since a list that shrank from four paths to three would
    // otherwise leave its fourth entry behind to be read again.
    store.DeleteSection(m_strSection);
    for (int i = 0; i < GetCount(); ++i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, m_strEntryFormat.c_str(), i + 1);
        store.WriteString(m_strSection, entry, m_names[size_t(i)]);
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    auto* pMenuUI = dynamic_cast<CMenuCmdUI*>(pCmdUI);
    // An update that has no menu behind it can't take a list, so it is just enabled or disabled.
    if (!pMenuUI || !pMenuUI->m_pMenu) {
        pCmdUI->Enable(GetCount() > 0);
        return;
    }
    CMenu* pMenu = pMenuUI->m_pMenu;
    // Drop the entries of the last showing, then put the list in place of the first.
    for (int i = 1; i < m_nSize; ++i)
        pMenu->DeleteMenu(m_nStartID + UINT(i), MF_BYCOMMAND);
    if (m_names.empty()) {
        pMenu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_GRAYED, m_nStartID, LoadStringResource(AFX_IDS_RECENT_FILE));
        // The entry's state was set through the menu flags and not through Enable, so it is marked
        // as settled by hand.
        pCmdUI->m_bEnableChanged = TRUE;
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        // The digit after "&" is the access key: the second path reads "&2 " and the path. Paths
        // are kept in UTF-8 and turned into GBK for the menu text.
        std::string text = "&" + std::to_string(i + 1) + " " + Utf8ToGbk(m_names[size_t(i)]);
        // The first path takes over the existing entry and the rest are inserted behind it. Entry
        // i gets the command m_nStartID + i, from which OnOpenRecentFile works back to the index.
        if (i == 0)
            pMenu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION, m_nStartID, text);
        else
            pMenu->InsertMenu(pCmdUI->m_nIndex + UINT(i), MF_BYPOSITION, m_nStartID + UINT(i), text);
    }
    pCmdUI->m_bEnableChanged = TRUE;
}

// ---- Application

CWinApp::CWinApp(const char* pszAppName)
{
    // Without a name given, the string table's title is looked up on first use: the application
    // object is made before the program's resources are registered.
    if (pszAppName)
        m_strAppName = pszAppName;
    m_pPreviousApp = g_pApp;
    g_pApp = this;
}

const std::string& CWinApp::GetAppName() const
{
    // The member is mutable so that this const getter can fill it in. While the lookup yields an
    // empty string, it is repeated on the next call.
    if (m_strAppName.empty())
        m_strAppName = LoadStringResource(AFX_IDS_APP_TITLE);
    return m_strAppName;
}

CWinApp::~CWinApp()
{
    // An application object made while another stood (a test's) gives that one back.
    if (g_pApp == this)
        g_pApp = m_pPreviousApp;
}

BOOL CWinApp::ParseSwitch(const std::string& arg, std::string* pWord)
{
    // "/pt" is a switch and yields "pt". A second "/" makes the argument a path, which is returned
    // whole; an empty argument is no switch.
    BOOL bFlag = !arg.empty() && (arg[0] == '-' || (arg[0] == '/' && arg.find('/', 1) == std::string::npos));
    if (pWord)
        *pWord = bFlag ? arg.substr(1) : arg;
    return bFlag;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (size_t i = 0; i < m_args.size(); ++i) {
        std::string word;
        BOOL bFlag = ParseSwitch(m_args[i], &word);
        // The text behind the pointer lives for this one call, so an override of ParseParam has to
        // copy what it wants to keep.
        rCmdInfo.ParseParam(word.c_str(), bFlag, i + 1 == m_args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Sent as a command and not called directly, so the application's own handler for it
        // decides what a new document is. The start goes on whether or not it was handled.
        OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr);
        return TRUE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName.c_str()) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Print the file and end.
        if (OpenDocumentFile(rCmdInfo.m_strFileName.c_str())) {
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        }
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        // Nothing of the framework's is registered anywhere: the start ends.
        return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::FileNothing:
        return TRUE;
    }
    return TRUE;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
}

CSettingsStore CWinApp::GetSettingsStore() const
{
    // The store is built anew on each call. Changing the key after the list was loaded would send
    // later writes to another place.
    return CSettingsStore(CSettingsStore::DefaultPath(m_strRegistryKey, GetAppName()));
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Zero switches the feature off: with no list object, the other recent-file methods return
    // early or disable their entry.
    if (nMaxMRU == 0) {
        m_pRecentFileList.reset();
        return;
    }
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d", int(nMaxMRU));
    m_pRecentFileList->ReadList(GetSettingsStore());
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(path);
    // Kept at once: the list survives however the program ends.
    {
        CSettingsStore store = GetSettingsStore();
        m_pRecentFileList->WriteList(store);
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The raw pointer goes into a unique_ptr, so a template must come from new and be added once.
    m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    // A null name is refused here, although OnFileNew passes null to the template to get a new
    // document. The first template added serves both.
    if (m_templates.empty() || !lpszFileName)
        return nullptr;
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (auto& t : m_templates)
        t->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified()
{
    for (auto& t : m_templates) {
        // The first refusal ends the round, and templates after it are not asked.
        if (!t->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName().c_str());
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The first entry's update rebuilds the whole list. Another entry is enabled by its offset:
    // with three paths, offset 2 is enabled and offset 3 is not.
    if (pCmdUI->m_nID == ID_FILE_MRU_FILE1)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(int(pCmdUI->m_nID - ID_FILE_MRU_FILE1) < m_pRecentFileList->GetCount());
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return;
    int nIndex = int(nID - ID_FILE_MRU_FILE1);
    // A copy, because opening the file may reorder the list that the reference points into.
    std::string path = (*m_pRecentFileList)[nIndex];
    if (path.empty())
        return;
    // A file that can no longer be opened leaves the list.
    if (!OpenDocumentFile(path.c_str())) {
        m_pRecentFileList->Remove(nIndex);
        {
        CSettingsStore store = GetSettingsStore();
        m_pRecentFileList->WriteList(store);
    }
    }
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CWinApp::OnIdle(LONG)
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // FALSE asks for no further idle step, since one pass updates everything.
    return FALSE;
}

int CWinApp::ExitInstance()
{
    // The list is written before it is released. A second call finds no list and writes nothing.
    if (m_pRecentFileList)
        {
        CSettingsStore store = GetSettingsStore();
        m_pRecentFileList->WriteList(store);
    }
    m_templates.clear();
    m_pRecentFileList.reset();
    return m_nExitCode;
}

int CWinApp::Run()
{
    // Without a main window there is nothing to wait for, and the run goes straight to its end.
    if (CWnd* pMain = AfxGetMainWnd()) {
        RunMessageLoop();
        // The loop ends when the main window closes, or when nothing can ever arrive (no screen
        // to use the window on; the waiter said why): the run failed.
        if (AfxGetMainWnd() == pMain) {
            // Destroying the window may leave messages queued, so they are pumped before the
            // application's own end. The code from ExitInstance is dropped in favour of 1.
            pMain->DestroyWindow();
            PumpMessages();
            ExitInstance();
            return 1;
        }
        // The main window's object, and what it still holds, go now, not after the program.
        DeleteDeferredObjects();
    }
    return ExitInstance();
}

int AfxWinMain(int argc, char** argv)
{
    // The application object has to exist by now, usually as a global built before main; without
    // one the program ends with 1.
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    pApp->SetCommandLine(std::move(args));
    if (!pApp->InitInstance()) {
        // A refused start may already have made its main window, which must go before ExitInstance
        // releases the templates.
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->DestroyWindow();
        PumpMessages();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
