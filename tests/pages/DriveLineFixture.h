#pragma once
// The program's link (g_modbusLink) on a virtual line to simulated drives, on the virtual clock,
// with an open document read from the drive at station 1 and the message boxes recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/state/DocumentState.h"
#include "app/state/MainFrameState.h"
#include "app/state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "tests/support/SimLine.h"

// Bytes as upper-case hex, no blanks.
inline std::string HexText(const std::vector<BYTE>& bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (BYTE b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 0xF];
    }
    return text;
}

// A request as it goes on the line: the hex text (station, function, body) and its CRC-16.
inline std::string FrameText(const std::string& strText)
{
    std::vector<BYTE> frame;
    for (size_t i = 0; i + 1 < strText.size(); i += 2)
        frame.push_back(CModbusLink::HexPairToByte(strText.substr(i, 2)));
    const WORD nCrc = CModbusLink::CalcCrc16(int(frame.size()), frame.data());
    frame.push_back(BYTE(nCrc & 0xFF));
    frame.push_back(BYTE(nCrc >> 8));
    return HexText(frame);
}

inline std::vector<std::string> FrameTexts(const std::vector<std::string>& texts)
{
    std::vector<std::string> frames;
    for (const std::string& text : texts)
        frames.push_back(FrameText(text));
    return frames;
}

struct ShownBox {
    std::string text;
    UINT type = MB_OK;
    bool operator==(const ShownBox&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const ShownBox& box)
{
    return os << '"' << box.text << "\" type " << box.type;
}

class DriveLineFixture : public ::testing::Test {
protected:
    static constexpr const char* PORT = "COM3:";
    static constexpr UINT EXCLAMATION = MB_ICONEXCLAMATION | MB_OK;
    static constexpr UINT LINK_ERROR = MB_ICONSTOP | MB_OK;

    void SetUp() override
    {
        ResetProcessState();
        // 9600 baud, 8 data bits, no parity, one stop bit.
        g_nPortIndex = 2;
        g_nBaudIndex = 3;
        g_nDataBitsIndex = 1;
        g_nParityIndex = 2;
        g_nStopBitsIndex = 0;
        m_previousHandler = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back({request.text, request.type});
            return IDOK;
        });
        m_line.SetRemote(SimBusRemote(m_bus));
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        SetMessageBoxHandler(m_previousHandler);
        ResetProcessState();
    }

    // The drive at station 1 and a document of its series and model read from it, the link open,
    // online editing as given.
    CSimDrive& OpenDocument(ESimSeries simSeries, const std::string& strSeries, const std::string& strModel,
                            bool bOnline = true)
    {
        g_strSeries = strSeries;
        g_strModel = strModel;
        g_nDocKind = DOC_PARAMETERS;
        g_strDocStation = "01";
        g_strActivity = ACTIVITY_READ_FROM_DRIVE;
        MainFrameState().m_bOnlineEditEnabled = 1;
        MainFrameState().m_bOnlineEdit = bOnline;
        CSimDrive& drive = m_bus.AddStation(1, simSeries, strModel);
        EXPECT_EQ(g_modbusLink.Open(PORT), 0);
        return drive;
    }

    // Every request that went on the line since the last call, as hex text with its CRC.
    std::vector<std::string> TakeRequests()
    {
        std::vector<std::string> requests;
        const auto& writes = m_line.Writes();
        for (size_t i = m_nRequestsSeen; i < writes.size(); ++i)
            requests.push_back(HexText(writes[i]));
        m_nRequestsSeen = writes.size();
        return requests;
    }
    std::vector<ShownBox> TakeBoxes()
    {
        std::vector<ShownBox> boxes;
        boxes.swap(m_boxes);
        return boxes;
    }

    CVirtualClockScope m_clock;
    CSimBus m_bus;
    CVirtualSerialDevice m_line{PORT};
    std::vector<ShownBox> m_boxes;
    MessageBoxHandler m_previousHandler;
    size_t m_nRequestsSeen = 0;
};
