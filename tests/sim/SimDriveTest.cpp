#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimBus.h"
#include "sim/SimModelCatalog.h"
#include "sim/SimRegisterMap.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint16_t>;
constexpr std::uint64_t kSecond = 1000000;
constexpr int kRejected = -1;  // an answer that is neither the words nor an exception

Bytes Frame(Bytes body)
{
    SimAppendCrc(body);
    return body;
}

const char* Name(ESimSeries series)
{
    return SimSeriesName(series);
}

// Drives on a bus, spoken to in frames at a time of the test's choosing.
class SimDriveTest : public ::testing::Test {
protected:
    CSimDrive& Add(int station, ESimSeries series, const std::string& model = {})
    {
        return m_bus.AddStation(station, series, model);
    }
    Bytes Send(const Bytes& body) { return m_bus.Serve(Frame(body), m_now).Bytes(); }

    // The words read, or the exception code as the one element of code.
    Words Read(int station, std::uint16_t first, std::uint16_t count, int* code = nullptr)
    {
        Bytes reply = Send({std::uint8_t(station), 0x03, std::uint8_t(first >> 8), std::uint8_t(first),
                            std::uint8_t(count >> 8), std::uint8_t(count)});
        if (code)
            *code = reply.size() == 5 && reply[1] == 0x83 ? reply[2] : reply.size() == 5u + 2 * count ? 0 : kRejected;
        Words words;
        for (size_t i = 3; reply.size() == 5u + 2 * count && i + 3 < reply.size(); i += 2)
            words.push_back(std::uint16_t(reply[i] << 8 | reply[i + 1]));
        return words;
    }
    std::uint16_t Word(int station, std::uint16_t address)
    {
        Words words = Read(station, address, 1);
        return words.empty() ? 0xDEAD : words[0];
    }
    int ReadCode(int station, std::uint16_t address)
    {
        int code = 0;
        Read(station, address, 1, &code);
        return code;
    }
    // 0 when the drive takes the words, else its exception code.
    int Write(int station, std::uint16_t first, const Words& words)
    {
        Bytes body = {std::uint8_t(station), 0x10, std::uint8_t(first >> 8), std::uint8_t(first), 0,
                      std::uint8_t(words.size()), std::uint8_t(2 * words.size())};
        for (std::uint16_t w : words) {
            body.push_back(std::uint8_t(w >> 8));
            body.push_back(std::uint8_t(w));
        }
        Bytes reply = Send(body);
        if (reply == Frame(Bytes(body.begin(), body.begin() + 6)))
            return 0;
        return reply.size() == 5 && reply[1] == 0x90 ? reply[2] : kRejected;
    }
    int Enter(int station, ESimSeries series, std::uint16_t word = 0)
    {
        return Write(station, SimLayout(series).enter, {word});
    }

    CSimBus m_bus;
    std::uint64_t m_now = 0;
};
}  // namespace

