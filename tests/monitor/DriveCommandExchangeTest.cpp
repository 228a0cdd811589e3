// The command exchange both monitors make with a station: the register read into an emptied bit
// text, only a whole word edited and written back, and the texts written in order up to the first
// that fails.
#include "tests/monitor/single/MonitorFixture.h"

#include "monitor/DriveCommandExchange.h"
#include "monitor/DriveCommandWord.h"

namespace {
using DriveCommandExchangeTest = MonitorFixture;

TEST_F(DriveCommandExchangeTest, ReadsTheWordOfTheStationAndWritesTheTextsInOrder)
{
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    Connect("4600DN", "03 ");
    CSimDrive& drive = AddDrive(3, ESimSeries::DN4600);
    drive.SetLive(false);
    drive.SetRegister(0x0009, 0x0005);
    std::string strBits;
    ASSERT_EQ(ReadDriveCommandRegister("03", SERIES_4600DN, 0x0009, strBits), 1);
    EXPECT_EQ(strBits, "0000000000000101");
    EXPECT_STREQ(g_szOutputWord, "0000000000000101");
    EXPECT_EQ(WriteDriveCommandRegister("03", 0x0009, {"0000000000000100", "0000000000000110"}), 1);
    EXPECT_EQ(SentFrames(), (Frames{ReadFrame(3, 0x0009, 1), WriteFrame(3, 0x0009, 0x0004),
                                    WriteFrame(3, 0x0009, 0x0006)}));
    EXPECT_EQ(drive.Register(0x0009), 0x0006);
}

// A read that fails, or that stores no whole word (here a register the link keeps no text of for
// the series it speaks), leaves no word to edit: not even the one an earlier read left.
TEST_F(DriveCommandExchangeTest, NoWordToEditAfterAFailedOrEmptyRead)
{
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    Connect("4600DN", "03 ");
    CSimDrive& drive = AddDrive(3, ESimSeries::DN4600);
    drive.SetLive(false);
    drive.SetRegister(0x0000, 0x0001);
    SetBitText(g_szCommandWord, "0000000000000001");
    std::string strBits = "earlier";
    EXPECT_EQ(ReadDriveCommandRegister("03", SERIES_4600KR, 0x0000, strBits), 0);
    EXPECT_EQ(strBits, "");
    EXPECT_EQ(g_strCommError, "返回数据错误！");
    EXPECT_STREQ(g_szCommandWord, "");

    SetBitText(g_szCommandWord, "0000000000000001");
    drive.InjectFault(CSimFault::MakeSilence());
    EXPECT_EQ(ReadDriveCommandRegister("03", SERIES_4600DN, 0x0001, strBits), 0);
    EXPECT_EQ(g_strCommError, "发送命令错误！");
    EXPECT_STREQ(g_szCommandWord, "");
    EXPECT_EQ(SentFrames(), (Frames{ReadFrame(3, 0x0000, 1), ReadFrame(3, 0x0001, 1)}));
}

// A text that is no whole word is never written: nothing for it, nothing after it; a refused write
// ends the texts too.
TEST_F(DriveCommandExchangeTest, WritesStopAtTheFirstTextThatFails)
{
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    Connect("4700HL", "03 ");
    CSimDrive& drive = AddDrive(3, ESimSeries::HL4700);
    drive.SetLive(false);
    for (const char* pszBad : {"", "000000000000001", "00000000000000012", "000000000000000x"}) {
        SCOPED_TRACE(pszBad);
        g_strCommError.clear();
        const size_t nFrom = m_requests.size();
        EXPECT_EQ(WriteDriveCommandRegister("03", 0x0001, {"0000000000000001", pszBad, "0000000000000011"}), 0);
        EXPECT_EQ(g_strCommError, "返回数据错误！");
        EXPECT_EQ(SentFrames(nFrom), Frames{WriteFrame(3, 0x0001, 0x0001)});
    }
    drive.SetBehaviour(std::make_shared<CRefuseWrite>(WORD(0x0001), 1));
    const size_t nFrom = m_requests.size();
    EXPECT_EQ(WriteDriveCommandRegister("03", 0x0001, {"0000000000000000", "0000000000000001"}), 0);
    EXPECT_EQ(SentFrames(nFrom), Frames{WriteFrame(3, 0x0001, 0x0000)});
    EXPECT_NE(g_strCommError, "返回数据错误！");
}
}  // namespace
