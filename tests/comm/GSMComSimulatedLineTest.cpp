#include <gtest/gtest.h>

#include "app/ProcessState.h"
#include "comm/GSMCom.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "tests/support/SimLine.h"

extern std::string g_strSeries;

namespace {
// The port against simulated drives on a virtual line, the way the link uses it.
class GSMComSimulatedLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        m_bus.AddStation(1, ESimSeries::KR4600);
    }
    void TearDown() override
    {
        m_com.Close();
        ResetProcessState();
    }

    CVirtualClockScope m_clock;
    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM2:", SimBusRemote(m_bus)};
    CGSMCom m_com;
};
}  // namespace

TEST_F(GSMComSimulatedLine, OpenSetsTheLineFromTheSettings)
{
    struct Row {
        const char* series;
        int baud, data, parity, stop;
        DWORD baudRate;
        BYTE byteSize, parityCode, stopBits;
    };
    const Row rows[] = {
        {"4600KR", 0, 0, 0, 0, 1200, 7, EVENPARITY, ONESTOPBIT},
        {"4600DN", 3, 1, 1, 1, 9600, 8, ODDPARITY, TWOSTOPBITS},
        {"4700HL", 0, 1, 2, 0, 2400, 8, NOPARITY, ONESTOPBIT},
        {"4600VT", 3, 0, 2, 1, 19200, 7, NOPARITY, TWOSTOPBITS},
        {"4600VT", 1, 0, 1, 0, 4800, 7, ODDPARITY, ONESTOPBIT},
        {"4600KR", 2, 1, 0, 1, 4800, 8, EVENPARITY, TWOSTOPBITS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.series);
        g_strSeries = row.series;
        g_nBaudIndex = row.baud;
        g_nDataBitsIndex = row.data;
        g_nParityIndex = row.parity;
        g_nStopBitsIndex = row.stop;
        ASSERT_EQ(m_com.Open("COM2:"), 0);
        EXPECT_EQ(m_line.State().BaudRate, row.baudRate);
        EXPECT_EQ(m_line.State().ByteSize, row.byteSize);
        EXPECT_EQ(m_line.State().Parity, row.parityCode);
        EXPECT_EQ(m_line.State().StopBits, row.stopBits);
        EXPECT_EQ(m_line.State().fRtsControl, DWORD(RTS_CONTROL_ENABLE));
        EXPECT_TRUE(m_line.Dtr());
        EXPECT_TRUE(m_line.Rts());
        m_com.Close();
        EXPECT_FALSE(m_line.IsOpen());
    }
}

TEST_F(GSMComSimulatedLine, ProbeIsAnsweredAfterTheWireTime)
{
    g_nBaudIndex = 3;  // 9600
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    ASSERT_EQ(m_com.Open("COM2:"), 0);
    EXPECT_EQ(m_line.BitsPerCharacter(), 10u);

    const BYTE probe[] = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    m_com.m_pSendData = probe;
    m_com.m_nSendLength = sizeof probe;
    ASSERT_EQ(m_com.WriteProc(), 1);
    ASSERT_EQ(m_bus.Log().size(), 1u);
    // 8 characters of 10 bits at 9600 baud: the drive has the request 8.334 ms after the write.
    EXPECT_EQ(m_bus.Log()[0].atMicros, 8334u);

    // The echo ends 8 characters after the drive's turnaround.
    std::uint64_t due = 8334 + m_bus.ResponseDelayMicros() + m_line.WireMicros(8);
    m_clock.Clock().SetMicros(due - 1);
    EXPECT_EQ(m_com.ReadProc(), 1);
    EXPECT_EQ(m_com.m_nReceived, 7);
    // The eighth byte arrives after the purge: it was on the line, not yet in the queue.
    m_clock.Clock().SetMicros(due);
    EXPECT_EQ(m_com.ReadProc(), 1);
    EXPECT_EQ(m_com.m_nReceived, 1);
    EXPECT_EQ(m_com.m_szReceived[0], 0x94);
}

TEST_F(GSMComSimulatedLine, SevenDataBitsSpoilRtuFrames)
{
    // The default settings (7 data bits): 5E 94 loses bit 7, the drive sees a bad CRC and is silent.
    ASSERT_EQ(m_com.Open("COM2:"), 0);
    const BYTE probe[] = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    m_com.m_pSendData = probe;
    m_com.m_nSendLength = sizeof probe;
    ASSERT_EQ(m_com.WriteProc(), 1);
    Sleep(250);
    EXPECT_EQ(m_com.ReadProc(), 0);
    ASSERT_EQ(m_bus.Log().size(), 1u);
    EXPECT_EQ(m_bus.Log()[0].request[4], 0x2A);
    EXPECT_TRUE(m_bus.Log()[0].reply.empty());
}
