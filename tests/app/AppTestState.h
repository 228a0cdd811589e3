#pragma once
// Puts the process-wide state back to its start values and records message boxes and the
// recent-file hook, so every test starts from a fresh program.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ProcessState.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "state/ParamFile.h"
#include "platform/core/MessageBox.h"

class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r);
            return IDOK;
        });
        Restart();
        std::string strTemplate = std::string(::testing::TempDir()) + "/app.XXXXXX";
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_dir = strTemplate;
    }
    void TearDown() override
    {
        ResetProcessState();
        SetMessageBoxHandler(m_previousBox);
        if (DIR* d = opendir(m_dir.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    unlink((m_dir + "/" + e->d_name).c_str());
            closedir(d);
        }
        rmdir(m_dir.c_str());
    }
    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    // The process as at start, with the recent-file list recorded again.
    void Restart()
    {
        ResetProcessState();
        CParamFile::SetRecentFileHook([this](const std::string& p) { m_recent.push_back(p); });
    }

    std::vector<MessageBoxRequest> m_boxes;
    std::vector<std::string> m_recent;
    std::string m_dir;

private:
    MessageBoxHandler m_previousBox;
};
