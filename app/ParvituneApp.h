#pragma once
// The application object: start-up, the registration switches, the recent-file list, and the
// application's commands (About, File New, File Open, print set-up, the recent files).
#include "platform/core/WinApp.h"

class CParvituneApp : public CWinApp {
public:
    CParvituneApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    // The registration switches: the AppID entries in the settings store.
    static const char* const APPID;
    static void RegisterAppId(CSettingsStore& store);
    static void UnregisterAppId(CSettingsStore& store);

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnOpenRecentFile(UINT nID);
    void OnAppExit();
};

extern CParvituneApp theApp;
