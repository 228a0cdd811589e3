#pragma once
// The started program connected to simulated drives on the virtual line behind "COM1:", the read
// command scripted through the test driver, and what the line saw: every request as "RRRR N"
// (first register, count) and, at each request, the progress window then on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "state/ConnectionState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "comm/ValueFormat.h"
#include "platform/core/ComboBox.h"
#include "sim/SimRegisterMap.h"
#include "tests/app/StartedApp.h"
#include "tests/support/SimLine.h"
#include "transfer/StationList.h"
#include "transfer/TransferProgressDlg.h"

// The progress window at one request.
struct ProgressShot {
    int nWindows = 0;  // progress windows that exist
    std::string strCaption;
    int nLower = 0, nUpper = 0, nPos = 0;
    BOOL bVisible = FALSE;
    CRect rect;
};

// Counts the progress windows made and destroyed.
class CProgressWindowCounter : public CWndObserver {
public:
    CProgressWindowCounter() { AddWindowObserver(this); }
    ~CProgressWindowCounter() override { RemoveWindowObserver(this); }
    void OnWindowChanged(CWnd* pWnd, WndChange change) override
    {
        if (!dynamic_cast<CTransferProgressDlg*>(pWnd))
            return;
        if (change == WndChange::Created)
            ++m_nCreated;
        else if (change == WndChange::Destroyed)
            ++m_nDestroyed;
    }
    int m_nCreated = 0;
    int m_nDestroyed = 0;
};

inline std::vector<CTransferProgressDlg*> ProgressWindows()
{
    std::vector<CTransferProgressDlg*> windows;
    for (CWnd* pWnd : GetTopLevelWindows())
        if (auto* pDlg = dynamic_cast<CTransferProgressDlg*>(pWnd))
            windows.push_back(pDlg);
    return windows;
}

class ReadFixture : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        m_line.SetRemote([this](const std::vector<BYTE>& request, std::uint64_t atMicros) {
            ProgressShot shot;
            std::vector<CTransferProgressDlg*> windows = ProgressWindows();
            shot.nWindows = int(windows.size());
            if (!windows.empty()) {
                CTransferProgressDlg* pDlg = windows.front();
                shot.strCaption = pDlg->GetWindowText();
                pDlg->m_progress.GetRange(shot.nLower, shot.nUpper);
                shot.nPos = pDlg->m_progress.GetPos();
                shot.bVisible = pDlg->IsWindowVisible();
                pDlg->GetWindowRect(&shot.rect);
            }
            m_shots.push_back(shot);
            // A line that goes silent from the request numbered m_nFailAt on.
            if (m_nFailAt >= 0 && int(m_shots.size()) > m_nFailAt)
                return std::vector<CSerialBurst>();
            return SimBusRemote(m_bus)(request, atMicros);
        });
    }

    // The program started, the series chosen, the link open on the line (9600 baud, 8 data bits,
    // no parity, one stop bit) and the stations connected in the order given.
    void StartConnected(const std::string& strSeries, std::initializer_list<unsigned> stations)
    {
        ASSERT_TRUE(Start());
        g_strSeries = strSeries;
        g_nPortIndex = 0;
        g_nBaudIndex = 3;
        g_nDataBitsIndex = 1;
        g_nParityIndex = 2;
        g_nStopBitsIndex = 0;
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = 1;
        for (unsigned n : stations)
            g_strConnectedStations += StationItem(n);
    }

    // The read command: actions run in its dialog (IDD_READ_PARAMS or, for 4600VT,
    // IDD_READ_PARAMS_VT), then the job its timer starts, nBoxes boxes answered meanwhile.
    void Read(std::function<void(CDialog&)> actions, int nBoxes = 0)
    {
        m_driver.OnDialog(g_strSeries == "4600VT" ? IDD_READ_PARAMS_VT : IDD_READ_PARAMS, std::move(actions));
        for (int i = 0; i < nBoxes; ++i)
            m_driver.AnswerBox(IDOK);
        Main()->SendMessage(WM_COMMAND, ID_READ_PARAMS);
        m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    }
    // The read of the station (its combo text) with every group the dialog offers ticked.
    void ReadAll(const std::string& strStation = "01", int nBoxes = 0)
    {
        Read(
            [this, strStation](CDialog& dlg) {
                auto* pCombo = dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, dlg.GetTemplateId() == IDD_READ_PARAMS
                                                                                   ? IDC_READ_STATION
                                                                                   : IDC_STATION_CHOICE));
                ASSERT_NE(pCombo, nullptr);
                EXPECT_TRUE(m_driver.Select(dlg, pCombo->GetDlgCtrlID(), pCombo->FindStringExact(-1, strStation)));
                EXPECT_TRUE(m_driver.Click(dlg, IDOK));
            },
            nBoxes);
    }

    // The requests on the line so far: first register and count of each read ("0109 8"); other
    // frames in hexadecimal.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> requests;
        for (const std::vector<BYTE>& w : m_line.Writes()) {
            char sz[32];
            if (w.size() == 8 && w[1] == 0x03)
                std::snprintf(sz, sizeof sz, "%02X%02X %d", w[2], w[3], w[4] << 8 | w[5]);
            else
                std::snprintf(sz, sizeof sz, "function %02X", w.size() > 1 ? w[1] : 0);
            requests.push_back(sz);
        }
        return requests;
    }

    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM1:"};
    std::vector<ProgressShot> m_shots;
    int m_nFailAt = -1;  // the first request (from 0) that gets no answer
};
