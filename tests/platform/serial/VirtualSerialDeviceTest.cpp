/*
 * Drives a simulated serial device through the Win32-style comm calls and checks that bytes show
 * up when a real line would have carried them. A device is made under a name, CreateFile opens
 * that name, and what the test writes goes to the device's reply function, whose bursts come back
 * over the simulated wire. Where timing matters, a virtual clock is set up before the device, and
 * time passes only when the test moves it, so arrivals can be checked to the microsecond.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/serial/Comm.h"
#include "platform/serial/VirtualSerialDevice.h"

namespace {
HANDLE OpenPort(const std::string& name)
{
    return CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      INVALID_HANDLE_VALUE);
}

bool Configure(HANDLE handle, DWORD baud, BYTE size, BYTE parity, BYTE stop)
{
    // Starts from the port's present state, so the fields not set here keep their values.
    DCB dcb;
    if (!GetCommState(handle, &dcb))
        return false;
    dcb.BaudRate = baud;
    dcb.ByteSize = size;
    dcb.Parity = parity;
    dcb.StopBits = stop;
    return SetCommState(handle, &dcb);
}

DWORD Queued(HANDLE handle)
{
    COMSTAT stat;
    // Starts as nonzero, so that the 0 expected below must have been written by the call.
    DWORD errors = 1;
    EXPECT_TRUE(ClearCommError(handle, &errors, &stat));
    EXPECT_EQ(errors, 0u);
    return stat.cbInQue;
}

// A far end that sends back what it gets, after a gap of 1 ms.
std::vector<CSerialBurst> Echo(const std::vector<BYTE>& request, std::uint64_t)
{
    return {{1000, request}};
}
}  // namespace

TEST(VirtualSerialDevice, ReplyArrivesAtTheWireTimeAndNotBefore)
{
    CVirtualClockScope clock;
    std::vector<std::uint64_t> seenAt;
    CVirtualSerialDevice device("/dev/virtual-a", [&](const std::vector<BYTE>& request, std::uint64_t at) {
        seenAt.push_back(at);
        return Echo(request, at);
    });
    HANDLE port = OpenPort("/dev/virtual-a");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    ASSERT_NE(port, 0);

    struct Row {
        DWORD baud;
        BYTE size, parity, stop;
        unsigned bits;
    };
    // The bits are one start bit, the data bits, a parity bit if there is one, and the stop bits:
    // 8 with odd parity and two stop bits make 1 + 8 + 1 + 2 = 12.
    const Row rows[] = {
        {9600, 8, NOPARITY, ONESTOPBIT, 10},
        {1200, 7, EVENPARITY, ONESTOPBIT, 10},
        {19200, 8, ODDPARITY, TWOSTOPBITS, 12},
        {2400, 7, NOPARITY, TWOSTOPBITS, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.baud);
        ASSERT_TRUE(Configure(port, row.baud, row.size, row.parity, row.stop));
        EXPECT_EQ(device.BitsPerCharacter(), row.bits);
        std::uint64_t start = clock.Clock().NowMicros();
        const BYTE request[] = {0x01, 0x03, 0x01, 0x01, 0x00, 0x01, 0xD4, 0x36};
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(port, request, sizeof request, &written, nullptr));
        EXPECT_EQ(written, 8u);
        // Rounded up to whole microseconds: 10 bits at 9600 baud take 1041.67, so 1042.
        std::uint64_t character = (std::uint64_t(row.bits) * 1000000 + row.baud - 1) / row.baud;
        // Rounded once for the whole run and not for each character: 80 bits at 9600 baud take
        // 8334, where eight times 1042 would be 8336.
        std::uint64_t requestEnd = start + (8 * std::uint64_t(row.bits) * 1000000 + row.baud - 1) / row.baud;
        // The clock has not moved since the write: the far end is called during WriteFile and told
        // the time at which the request will have left the line.
        EXPECT_EQ(seenAt.back(), requestEnd);

        // Nothing before the first reply character has crossed the wire, then one at a time.
        std::uint64_t first = requestEnd + 1000 + character;
        clock.Clock().SetMicros(first - 1);
        EXPECT_EQ(Queued(port), 0u);
        clock.Clock().SetMicros(first);
        EXPECT_EQ(Queued(port), 1u);
        std::uint64_t last = requestEnd + 1000 + device.WireMicros(8);
        clock.Clock().SetMicros(last - 1);
        EXPECT_EQ(Queued(port), 7u);
        clock.Clock().SetMicros(last);
        EXPECT_EQ(Queued(port), 8u);

        BYTE reply[16] = {};
        DWORD read = 0;
        ASSERT_TRUE(ReadFile(port, reply, sizeof reply, &read, nullptr));
        EXPECT_EQ(read, 8u);
        // Bit 7 of 0x36 is clear, so it comes through alike in every row; 0xD4 in the next check
        // does not.
        EXPECT_EQ(reply[7], 0x36);
        EXPECT_EQ(reply[6], row.size == 7 ? 0x54 : 0xD4);  // bit 7 is lost on a 7-bit line
        clock.Clock().AdvanceMs(100);
    }
    EXPECT_TRUE(CloseHandle(port));
    // The first close ended the handle, so a second one has to fail.
    EXPECT_FALSE(CloseHandle(port));
}

TEST(VirtualSerialDevice, ReadTakesOnlyWhatIsQueuedAndPurgeLeavesTheWire)
{
    CVirtualClockScope clock;
    CVirtualSerialDevice device("/dev/virtual-b");
    HANDLE port = OpenPort("/dev/virtual-b");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(Configure(port, 9600, 8, NOPARITY, ONESTOPBIT));
    device.Deliver({1, 2, 3, 4}, 0);  // one character every 1042 us

    clock.Clock().SetMicros(device.WireMicros(2));
    BYTE buffer[8] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(port, buffer, 1, &read, nullptr));
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(buffer[0], 1);
    // Asks for eight with one queued, and gets that one without waiting for the rest.
    ASSERT_TRUE(ReadFile(port, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(buffer[0], 2);

    clock.Clock().SetMicros(device.WireMicros(3));
    // The third character has arrived and is dropped; the fourth is still on the wire, stays
    // pending and can be read when its time comes.
    ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR));
    EXPECT_EQ(Queued(port), 0u);
    EXPECT_EQ(device.PendingBytes(), 1u);
    clock.Clock().SetMicros(device.WireMicros(4));
    ASSERT_TRUE(ReadFile(port, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(buffer[0], 4);
    CloseHandle(port);
}

TEST(VirtualSerialDevice, LateBurstsAndBackToBackWrites)
{
    CVirtualClockScope clock;
    CVirtualSerialDevice device("/dev/virtual-c", [](const std::vector<BYTE>&, std::uint64_t) {
        // Two bursts for one request; the 50000 us gap of the second counts from the end of the
        // first.
        return std::vector<CSerialBurst>{{0, {0xA1, 0xA2}}, {50000, {0xA3}}};
    });
    HANDLE port = OpenPort("/dev/virtual-c");
    ASSERT_TRUE(Configure(port, 9600, 8, NOPARITY, ONESTOPBIT));
    const BYTE request[] = {1, 2, 3, 4};
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(port, request, sizeof request, &written, nullptr));
    // Written with the clock standing still, so both requests are handed over at the same moment
    // and have to queue for the line.
    ASSERT_TRUE(WriteFile(port, request, sizeof request, &written, nullptr));
    ASSERT_EQ(device.Writes().size(), 2u);

    // The second write waits for the first to leave the line; its answer waits for the first's.
    std::uint64_t firstEnd = device.WireMicros(4);
    clock.Clock().SetMicros(firstEnd + device.WireMicros(2));
    EXPECT_EQ(Queued(port), 2u);
    // At 9600 baud the first request ends at 4167 and its first burst at 6251, so the late byte is
    // due at 6251 + 50000 + 1042 = 57293. The second request has left by about 8334, yet its
    // answer is still held back here, or more than two bytes would be queued.
    clock.Clock().SetMicros(firstEnd + device.WireMicros(2) + 50000 + device.WireMicros(1) - 1);
    EXPECT_EQ(Queued(port), 2u);
    clock.Clock().AdvanceMicros(1);
    EXPECT_EQ(Queued(port), 3u);
    CloseHandle(port);
}

TEST(VirtualSerialDevice, OpenIsExclusiveAndSurvivesTheDevice)
{
    // Declared outside the block so that the handle outlives the device.
    HANDLE port;
    {
        CVirtualSerialDevice device("COM3:");
        port = OpenPort("COM3:");
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(device.IsOpen());
        EXPECT_EQ(OpenPort("COM3:"), INVALID_HANDLE_VALUE);
        // The refused second open must not disturb the first.
        EXPECT_TRUE(device.IsOpen());
        ASSERT_TRUE(EscapeCommFunction(port, SETDTR));
        EXPECT_TRUE(device.Dtr());
        EXPECT_TRUE(CloseHandle(port));
        EXPECT_FALSE(device.IsOpen());
        // Closing frees the name for a new open, and this handle is left open on purpose when the
        // device goes.
        port = OpenPort("COM3:");
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
    }
    // The device is gone: the handle stays valid for Close and fails everything else.
    DCB dcb;
    EXPECT_FALSE(GetCommState(port, &dcb));
    EXPECT_TRUE(CloseHandle(port));
}

TEST(VirtualSerialDevice, RefusesSettingsALineCannotHave)
{
    CVirtualSerialDevice device("/dev/virtual-d");
    HANDLE port = OpenPort("/dev/virtual-d");
    EXPECT_FALSE(Configure(port, 9600, 9, NOPARITY, ONESTOPBIT));
    EXPECT_FALSE(Configure(port, 9600, 8, 4, ONESTOPBIT));
    EXPECT_FALSE(Configure(port, 0, 8, NOPARITY, ONESTOPBIT));
    // None of the refused calls may leave a trace: the last asked for 0 baud, and the rate is
    // still the one the device began with.
    EXPECT_EQ(device.State().BaudRate, 9600u);
    CloseHandle(port);
}