// What each series' drive has, lacks, and keeps read-only, at the ends of its groups and blocks.
TEST_F(SimDriveTest, RegisterMapsOfTheSeries)
{
    enum Access { ABSENT, READ_ONLY, READ_WRITE };
    struct Row {
        ESimSeries series;
        std::uint16_t address;
        Access access;
    };
    const ESimSeries KR = ESimSeries::KR4600, DN = ESimSeries::DN4600, HL = ESimSeries::HL4700,
                     VT = ESimSeries::VT4600;
    const Row rows[] = {
        {KR, 0x0000, READ_WRITE}, {KR, 0x0001, READ_WRITE}, {KR, 0x0002, ABSENT},     {KR, 0x0007, READ_WRITE},
        {KR, 0x0020, READ_ONLY},  {KR, 0x002F, READ_ONLY},  {KR, 0x0030, ABSENT},     {KR, 0x0101, READ_WRITE},
        {KR, 0x0143, READ_WRITE}, {KR, 0x0144, ABSENT},     {KR, 0x023C, READ_WRITE}, {KR, 0x023D, ABSENT},
        {KR, 0x0300, ABSENT},     {KR, 0x0410, READ_WRITE}, {KR, 0x0411, ABSENT},     {KR, 0x0526, READ_WRITE},
        {KR, 0x0527, ABSENT},     {KR, 0x0900, READ_WRITE}, {KR, 0x0400 - 1, ABSENT},

        {DN, 0x0001, READ_WRITE}, {DN, 0x0002, READ_WRITE}, {DN, 0x0009, READ_WRITE}, {DN, 0x0032, READ_ONLY},
        {DN, 0x0033, ABSENT},     {DN, 0x0100, READ_WRITE}, {DN, 0x0117, READ_ONLY},  {DN, 0x011B, READ_WRITE},
        {DN, 0x011C, ABSENT},     {DN, 0x0229, READ_WRITE}, {DN, 0x022A, ABSENT},     {DN, 0x0408, READ_WRITE},
        {DN, 0x0409, ABSENT},     {DN, 0x050B, READ_WRITE}, {DN, 0x050C, ABSENT},

        {HL, 0x0031, READ_ONLY},  {HL, 0x0032, ABSENT},     {HL, 0x011C, READ_WRITE}, {HL, 0x0126, READ_WRITE},
        {HL, 0x0127, ABSENT},     {HL, 0x021B, READ_WRITE}, {HL, 0x021C, ABSENT},     {HL, 0x0221, ABSENT},
        {HL, 0x0222, ABSENT},     {HL, 0x0234, ABSENT},     {HL, 0x0238, ABSENT},     {HL, 0x0239, READ_WRITE},
        {HL, 0x023C, ABSENT},     {HL, 0x023E, READ_WRITE}, {HL, 0x023F, ABSENT},     {HL, 0x0317, READ_WRITE},
        {HL, 0x0318, ABSENT},     {HL, 0x0519, READ_WRITE}, {HL, 0x051A, ABSENT},

        {VT, 0x0001, READ_WRITE}, {VT, 0x0003, READ_WRITE}, {VT, 0x0004, ABSENT},     {VT, 0x0017, READ_ONLY},
        {VT, 0x0018, ABSENT},     {VT, 0x0101, READ_WRITE}, {VT, 0x014C, READ_WRITE}, {VT, 0x014D, READ_ONLY},
        {VT, 0x014E, READ_ONLY},  {VT, 0x014F, READ_WRITE}, {VT, 0x0150, ABSENT},     {VT, 0x0400, READ_WRITE},
        {VT, 0x0900, ABSENT},     {VT, 0x0200, ABSENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.series)) + " register " + std::to_string(row.address));
        Add(1, row.series);
        const int noSuch = SimAddressException(row.series);
        EXPECT_EQ(ReadCode(1, row.address), row.access == ABSENT ? noSuch : 0);
        EXPECT_EQ(Write(1, row.address, {0}), row.access == READ_WRITE ? 0 : noSuch);
    }
}

