/*
 * Checks how the words of an accepted reply become texts and which global receives them. Drive
 * sets up station 1 with chosen register words and opens the link; Read sends one request through
 * ReadRegisters, where series, key, index and count decide the decoding. The results land in the
 * parameter store, the monitor values and the bit words, which are global and keep their content
 * between reads. A test that changes the drive therefore closes the link first, and resets the
 * monitor values where old texts could hide a fault.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ModbusLinkFixture.h"
#include "tests/support/TextArrayReports.h"

namespace {
// KR4600 is the value returned unless ParseSimSeries writes another one.
ESimSeries SimSeriesOf(const std::string& strSeries)
{
    ESimSeries series = ESimSeries::KR4600;
    ParseSimSeries(strSeries, series);
    return series;
}

// The digits are upper case because the link refuses lower-case ones. The mask keeps the result at
// four digits, so the fixed-width request text cannot grow.
std::string Hex4(unsigned n)
{
    char sz[8];
    snprintf(sz, sizeof sz, "%04X", n & 0xFFFF);
    return sz;
}

// The count is in hex like the register: Body(0x0200, 12) gives "0200000C".
std::string Body(unsigned nFirst, int nCount)
{
    return Hex4(nFirst) + Hex4(unsigned(nCount));
}

// Counts texts, not values: a register that reads 0 still gives a non-empty text and is counted.
int FilledValues(int nGroup)
{
    int n = 0;
    for (int i = 0; i < GroupSize(nGroup); ++i)
        n += !g_paramStore.Values(nGroup).GetAt(i).empty();
    return n;
}
}  // namespace

// Station 1 is the drive of these tests, and a new call of Drive puts it on the bus again, so a
// reference from an earlier call should not be used after that.
class MonitorValuesTest : public ModbusLinkFixture {
protected:
    // A drive that holds the words these tests set and does nothing with them.
    CSimDrive& Drive(const std::string& strSeries, const std::string& strModel = {})
    {
        CSimDrive& drive = AddDrive(1, SimSeriesOf(strSeries), strModel);
        drive.SetLive(false);
        // Open contains a fatal assertion, but that leaves Open alone; the test itself runs on and
        // fails again at its first read.
        Open(strSeries);
        return drive;
    }
    // One count serves both the request text and the count argument, so the number of registers
    // asked for and the number decoded cannot differ.
    int Read(unsigned nFirst, int nCount, int nIndex, const std::string& strKey)
    {
        return m_link.ReadRegisters("01", Body(nFirst, nCount), nIndex, strKey, nCount);
    }
};

// The index names the first text to fill and the following words go to the following texts.
// Decimals belong to the parameter: 600 becomes "60.0" for Cn-01, 7 stays "7" for Cn-10 and 1500
// becomes "1.500" for Cn-12. The zeros in between are stored as texts too, hence 12 filled values.
TEST_F(MonitorValuesTest, GroupKeysStoreDecodedTextsFromTheIndexOn)
{
    CSimDrive& drive = Drive("4600KR");
    drive.SetRegister(0x0101, 5);
    EXPECT_EQ(Read(0x0101, 1, 0, "Sn"), 1);
    EXPECT_EQ(g_strSnValues[0], "005");

    // Cn-01 to Cn-12 in one block.
    drive.SetRegisters(0x0200, {600, 50, 0, 0, 0, 0, 0, 0, 0, 7, 0, 1500});
    EXPECT_EQ(Read(0x0200, 12, 0, "Cn"), 1);
    EXPECT_EQ(g_strCnValues[0], "60.0");
    EXPECT_EQ(g_strCnValues[1], "5.0");
    EXPECT_EQ(g_strCnValues[9], "7");
    EXPECT_EQ(g_strCnValues[11], "1.500");
    EXPECT_EQ(FilledValues(GROUP_CN), 12);

    // A block that runs past the group's end (Cn-61) stores only what the group holds.
    drive.AddRegisters(0x023D, 18, true);
    // 023EH is the seventh word of the read that starts at 0238H, so it belongs at index 56 + 6 =
    // 62, the last place in the store's group of 63.
    drive.SetRegister(0x023E, 35);
    {
        // This object collects the reports of accesses outside a text array while it lives, so the
        // expected ones can be counted. Indexes 56 to 71 are asked for and 56 to 62 exist, which
        // leaves 9 outside, beginning with 63.
        CExpectTextArrayReports outside;
        EXPECT_EQ(Read(0x0238, 16, 56, "Cn"), 1);
        EXPECT_EQ(outside.Reports().size(), 9u);
        EXPECT_EQ(outside.Reports().front(), "Cn values[63] of 63");
    }
    EXPECT_EQ(g_strCnValues[62], "35");
    // The 12 texts of the first block and the 7 of this one that fit make 19.
    EXPECT_EQ(FilledValues(GROUP_CN), 19);
    EXPECT_EQ(FilledValues(GROUP_AN) + FilledValues(GROUP_BN) + FilledValues(GROUP_ON), 0);
}

TEST_F(MonitorValuesTest, GroupKeysTheSeriesDoesNotServeStoreNothing)
{
    struct Case {
        const char* szSeries;
        const char* szKey;
        unsigned nFirst;
        int nGroup;
    };
    const Case cases[] = {
        {"4600VT", "Sn", 0x0101, GROUP_SN},
        {"4600VT", "An", 0x0101, GROUP_AN},
        {"4600KR", "On", 0x0300, GROUP_ON},
        {"4600DN", "Pn", 0x0200, GROUP_PN},
        {"4700HL", "Xn", 0x0200, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szSeries) + " " + c.szKey);
        m_link.Close();
        CSimDrive& drive = Drive(c.szSeries);
        drive.AddRegisters(c.nFirst, 2, true);
        drive.SetRegisters(c.nFirst, {0x1234, 0x5678});
        // The read itself succeeds, because the reply is valid; what the series does not know is
        // the key. It is tried with one register and then with two, so both single and block reads
        // are covered.
        EXPECT_EQ(Read(c.nFirst, 1, 0, c.szKey), 1);
        EXPECT_EQ(Read(c.nFirst, 2, 0, c.szKey), 1);
        // All groups are searched, not just the one the key names, and nothing is emptied between
        // cases, so a text stored in a wrong place would be found as well.
        for (int g = 0; g < GROUP_COUNT; ++g)
            EXPECT_EQ(FilledValues(g), 0) << g;
    }
}

TEST_F(MonitorValuesTest, GroupDecodingFollowsTheDocument)
{
    CSimDrive& drive = Drive("4600DN");
    // Cn-32 reads with two decimals in control mode "01" only.
    drive.SetRegister(0x021F, 150);
    // Index 12 of the Sn values holds the control mode. The drive sends the same word 150 both
    // times; changing this text alone moves the result from "1.50" to "150", so the mode has to be
    // in the store before Cn-32 is read.
    g_strSnValues[12] = "01";
    EXPECT_EQ(Read(0x021F, 1, 31, "Cn"), 1);
    EXPECT_EQ(g_strCnValues[31], "1.50");
    g_strSnValues[12] = "00";
    EXPECT_EQ(Read(0x021F, 1, 31, "Cn"), 1);
    EXPECT_EQ(g_strCnValues[31], "150");

    m_link.Close();
    // Pn-41 to Pn-48: Pn-41 two decimals, Pn-43 signed, Pn-48 bits.
    CSimDrive& vt = Drive("4600VT");
    // The Pn texts are indexed by their own number, so Pn-41 is at index 41, while Cn-32 above is
    // at 31. 65531 is read as a signed word, 65531 - 65536 = -5, and 5 is shown as the four bits
    // 0101.
    vt.SetRegisters(0x0101 + 41, {1234, 0, 65531, 0, 0, 0, 0, 5});
    EXPECT_EQ(Read(0x0101 + 41, 8, 41, "Pn"), 1);
    EXPECT_EQ(g_strPnValues[41], "12.34");
    EXPECT_EQ(g_strPnValues[43], "-5");
    EXPECT_EQ(g_strPnValues[48], "0101");
}

// One-register reads under register keys, every key of every series.
TEST_F(MonitorValuesTest, OneRegisterKeys)
{
    using Getter = std::function<std::string()>;
    // The getter reads its global when it is called, after the read. That way one table can check
    // std::string values, char arrays and the numeric V/F curve.
    struct Case {
        const char* szSeries;
        const char* szKey;
        int nSlot;
        unsigned nWord;
        Getter get;
        const char* szExpected;
    };
    const Getter status = [] { return std::string(g_szStatusWord); };
    const Getter command = [] { return std::string(g_szCommandWord); };
    const Getter output = [] { return std::string(g_szOutputWord); };
    const Getter vfCurve = [] { return std::to_string(g_nVFCurve); };
    // The slot picks the variable within a family: 0201H with slot 2 fills g_strMaxFreq2 and with
    // slot 0 g_strMaxFreq0. Some keys keep just part of the word: 012AH gives the capacity "2A",
    // its low byte in hex, and 0005H gives the control mode "01", its lowest two bits.
    const Case cases[] = {
        {"4600KR", "0020H", 0, 0x8011, status, "1000000000010001"},
        {"4600KR", "0000H", 1, 0x0003, command, "0000000000000011"},
        {"4600KR", "0007H", 0, 0x0100, output, "0000000100000000"},
        {"4600KR", "0102H", 0, 7, vfCurve, "7"},
        {"4600KR", "0201H", 2, 600, [] { return g_strMaxFreq2; }, "60.0"},
        {"4600KR", "0201H", 0, 500, [] { return g_strMaxFreq0; }, "50.0"},
        {"4600KR", "0101H", 1, 12, [] { return g_strKRCapacity1; }, "012"},
        {"4600KR", "013DH", 4, 1, [] { return g_strKRLoadDuty4; }, "1"},
        {"4600KR", "021AH", 3, 15, [] { return g_strKRCommFaultTime3; }, "1.5"},
        {"4600DN", "0001H", 0, 0x0005, command, "0000000000000101"},
        {"4600DN", "0009H", 0, 0xFFFF, output, "1111111111111111"},
        {"4600DN", "0101H", 2, 3, vfCurve, "3"},
        {"4600DN", "010CH", 2, 0x0005, [] { return g_strDNControlMode2; }, "01"},
        {"4600DN", "0100H", 1, 0x012A, [] { return g_strDNCapacity1; }, "2A"},
        {"4700HL", "0001H", 0, 0x0002, command, "0000000000000010"},
        {"4700HL", "0009H", 0, 0x0008, output, "0000000000001000"},
        {"4700HL", "0101H", 3, 0x1F, [] { return g_strHLCapacity3; }, "1F"},
        {"4700HL", "021EH", 4, 20, [] { return g_strHLCommFaultTime4; }, "2.0"},
        {"4700HL", "0031H", 0, 42, [] { return g_strMonitorValues[6]; }, "42"},
        {"4600VT", "0010H", 0, 0x0040, status, "0000000001000000"},
        {"4600VT", "0001H", 0, 0x0001, command, "0000000000000001"},
        {"4600VT", "0003H", 0, 0x0002, output, "0000000000000010"},
        {"4600VT", "0103H", 4, 605, [] { return g_strMaxFreq4; }, "60.5"},
        {"4600VT", "011CH", 2, 7, [] { return g_strVTCapacity2; }, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szSeries) + " " + c.szKey);
        m_link.Close();
        // Several cases share a target, so it is emptied first; otherwise a text left by the
        // previous case could pass for a new one.
        ResetMonitorValuesStartState();
        CSimDrive& drive = Drive(c.szSeries);
        // The first four characters of the key are the register in hex, so "0201H" gives 0201H;
        // the closing H is cut off before the conversion.
        const unsigned nRegister = unsigned(std::stoul(std::string(c.szKey, 4), nullptr, 16));
        drive.SetRegister(WORD(nRegister), WORD(c.nWord));
        EXPECT_EQ(Read(nRegister, 1, c.nSlot, c.szKey), 1);
        EXPECT_EQ(c.get(), c.szExpected);
    }
}

// Register keys read with a slot their variable lacks, or by a series they mean nothing to,
// fetch the reply and store nothing.
TEST_F(MonitorValuesTest, OneRegisterKeysThatStoreNothing)
{
    struct Case {
        const char* szSeries;
        const char* szKey;
        int nSlot;
    };
    // The slots tried are those just outside a family, such as -1 and 5, and slot 0 for the 4600KR
    // capacity, whose slots begin at 1. The other cases pair a key with a series that gives it no
    // meaning as a single register.
    const Case cases[] = {
        {"4600KR", "0101H", 0}, {"4600KR", "0101H", 5}, {"4600KR", "013DH", -1},
        {"4600DN", "0020H", 0}, {"4700HL", "0020H", 0}, {"4600VT", "0020H", 0},
        {"4600DN", "0031H", 0}, {"4600VT", "0201H", 1}, {"4700HL", "010CH", 1},
        {"4600DN", "0201H", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szSeries) + " " + c.szKey + " slot " + std::to_string(c.nSlot));
        m_link.Close();
        ResetMonitorValuesStartState();
        CSimDrive& drive = Drive(c.szSeries);
        const unsigned nRegister = unsigned(std::stoul(std::string(c.szKey, 4), nullptr, 16));
        // The word is not zero, so even the V/F curve, where 0 means not read, would show that it
        // had been stored.
        drive.SetRegister(WORD(nRegister), 0x1234);
        EXPECT_EQ(Read(nRegister, 1, c.nSlot, c.szKey), 1);
        for (int f = MSF_MAX_FREQ; f <= MSF_VT_CAPACITY; ++f) {
            for (int slot = 0; slot < MONITOR_SLOT_COUNT; ++slot) {
                if (std::string* p = MonitorSlotText(MonitorSlotFamily(f), slot)) {
                    EXPECT_EQ(*p, "") << f << " " << slot;
                }
            }
        }
        EXPECT_EQ(std::string(g_szStatusWord), "");
        EXPECT_EQ(g_strMonitorValues[6], "");
        EXPECT_EQ(g_nVFCurve, 0);
    }
}

// The function returns the address of the global itself, so writing through it changes that
// variable. A slot the family lacks or an unknown family gives null, which a caller has to test
// before use.
TEST(MonitorSlotTexts, SlotsOfEachFamily)
{
    EXPECT_EQ(MonitorSlotText(MSF_MAX_FREQ, 0), &g_strMaxFreq0);
    EXPECT_EQ(MonitorSlotText(MSF_MAX_FREQ, 4), &g_strMaxFreq4);
    EXPECT_EQ(MonitorSlotText(MSF_KR_CAPACITY, 0), nullptr);
    EXPECT_EQ(MonitorSlotText(MSF_VT_CAPACITY, 1), &g_strVTCapacity1);
    EXPECT_EQ(MonitorSlotText(MSF_MAX_FREQ, 5), nullptr);
    EXPECT_EQ(MonitorSlotText(MSF_MAX_FREQ, -1), nullptr);
    EXPECT_EQ(MonitorSlotText(MonitorSlotFamily(99), 1), nullptr);
}

TEST_F(MonitorValuesTest, StatusBlockOf4600KRScalesBySlot)
{
    CSimDrive& drive = Drive("4600KR");
    // The first three words are bit words, the fourth appears in none of the texts checked, the
    // next eight are values and the last four are input/output bits. Speeds are scaled so that
    // 30000 stands for the maximum frequency: 15000 with 60.0 gives 15000 / 30000 * 60 = 30.00.
    // The word 500 is scaled by 1000 instead: 500 / 1000 * 60 = 30.0.
    drive.SetRegisters(0x0020, {0x8001, 0x0002, 0x0004, 999, 15000, 30000, 500, 123, 45, 220, 1, 0, 0x00FF,
                                0x0100, 0x0F0F, 0xFFFF});
    // Two different maxima are set so that the slot matters: with slot 0 the first speed would be
    // 25.00 instead of 30.00.
    g_strMaxFreq0 = "50.0";
    g_strMaxFreq2 = "60.0";
    EXPECT_EQ(Read(0x0020, 16, 2, "0020H"), 1);
    EXPECT_EQ(m_link.m_strMaxFreq, "60.0");
    EXPECT_STREQ(g_szStatusWord, "1000000000000001");
    EXPECT_STREQ(g_szFaultWord1, "0000000000000010");
    EXPECT_STREQ(g_szFaultWord2, "0000000000000100");
    const char* szValues[] = {"30.00", "60.00", "30.0", "12.3", "45", "22.0", "0.1", "0.0"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g_strMonitorValues[i], szValues[i]) << i;
    EXPECT_EQ(g_strMonitorIO[0], "0000000011111111");
    EXPECT_EQ(g_strMonitorIO[1], "0000000100000000");
    EXPECT_EQ(g_strMonitorIO[2], "0000111100001111");
    EXPECT_EQ(g_strMonitorIO[3], "1111111111111111");

    // Without a maximum frequency the speeds read 0.
    g_strMaxFreq2.clear();
    EXPECT_EQ(Read(0x0020, 16, 2, "0020H"), 1);
    EXPECT_EQ(g_strMonitorValues[0], "0.00");
    EXPECT_EQ(g_strMonitorValues[1], "0.00");
    EXPECT_EQ(g_strMonitorValues[2], "0.0");

    // A slot outside 0 to 4 keeps the frequency the link has.
    m_link.m_strMaxFreq = "30.0";
    EXPECT_EQ(Read(0x0020, 16, 7, "0020H"), 1);
    EXPECT_EQ(g_strMonitorValues[0], "15.00");
}

TEST_F(MonitorValuesTest, StatusBlocksOf4600DNAnd4700HL)
{
    for (const char* szSeries : {"4600DN", "4700HL"}) {
        SCOPED_TRACE(szSeries);
        m_link.Close();
        ResetMonitorValuesStartState();
        CSimDrive& drive = Drive(szSeries);
        // Here the frequencies come ready in hundredths, 6000 giving "60.00", so no maximum
        // frequency is needed. 1023 reads as "10.0" and 512 as "5.0". The nines mark words that
        // must leave no trace in the texts checked below.
        drive.SetRegisters(0x0020, {0x0001, 0x0002, 0x0004, 6000, 1234, 9, 9, 380, 75, 1023, 512, 0x0033, 9,
                                    0x8000, 9, 9});
        // The marks and the preset bit pattern tell a word that was not written from one written
        // as empty. The third word of the block reaches the second fault word on 4600DN but not on
        // 4700HL.
        g_strMonitorIO[1] = "kept1";
        g_strMonitorIO[2] = "kept2";
        SetBitText(g_szFaultWord2, "1111000011110000");
        EXPECT_EQ(Read(0x0020, 16, 0, "0020H"), 1);
        EXPECT_STREQ(g_szStatusWord, "0000000000000001");
        EXPECT_STREQ(g_szFaultWord1, "0000000000000010");
        EXPECT_STREQ(g_szFaultWord2, std::string(szSeries) == "4600DN" ? "0000000000000100" : "1111000011110000");
        const char* szValues[] = {"60.00", "12.34", "38.0", "75", "10.0", "5.0"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(g_strMonitorValues[i], szValues[i]) << i;
        EXPECT_EQ(g_strMonitorValues[6], "");
        EXPECT_EQ(g_strMonitorIO[0], "0000000000110011");
        EXPECT_EQ(g_strMonitorIO[1], "kept1");
        EXPECT_EQ(g_strMonitorIO[2], "kept2");
        EXPECT_EQ(g_strMonitorIO[3], "1000000000000000");
    }

    // The extra words of 4600DN: an integer and a tenth.
    m_link.Close();
    CSimDrive& drive = Drive("4600DN");
    drive.SetRegisters(0x0031, {321, 456});
    // This block continues the monitor values at indexes 6 and 7, which the 0020H block of this
    // series leaves alone.
    EXPECT_EQ(Read(0x0031, 2, 0, "0031H"), 1);
    EXPECT_EQ(g_strMonitorValues[6], "321");
    EXPECT_EQ(g_strMonitorValues[7], "45.6");
}

// The 4600VT block scales with the maximum frequency of the slot that reads it.
TEST_F(MonitorValuesTest, StatusBlockOf4600VT)
{
    CSimDrive& drive = Drive("4600VT");
    // The third word, 7777H, is skipped, so the second fault word comes from the fourth. With a
    // maximum of 60.0, 15000 gives 30.00 and 3000 gives 6.00; 605 is simply a number of tenths and
    // does not depend on the slot.
    drive.SetRegisters(0x0010, {0x0004, 0x0008, 0x7777, 0x0010, 15000, 3000, 605, 12});
    g_strMaxFreq0 = "60.0";
    g_strMaxFreq3 = "50.0";
    EXPECT_EQ(Read(0x0010, 8, 0, "0010H"), 1);
    EXPECT_STREQ(g_szStatusWord, "0000000000000100");
    EXPECT_STREQ(g_szFaultWord1, "0000000000001000");
    EXPECT_STREQ(g_szFaultWord2, "0000000000010000");
    EXPECT_EQ(g_strMonitorValues[0], "30.00");
    EXPECT_EQ(g_strMonitorValues[1], "6.00");
    EXPECT_EQ(g_strMonitorValues[2], "60.5");
    EXPECT_EQ(g_strMonitorValues[3], "12");
    EXPECT_EQ(g_strMonitorValues[4], "");
    EXPECT_EQ(g_strMonitorIO[0], "");

    // The same words read for slot 3 scale with 50.0 instead: 15000 / 30000 * 50 = 25.00.
    EXPECT_EQ(Read(0x0010, 8, 3, "0010H"), 1);
    EXPECT_EQ(g_strMonitorValues[0], "25.00");
    EXPECT_EQ(g_strMonitorValues[1], "5.00");
}

// A reply with fewer words than asked for is refused: nothing of it, nor of an earlier
// reply still in the buffer, is decoded.
TEST_F(MonitorValuesTest, ShortBlockReplyIsAFailureAndDecodesNothing)
{
    CSimDrive& drive = Drive("4600KR");
    drive.SetRegisters(0x0020, {0x0001, 0, 0, 0, 0, 0, 0, 123});
    g_strMaxFreq0 = "60.0";
    // The complete read puts known texts in place, and its reply is the earlier one the short
    // replies must not bring back.
    ASSERT_EQ(Read(0x0020, 16, 0, "0020H"), 1);
    ASSERT_EQ(g_strMonitorValues[3], "12.3");

    struct Case {
        std::vector<BYTE> reply;
        int nCount;
    };
    // The data bytes are FFH, so a word decoded by mistake would turn the status word into sixteen
    // ones. The last reply announces 20H = 32 data bytes but carries two; the number of bytes that
    // really came decides, not the announced one.
    const Case cases[] = {
        {WithCrc({0x01, 0x03, 0x02, 0xFF, 0xFF}), 16},
        {WithCrc({0x01, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF}), 16},
        {WithCrc({0x01, 0x03, 0x02, 0xFF, 0xFF}), 8},
        {WithCrc({0x01, 0x03, 0x20, 0xFF, 0xFF}), 2},
    };
    // The monitor activity silences the box of a failed read, which is why the box list can be
    // checked as empty at the end.
    g_strActivity = "单机监控...";
    for (const Case& c : cases) {
        SCOPED_TRACE(Bytes(c.reply));
        // The remote is exchanged while the port stays open. It refers to the case of this round
        // by reference, so it must be replaced before another read once the loop is over, as is
        // done below.
        m_line.SetRemote([&c](const std::vector<BYTE>&, std::uint64_t) {
            return std::vector<CSerialBurst>{{3000, c.reply}};
        });
        g_strCommError.clear();
        EXPECT_EQ(Read(0x0020, c.nCount, 0, "0020H"), 0);
        EXPECT_EQ(g_strCommError, "返回数据错误！");
        EXPECT_STREQ(g_szStatusWord, "0000000000000001");
        EXPECT_EQ(g_strMonitorValues[3], "12.3");
        EXPECT_EQ(g_strMonitorValues[0], "0.00");
    }
    EXPECT_TRUE(m_boxes.empty());

    // A silent drive leaves them as well.
    m_line.SetRemote(SimBusRemote(m_bus));
    // The fault sits on the simulated drive, so the bus has to be back on the line for it to have
    // an effect.
    drive.InjectFault(CSimFault::MakeSilence());
    EXPECT_EQ(Read(0x0020, 16, 0, "0020H"), 0);
    EXPECT_EQ(g_strCommError, "发送命令错误！");
    EXPECT_STREQ(g_szStatusWord, "0000000000000001");
}
