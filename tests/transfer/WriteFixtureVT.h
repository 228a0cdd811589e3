#pragma once
// The 4600VT write job in the started program on the virtual line: the station list set as the
// write dialog leaves it, the job started through its timer, and what the line saw.
#include "WriteFixture.h"

#include "app/MainFrame.h"

class WriteFixtureVT : public WriteFixture {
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
};