TEST_F(SimDriveTest, DetectionRegistersHoldTheModelsCapacityCode)
{
    struct Row {
        ESimSeries series;
        const char* model;
        std::uint16_t address;
        std::uint16_t word;
    };
    const Row rows[] = {
        {ESimSeries::KR4600, "QXWKLPZC0002UW", 0x0101, 2},    {ESimSeries::KR4600, "QXWKLPZC0050YR", 0x0101, 32},
        {ESimSeries::KR4600, "QXWKLPZC0050YR", 0x013D, 0},    {ESimSeries::DN4600, "QXWDLPZE0030YR", 0x0100, 0x2A},
        {ESimSeries::HL4700, "QXWHLPZE0215YR", 0x0101, 0x33}, {ESimSeries::HL4700, "QXWHLPZE0500YR", 0x0101, 0x38},
        {ESimSeries::VT4600, "QXWVLRZE0002YR", 0x011C, 42},   {ESimSeries::VT4600, "QXWVLRZER500UW", 0x011C, 20},
        {ESimSeries::KR4600, "", 0x0101, 0},                  {ESimSeries::KR4600, "QXWVLRZE0002YR", 0x0101, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        Add(1, row.series, row.model);
        EXPECT_EQ(Word(1, row.address), row.word);
    }
    EXPECT_EQ(SimModels(ESimSeries::KR4600).size(), 25u);
    EXPECT_EQ(SimModels(ESimSeries::VT4600).size(), 8u);
    EXPECT_EQ(SimModels(ESimSeries::DN4600).size(), 39u);
    EXPECT_EQ(SimModels(ESimSeries::HL4700).size(), 34u);
}

// 4600KR and 4600VT refuse their parameters and the enter command in Drive mode; the frequency
// commands and times (4600KR An, Bn) and the command words are taken in either mode. The modes
// change by the requests in the command word (4600KR bits 8 and 9) or output word (4600VT bits 3
// and 2), which act when they turn on.
TEST_F(SimDriveTest, DriveModeRefusesParameterWrites)
{
    struct Row {
        ESimSeries series;
        std::uint16_t requests;
        std::uint16_t drive, program;  // the request words
        std::uint16_t modeBit;         // of the status word
        bool bitInDriveMode;
        std::vector<std::uint16_t> refused;  // in Drive mode
        std::vector<std::uint16_t> taken;
    };
    const Row rows[] = {
        {ESimSeries::KR4600, 0x0000, 0x0101, 0x0301, 1u << 4, true, {0x0105, 0x0200, 0x0900}, {0x0400, 0x0500, 0x0001}},
        {ESimSeries::VT4600, 0x0003, 0x0008, 0x000C, 1u << 8, false, {0x0106, 0x014F, 0x0400}, {0x0002, 0x0001}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.series));
        CSimDrive& drive = Add(1, row.series);
        const std::uint16_t status = SimLayout(row.series).status;
        EXPECT_EQ(bool(Word(1, status) & row.modeBit), !row.bitInDriveMode) << "starts in program mode";
        ASSERT_EQ(Write(1, row.requests, {row.drive}), 0);
        EXPECT_TRUE(drive.Control().IsDriveMode());
        EXPECT_EQ(bool(Word(1, status) & row.modeBit), row.bitInDriveMode);
        for (std::uint16_t address : row.refused) {
            EXPECT_EQ(Write(1, address, {0}), 0x04) << address;
            EXPECT_FALSE(drive.Control().EnterCount());
        }
        for (std::uint16_t address : row.taken)
            EXPECT_EQ(Write(1, address, {0}), 0) << address;

        // The request bit of DRV stays set: only PRG turning on changes the mode again.
        ASSERT_EQ(Write(1, row.requests, {row.program}), 0);
        EXPECT_FALSE(drive.Control().IsDriveMode());
        ASSERT_EQ(Write(1, row.requests, {row.program}), 0);
        EXPECT_FALSE(drive.Control().IsDriveMode());
        for (std::uint16_t address : row.refused)
            EXPECT_EQ(Write(1, address, {0}), 0) << address;

        // A drive that only holds words refuses nothing.
        drive.Control().SetDriveMode(true);
        drive.SetLive(false);
        EXPECT_EQ(Write(1, row.refused[0], {0}), 0);
    }
    // 4600DN and 4700HL have no Drive mode.
    for (ESimSeries series : {ESimSeries::DN4600, ESimSeries::HL4700}) {
        CSimDrive& drive = Add(1, series);
        drive.Control().SetDriveMode(true);
        EXPECT_FALSE(drive.Control().IsDriveMode());
        EXPECT_EQ(Write(1, 0x0105, {0}), 0);
    }
}

