#pragma once
// The started program with simulated drives at stations 1, 3 and 7 of one series on the virtual
// line behind "COM1:", and the connect command scripted through the test driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/ConnectionState.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/serial/SerialPort.h"
#include "tests/app/StartedApp.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/ShownBoxes.h"
#include "tests/support/SimLine.h"
#include "transfer/ConnectAllDlg.h"
#include "transfer/ConnectDlg.h"

struct SeriesCase {
    const char* series;
    ESimSeries sim;
    std::vector<BYTE> probe;  // the probe after the station byte, without the CRC
};

inline const SeriesCase kSeriesCases[] = {
    {"4600KR", ESimSeries::KR4600, {0x08, 0x00, 0x00, 0xAA, 0x55}},
    {"4600VT", ESimSeries::VT4600, {0x08, 0x00, 0x00, 0xAA, 0x55}},
    {"4600DN", ESimSeries::DN4600, {0x03, 0x00, 0x01, 0x00, 0x01}},
    {"4700HL", ESimSeries::HL4700, {0x08, 0x00, 0x00, 0xAA, 0x55}},
};

class ConnectFixture : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        m_line.SetRemote([this](const std::vector<BYTE>& request, std::uint64_t atMicros) {
            if (CConnectAllDlg::IsScanRunning())
                m_scanPositions.push_back(g_pConnectAllDlg->m_progress.GetPos());
            return SimBusRemote(m_bus)(request, atMicros);
        });
    }

    // The series with its drives at 1, 3 and 7, and the program started.
    void StartWith(const SeriesCase& series)
    {
        m_series = series;
        for (int station : {1, 3, 7})
            m_bus.AddStation(station, series.sim);
        ASSERT_TRUE(Start());
        g_strSeries = series.series;
    }

    // The connect command, with the actions run in its dialog and nBoxes boxes answered after them.
    void Connect(std::function<void(CDialog&)> actions, int nBoxes = 0)
    {
        m_driver.OnDialog(IDD_CONNECT, std::move(actions));
        for (int i = 0; i < nBoxes; ++i)
            m_driver.AnswerBox(IDOK);
        Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    }
    // In the dialog: the defaults (8 data bits, no parity, two stop bits) and a station list.
    void ConnectList(CDialog& dlg, const std::string& strList)
    {
        EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
        // Typing nothing over the text would leave it: an empty list is the user's erasing.
        if (strList.empty())
            dlg.SetDlgItemText(IDC_STATION_LIST, "");
        else
            EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, strList));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    }

    // The series' probe of a station, as it goes on the wire.
    std::string Probe(BYTE station) const
    {
        std::vector<BYTE> frame = {station};
        frame.insert(frame.end(), m_series.probe.begin(), m_series.probe.end());
        return Bytes(WithCrc(frame));
    }
    std::vector<std::string> Probes(std::initializer_list<BYTE> stations) const
    {
        std::vector<std::string> frames;
        for (BYTE s : stations)
            frames.push_back(Probe(s));
        return frames;
    }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> frames;
        for (const auto& w : m_line.Writes())
            frames.push_back(Bytes(w));
        return frames;
    }
    std::vector<std::string> BoxTexts() const { return ShownBoxTexts(m_driver); }
    std::vector<UINT> BoxIcons() const { return ShownBoxIcons(m_driver); }

    SeriesCase m_series;
    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM1:"};
    std::unique_ptr<CSerialPort> m_busyPort;  // holds the line so that the program cannot open it
    std::vector<int> m_scanPositions;  // the bar's position at each probe of a scan
};
