/*
 * Checks how a DCB, the Win32 description of a serial line, is turned into termios settings, and
 * what is refused. The settings are worked out on a plain termios structure, so those tests need
 * no device; only the last one tries to open paths.
 */
#include <gtest/gtest.h>

#include <termios.h>

#include "platform/serial/TermiosPort.h"

TEST(TermiosPort, ApplyStateSetsTheFrameAndARawLine)
{
    struct Row {
        BYTE size, parity, stop;
        tcflag_t csize;
        bool parenb, parodd, cstopb;
    };
    const Row rows[] = {
        {7, EVENPARITY, ONESTOPBIT, CS7, true, false, false},
        {7, ODDPARITY, TWOSTOPBITS, CS7, true, true, true},
        {7, NOPARITY, ONESTOPBIT, CS7, false, false, false},
        {8, EVENPARITY, TWOSTOPBITS, CS8, true, false, true},
        {8, ODDPARITY, ONESTOPBIT, CS8, true, true, false},
        {8, NOPARITY, TWOSTOPBITS, CS8, false, false, true},
    };
    for (const Row& row : rows) {
        // Names the row in a failure by its three settings: 8 data bits, no parity and two stop
        // bits read as 802.
        SCOPED_TRACE(int(row.size) * 100 + row.parity * 10 + row.stop);
        termios t{};
        // A cooked terminal with flow control, as a device may be left.
        t.c_iflag = ICRNL | IXON | ISTRIP | INPCK;
        t.c_oflag = OPOST | ONLCR;
        t.c_lflag = ICANON | ECHO | ISIG;
        // The frame bits start out set, so the rows show that ApplyState clears them as well as
        // sets them: 7 bits, no parity, one stop bit has to lose PARENB, PARODD and CSTOPB.
        t.c_cflag = CS8 | PARENB | PARODD | CSTOPB | CRTSCTS;
        t.c_cc[VMIN] = 1;
        DCB dcb;
        dcb.BaudRate = 19200;
        dcb.ByteSize = row.size;
        dcb.Parity = row.parity;
        dcb.StopBits = row.stop;
        dcb.fParity = 1;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        ASSERT_TRUE(CTermiosPort::ApplyState(t, dcb));
        EXPECT_EQ(cfgetospeed(&t), B19200);
        EXPECT_EQ(cfgetispeed(&t), B19200);
        // CSIZE is a field of several bits, so it is compared as a whole and not tested as a flag.
        EXPECT_EQ(t.c_cflag & CSIZE, row.csize);
        EXPECT_EQ(bool(t.c_cflag & PARENB), row.parenb);
        EXPECT_EQ(bool(t.c_cflag & PARODD), row.parodd);
        EXPECT_EQ(bool(t.c_cflag & CSTOPB), row.cstopb);
        EXPECT_FALSE(t.c_cflag & CRTSCTS);
        EXPECT_TRUE(t.c_cflag & CLOCAL);
        EXPECT_TRUE(t.c_cflag & CREAD);
        EXPECT_TRUE(t.c_iflag & INPCK);  // parity checking stays as the block says
        EXPECT_FALSE(t.c_iflag & (ICRNL | IXON | ISTRIP));
        EXPECT_FALSE(t.c_oflag & OPOST);
        EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
        // With VMIN and VTIME both 0 a read returns at once with what has arrived, even if that is
        // nothing.
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
    }
}

TEST(TermiosPort, ApplyStateRefusesWhatATerminalCannotDo)
{
    termios t{};
    DCB dcb;
    dcb.BaudRate = 14400;
    EXPECT_FALSE(CTermiosPort::ApplyState(t, dcb));
    // Each refused value is put right before the next is tried, so that a refusal can only come
    // from the new one.
    dcb.BaudRate = 9600;
    dcb.ByteSize = 9;
    EXPECT_FALSE(CTermiosPort::ApplyState(t, dcb));
    dcb.ByteSize = 8;
    dcb.StopBits = 1;  // one and a half
    EXPECT_FALSE(CTermiosPort::ApplyState(t, dcb));
    dcb.StopBits = ONESTOPBIT;
    dcb.Parity = 3;  // mark
    EXPECT_FALSE(CTermiosPort::ApplyState(t, dcb));
}

TEST(TermiosPort, OpenRefusesWhatIsNotATerminal)
{
    // This path can be opened but is no terminal, while the next does not exist; both end in a
    // null result.
    EXPECT_EQ(CTermiosPort::Open("/dev/null"), nullptr);
    EXPECT_EQ(CTermiosPort::Open("/nonexistent/tty"), nullptr);
}
