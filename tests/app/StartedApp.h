#pragma once
// Starts the program as its entry point would (with a command line), on the test driver, with the
// settings store in a fresh folder; ends it again after the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/ParvituneApp.h"
#include "app/ParvituneDoc.h"
#include "app/ParvituneView.h"
#include "AppTestState.h"
#include "platform/core/Resources.h"
#include "platform/test/TestDriver.h"
#include "res/Resource.h"

class StartedAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        // The process in the name: runs of the program side by side must not clear each other's.
        // A parameterised test's name holds a '/', which would make a folder inside a folder that
        // nothing removes.
        std::string strTest = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(strTest.begin(), strTest.end(), '/', '_');
        m_dir = ::testing::TempDir() + "parvitune_app_" + std::to_string(getpid()) + "_" + strTest;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/config");
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_oldConfig = old ? old : "";
        m_bHadConfig = old != nullptr;
        setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
    }
    void TearDown() override
    {
        Stop();
        ResetProcessState();
        if (m_bHadConfig)
            setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_dir);
    }

    // InitInstance with these arguments; the main window when it stands.
    BOOL Start(std::vector<std::string> args = {})
    {
        theApp.SetCommandLine(std::move(args));
        m_bStarted = TRUE;
        BOOL ok = theApp.InitInstance();
        m_driver.Pump();
        return ok;
    }
    // Ends the program as closing the main window does, then ExitInstance.
    void Stop()
    {
        if (!m_bStarted)
            return;
        m_bStarted = FALSE;
        // Nothing may hold the close up: no connection, nothing to save, no cell editor.
        g_bConnected = 0;
        g_bModified = 0;
        g_bCellEditing = 0;
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_CLOSE);
        m_driver.Pump();
        EXPECT_EQ(AfxGetMainWnd(), nullptr) << m_driver.Dump();
        theApp.ExitInstance();
    }
    CMainFrame* Main() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    // The document window, its view and the page of a tab; nullptr without a document.
    CChildFrame* Child() { return Main() ? dynamic_cast<CChildFrame*>(Main()->MDIGetActive()) : nullptr; }
    CParvituneView* View() { return Child() ? dynamic_cast<CParvituneView*>(Child()->GetActiveView()) : nullptr; }
    CParameterPage* Page(int nTab) { return dynamic_cast<CParameterPage*>(View()->m_tabPages.GetPage(nTab)); }
    void ClickTab(int nTab)
    {
        CRect rc;
        ASSERT_TRUE(View()->m_tabPages.GetItemRect(nTab, &rc));
        m_driver.ClickAt(&View()->m_tabPages, rc.CenterPoint());
    }
    void ClickCell(CParameterPage& page, int nRow, int nCol)
    {
        CRect rc;
        ASSERT_TRUE(page.m_grid.GetCellRect(nRow, nCol, &rc));
        m_driver.ClickAt(&page.m_grid, rc.CenterPoint());
    }
    // The idle step: paint, then the toolbar's and status bar's update rules.
    void Idle() { theApp.OnIdle(0); }
    CSettingsStore Store() const
    {
        return CSettingsStore(CSettingsStore::DefaultPath("VORA KELTRA", "KR/VT/DN/HL Parvitune"));
    }
    // A parameter document of the current series written to name in the test's folder.
    std::string WriteDocument(const std::string& name)
    {
        std::string path = m_dir + "/" + name;
        int kind = g_nDocKind;
        g_nDocKind = DOC_PARAMETERS;
        EXPECT_EQ(CParamFile::Write(path, DOC_PARAMETERS), 1);
        CloseDocumentFile();
        g_nDocKind = kind;
        g_strDocPath.clear();
        g_strDocTitle.clear();
        return path;
    }

    CTestDriver m_driver;
    std::string m_dir;
    std::string m_oldConfig;
    BOOL m_bHadConfig = FALSE;
    BOOL m_bStarted = FALSE;
};