TEST_F(SimDriveTest, EnterCommandConfirmsWhatWasWritten)
{
    struct Row {
        ESimSeries series;
        std::uint16_t parameter;
        int valueCode;  // for an enter command that is not 0000
    };
    const Row rows[] = {
        {ESimSeries::KR4600, 0x0105, 0x03},
        {ESimSeries::DN4600, 0x0104, 0x21},
        {ESimSeries::HL4700, 0x0300, 0x22},
        {ESimSeries::VT4600, 0x0106, 0x06},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.series));
        CSimDrive& drive = Add(1, row.series);
        ASSERT_EQ(Write(1, row.parameter, {7}), 0);
        EXPECT_EQ(Word(1, row.parameter), 7);
        EXPECT_FALSE(drive.Control().IsConfirmed(row.parameter));
        EXPECT_EQ(Enter(1, row.series, 1), row.valueCode);
        EXPECT_EQ(drive.Control().UnconfirmedCount(), 1u);
        EXPECT_EQ(Enter(1, row.series), 0);
        EXPECT_EQ(drive.Control().EnterCount(), 1);
        EXPECT_TRUE(drive.Control().IsConfirmed(row.parameter));
    }
    // A 4600KR drive in Drive mode takes An and Bn at once, without waiting for the enter command.
    CSimDrive& kr = Add(1, ESimSeries::KR4600);
    kr.Control().SetDriveMode(true);
    ASSERT_EQ(Write(1, 0x0400, {600, 700}), 0);
    EXPECT_EQ(kr.Control().UnconfirmedCount(), 0u);
}

// The drive's own station address takes effect with the enter command, whose answer still comes
// from the old station.
TEST_F(SimDriveTest, StationAddressMovesTheDriveWithTheEnterCommand)
{
    struct Row {
        ESimSeries series;
        std::uint16_t address;
    };
    const Row rows[] = {{ESimSeries::KR4600, 0x0124}, {ESimSeries::HL4700, 0x0117}, {ESimSeries::VT4600, 0x0146}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.series));
        m_bus.RemoveStation(5);
        Add(1, row.series);
        EXPECT_EQ(Word(1, row.address), 1);
        ASSERT_EQ(Write(1, row.address, {5}), 0);
        EXPECT_EQ(Word(1, row.address), 5);
        EXPECT_EQ(Enter(1, row.series), 0);
        EXPECT_EQ(m_bus.Stations(), std::vector<int>{5});
        EXPECT_TRUE(m_bus.Serve(Frame({0x01, 0x08, 0x00, 0x00, 0xAA, 0x55}), 0).IsSilent());
        EXPECT_EQ(Word(5, row.address), 5);
    }
    // 4600DN has no such parameter: its Sn-01 to Sn-28 do not move it.
    Add(1, ESimSeries::DN4600);
    ASSERT_EQ(Write(1, 0x0116, {5}), 0);
    ASSERT_EQ(Enter(1, ESimSeries::DN4600), 0);
    EXPECT_EQ(m_bus.Station(1)->Series(), ESimSeries::DN4600);

    // Two drives at one station answer together: the bits of both reach the line.
    CSimBus bus;
    bus.AddStation(1, ESimSeries::KR4600, "QXWKLPZC0002UW");
    bus.AddStation(2, ESimSeries::KR4600, "QXWKLPZC0050YR");
    bus.Station(2)->SetStation(1);
    Bytes both = bus.Serve(Frame({0x01, 0x03, 0x01, 0x01, 0x00, 0x01}), 0).Bytes();
    const Bytes one = Frame({0x01, 0x03, 0x02, 0x00, 0x02}), other = Frame({0x01, 0x03, 0x02, 0x00, 0x20});
    Bytes expected = one;
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] |= other[i];
    EXPECT_EQ(both, expected);
    EXPECT_NE(both, one);
    EXPECT_NE(both, other);
    EXPECT_EQ(bus.Stations(), std::vector<int>{1});
}

