#include <gtest/gtest.h>

#include "state/DriveContext.h"
#include "monitor/DriveCommandWord.h"
#include "monitor/MonitorValueEncoder.h"

namespace {
// The bit text of a word, as a read stores it.
std::string Word(unsigned nWord)
{
    std::string strBits;
    for (int i = 15; i >= 0; --i)
        strBits += (nWord >> i) & 1 ? '1' : '0';
    return strBits;
}

// What a command writes: its register's word as read, edited, encoded as the monitor encodes it.
std::string Written(DriveSeries nSeries, DriveCommand nCommand, unsigned nRead)
{
    const DriveCommandBit command = DriveCommandWord::GetCommand(nSeries, nCommand);
    DriveContext ctx;
    ctx.nSeries = nSeries;
    const std::string strEdited = DriveCommandWord::EditBit(Word(nRead), command.nBit, command.nEdit);
    return EncodeMonitorValue(strEdited, 0, DriveCommandWord::RegisterKey(command.nRegister), ctx).strWord;
}
}  // namespace

TEST(DriveCommandWord, RegistersAndBitsOfEachButtonBySeries)
{
    struct Case {
        DriveCommand nCommand;
        int registers[SERIES_COUNT];  // KR, VT, DN, HL; -1 none
        int bits[SERIES_COUNT];
        BitEdit nEdit;
    };
    const Case cases[] = {
        {DRIVE_RUN, {0x0000, 0x0001, 0x0001, 0x0001}, {0, 0, 0, 0}, BIT_SET},
        {DRIVE_STOP, {0x0000, 0x0001, 0x0001, 0x0001}, {0, 0, 0, 0}, BIT_CLEAR},
        {DRIVE_FORWARD, {0x0000, 0x0001, 0x0001, 0x0001}, {1, 1, 1, 1}, BIT_CLEAR},
        {DRIVE_REVERSE, {0x0000, 0x0001, 0x0001, 0x0001}, {1, 1, 1, 1}, BIT_SET},
        {DRIVE_DRV, {0x0000, 0x0003, -1, -1}, {8, 3, 0, 0}, BIT_SET},
        {DRIVE_PRG, {0x0000, 0x0003, -1, -1}, {9, 2, 0, 0}, BIT_SET},
        {DRIVE_INPUT_S3, {-1, 0x0001, 0x0001, 0x0001}, {0, 2, 2, 2}, BIT_INVERT},
        {DRIVE_INPUT_S8, {-1, 0x0001, 0x0001, 0x0001}, {0, 7, 7, 7}, BIT_INVERT},
        {DRIVE_RELAY_RA, {0x0007, 0x0003, 0x0009, 0x0009}, {0, 0, 0, 0}, BIT_INVERT},
        {DRIVE_OUTPUT_DO1, {0x0007, 0x0003, 0x0009, 0x0009}, {1, 1, 1, 1}, BIT_INVERT},
        {DRIVE_OUTPUT_DO2, {0x0007, -1, 0x0009, 0x0009}, {2, 0, 2, 2}, BIT_INVERT},
        {DRIVE_FAULT_RESET, {0x0000, 0x0001, 0x0001, 0x0001}, {3, 5, 3, 3}, BIT_SET},
    };
    for (const Case& c : cases)
        for (int s = 0; s < SERIES_COUNT; ++s) {
            const DriveCommandBit command = DriveCommandWord::GetCommand(static_cast<DriveSeries>(s), c.nCommand);
            EXPECT_EQ(command.nRegister, c.registers[s]) << c.nCommand << " " << SeriesText(static_cast<DriveSeries>(s));
            if (command.HasRegister()) {
                EXPECT_EQ(command.nBit, c.bits[s]) << c.nCommand;
                EXPECT_EQ(command.nEdit, c.nEdit) << c.nCommand;
            }
        }
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(DriveCommandWord::GetCommand(SERIES_4700HL, static_cast<DriveCommand>(DRIVE_INPUT_S3 + k)).nBit, 2 + k);
    EXPECT_FALSE(DriveCommandWord::GetCommand(SERIES_NONE, DRIVE_STOP).HasRegister());
    EXPECT_EQ(DriveCommandWord::CommandRegister(SERIES_NONE), -1);

    // The texts of the exchanges.
    EXPECT_EQ(DriveCommandWord::RegisterKey(0x0007), "0007H");
    EXPECT_EQ(DriveCommandWord::ReadRequest(0x0009), "00090001");
    EXPECT_EQ(DriveCommandWord::WriteBody(0x0003, "0020"), "00030001020020");
}

