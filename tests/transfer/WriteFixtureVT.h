#pragma once
// The 4600VT write job in the started program on the virtual line: the station list set as the
// write dialog leaves it, the job started through its timer, and what the line saw.
#include "ReadFixture.h"

#include "app/MainFrame.h"

class WriteFixtureVT : public ReadFixture {
protected:
    static constexpr char kModel[] = "QXWVLRZE0002YR";

    // The job over the list, nBoxes boxes answered with OK meanwhile.
    void Write(const std::string& strList, int nBoxes = 0)
    {
        MainFrameState().m_strWriteStations = strList;
        for (int i = 0; i < nBoxes; ++i)
            m_driver.AnswerBox(IDOK);
        Main()->StartJob(CMainFrame::IDT_WRITE_PARAMS_VT);
        m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    }

    // From here on, the line's log starts afresh.
    void MarkLine()
    {
        m_nLineStart = m_line.Writes().size();
        m_shots.clear();
    }

    // Every request on the line since the mark: a read as "RRRR N", a write as its body
    // (register, count, byte count, words: without station, function and CRC).
    std::vector<std::string> LineLog() const
    {
        std::vector<std::string> log;
        const std::vector<std::vector<BYTE>>& writes = m_line.Writes();
        for (size_t i = m_nLineStart; i < writes.size(); ++i) {
            const std::vector<BYTE>& w = writes[i];
            std::string strText;
            char sz[16];
            if (w.size() == 8 && w[1] == 0x03) {
                std::snprintf(sz, sizeof sz, "%02X%02X %d", w[2], w[3], w[4] << 8 | w[5]);
                strText = sz;
            } else {
                for (size_t k = 2; k + 2 < w.size(); ++k) {
                    std::snprintf(sz, sizeof sz, "%02X", w[k]);
                    strText += sz;
                }
            }
            log.push_back(strText);
        }
        return log;
    }

    // The station of each request since the mark, consecutive ones as {station, count}.
    std::vector<std::pair<int, int>> StationRuns() const
    {
        std::vector<std::pair<int, int>> runs;
        const std::vector<std::vector<BYTE>>& writes = m_line.Writes();
        for (size_t i = m_nLineStart; i < writes.size(); ++i) {
            if (!runs.empty() && runs.back().first == writes[i][0])
                ++runs.back().second;
            else
                runs.emplace_back(writes[i][0], 1);
        }
        return runs;
    }

    // The job's exit: arrays empty, toolbar back, no progress window left.
    void ExpectEnded()
    {
        EXPECT_TRUE(MainFrameState().m_arrStations.empty());
        EXPECT_TRUE(MainFrameState().m_arrCommaPos.empty());
        EXPECT_FALSE(Main()->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_WRITE_PARAMS));
        EXPECT_TRUE(ProgressWindows().empty());
        EXPECT_EQ(g_bModified, 0);
    }

    size_t m_nLineStart = 0;
};