// Cn-02 to Cn-08 (the V/F points) take a write only while Sn-02 selects the free curve, 15.
TEST_F(SimDriveTest, VFPointsNeedTheFreeCurve)
{
    struct Row {
        ESimSeries series;
        std::uint16_t curve;
        int code;
    };
    const Row rows[] = {{ESimSeries::KR4600, 0x0102, 0x04}, {ESimSeries::DN4600, 0x0101, 0x22}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.series));
        Add(1, row.series);
        EXPECT_EQ(Word(1, row.curve), 1);
        EXPECT_EQ(Write(1, 0x0201, {500}), row.code);
        EXPECT_EQ(Write(1, 0x0200, {2200, 500}), row.code);
        EXPECT_EQ(Write(1, 0x0207, {1}), row.code);
        EXPECT_EQ(Write(1, 0x0200, {2200}), 0);
        EXPECT_EQ(Write(1, 0x0208, {1, 2}), 0);
        ASSERT_EQ(Write(1, row.curve, {15}), 0);
        EXPECT_EQ(Write(1, 0x0200, {2200, 500, 0, 0, 0, 0, 0, 0}), 0);
        EXPECT_EQ(Word(1, 0x0201), 500);
    }
    Add(1, ESimSeries::HL4700);
    EXPECT_EQ(Write(1, 0x0201, {500}), 0);
}

// The 4600DN control mode (Sn-13) decides which Cn, An and Bn parameters the drive has, at once
// when it is written; mode "01" fixes the V/F curve and mode "11" leaves Sn-09 unused.
TEST_F(SimDriveTest, ControlModeOf4600DN)
{
    struct Row {
        std::uint16_t mode;
        std::vector<std::uint16_t> hidden;
        std::vector<std::uint16_t> refused;  // written with exception 22
    };
    const Row rows[] = {
        {0, {}, {}},
        {1, {}, {0x0101}},
        {2, {0x0204, 0x0205, 0x0210, 0x0211, 0x0221, 0x0222, 0x0404, 0x0407, 0x0507, 0x0508}, {}},
        {3, {0x0221, 0x0222, 0x0225, 0x0226, 0x0228, 0x0404, 0x0407, 0x0507}, {0x0108}},
    };
    const std::vector<std::uint16_t> always = {0x0100, 0x0108, 0x0203, 0x0206, 0x0220, 0x0229, 0x0403, 0x0408, 0x0509};
    Add(1, ESimSeries::DN4600);
    for (const Row& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(row.mode));
        ASSERT_EQ(Write(1, 0x010C, {row.mode}), 0);
        EXPECT_EQ(m_bus.Station(1)->Control().ControlMode(), row.mode);
        for (std::uint16_t address : row.hidden) {
            EXPECT_EQ(ReadCode(1, address), 0x02) << address;
            EXPECT_EQ(Write(1, address, {0}), 0x02) << address;
        }
        for (std::uint16_t address : always)
            EXPECT_EQ(ReadCode(1, address), 0) << address;
        for (std::uint16_t address : row.refused)
            EXPECT_EQ(Write(1, address, {1}), 0x22) << address;
    }
    // The mode "10" read plan passes, a block over a gap does not.
    ASSERT_EQ(Write(1, 0x010C, {2}), 0);
    const std::pair<std::uint16_t, std::uint16_t> plan[] = {{0x0200, 4}, {0x0206, 8}, {0x020E, 2}, {0x0212, 8},
                                                            {0x021A, 7}, {0x0223, 7}, {0x0400, 4}, {0x0408, 1},
                                                            {0x0500, 7}, {0x0509, 3}};
    for (const auto& [first, count] : plan) {
        int code = kRejected;
        Read(1, first, count, &code);
        EXPECT_EQ(code, 0) << first;
    }
    int code = 0;
    Read(1, 0x0200, 8, &code);
    EXPECT_EQ(code, 0x02);
}

