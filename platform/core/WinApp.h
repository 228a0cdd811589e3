#pragma once
// The application object: start-up (InitInstance), the message loop with its idle step, the end
// (ExitInstance), the command line, the settings store, the document templates and the
// recent-file list. The application is the last stop of command routing.
//
// The command line: words after "-" or "/" are switches (ParseSwitch). The framework's own: "p" (print a file),
// "pt" (print to a printer), "dde", "Embedding", "Automation", "Unregister"/"Unregserver" (any
// letter case). Embedding, automation and DDE starts are ignored: nothing could ever connect to
// the program, so it starts like a normal start. Another word is the file to open.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CmdUI.h"
#include "platform/core/DocTemplate.h"
#include "platform/sys/SettingsStore.h"

class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // One word of the command line: pszParam without its "-" or "/" when bFlag.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 } m_nShellCommand = FileNew;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    std::string m_strFileName;
    std::string m_strPrinterName, m_strDriverName, m_strPortName;

protected:
    void ParseParamFlag(const std::string& param);
    void ParseParamNotFlag(const std::string& param);
};

// The most recent paths first, each once, at most nSize; kept in the settings store.
class CRecentFileList {
public:
    CRecentFileList(UINT nStartID, std::string section, std::string entryFormat, int nSize);
    int GetSize() const { return m_nSize; }
    const std::string& operator[](int nIndex) const;
    int GetCount() const { return int(m_names.size()); }
    void Add(const std::string& path);
    void Remove(int nIndex);
    void ReadList(const CSettingsStore& store);
    void WriteList(CSettingsStore& store) const;
    // Puts the entries in place of the menu entry of the update (the placeholder while empty).
    void UpdateMenu(CCmdUI* pCmdUI);

private:
    UINT m_nStartID;
    std::string m_strSection;
    std::string m_strEntryFormat;
    int m_nSize;
    std::vector<std::string> m_names;
};

class CWinApp : public CCmdTarget {
public:
    // pszAppName: the name; nullptr takes string AFX_IDS_APP_TITLE when the object starts.
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    // Ends the application's part; returns the exit code (GetExitCode).
    virtual int ExitInstance();
    // The exit code of a run that ends without a failure of the framework's own: 0 unless the
    // application sets another (a start that prints a file and ends without its pages does).
    void SetExitCode(int nExitCode) { m_nExitCode = nExitCode; }
    int GetExitCode() const { return m_nExitCode; }
    // The message loop until the main window is gone; then ExitInstance. 1 when the loop ended
    // with the main window still there (nothing could ever arrive: no screen).
    virtual int Run();
    // The idle step: the main window's update handlers.
    virtual BOOL OnIdle(LONG lCount);

    // The program's arguments, without the program's own name.
    void SetCommandLine(std::vector<std::string> args) { m_args = std::move(args); }
    const std::vector<std::string>& GetCommandLine() const { return m_args; }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Whether arg is a switch, and its word: after "-", or after "/" when no other "/" follows
    // (a word like "/home/a.KR2" is a path).
    static BOOL ParseSwitch(const std::string& arg, std::string* pWord);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    const std::string& GetAppName() const;
    // Settings go to the store of this key and the application's name.
    void SetRegistryKey(const char* lpszRegistryKey);
    const std::string& GetRegistryKey() const { return m_strRegistryKey; }
    CSettingsStore GetSettingsStore() const;
    // Reads the recent-file list of nMaxMRU entries from the settings.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    virtual void AddToRecentFileList(const std::string& path);

    void AddDocTemplate(CDocTemplate* pTemplate);  // the application owns it
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();

    CWnd* GetMainWnd() const { return AfxGetMainWnd(); }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    int m_nCmdShow = SW_SHOWNORMAL;

    // The framework's handlers, for derived applications' tables. (The print setup, which the
    // print layer above this one holds, is DoPrintSetup of platform/gdi/PrintDlg.h.)
    void OnFileNew();
    void OnFileOpen();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnOpenRecentFile(UINT nID);

protected:
    mutable std::string m_strAppName;
    std::string m_strRegistryKey;
    std::vector<std::string> m_args;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    int m_nExitCode = 0;

private:
    CWinApp* m_pPreviousApp = nullptr;  // the application object that stood before this one
};

CWinApp* AfxGetApp();
// Starts the program the way its entry point does: the command line, InitInstance, then Run
// (or ExitInstance when InitInstance refuses). Returns the exit code.
int AfxWinMain(int argc, char** argv);
