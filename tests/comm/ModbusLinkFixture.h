#pragma once
// A link on a virtual line to simulated drives, on the virtual clock, with the boxes recorded.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "tests/support/SimLine.h"

inline std::string Bytes(const std::vector<BYTE>& bytes)
{
    std::string text;
    char sz[4];
    for (BYTE b : bytes) {
        snprintf(sz, sizeof sz, "%02X ", b);
        text += sz;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

// The serial settings of the tests' lines: port nPort (0 for COM1), 9600 baud, 8 data bits, no
// parity, one stop bit.
inline void UseTestLineSettings(int nPort)
{
    g_nPortIndex = nPort;
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    g_nStopBitsIndex = 0;
}

class ModbusLinkFixture : public ::testing::Test {
protected:
    static constexpr const char* PORT = "COM3:";

    void SetUp() override
    {
        ResetProcessState();
        UseTestLineSettings(2);
        m_previousHandler = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_link.Close();
        SetMessageBoxHandler(m_previousHandler);
        ResetProcessState();
    }

    // Opens the link for the series on a line to the simulated bus.
    void Open(const std::string& strSeries)
    {
        g_strSeries = strSeries;
        m_line.SetRemote(SimBusRemote(m_bus));
        ASSERT_EQ(m_link.Open(PORT), 0);
    }
    // Opens the link on a line whose far end answers every request with the given bytes
    // (nothing at all when empty).
    void OpenCanned(const std::string& strSeries, const std::vector<BYTE>& reply)
    {
        g_strSeries = strSeries;
        m_line.SetRemote([reply](const std::vector<BYTE>&, std::uint64_t) {
            std::vector<CSerialBurst> bursts;
            if (!reply.empty())
                bursts.push_back({3000, reply});
            return bursts;
        });
        ASSERT_EQ(m_link.Open(PORT), 0);
    }
    CSimDrive& AddDrive(int nStation, ESimSeries series, const std::string& strModel = {})
    {
        return m_bus.AddStation(nStation, series, strModel);
    }
    std::uint64_t NowMs() const { return GetClock().NowMs(); }
    std::string LastRequest() const
    {
        return m_line.Writes().empty() ? std::string() : Bytes(m_line.Writes().back());
    }

    CVirtualClockScope m_clock;
    CSimBus m_bus;
    CVirtualSerialDevice m_line{PORT};
    CModbusLink m_link;
    std::vector<MessageBoxRequest> m_boxes;
    MessageBoxHandler m_previousHandler;
};

// A frame with its CRC appended, low byte first.
inline std::vector<BYTE> WithCrc(std::vector<BYTE> frame)
{
    const WORD nCrc = CModbusLink::CalcCrc16(int(frame.size()), frame.data());
    frame.push_back(BYTE(nCrc & 0xFF));
    frame.push_back(BYTE(nCrc >> 8));
    return frame;
}