// A run command brings the output frequency to the set-point at the rate of the acceleration
// time (10.0 s from standstill to 60.0 Hz), a stop takes it down at the rate of the deceleration
// time; the status word shows the run bit from the command on.
TEST_F(SimDriveTest, RunCommandMovesTheFrequencyOverTime)
{
    struct Row {
        ESimSeries series;
        std::uint16_t setPoint;    // 30 Hz in the series' unit
        std::uint16_t fifteenHz;   // 15 Hz as the output word shows it
    };
    const Row rows[] = {
        {ESimSeries::KR4600, 15000, 7500},
        {ESimSeries::DN4600, 3000, 1500},
        {ESimSeries::HL4700, 3000, 1500},
        {ESimSeries::VT4600, 15000, 7500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.series));
        const SimSeriesLayout& l = SimLayout(row.series);
        CSimDrive& drive = Add(1, row.series, row.series == ESimSeries::VT4600 ? "QXWVLRZE0001UW" : "");
        m_now = 0;
        ASSERT_EQ(Write(1, l.setPoint, {row.setPoint}), 0);
        EXPECT_EQ(Word(1, l.setFrequencyWord), row.setPoint);
        ASSERT_EQ(Write(1, l.command, {0x0001}), 0);
        EXPECT_EQ(Word(1, l.status) & l.runBit, l.runBit);
        EXPECT_EQ(Word(1, l.outputFrequencyWord), 0);

        m_now = 2500000;
        EXPECT_EQ(Word(1, l.outputFrequencyWord), row.fifteenHz);
        EXPECT_GT(Word(1, l.currentWord), 0);
        m_now = 5 * kSecond;
        EXPECT_EQ(Word(1, l.outputFrequencyWord), row.setPoint);
        EXPECT_EQ(drive.Control().OutputFrequency(), 3000);
        m_now = 20 * kSecond;
        EXPECT_EQ(Word(1, l.outputFrequencyWord), row.setPoint);

        ASSERT_EQ(Write(1, l.command, {0x0000}), 0);
        EXPECT_EQ(Word(1, l.status) & l.runBit, 0);
        m_now = 22500000;
        EXPECT_EQ(Word(1, l.outputFrequencyWord), row.fifteenHz);
        m_now = 30 * kSecond;
        EXPECT_EQ(Word(1, l.outputFrequencyWord), 0);
        EXPECT_EQ(Word(1, l.currentWord), 0);
    }
}

// A change of direction brings the motor to a stand first; the status shows the direction it turns.
TEST_F(SimDriveTest, ReverseComesToAStandFirst)
{
    CSimDrive& drive = Add(1, ESimSeries::KR4600);
    drive.Control().SetSetPoint(3000);
    ASSERT_EQ(Write(1, 0x0000, {0x0001}), 0);
    m_now = 10 * kSecond;
    ASSERT_EQ(drive.Control().OutputFrequency(), 0) << "not advanced without a request";
    EXPECT_EQ(Word(1, 0x0025), 15000);
    ASSERT_EQ(Write(1, 0x0000, {0x0003}), 0);
    EXPECT_EQ(Word(1, 0x0020), 0x0001) << "still forward";
    m_now = 15 * kSecond;
    EXPECT_EQ(Word(1, 0x0025), 0);
    m_now = 17500000;
    EXPECT_EQ(Word(1, 0x0020), 0x0005);
    EXPECT_EQ(Word(1, 0x0025), 7500);
    // At a stand the direction follows the command at once.
    drive.Control().Stop();
    m_now = 30 * kSecond;
    ASSERT_EQ(Word(1, 0x0025), 0);
    ASSERT_EQ(Write(1, 0x0000, {0x0000}), 0);
    EXPECT_EQ(Word(1, 0x0020), 0x0000);
}