TEST(DriveCommandWord, WordsTheButtonsWrite)
{
    EXPECT_EQ(Written(SERIES_4600KR, DRIVE_STOP, 3), "0002");
    EXPECT_EQ(Written(SERIES_4600DN, DRIVE_FORWARD, 3), "0001");
    EXPECT_EQ(Written(SERIES_4700HL, DRIVE_REVERSE, 1), "0003");
    // 4600KR DRV then PRG: each sets its own bit and leaves the other.
    EXPECT_EQ(Written(SERIES_4600KR, DRIVE_DRV, 0x0001), "0101");
    EXPECT_EQ(Written(SERIES_4600KR, DRIVE_PRG, 0x0101), "0301");
    EXPECT_EQ(Written(SERIES_4600VT, DRIVE_DRV, 0), "0008");
    EXPECT_EQ(Written(SERIES_4600VT, DRIVE_PRG, 0), "0004");
    // A terminal inverts its bit: twice gives the word as it was.
    EXPECT_EQ(Written(SERIES_4600DN, DRIVE_OUTPUT_DO2, 0x0005), "0001");
    EXPECT_EQ(Written(SERIES_4600DN, DRIVE_OUTPUT_DO2, 0x0001), "0005");
    // The fault reset leaves its bit set; S4 (S6 on 4600VT) clears it again.
    EXPECT_EQ(Written(SERIES_4600KR, DRIVE_FAULT_RESET, 0x0001), "0009");
    EXPECT_EQ(Written(SERIES_4600VT, DRIVE_FAULT_RESET, 0), "0020");
    EXPECT_EQ(Written(SERIES_4600DN, DRIVE_INPUT_S4, 0x0008), "0000");
    EXPECT_EQ(Written(SERIES_4600VT, DRIVE_INPUT_S6, 0x0020), "0000");
    EXPECT_EQ(Written(SERIES_4700HL, DRIVE_INPUT_S8, 0), "0080");
}

TEST(DriveCommandWord, RunSequence)
{
    // Shown stopped with the run bit set: cleared first, so that the drive sees it rise.
    EXPECT_EQ(DriveCommandWord::RunSequenceTexts(Word(3), true), (std::vector<std::string>{Word(2), Word(3)}));
    EXPECT_EQ(DriveCommandWord::RunSequenceTexts(Word(0), true), (std::vector<std::string>{Word(1)}));
    // Shown running and told to run: nothing is written, which would stop it first.
    EXPECT_TRUE(DriveCommandWord::RunSequenceTexts(Word(3), false).empty());
    // Shown running without the run bit (a stop the display has not caught up with): raised.
    EXPECT_EQ(DriveCommandWord::RunSequenceTexts(Word(2), false), (std::vector<std::string>{Word(3)}));
}

TEST(DriveCommandWord, OnlyAWholeWordIsEdited)
{
    for (const char* pszBits : {"", "000000000000001", "00000000000000011", "000000000000000x"}) {
        EXPECT_FALSE(DriveCommandWord::IsWholeWord(pszBits)) << pszBits;
        EXPECT_EQ(DriveCommandWord::EditBit(pszBits, 0, BIT_SET), "") << pszBits;
        EXPECT_TRUE(DriveCommandWord::RunSequenceTexts(pszBits, true).empty()) << pszBits;
    }
    EXPECT_EQ(DriveCommandWord::EditBit(Word(0), 16, BIT_SET), "");
    EXPECT_EQ(DriveCommandWord::EditBit(Word(0), 15, BIT_SET), Word(0x8000));
}
