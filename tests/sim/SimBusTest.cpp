/*
 * Drives the simulated Modbus bus with raw request frames and compares its answers byte for byte.
 * A test adds stations, sets registers or faults on the drive it gets back, then passes a frame
 * and a time in microseconds to Serve; the time matters for the log and for scheduled events. The
 * checksum and the address rule are tested first, because the bus tests build their frames with
 * the one and take their register addresses from the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/SimBus.h"
#include "sim/SimCrc16.h"
#include "sim/SimRegisterMap.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// The body is taken by value, so the caller's bytes stay without a CRC and can be used again.
Bytes Frame(Bytes body)
{
    SimAppendCrc(body);
    return body;
}
}  // namespace

TEST(SimCrc16, StandardVectors)
{
    const std::string check = "123456789";
    EXPECT_EQ(SimCrc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0x4B37);
    // With no bytes the CRC is its start value, so a null pointer is fine here as long as the
    // length is 0.
    EXPECT_EQ(SimCrc16(nullptr, 0), 0xFFFF);
    struct Row {
        Bytes body;
        std::uint8_t low, high;
    };
    const Row rows[] = {
        {{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, 0x76, 0x87},
        {{0x01, 0x03, 0x00, 0x01, 0x00, 0x01}, 0xD5, 0xCA},
        {{0x01, 0x08, 0x00, 0x00, 0xAA, 0x55}, 0x5E, 0x94},
        {{0x01, 0x03, 0x01, 0x01, 0x00, 0x01}, 0xD4, 0x36},
    };
    for (const Row& row : rows) {
        Bytes frame = Frame(row.body);
        // The CRC goes on the line low byte first, the reverse of the register words: the first
        // row ends in 76 87, which is the value 8776H.
        EXPECT_EQ(frame[frame.size() - 2], row.low);
        EXPECT_EQ(frame[frame.size() - 1], row.high);
    }
}

TEST(SimRegisterMap, ParameterRegistersFollowTheAddressRule)
{
    struct Row {
        ESimSeries series;
        const char* group;
        int number;
        int address;
    };
    // Where a group's numbers begin decides the offset. 4600KR Sn-61 is 0100H + 61 = 013DH, 4600DN
    // Sn-13 is 0100H + 12 = 010CH, and 4600VT Pn-27 is 0101H + 27 = 011CH. A group that the series
    // lacks gives -1.
    const Row rows[] = {
        {ESimSeries::KR4600, "Sn", 61, 0x013D}, {ESimSeries::HL4700, "Sn", 1, 0x0101},
        {ESimSeries::DN4600, "Sn", 13, 0x010C}, {ESimSeries::VT4600, "Pn", 27, 0x011C},
        {ESimSeries::VT4600, "Pn", 0, 0x0101},  {ESimSeries::KR4600, "Cn", 27, 0x021A},
        {ESimSeries::HL4700, "On", 1, 0x0300},  {ESimSeries::DN4600, "An", 1, 0x0400},
        {ESimSeries::KR4600, "Bn", 1, 0x0500},  {ESimSeries::VT4600, "Sn", 1, -1},
        {ESimSeries::KR4600, "On", 1, -1},      {ESimSeries::KR4600, "Pn", 1, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SimParameterRegister(row.series, row.group, row.number), row.address)
            << SimSeriesName(row.series) << " " << row.group << "-" << row.number;
}

TEST(SimBus, ReadsTheWordsTheRegistersHold)
{
    CSimBus bus;
    CSimDrive& drive = bus.AddStation(1, ESimSeries::KR4600, "QXWKLPZC0050YR");
    ASSERT_TRUE(drive.SetParameter("Sn", 1, 0x0020));
    CSimReply reply = bus.Serve({0x01, 0x03, 0x01, 0x01, 0x00, 0x01, 0xD4, 0x36}, 5000);
    EXPECT_EQ(reply.Bytes(), Frame({0x01, 0x03, 0x02, 0x00, 0x20}));
    ASSERT_EQ(reply.bursts.size(), 1u);
    EXPECT_EQ(reply.bursts[0].gapMicros, bus.ResponseDelayMicros());

    // The 4600KR status block: 16 words from 0020H.
    for (int i = 0; i < 16; ++i)
        drive.SetRegister(std::uint16_t(0x0020 + i), std::uint16_t(0x1100 + i));
    Bytes block = bus.Serve(Frame({0x01, 0x03, 0x00, 0x20, 0x00, 0x10}), 0).Bytes();
    // 3 bytes of header, 16 words of 2 bytes and 2 bytes of CRC make 37.
    ASSERT_EQ(block.size(), 37u);
    EXPECT_EQ(block[2], 32);
    EXPECT_EQ(block[3], 0x11);
    // Word i starts at byte 3 + 2 * i, high byte first, so the last word, 110FH, lies in bytes 33
    // and 34.
    EXPECT_EQ(block[34], 0x0F);

    // The 4600VT status block sits at 0010H.
    CSimDrive& vt = bus.AddStation(31, ESimSeries::VT4600);
    vt.SetRegisters(0x0010, {0x0100, 0x0000, 0x0000, 0x0000, 0x1234});
    Bytes vtBlock = bus.Serve(Frame({0x1F, 0x03, 0x00, 0x10, 0x00, 0x08}), 0).Bytes();
    ASSERT_EQ(vtBlock.size(), 21u);
    EXPECT_EQ(vtBlock[0], 0x1F);
    EXPECT_EQ(vtBlock[3], 0x01);
    // The fifth word, register 0014H, starts at byte 3 + 2 * 4 = 11.
    EXPECT_EQ(vtBlock[11], 0x12);
    EXPECT_EQ(vtBlock[12], 0x34);

    ASSERT_EQ(bus.Log().size(), 3u);
    EXPECT_EQ(bus.Log()[0].atMicros, 5000u);
    EXPECT_EQ(bus.Log()[0].reply, reply.Bytes());
}

TEST(SimBus, WritesStoreTheWordsAndEchoStartAndCount)
{
    CSimBus bus;
    CSimDrive& drive = bus.AddStation(2, ESimSeries::HL4700);
    // Two words from 021EH: 000AH lands in Cn-31 (0200H + 30) and FFFEH in the register after it.
    // The reply repeats only the first six bytes of the request, without byte count or data.
    Bytes reply = bus.Serve(Frame({0x02, 0x10, 0x02, 0x1E, 0x00, 0x02, 0x04, 0x00, 0x0A, 0xFF, 0xFE}), 0).Bytes();
    EXPECT_EQ(reply, Frame({0x02, 0x10, 0x02, 0x1E, 0x00, 0x02}));
    EXPECT_EQ(drive.Parameter("Cn", 31), 0x000A);
    EXPECT_EQ(drive.Register(0x021F), 0xFFFE);

    // The enter command is a write of 0000 to 0900H.
    EXPECT_EQ(bus.Serve(Frame({0x02, 0x10, 0x09, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00}), 0).Bytes(),
              Frame({0x02, 0x10, 0x09, 0x00, 0x00, 0x01}));
}

TEST(SimBus, DiagnosticsEchoTheRequest)
{
    CSimBus bus;
    bus.AddStation(1, ESimSeries::KR4600);
    // The probe already carries its CRC, so it is sent without Frame and must come back unchanged.
    Bytes probe = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    EXPECT_EQ(bus.Serve(probe, 0).Bytes(), probe);
}

TEST(SimBus, ExceptionRepliesBySeries)
{
    CSimBus bus;
    bus.AddStation(1, ESimSeries::KR4600);
    bus.AddStation(2, ESimSeries::VT4600);
    bus.AddStation(3, ESimSeries::DN4600);
    struct Row {
        Bytes body;
        Bytes reply;
    };
    // An exception reply is the station, the function with 80H added, and the code. The code for a
    // bad address depends on the series: 02 for 4600KR, 04 for 4600VT. The block from 013FH starts
    // on a valid register but runs to 0146H, past Sn-67 at 0143H, and is refused as a whole.
    const Row rows[] = {
        {{0x01, 0x06, 0x01, 0x01, 0x00, 0x05}, {0x01, 0x86, 0x01}},                    // unknown function
        {{0x01, 0x03, 0x06, 0x00, 0x00, 0x01}, {0x01, 0x83, 0x02}},                    // no such register
        {{0x02, 0x03, 0x06, 0x00, 0x00, 0x01}, {0x02, 0x83, 0x04}},                    // 4600VT address code
        {{0x01, 0x03, 0x01, 0x3F, 0x00, 0x08}, {0x01, 0x83, 0x02}},                    // block past Sn-67
        {{0x01, 0x03, 0x01, 0x01, 0x00, 0x00}, {0x01, 0x83, 0x03}},                    // no registers
        {{0x01, 0x03, 0x01, 0x01, 0x00, 0x11}, {0x01, 0x83, 0x03}},                    // more than 16
        {{0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x00, 0x01}, {0x01, 0x90, 0x02}},  // status is read-only
        {{0x02, 0x10, 0x00, 0x10, 0x00, 0x01, 0x02, 0x00, 0x01}, {0x02, 0x90, 0x04}},
        {{0x03, 0x10, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00, 0x01}, {0x03, 0x90, 0x03}},  // byte count
        {{0x01, 0x08, 0x00, 0x01, 0xAA, 0x55}, {0x01, 0x88, 0x03}},                    // sub-function
        {{0x02, 0x08, 0x00, 0x01, 0xAA, 0x55}, {0x02, 0x88, 0x02}},
    };
    for (const Row& row : rows) {
        Bytes reply = bus.Serve(Frame(row.body), 0).Bytes();
        EXPECT_EQ(reply, Frame(row.reply)) << "function " << int(row.body[1]) << " station " << int(row.body[0]);
    }
}

TEST(SimBus, SilentForBadCrcUnknownStationAndBroadcast)
{
    CSimBus bus;
    CSimDrive& one = bus.AddStation(1, ESimSeries::DN4600);
    CSimDrive& two = bus.AddStation(2, ESimSeries::DN4600);
    // The right CRC ends in CA; one wrong bit is enough for the drive to stay silent rather than
    // send an exception.
    EXPECT_TRUE(bus.Serve({0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0xD5, 0xCB}, 0).IsSilent());
    EXPECT_TRUE(bus.Serve(Frame({0x05, 0x03, 0x00, 0x01, 0x00, 0x01}), 0).IsSilent());
    EXPECT_TRUE(bus.Serve({0x01, 0x03}, 0).IsSilent());
    // Station 0 is the broadcast address: both drives store the word, yet neither answers, since
    // their replies would collide on the line.
    EXPECT_TRUE(bus.Serve(Frame({0x00, 0x10, 0x00, 0x01, 0x00, 0x01, 0x02, 0x00, 0x03}), 0).IsSilent());
    EXPECT_EQ(one.Register(0x0001), 3);
    EXPECT_EQ(two.Register(0x0001), 3);
    // Requests that got no answer are logged too, even the one of two bytes.
    EXPECT_EQ(bus.Log().size(), 4u);
}

TEST(SimBus, InjectedFaultsSpoilOneAnswerEach)
{
    CSimBus bus;
    CSimDrive& drive = bus.AddStation(1, ESimSeries::KR4600);
    drive.SetParameter("Sn", 1, 0x0020);
    const Bytes request = {0x01, 0x03, 0x01, 0x01, 0x00, 0x01, 0xD4, 0x36};
    const Bytes good = Frame({0x01, 0x03, 0x02, 0x00, 0x20});

    // The faults form a queue on this drive. Each request it receives takes one from the front, so
    // the expectations below must keep the order of these calls.
    drive.InjectFault(CSimFault::MakeSilence());
    drive.InjectFault(CSimFault::MakeBadCrc());
    drive.InjectFault(CSimFault::MakeException(0x04));
    drive.InjectFault(CSimFault::MakeShortReply(4));
    drive.InjectFault(CSimFault::MakeLateBytes(5, 400000));
    // A request for another station takes none of them.
    bus.AddStation(2, ESimSeries::KR4600);
    EXPECT_FALSE(bus.Serve(Frame({0x02, 0x08, 0x00, 0x00, 0xAA, 0x55}), 0).IsSilent());
    EXPECT_EQ(drive.PendingFaults(), 5u);

    EXPECT_TRUE(bus.Serve(request, 0).IsSilent());
    Bytes badCrc = bus.Serve(request, 0).Bytes();
    ASSERT_EQ(badCrc.size(), good.size());
    // Only the last CRC byte differs, so the damage can be seen by the checksum alone and not by
    // length or data.
    EXPECT_TRUE(std::equal(good.begin(), good.end() - 1, badCrc.begin()));
    EXPECT_NE(badCrc.back(), good.back());
    EXPECT_EQ(bus.Serve(request, 0).Bytes(), Frame({0x01, 0x83, 0x04}));
    EXPECT_EQ(bus.Serve(request, 0).Bytes(), Bytes(good.begin(), good.begin() + 4));
    CSimReply late = bus.Serve(request, 0);
    ASSERT_EQ(late.bursts.size(), 2u);
    // The reply of 7 bytes is split after 5: the two CRC bytes follow 400 ms later as a second
    // burst. Bytes() joins the bursts and drops the gap.
    EXPECT_EQ(late.bursts[0].bytes, Bytes(good.begin(), good.begin() + 5));
    EXPECT_EQ(late.bursts[1].gapMicros, 400000u);
    EXPECT_EQ(late.bursts[1].bytes, Bytes(good.begin() + 5, good.end()));
    EXPECT_EQ(late.Bytes(), good);

    EXPECT_EQ(bus.Serve(request, 0).Bytes(), good);
}

// A fault and a silence at a time: taken by the first request at or after it.
TEST(SimBus, TimedTripAndSilence)
{
    CSimBus bus;
    CSimDrive& drive = bus.AddStation(1, ESimSeries::KR4600);
    drive.ScheduleTrip(1000000, 0x0004, 0x0008);
    drive.ScheduleSilence(2000000);
    const Bytes status = Frame({0x01, 0x03, 0x00, 0x20, 0x00, 0x03});
    EXPECT_EQ(bus.Serve(status, 999999).Bytes(), Frame({0x01, 0x03, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(drive.Control().IsTripped());
    // Nothing was served at 1000000 itself; the request at 1500000 is the first one after it and
    // already sees the trip. The words are the status with fault bit 7 (0080H), then the two fault
    // words given to ScheduleTrip.
    EXPECT_EQ(bus.Serve(status, 1500000).Bytes(), Frame({0x01, 0x03, 0x06, 0x00, 0x80, 0x00, 0x04, 0x00, 0x08}));
    EXPECT_FALSE(bus.Serve(status, 1999999).IsSilent());
    EXPECT_TRUE(bus.Serve(status, 2000000).IsSilent());
    // Unlike an injected silence, which costs one answer, the scheduled one lasts: seven seconds
    // later even a diagnostic request gets nothing.
    EXPECT_TRUE(bus.Serve(Frame({0x01, 0x08, 0x00, 0x00, 0xAA, 0x55}), 9000000).IsSilent());
    EXPECT_TRUE(drive.IsSilent());
}

TEST(SimBus, BehaviourHookSeesAndMayRefuseWrites)
{
    struct EnterCounter : CSimDriveBehaviour {
        int enters = 0;
        // A result of 0 lets the write through; another value is sent back as the exception code.
        // The range covers 0100H to 02FFH, so the enter command at 0900H passes in either mode.
        std::uint8_t CheckWrite(CSimDrive& drive, std::uint16_t first, const std::vector<std::uint16_t>&) override
        {
            // A drive in Drive mode refuses parameter writes.
            return first >= 0x0100 && first < 0x0300 && (drive.Register(0x0020) & 0x0010) ? 0x04 : 0;
        }
        void AfterWrite(CSimDrive&, std::uint16_t first, std::uint16_t) override
        {
            if (first == 0x0900)
                ++enters;
        }
    };
    CSimBus bus;
    CSimDrive& drive = bus.AddStation(1, ESimSeries::KR4600);
    // With live off the drive only holds words, so the refusal below comes from the hook and not
    // from the drive's own rules.
    drive.SetLive(false);
    auto behaviour = std::make_shared<EnterCounter>();
    drive.SetBehaviour(behaviour);
    bus.Serve(Frame({0x01, 0x10, 0x09, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00}), 0);
    EXPECT_EQ(behaviour->enters, 1);
    drive.SetRegister(0x0020, 0x0010);
    EXPECT_EQ(bus.Serve(Frame({0x01, 0x10, 0x01, 0x02, 0x00, 0x01, 0x02, 0x00, 0x07}), 0).Bytes(),
              Frame({0x01, 0x90, 0x04}));
    // The hook is asked before anything is stored: Sn-02 keeps its 1 and the 7 is lost.
    EXPECT_EQ(drive.Parameter("Sn", 2), 1);
}

TEST(SimBus, FrameLengthForAByteStream)
{
    const std::uint8_t read[] = {0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0xD5, 0xCA};
    const std::uint8_t write[] = {0x01, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04};
    const std::uint8_t other[] = {0x01, 0x2B};
    // 0 means that more bytes are needed to tell the length. A read is known to be 8 bytes from
    // its function code, but a write needs its byte count, the seventh byte: 7 + 4 data + 2 CRC =
    // 13.
    EXPECT_EQ(CSimBus::FrameLength(read, 1), 0u);
    EXPECT_EQ(CSimBus::FrameLength(read, 2), 8u);
    EXPECT_EQ(CSimBus::FrameLength(write, 6), 0u);
    EXPECT_EQ(CSimBus::FrameLength(write, 7), 13u);
    EXPECT_EQ(CSimBus::FrameLength(other, 2), CSimBus::FRAME_UNKNOWN);
}