// A fault stops the motor at once and shows in the status and fault words until the fault reset
// bit of the command word; the drive then stands until its run bit turns on again.
TEST_F(SimDriveTest, FaultAndFaultReset)
{
    struct Row {
        ESimSeries series;
        std::uint16_t faultBit;
        std::uint16_t resetBit;
    };
    const Row rows[] = {
        {ESimSeries::KR4600, 1u << 7, 1u << 3},
        {ESimSeries::DN4600, 1u << 3, 1u << 3},
        {ESimSeries::HL4700, 1u << 3, 1u << 3},
        {ESimSeries::VT4600, 1u << 3, 1u << 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.series));
        const SimSeriesLayout& l = SimLayout(row.series);
        CSimDrive& drive = Add(1, row.series);
        m_now = 0;
        drive.Control().SetSetPoint(6000);
        ASSERT_EQ(Write(1, l.command, {0x0001}), 0);
        m_now = 5 * kSecond;
        ASSERT_GT(Word(1, l.outputFrequencyWord), 0);

        drive.Control().Trip(0x0002, 0x0004);
        EXPECT_EQ(Word(1, l.status) & (row.faultBit | l.runBit), row.faultBit);
        EXPECT_EQ(Word(1, l.faultWord1), 0x0002);
        EXPECT_EQ(Word(1, l.faultWord2), 0x0004);
        EXPECT_EQ(Word(1, l.outputFrequencyWord), 0);
        // The run bit still set does not start a drive in fault.
        ASSERT_EQ(Write(1, l.command, {0x0001}), 0);
        EXPECT_FALSE(drive.Control().IsRunning());

        ASSERT_EQ(Write(1, l.command, {std::uint16_t(0x0001 | row.resetBit)}), 0);
        EXPECT_FALSE(drive.Control().IsTripped());
        EXPECT_EQ(Word(1, l.status) & (row.faultBit | l.runBit), 0);
        EXPECT_EQ(Word(1, l.faultWord1), 0);
        EXPECT_EQ(Word(1, l.faultWord2), 0);
        // Off and on again: the drive starts.
        ASSERT_EQ(Write(1, l.command, {row.resetBit}), 0);
        ASSERT_EQ(Write(1, l.command, {std::uint16_t(row.resetBit | 0x0001)}), 0);
        EXPECT_TRUE(drive.Control().IsRunning());
    }
}

// The output word drives the relay and outputs as the status shows them; the command word's
// terminal bits join the wired inputs.
TEST_F(SimDriveTest, TerminalsShowInTheStatus)
{
    struct Row {
        ESimSeries series;
        std::uint16_t outputWord;
        std::uint16_t shown;  // the status word that shows them, with its bits for RA, DO1, DO2
        std::uint16_t shownBits;
    };
    const Row rows[] = {
        {ESimSeries::KR4600, 0x0007, 0x002F, 0x0007},
        {ESimSeries::DN4600, 0x0009, 0x002D, 0x0007},
        {ESimSeries::HL4700, 0x0009, 0x002D, 0x0007},
        {ESimSeries::VT4600, 0x0003, 0x0010, 0x00C0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.series));
        Add(1, row.series);
        ASSERT_EQ(Write(1, row.outputWord, {0x0007}), 0);
        const std::uint16_t all = row.series == ESimSeries::VT4600 ? 0x00C0 : 0x0007;
        EXPECT_EQ(Word(1, row.shown) & row.shownBits, all);
        ASSERT_EQ(Write(1, row.outputWord, {0x0002}), 0);
        EXPECT_EQ(Word(1, row.shown) & row.shownBits, row.series == ESimSeries::VT4600 ? 0x0080 : 0x0002);
    }
    CSimDrive& dn = Add(1, ESimSeries::DN4600);
    dn.Control().SetInputTerminals(0x0001);
    ASSERT_EQ(Write(1, 0x0001, {0x0004}), 0);  // S3 by the command word
    EXPECT_EQ(Word(1, 0x002B), 0x0005);
}
