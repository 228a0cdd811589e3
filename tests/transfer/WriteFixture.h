#pragma once
// The write command on the started program with simulated drives on the virtual line, and what
// the line saw: reads as "RRRR N" (first register, count), writes as their body in hexadecimal
// (first register, count, byte count, words), as the job hands them to the link.
#include "ReadFixture.h"

#include <cstdio>

#include "app/state/DocumentState.h"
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
    // The write of the list with the groups ticked as given (Sn, Cn, An, Bn).
    void WriteList(const std::string& strList, std::vector<int> groups = {1, 1, 1, 1}, int nBoxes = 0)
    {
        Write(
            [this, strList, groups](CDialog& dlg) {
                EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, strList));
                const UINT ids[] = {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN};
                for (size_t i = 0; i < groups.size(); ++i) {
                    if (!groups[i]) {
                        EXPECT_TRUE(m_driver.Click(dlg, ids[i]));
                    }
                }
                EXPECT_TRUE(m_driver.Click(dlg, IDOK));
            },
            nBoxes);
    }

    // Every request so far: "0101 1" for a read, the body for a write ("0101000810...").
    std::vector<std::string> Log(size_t nFrom = 0) const
    {
        std::vector<std::string> log;
        const auto& writes = m_line.Writes();
        for (size_t k = nFrom; k < writes.size(); ++k) {
            const std::vector<BYTE>& w = writes[k];
            char sz[16];
            if (w.size() == 8 && w[1] == 0x03) {
                std::snprintf(sz, sizeof sz, "%02X%02X %d", w[2], w[3], w[4] << 8 | w[5]);
                log.push_back(sz);
                continue;
            }
            std::string strBody;
            for (size_t i = 2; i + 2 < w.size(); ++i) {
                std::snprintf(sz, sizeof sz, "%02X", w[i]);
                strBody += sz;
            }
            log.push_back(strBody);
        }
        return log;
    }
    // The stations the requests so far went to.
    std::vector<int> Addresses() const
    {
        std::vector<int> addresses;
        for (const std::vector<BYTE>& w : m_line.Writes())
            addresses.push_back(w.empty() ? -1 : w[0]);
        return addresses;
    }

    // The register word as four hexadecimal digits.
    static std::string Hex(unsigned nWord)
    {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%04X", nWord);
        return sz;
    }

    bool IsGrey() { return Main()->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_WRITE_PARAMS); }
};
