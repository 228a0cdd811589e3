#pragma once
// The write command and the write jobs on the started program with simulated drives on the
// virtual line, and what the line saw: reads as "RRRR N" (first register, count), writes as their
// body in hexadecimal (first register, count, byte count, words), as the jobs hand them to the link.
#include "ReadFixture.h"

#include <cstdio>

#include "state/DocumentState.h"
#include "pages/ParameterEncoder.h"
#include "platform/core/DocTemplate.h"

// The word the document's text of the parameter is written as ("----" and "" as 0000).
inline std::string DocumentWord(ParameterGroup nGroup, int nIndex)
{
    const std::string strText = g_paramStore.Values(nGroup).GetAt(nIndex);
    if (strText.empty() || strText == "----")
        return "0000";
    ParameterEncoding encoding = EncodeParameterValue(strText, nIndex, GroupKey(nGroup), CurrentDriveContext());
    EXPECT_TRUE(encoding.IsEncoded()) << GroupKey(nGroup) << nIndex << " " << strText;
    return encoding.strWord;
}

class WriteFixture : public ReadFixture {
protected:
    // A new document of the model, its pages filled with the model's factory values.
    void NewDocument(const std::string& strModel)
    {
        g_strModel = strModel;
        g_bNewDocument = 1;
        g_nDocKind = DOC_PARAMETERS;
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        g_strActivity = "创建新文档...";
    }

    // The write command: actions run in the series' write dialog, nBoxes boxes answered after
    // them, then the job its timer starts.
    void Write(std::function<void(CDialog&)> actions, int nBoxes = 0)
    {
        m_driver.OnDialog(g_strSeries == "4600VT" ? IDD_WRITE_PARAMS_VT : IDD_WRITE_PARAMS, std::move(actions));
        for (int i = 0; i < nBoxes; ++i)
            m_driver.AnswerBox(IDOK);
        Main()->SendMessage(WM_COMMAND, ID_WRITE_PARAMS);
        m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    }
    // The write of the list with the groups ticked as given (Sn, Cn, An, Bn and, for 4700HL, On;
    // a group not given stays as the dialog opens).
    void WriteList(const std::string& strList, std::vector<int> groups = {1, 1, 1, 1}, int nBoxes = 0)
    {
        Write(
            [this, strList, groups](CDialog& dlg) {
                EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, strList));
                const UINT ids[] = {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN, IDC_GROUP_ON};
                for (size_t i = 0; i < groups.size(); ++i) {
                    if (!groups[i]) {
                        EXPECT_TRUE(m_driver.Click(dlg, ids[i]));
                    }
                }
                EXPECT_TRUE(m_driver.Click(dlg, IDOK));
            },
            nBoxes);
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
        for (size_t i = m_nLineStart; i < writes.size(); ++i)
            log.push_back(RequestText(writes[i]));
        return log;
    }
    // One request as the log has it.
    static std::string RequestText(const std::vector<BYTE>& w)
    {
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
        return strText;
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
        EXPECT_FALSE(IsGrey());
        EXPECT_TRUE(ProgressWindows().empty());
        EXPECT_EQ(g_bModified, 0);
    }

    // The register word as four hexadecimal digits.
    static std::string Hex(unsigned nWord)
    {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%04X", nWord);
        return sz;
    }

    bool IsGrey() { return Main()->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_WRITE_PARAMS); }

    size_t m_nLineStart = 0;
};
