#pragma once
// Puts the process-wide state back to its start values and records message boxes and the
// recent-file hook, so every test starts from a fresh program.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/state/ConnectionState.h"
#include "app/state/DocumentState.h"
#include "app/state/ParameterStore.h"
#include "app/state/ParamFile.h"
#include "platform/core/MessageBox.h"

inline void RestoreStartState()
{
    CloseDocumentFile();
    g_nDocKind = DOC_NONE;
    g_strSeries = "4600KR";
    g_strModel.clear();
    g_bModified = 0;
    g_bNewDocument = 0;
    g_strDocPath.clear();
    g_strDocTitle.clear();
    g_bForcedClose = 0;
    g_nCurrentPage = 0;
    g_bCellEditing = 0;
    g_bStationTitleDlgOpen = 0;
    g_strActivity.clear();
    g_strDocStation.clear();
    g_strStationTitles.EmptyAll();
    g_strPrintTitle.EmptyAll();
    g_strAppDir.clear();
    g_bConnected = 0;
    g_strConnectedStations.clear();
    g_strFailedStations.clear();
    g_strProbeStation.clear();
    g_paramStore.EmptyAll();
}

class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RestoreStartState();
        m_previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r);
            return IDOK;
        });
        m_previousHook = CParamFile::SetRecentFileHook([this](const std::string& p) { m_recent.push_back(p); });
        std::string strTemplate = std::string(::testing::TempDir()) + "/app.XXXXXX";
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_dir = strTemplate;
    }
    void TearDown() override
    {
        RestoreStartState();
        SetMessageBoxHandler(m_previousBox);
        CParamFile::SetRecentFileHook(m_previousHook);
        if (DIR* d = opendir(m_dir.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    unlink((m_dir + "/" + e->d_name).c_str());
            closedir(d);
        }
        rmdir(m_dir.c_str());
    }
    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }

    std::vector<MessageBoxRequest> m_boxes;
    std::vector<std::string> m_recent;
    std::string m_dir;

private:
    MessageBoxHandler m_previousBox;
    CParamFile::RecentFileHook m_previousHook;
};
