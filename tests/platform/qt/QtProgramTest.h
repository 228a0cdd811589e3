#pragma once
// The program started on the screen, with its settings in a folder of the test's own; closed and
// ended again after the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ParvituneApp.h"
#include "pages/ParameterTable.h"
#include "platform/core/FrameWnd.h"
#include "QtTestSupport.h"
#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "state/ParameterStore.h"
#include "tests/app/AppTestState.h"

// A 4600KR drive's document at its factory values, every group.
inline void UseFactoryValuesOf4600KR()
{
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC0005UW";
    for (int g = GROUP_SN; g <= GROUP_BN; ++g) {
        const std::vector<std::string> defaults = GetDefaultTexts(CurrentDriveContext(), ParameterGroup(g));
        for (size_t i = 0; i < defaults.size(); ++i)
            g_paramStore.Values(g).SetAt(int(i), defaults[i]);
    }
}

class QtProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        ResetMessageQueue();
        m_dir = ::testing::TempDir() + "parvitune_qt_program_" + std::to_string(getpid());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_oldConfig = old;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (CWnd* pMain = AfxGetMainWnd()) {
            g_bModified = 0;  // nothing to save holds the close up
            pMain->SendMessage(WM_CLOSE);
            Settle();
        }
        if (m_bStarted)
            theApp.ExitInstance();
        ResetProcessState();
        if (m_oldConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }
    CFrameWnd* Start()
    {
        theApp.SetCommandLine({});
        m_bStarted = theApp.InitInstance();
        Settle();
        theApp.OnIdle(0);
        Settle();
        return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    }

    std::string m_dir;
    std::string m_oldConfig;
    BOOL m_bStarted = FALSE;
};
