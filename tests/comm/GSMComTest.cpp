/*
 * Drives the serial port class over a pseudo-terminal: the port opens the slave end as COM1:,
 * while the tests read its terminal settings there and exchange bytes through the master end. The
 * line settings come from global indexes and the series text, which Open picks up, so a test sets
 * them before it opens. Requests are handed over through a pointer and a length before WriteProc,
 * and replies are left in the object's buffer by ReadProc. The fixture resets the process state
 * around each test and collects message boxes instead of showing them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "comm/GSMCom.h"
#include "comm/SerialSettings.h"
#include "platform/core/MessageBox.h"
#include "tests/support/PseudoTerminal.h"

namespace {
class GSMComTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.IsOpen());
        // The port name COM1: is resolved through this variable, so it must name the slave end
        // before a test calls Open.
        setenv("PARVITUNE_COM1", m_pty.SlavePath().c_str(), 1);
        ResetProcessState();
        // The handler records the request and answers OK at once, so a failed write cannot stop
        // the run at a box waiting for a click.
        m_previousHandler = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_com.Close();
        unsetenv("PARVITUNE_COM1");
        SetMessageBoxHandler(m_previousHandler);
        ResetProcessState();
    }

    CPseudoTerminal m_pty;
    CGSMCom m_com;
    std::vector<MessageBoxRequest> m_boxes;
    MessageBoxHandler m_previousHandler;
};

// Turns a baud rate into the termios constant that cfgetospeed returns. Anything not listed, 19200
// included, becomes B19200.
speed_t SpeedOf(DWORD baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    default: return B19200;
    }
}
}  // namespace

TEST_F(GSMComTest, StartsClosedWithInvalidHandles)
{
    CGSMCom com;
    EXPECT_EQ(com.m_hPort, INVALID_HANDLE_VALUE);
    EXPECT_EQ(com.m_hSpare1, INVALID_HANDLE_VALUE);
    EXPECT_EQ(com.m_hSpare2, INVALID_HANDLE_VALUE);
    EXPECT_EQ(com.m_nReceived, 0);
    EXPECT_EQ(com.ReadProc(), 0);
}

TEST_F(GSMComTest, DefaultSettingsGive1200SevenEvenOne)
{
    ASSERT_EQ(m_com.Open("COM1:"), 0);
    EXPECT_NE(m_com.m_hPort, INVALID_HANDLE_VALUE);
    termios t = m_pty.SlaveAttributes();
    EXPECT_EQ(cfgetospeed(&t), B1200);
    EXPECT_EQ(cfgetispeed(&t), B1200);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    // Raw: frame bytes such as 0D, 11 and 13 must pass as they are.
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
    // With these flags on, ICRNL would turn a received 0D into 0A, IXON would take 11 and 13 as
    // flow control, and ISTRIP would clear bit 7.
    EXPECT_FALSE(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON));
    EXPECT_FALSE(t.c_oflag & OPOST);
    // VMIN and VTIME both at 0 make a read return at once with what is queued, even if that is
    // nothing.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST_F(GSMComTest, BaudTableFollowsTheSeries)
{
    struct Row {
        const char* series;
        DWORD bauds[4];
    };
    // The same index means a different rate by series: index 0 is 1200 for 4600KR but 2400 for
    // 4700HL, and only the second group reaches 19200.
    const Row rows[] = {
        {"4600KR", {1200, 2400, 4800, 9600}},
        {"4600DN", {1200, 2400, 4800, 9600}},
        {"4700HL", {2400, 4800, 9600, 19200}},
        {"4600VT", {2400, 4800, 9600, 19200}},
    };
    for (const Row& row : rows) {
        g_strSeries = row.series;
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(std::string(row.series) + " index " + std::to_string(index));
            EXPECT_EQ(SerialBaudRate(SeriesFromText(row.series), index), row.bauds[index]);
            g_nBaudIndex = index;
            ASSERT_EQ(m_com.Open("COM1:"), 0);
            termios t = m_pty.SlaveAttributes();
            EXPECT_EQ(cfgetospeed(&t), SpeedOf(row.bauds[index]));
            // The next round needs the port closed, because Open on an object that already holds a
            // port returns -1.
            m_com.Close();
        }
    }
}

// The kernel keeps a pseudo-terminal at 8 data bits without parity whatever is asked, so data
// bits and parity are read back on the virtual line (GSMComSimulatedLineTest) and from the
// terminal settings the port hands over (TermiosPortTest); here every combination must open.
TEST_F(GSMComTest, DataBitsParityAndStopBits)
{
    for (int data = 0; data < 2; ++data) {
        for (int parity = 0; parity < 3; ++parity) {
            for (int stop = 0; stop < 2; ++stop) {
                SCOPED_TRACE("data " + std::to_string(data) + " parity " + std::to_string(parity) + " stop " +
                             std::to_string(stop));
                g_nDataBitsIndex = data;
                g_nParityIndex = parity;
                g_nStopBitsIndex = stop;
                ASSERT_EQ(m_com.Open("COM1:"), 0);
                termios t = m_pty.SlaveAttributes();
                EXPECT_EQ(bool(t.c_cflag & CSTOPB), stop == 1);
                EXPECT_EQ(cfgetospeed(&t), B1200);
                m_com.Close();
            }
        }
    }
}

TEST_F(GSMComTest, IndexOutOfRangeKeepsThePortsValue)
{
    termios t = m_pty.SlaveAttributes();
    // 4800 baud and two stop bits differ from the defaults of 1200 and one, so a port that fell
    // back to the defaults would be noticed.
    cfsetspeed(&t, B4800);
    t.c_cflag |= CSTOPB;
    tcsetattr(m_pty.Slave(), TCSANOW, &t);
    // Baud, data bits and parity are each one past their last valid index (3, 1 and 2), and the
    // stop bits index lies below 0.
    g_nBaudIndex = 4;
    g_nDataBitsIndex = 2;
    g_nParityIndex = 3;
    g_nStopBitsIndex = -1;
    ASSERT_EQ(m_com.Open("COM1:"), 0);
    t = m_pty.SlaveAttributes();
    EXPECT_EQ(cfgetospeed(&t), B4800);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
}

TEST_F(GSMComTest, SecondOpenFailsAndLeavesTheOpenPortAlone)
{
    ASSERT_EQ(m_com.Open("COM1:"), 0);
    HANDLE first = m_com.m_hPort;

    CGSMCom other;
    EXPECT_EQ(other.Open("COM1:"), -1);
    EXPECT_EQ(other.m_hPort, INVALID_HANDLE_VALUE);
    // Closing the object whose Open failed must not release the port held by the first one; the
    // write further down shows that it still works.
    other.Close();

    // The same object opened again keeps its port rather than losing the handle.
    EXPECT_EQ(m_com.Open("COM1:"), -1);
    EXPECT_EQ(m_com.m_hPort, first);

    const BYTE frame[] = {0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0xD5, 0xCA};
    m_com.m_pSendData = frame;
    m_com.m_nSendLength = sizeof frame;
    EXPECT_EQ(m_com.WriteProc(), 1);
    // The frame has to arrive at the master end unchanged, which proves the kept handle still
    // drives the line and is not merely equal in value.
    EXPECT_EQ(m_pty.ReadMaster(sizeof frame), std::vector<unsigned char>(frame, frame + sizeof frame));

    // Closed, the device is free again.
    m_com.Close();
    EXPECT_EQ(other.Open("COM1:"), 0);
    other.Close();
}

TEST_F(GSMComTest, OpenOfAMissingDeviceFails)
{
    setenv("PARVITUNE_COM1", "/nonexistent/ttyX", 1);
    EXPECT_EQ(m_com.Open("COM1:"), -1);
    EXPECT_EQ(m_com.m_hPort, INVALID_HANDLE_VALUE);
}

TEST_F(GSMComTest, ReadTakesAtMost41BytesAndDropsTheRest)
{
    ASSERT_EQ(m_com.Open("COM1:"), 0);
    EXPECT_EQ(m_com.ReadProc(), 0);

    // 45 bytes are four more than one read takes. They run from 0x80 to 0xAC, all different and
    // all with bit 7 set, so a shifted or stripped byte would show.
    std::vector<unsigned char> reply(45);
    for (size_t i = 0; i < reply.size(); ++i)
        reply[i] = static_cast<unsigned char>(0x80 + i);
    ASSERT_EQ(write(m_pty.Master(), reply.data(), reply.size()), 45);
    // Bytes written to the master may take a moment to reach the slave's queue. Without this wait
    // ReadProc could find only part of them.
    ASSERT_TRUE(m_pty.WaitSlaveQueued(45));

    EXPECT_EQ(m_com.ReadProc(), 1);
    EXPECT_EQ(m_com.m_nReceived, 41);
    EXPECT_EQ(std::vector<unsigned char>(m_com.m_szReceived, m_com.m_szReceived + 41),
              std::vector<unsigned char>(reply.begin(), reply.begin() + 41));
    // The four bytes beyond the 41 are gone from the queue too, so they cannot pass for the start
    // of the next reply.
    EXPECT_EQ(m_pty.SlaveQueued(), 0);
    EXPECT_EQ(m_com.ReadProc(), 0);
    // A read that finds nothing leaves the old count standing, so a caller has to go by the return
    // value and not by m_nReceived.
    EXPECT_EQ(m_com.m_nReceived, 41);
}

TEST_F(GSMComTest, ReadTakesAShortReplyWhole)
{
    ASSERT_EQ(m_com.Open("COM1:"), 0);
    const unsigned char reply[] = {0x01, 0x83, 0x02, 0xC0, 0xF1};
    ASSERT_EQ(write(m_pty.Master(), reply, sizeof reply), 5);
    ASSERT_TRUE(m_pty.WaitSlaveQueued(5));
    EXPECT_EQ(m_com.ReadProc(), 1);
    EXPECT_EQ(m_com.m_nReceived, 5);
    EXPECT_EQ(m_com.m_szReceived[1], 0x83);
}

TEST_F(GSMComTest, FailedWriteShowsThePortMessage)
{
    const BYTE frame[] = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    m_com.m_pSendData = frame;
    m_com.m_nSendLength = sizeof frame;
    // The port has not been opened yet, which is what makes this write fail.
    EXPECT_EQ(m_com.WriteProc(), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "端口写入错误:\n");
    EXPECT_EQ(m_boxes[0].type, UINT(MB_OK));

    ASSERT_EQ(m_com.Open("COM1:"), 0);
    EXPECT_EQ(m_com.WriteProc(), 1);
    // The count is still the one from the failed write, so a successful write shows no box.
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(GSMComTest, CloseTwiceIsHarmlessAndNeverTouchesStandardInput)
{
    // The flags of descriptor 0 are taken first, since fcntl gives -1 for a closed descriptor and
    // the comparisons below would then differ.
    int stdinFlags = fcntl(0, F_GETFD);
    ASSERT_EQ(m_com.Open("COM1:"), 0);
    CGSMCom copy = m_com;  // shares the port
    EXPECT_EQ(copy.m_hPort, m_com.m_hPort);
    m_com.Close();
    EXPECT_EQ(m_com.m_hPort, INVALID_HANDLE_VALUE);
    m_com.Close();
    EXPECT_EQ(m_com.m_hPort, INVALID_HANDLE_VALUE);
    EXPECT_EQ(fcntl(0, F_GETFD), stdinFlags);

    CGSMCom fresh;
    // This object never had a port, so Close meets the invalid handle straight from construction
    // and must leave the object fit for a later Open.
    fresh.Close();
    EXPECT_EQ(fcntl(0, F_GETFD), stdinFlags);
    EXPECT_EQ(fresh.Open("COM1:"), 0);
    fresh.Close();
}
