/*
 * Runs the link's probes, reads and writes against a simulated bus or fixed reply bytes and checks
 * the bytes sent, the time waited and what a failure leaves behind. A request goes from hex text
 * to bytes with a CRC; after a wait chosen by the operation, the reply is judged by length, CRC,
 * station and function, and accepted data goes on to the parameter store and monitor values.
 * Failed register operations also set g_strCommError and, depending on the activity, show a box,
 * while a refused probe sets m_strLastError alone. Series, activity, error text and stores are
 * globals, so a loop that changes the line closes the link first and clears what the last case
 * left.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ModbusLinkFixture.h"

// The sum starts at FFFFH, so an empty input returns that value unchanged. The expected words are
// numbers, not wire order: a frame carries the low byte first, so 945EH for 01 08 00 00 AA 55 goes
// out as 5E 94 and 36D4H as D4 36, just as RequestBytesAndWaits expects them.
TEST(ModbusLinkCrc, ExamplesAndStandardVectors)
{
    struct Case {
        std::vector<BYTE> bytes;
        WORD crc;
    };
    // The nine ASCII digits are the customary check input for CRC routines, and 4B37H is the
    // Modbus result. A changed polynomial, start value or bit order would show in that row.
    const Case cases[] = {
        {{}, 0xFFFF},
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0x4B37},
        {{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, 0x8776},
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, 0xCDC5},
        {{0x01, 0x03, 0x00, 0x01, 0x00, 0x01}, 0xCAD5},
        {{0x01, 0x08, 0x00, 0x00, 0xAA, 0x55}, 0x945E},
        {{0x01, 0x03, 0x01, 0x01, 0x00, 0x01}, 0x36D4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CModbusLink::CalcCrc16(int(c.bytes.size()), c.bytes.data()), c.crc) << Bytes(c.bytes);
}

// The two characters are converted separately, so a bad one zeroes its own digit and leaves the
// other: "1G" gives 10H and "a1" gives 01H. A missing second character counts as 0 as well. Since
// the conversion reports no error, a bad request text has to be refused by a separate check, which
// MalformedRequestTextSendsNothing covers.
TEST(ModbusLinkHex, PairsOfUpperCaseDigits)
{
    const std::pair<const char*, BYTE> cases[] = {
        {"00", 0x00}, {"09", 0x09}, {"0A", 0x0A}, {"FF", 0xFF}, {"A5", 0xA5}, {"7F", 0x7F},
        // A character outside 0-9, A-F counts as 0.
        {"1a", 0x10}, {"1G", 0x10}, {"a1", 0x01}, {"1", 0x10}, {"", 0x00},
    };
    for (const auto& [szPair, nByte] : cases)
        EXPECT_EQ(CModbusLink::HexPairToByte(szPair), nByte) << szPair;
}

TEST(ModbusLinkObject, StartsClosedWithEmptyTexts)
{
    // A local object shows the state the constructor leaves; g_modbusLink is shared and could
    // already have been used.
    CModbusLink link;
    // INVALID_HANDLE_VALUE marks the closed port. FailedPortWriteShowsBothBoxesAndDoesNotWait
    // starts from this same state.
    EXPECT_EQ(link.m_hPort, INVALID_HANDLE_VALUE);
    EXPECT_EQ(link.m_strLastError, "");
    EXPECT_EQ(link.m_strMaxFreq, "");
    // The program's one link is a port like any other.
    CGSMCom* pPort = &g_modbusLink;
    // The real check is that the assignment above compiles: it needs an accessible conversion from
    // the link's class to CGSMCom.
    EXPECT_NE(pPort, nullptr);
}

using ModbusLinkTest = ModbusLinkFixture;

// The bytes each request puts on the wire and the wait it takes on the clock.
TEST_F(ModbusLinkTest, RequestBytesAndWaits)
{
    // The calls are lambdas without captures, which convert to plain function pointers, so one
    // table can hold probes, reads and writes. They get the link as a parameter because they
    // cannot capture the fixture.
    struct Case {
        const char* szSeries;
        int (*call)(CModbusLink&);
        const char* szRequest;
        std::uint64_t nWaitMs;
    };
    // The count is given twice, in the hex text and as the last argument, and the two have to
    // agree: "0201000C" asks for 0CH = 12 registers, and the 12 beside it selects the 430 ms wait.
    // The write body is register 0101, count 0001, byte count 02 and the word 0005. Of the four
    // series, 4600DN is the one probed with a register read instead of function 08.
    const Case cases[] = {
        {"4600KR", [](CModbusLink& l) { return l.ProbeStation("01"); }, "01 08 00 00 AA 55 5E 94", 250},
        {"4700HL", [](CModbusLink& l) { return l.ProbeStation("01"); }, "01 08 00 00 AA 55 5E 94", 250},
        {"4600VT", [](CModbusLink& l) { return l.ProbeStation("01"); }, "01 08 00 00 AA 55 5E 94", 250},
        {"4600DN", [](CModbusLink& l) { return l.ProbeStation("01"); }, "01 03 00 01 00 01 D5 CA", 250},
        {"4600KR", [](CModbusLink& l) { return l.ReadRegisters("01", "01010001", 0, "Sn", 1); },
         "01 03 01 01 00 01 D4 36", 250},
        {"4600KR", [](CModbusLink& l) { return l.ReadRegisters("01", "02010003", 0, "Cn", 3); },
         "01 03 02 01 00 03 55 B3", 370},
        {"4600KR", [](CModbusLink& l) { return l.ReadRegisters("01", "02010008", 0, "Cn", 8); },
         "01 03 02 01 00 08 14 74", 370},
        {"4600KR", [](CModbusLink& l) { return l.ReadRegisters("01", "0201000C", 0, "Cn", 12); },
         "01 03 02 01 00 0C 15 B7", 430},
        {"4600KR", [](CModbusLink& l) { return l.ReadRegisters("01", "00200010", 0, "0020H", 16); },
         "01 03 00 20 00 10 45 CC", 530},
        {"4600KR", [](CModbusLink& l) { return l.WriteRegisters("01", "010100010200" "05", ""); },
         "01 10 01 01 00 01 02 00 05 77 42", 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szRequest);
        // The next Open uses the same port name, so the port of the previous case is given up
        // first.
        m_link.Close();
        // Station 1 is set up again with the series of the case. A name that matches none of the
        // three compared here becomes VT4600, so a new series in the table needs its own branch.
        m_bus.AddStation(1, c.szSeries == std::string("4600KR")   ? ESimSeries::KR4600
                            : c.szSeries == std::string("4600DN") ? ESimSeries::DN4600
                            : c.szSeries == std::string("4700HL") ? ESimSeries::HL4700
                                                                  : ESimSeries::VT4600);
        Open(c.szSeries);
        // The clock is read after Open, so the difference covers the transaction alone.
        const std::uint64_t nStart = NowMs();
        EXPECT_EQ(c.call(m_link), 1) << m_link.m_strLastError;
        EXPECT_EQ(NowMs() - nStart, c.nWaitMs);
        EXPECT_EQ(LastRequest(), c.szRequest);
    }
    EXPECT_TRUE(m_boxes.empty());
}

// The wait depends on the exact count, not on a range: 12 gives 430 ms and 16 gives 530 ms, but 13
// falls back to the 370 ms that 2, 3, 8 and 11 get. A single register has the shortest wait, 250
// ms, and a count of 0 takes the general 370 ms.
TEST_F(ModbusLinkTest, ReadWaitsByTheCountArgument)
{
    const std::pair<int, DWORD> cases[] = {{1, 250}, {2, 370}, {3, 370}, {8, 370}, {11, 370},
                                           {12, 430}, {13, 370}, {16, 530}, {0, 370}};
    for (const auto& [nCount, nWait] : cases)
        EXPECT_EQ(CModbusLink::ReadWait(nCount), nWait) << nCount;
}

namespace {
// The series is part of the case because the same exception code has a different text in another
// series.
struct ReplyCase {
    const char* szSeries;
    std::vector<BYTE> reply;
    const char* szError;  // nullptr: the read succeeds
};
}  // namespace

// Every kind of reply to a one-register read, and the text it leaves.
TEST_F(ModbusLinkTest, ReplyClasses)
{
    // The good reply has 7 bytes: station, function, byte count 2, the word 0005, then the CRC at
    // index 5 (low) and 6 (high). One bit is flipped in each CRC byte separately, so a check that
    // compared just one of them would be caught.
    const std::vector<BYTE> good = WithCrc({0x01, 0x03, 0x02, 0x00, 0x05});
    std::vector<BYTE> badLow = good, badHigh = good;
    badLow[5] ^= 0x01;
    badHigh[6] ^= 0x80;
    // Length sorts the replies: nothing at all is a send error, 1 to 4 bytes are the uncertain
    // error, 5 or 6 an exception, and from 7 on the reply has to be the data asked for. So 01 03
    // 02 12 34, whose function lacks the high bit, still gets the text of code 02, while 01 83
    // with a valid CRC in 7 bytes is refused as bad data.
    const ReplyCase cases[] = {
        {"4600KR", {}, "发送命令错误！"},
        {"4600KR", {0x01}, "Uncertain Error!"},
        {"4600KR", {0x01, 0x83}, "Uncertain Error!"},
        {"4600KR", {0x01, 0x83, 0x02}, "Uncertain Error!"},
        {"4600KR", {0x01, 0x83, 0x02, 0x00}, "Uncertain Error!"},
        // An exception is known by its length; its CRC is not looked at.
        {"4600DN", {0x01, 0x83, 0x02, 0x12, 0x34}, "寄存器号错误！"},
        {"4600KR", {0x01, 0x83, 0x02, 0x12, 0x34}, "资料位址错误！"},
        {"4600KR", {0x01, 0x83, 0x02, 0x12, 0x34, 0x56}, "资料位址错误！"},
        {"4600KR", badLow, "返回数据错误！"},
        {"4600KR", badHigh, "返回数据错误！"},
        // Two words to a read of one: valid CRC, wrong length.
        {"4600KR", WithCrc({0x01, 0x03, 0x04, 0x00, 0x05, 0x00, 0x06}), "返回数据错误！"},
        {"4600KR", good, nullptr},
        // Only the station and function asked are data, however right the CRC.
        {"4600KR", WithCrc({0x07, 0x04, 0x02, 0x00, 0x05}), "返回数据错误！"},
        {"4600KR", WithCrc({0x07, 0x03, 0x02, 0x00, 0x05}), "返回数据错误！"},
        {"4600KR", WithCrc({0x01, 0x04, 0x02, 0x00, 0x05}), "返回数据错误！"},
        {"4600KR", WithCrc({0x01, 0x83, 0x02, 0x00, 0x05}), "返回数据错误！"},
        // An exception is this read's only when it names the station and the function.
        {"4600KR", {0x07, 0x83, 0x02, 0x12, 0x34}, "返回数据错误！"},
        {"4600KR", {0x01, 0x90, 0x02, 0x12, 0x34}, "返回数据错误！"},
        {"4600KR", {0x01, 0x03, 0x02, 0x12, 0x34}, "资料位址错误！"},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(Bytes(c.reply));
        m_link.Close();
        m_boxes.clear();
        g_strCommError.clear();
        // The marker shows that a failed read leaves the old value in place instead of emptying or
        // overwriting it.
        g_strSnValues[0] = "x";
        OpenCanned(c.szSeries, c.reply);
        const int bDone = m_link.ReadRegisters("01", "01010001", 0, "Sn", 1);
        if (c.szError) {
            EXPECT_EQ(bDone, 0);
            EXPECT_EQ(m_link.m_strLastError, c.szError);
            EXPECT_EQ(g_strCommError, c.szError);
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, c.szError);
            EXPECT_EQ(m_boxes[0].type, UINT(MB_ICONSTOP | MB_OK));
            EXPECT_EQ(g_strSnValues[0], "x");
        } else {
            EXPECT_EQ(bDone, 1);
            EXPECT_TRUE(m_boxes.empty());
            // m_strLastError is not compared on success, since it may still hold the text of an
            // earlier case; ProbeAnswersAndSilence shows that for probes.
            EXPECT_EQ(g_strCommError, "");
            EXPECT_EQ(g_strSnValues[0], "005");
        }
    }
}

namespace {
// How many texts the link has stored anywhere: parameter values and monitor values.
int StoredTexts()
{
    // Each non-empty text adds 1, so a result of 0 means that nothing has been stored since the
    // stores were last emptied.
    int n = 0;
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            n += !g_paramStore.Values(g)[i].empty();
    // The families are walked as integers from the first enumerator to the last. A family may lack
    // a slot, as MSF_KR_CAPACITY lacks slot 0; the pointer is then null and must be skipped.
    for (int f = MSF_MAX_FREQ; f <= MSF_VT_CAPACITY; ++f)
        for (int slot = 0; slot < MONITOR_SLOT_COUNT; ++slot)
            if (const std::string* p = MonitorSlotText(MonitorSlotFamily(f), slot))
                n += !p->empty();
    for (int i = 0; i < MONITOR_VALUE_COUNT; ++i)
        n += !g_strMonitorValues[i].empty();
    for (int i = 0; i < MONITOR_IO_COUNT; ++i)
        n += !g_strMonitorIO[i].empty();
    // These words are char arrays, so an empty one is known by a terminator in its first place.
    for (const char* psz : {g_szStatusWord, g_szFaultWord1, g_szFaultWord2, g_szCommandWord, g_szOutputWord})
        n += psz[0] != '\0';
    // The V/F curve is a number without an empty state; 0 is taken as not read, so a stored curve
    // 0 would not be counted.
    return n + (g_nVFCurve != 0);
}
}  // namespace

// A reply of another station or to another function, CRC and length right, is stored nowhere:
// neither in the parameter store nor in the monitor values.
TEST_F(ModbusLinkTest, ReplyOfAnotherStationOrFunctionIsStoredNowhere)
{
    // The byte count 20H = 32 matches the 32 data bytes added next, which make 16 registers. The
    // copy changes the function to 04 and sets the station to 01, so in each of the two blocks
    // just one of the two fields is wrong.
    std::vector<BYTE> block = {0x02, 0x03, 0x20};
    block.insert(block.end(), 32, 0x11);
    std::vector<BYTE> blockOfAnotherFunction = block;
    blockOfAnotherFunction[0] = 0x01;
    blockOfAnotherFunction[1] = 0x04;
    struct Case {
        const char* szBody;
        int nIndex;
        const char* szKey;
        int nCount;
        std::vector<BYTE> reply;  // to station 01
    };
    // The replies have exactly the length their count calls for, for example 3 + 6 + 2 = 11 bytes
    // for 3 registers, so neither length nor CRC can be the reason for the refusal. The keys and
    // counts cover both parameter groups and monitor words, read singly and as blocks.
    const Case cases[] = {
        {"01010001", 0, "Sn", 1, WithCrc({0x02, 0x03, 0x02, 0x00, 0x05})},
        {"02010003", 0, "Cn", 3, WithCrc({0x01, 0x04, 0x06, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03})},
        {"00200001", 0, "0020H", 1, WithCrc({0x02, 0x03, 0x02, 0xFF, 0xFF})},
        {"02010001", 1, "0201H", 1, WithCrc({0x02, 0x03, 0x02, 0x01, 0xF4})},
        {"01020001", 0, "0102H", 1, WithCrc({0x01, 0x06, 0x02, 0x00, 0x03})},
        {"00200010", 2, "0020H", 16, WithCrc(block)},
        {"00200010", 2, "0020H", 16, WithCrc(blockOfAnotherFunction)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szKey) + ": " + Bytes(c.reply));
        m_link.Close();
        m_boxes.clear();
        OpenCanned("4600KR", c.reply);
        EXPECT_EQ(m_link.ReadRegisters("01", c.szBody, c.nIndex, c.szKey, c.nCount), 0);
        EXPECT_EQ(g_strCommError, "返回数据错误！");
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, "返回数据错误！");
        // The stores are not emptied between cases, so text stored by any earlier case would fail
        // here too.
        EXPECT_EQ(StoredTexts(), 0);
    }
    // The same block from the station asked is stored.
    block[0] = 0x01;
    // This is the counter-check: the station byte is now right and WithCrc makes a new CRC for it.
    // Without it, a link that never stored anything would pass the loop above.
    m_link.Close();
    OpenCanned("4600KR", WithCrc(block));
    EXPECT_EQ(m_link.ReadRegisters("01", "00200010", 2, "0020H", 16), 1);
    EXPECT_GT(StoredTexts(), 0);
}

// Writes and probes take only the answer of their own station and function; a probe still
// shows nothing of its own.
TEST_F(ModbusLinkTest, WritesAndProbesTakeOnlyTheirOwnAnswer)
{
    struct Case {
        const char* szSeries;
        bool bWrite;
        std::vector<BYTE> reply;  // to station 01
        bool bTaken;
    };
    // A write is answered with station, function 10H, first register and count, 8 bytes with the
    // CRC. The 4600KR probe takes the echo of function 08, while the 4600DN probe, being a
    // one-register read, takes a 7-byte data reply and refuses that echo.
    const Case cases[] = {
        {"4600KR", true, WithCrc({0x01, 0x10, 0x02, 0x01, 0x00, 0x01}), true},
        {"4600KR", true, WithCrc({0x02, 0x10, 0x02, 0x01, 0x00, 0x01}), false},
        {"4600KR", true, WithCrc({0x01, 0x03, 0x02, 0x01, 0x00, 0x01}), false},
        {"4600KR", false, WithCrc({0x01, 0x08, 0x00, 0x00, 0xAA, 0x55}), true},
        {"4600KR", false, WithCrc({0x02, 0x08, 0x00, 0x00, 0xAA, 0x55}), false},
        {"4600DN", false, WithCrc({0x01, 0x03, 0x02, 0x00, 0x05}), true},
        {"4600DN", false, WithCrc({0x02, 0x03, 0x02, 0x00, 0x05}), false},
        {"4600DN", false, WithCrc({0x01, 0x08, 0x00, 0x00, 0xAA, 0x55}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szSeries) + ": " + Bytes(c.reply));
        m_link.Close();
        m_boxes.clear();
        g_strCommError.clear();
        OpenCanned(c.szSeries, c.reply);
        // The body reads register 0201, count 0001, byte count 02, then the word 0005; the literal
        // is split where the data begins.
        const int bDone = c.bWrite ? m_link.WriteRegisters("01", "0201000102" "0005", "")
                                   : m_link.ProbeStation("01");
        EXPECT_EQ(bDone, c.bTaken ? 1 : 0);
        // The checks below describe a refusal. After an accepted answer m_strLastError may still
        // hold the text of an earlier case.
        if (c.bTaken)
            continue;
        EXPECT_EQ(m_link.m_strLastError, "返回数据错误！");
        EXPECT_EQ(g_strCommError, c.bWrite ? "返回数据错误！" : "");
        EXPECT_EQ(m_boxes.size(), c.bWrite ? 1u : 0u);
    }
}

// A reply too slow for its wait fails its own read. Its tail, arriving after that read, is no
// part of the next reply, whatever the line's idle time in between and whichever station is
// asked next.
TEST_F(ModbusLinkTest, LateTailOfAReplySpoilsOnlyItsOwnRead)
{
    CSimDrive& slow = AddDrive(7, ESimSeries::KR4600);
    CSimDrive& next = AddDrive(6, ESimSeries::KR4600);
    // Station 6 gets 10 to 80 and station 7 gets 20 to 160, so the two stations never hold the
    // same word for the same parameter.
    for (int n = 1; n <= 8; ++n) {
        next.SetParameter("Cn", n, std::uint16_t(10 * n));
        slow.SetParameter("Cn", n, std::uint16_t(20 * n));
    }
    Open("4600KR");
    // Both stations are read once without a fault, and the decoded texts are kept as the expected
    // values. The loop can then compare texts without repeating the decoding rules.
    ASSERT_EQ(m_link.ReadRegisters("06", "02010008", 0, "Cn", 8), 1);
    std::vector<std::string> nextValues, slowValues;
    for (int i = 0; i < 8; ++i)
        nextValues.push_back(g_strCnValues[i]);
    ASSERT_EQ(m_link.ReadRegisters("07", "02010008", 0, "Cn", 8), 1);
    for (int i = 0; i < 8; ++i)
        slowValues.push_back(g_strCnValues[i]);
    // With equal texts, a reply mixed from both stations could pass unnoticed.
    ASSERT_NE(nextValues, slowValues);

    struct Case {
        std::uint64_t nIdleMs;
        const char* szNext;
    };
    // The read gives up 370 ms after its request, while the tail follows the first bytes by 400
    // ms. The longer idle times leave the tail waiting in the input well before the next request.
    // Station 07 is also asked again, because there the station byte could not tell an old reply
    // from a new one.
    const Case cases[] = {{100, "06"}, {1000, "06"}, {60000, "06"}, {100, "07"}, {1000, "07"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nIdleMs) + " ms, then " + c.szNext);
        // The reads before this one filled the store, so it has to be emptied for StoredTexts to
        // show what the broken read does.
        g_paramStore.EmptyAll();
        m_boxes.clear();
        // The last 6 of the 21 bytes come 0.4 s after the first 15, long after the 370 ms wait.
        slow.InjectFault(CSimFault::MakeLateBytes(15, 400000));
        EXPECT_EQ(m_link.ReadRegisters("07", "02010008", 0, "Cn", 8), 0);
        EXPECT_EQ(g_strCommError, "返回数据错误！");
        // The 15 bytes that came are too many for the exception class, so they are judged as data
        // and refused. The other 6 are still on their way when the read returns.
        EXPECT_EQ(m_line.PendingBytes(), 6u);
        EXPECT_EQ(StoredTexts(), 0);

        Sleep(DWORD(c.nIdleMs));
        g_strCommError.clear();
        EXPECT_EQ(m_link.ReadRegisters(c.szNext, "02010008", 0, "Cn", 8), 1) << m_link.m_strLastError;
        EXPECT_EQ(g_strCommError, "");
        // The one box belongs to the slow read; the read after it must add none.
        EXPECT_EQ(m_boxes.size(), 1u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(g_strCnValues[i], (c.szNext == std::string("06") ? nextValues : slowValues)[size_t(i)]);
    }
}

// A request text that is not whole pairs of upper-case hex digits puts nothing on the line and
// fails as any failed transaction of its kind does.
TEST_F(ModbusLinkTest, MalformedRequestTextSendsNothing)
{
    // The flag separates the two ways of failing: a register operation publishes its error and
    // shows a box, a probe does neither.
    struct Case {
        const char* szName;
        int (*call)(CModbusLink&);
        bool bRegisterOperation;  // else a probe: no box, g_strCommError untouched
    };
    // HexPairToByte turns a bad digit into 0 without complaint, so "0020001G" would become 00 20
    // 00 10, a proper request for 16 registers, if the text were not refused. The space and the
    // two-byte GBK character keep the length even, so it is the characters that are refused there,
    // not the length. The GBK literal is split because the digits after it would otherwise be read
    // as part of the \xA1 escape.
    const Case cases[] = {
        {"odd station", [](CModbusLink& l) { return l.ReadRegisters("1", "01010001", 0, "Sn", 1); }, true},
        {"lower-case station", [](CModbusLink& l) { return l.ReadRegisters("0a", "01010001", 0, "Sn", 1); }, true},
        {"lower-case body", [](CModbusLink& l) { return l.ReadRegisters("01", "0201000c", 0, "Cn", 12); }, true},
        {"space", [](CModbusLink& l) { return l.ReadRegisters("01", "0201 001", 0, "Cn", 1); }, true},
        {"odd body", [](CModbusLink& l) { return l.ReadRegisters("01", "020100010", 0, "Cn", 1); }, true},
        {"GBK character", [](CModbusLink& l) { return l.ReadRegisters("01", "0201\xB0\xA1" "01", 0, "Cn", 1); },
         true},
        {"block key", [](CModbusLink& l) { return l.ReadRegisters("01", "0020001G", 0, "0020H", 16); }, true},
        {"lower-case word", [](CModbusLink& l) { return l.WriteRegisters("01", "0201000102" "00ff", ""); }, true},
        {"odd word", [](CModbusLink& l) { return l.WriteRegisters("01", "0201000102" "005", ""); }, true},
        {"odd probe", [](CModbusLink& l) { return l.ProbeStation("1"); }, false},
        {"sign in probe", [](CModbusLink& l) { return l.ProbeStation("-1"); }, false},
    };
    AddDrive(1, ESimSeries::KR4600);
    Open("4600KR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        m_boxes.clear();
        g_strCommError.clear();
        const std::uint64_t nStart = NowMs();
        EXPECT_EQ(c.call(m_link), 0);
        // Neither the line nor the bus log is cleared between cases, so both checks cover the
        // cases before this one as well.
        EXPECT_TRUE(m_line.Writes().empty());
        EXPECT_TRUE(m_bus.Log().empty());
        // Nothing was sent, so there is no reply to wait for and the clock must stand still.
        EXPECT_EQ(NowMs(), nStart);
        EXPECT_EQ(m_link.m_strLastError, "传输错误或资料格式错误！");
        EXPECT_EQ(StoredTexts(), 0);
        if (c.bRegisterOperation) {
            EXPECT_EQ(g_strCommError, "传输错误或资料格式错误！");
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, "传输错误或资料格式错误！");
            EXPECT_EQ(m_boxes[0].type, UINT(MB_ICONSTOP | MB_OK));
        } else {
            EXPECT_EQ(g_strCommError, "");
            EXPECT_TRUE(m_boxes.empty());
        }
    }
    // A well-formed request still goes out.
    EXPECT_EQ(m_link.ReadRegisters("01", "01010001", 0, "Sn", 1), 1);
    // A single entry for the whole test: none of the refused texts reached the bus earlier.
    EXPECT_EQ(m_bus.Log().size(), 1u);
}

// Every exception code of every series, and codes a series does not list.
TEST_F(ModbusLinkTest, ExceptionTextsBySeries)
{
    struct Case {
        const char* szSeries;
        BYTE nCode;
        const char* szText;
    };
    // The text depends on series and code together: 21H is a data setting error for 4600DN, a data
    // write error for 4700HL and not listed for 4600KR. An unlisted code gets the general text for
    // a transmission or format error.
    const Case cases[] = {
        {"4600KR", 0x00, "CRC 错误！"},         {"4600KR", 0x01, "功能码错误！"},
        {"4600KR", 0x02, "资料位址错误！"},     {"4600KR", 0x03, "资料数值错误！"},
        {"4600KR", 0x04, "参数存储失败！"},     {"4600KR", 0x06, "参数存储忙碌！"},
        {"4600DN", 0x01, "功能码错误！"},       {"4600DN", 0x02, "寄存器号错误！"},
        {"4600DN", 0x03, "寄存器数量错误！"},   {"4600DN", 0x21, "资料设定错误！"},
        {"4600DN", 0x22, "写入模式错误！"},     {"4600DN", 0x31, "变频器CPU掉电！"},
        {"4600DN", 0x32, "DP-RAM故障1！"},      {"4600DN", 0x33, "DP-RAM故障2！"},
        {"4700HL", 0x00, "CRC 错误！"},         {"4700HL", 0x01, "功能码错误！"},
        {"4700HL", 0x02, "资料位址错误！"},     {"4700HL", 0x03, "暂存器数量错误！"},
        {"4700HL", 0x21, "资料写入错误！"},     {"4700HL", 0x22, "资料数值不符！"},
        {"4600VT", 0x01, "功能码错误！"},       {"4600VT", 0x02, "测试功能码错误！"},
        {"4600VT", 0x03, "暂存器或资料长度错误！"}, {"4600VT", 0x04, "暂存器位址错误"},
        {"4600VT", 0x06, "资料超过范围！"},
        // Not listed for the series.
        {"4600KR", 0x05, "传输错误或资料格式错误！"}, {"4600DN", 0x05, "传输错误或资料格式错误！"},
        {"4700HL", 0x05, "传输错误或资料格式错误！"}, {"4600VT", 0x05, "传输错误或资料格式错误！"},
        {"4600DN", 0x00, "传输错误或资料格式错误！"}, {"4600VT", 0x00, "传输错误或资料格式错误！"},
        {"4600KR", 0x21, "传输错误或资料格式错误！"}, {"4700HL", 0x31, "传输错误或资料格式错误！"},
        {"4600DN", 0x04, "传输错误或资料格式错误！"}, {"4600VT", 0x22, "传输错误或资料格式错误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szSeries) + " code " + std::to_string(c.nCode));
        g_strSeries = c.szSeries;
        // CheckReply is called directly with no port open. It takes the length from m_nReceived,
        // which therefore has to be set first; 5 puts the bytes in the exception class. The code
        // is the third byte, and the last two stand where the CRC would be, which is not looked at
        // for an exception.
        const BYTE reply[] = {0x01, 0x90, c.nCode, 0x00, 0x00};
        m_link.m_nReceived = 5;
        EXPECT_EQ(m_link.CheckReply(reply), 0);
        EXPECT_EQ(m_link.m_strLastError, c.szText);
    }
}

// The same exception, this time as a drive sends it on a write.
TEST_F(ModbusLinkTest, ExceptionFromTheDriveOnAWrite)
{
    AddDrive(1, ESimSeries::HL4700).InjectFault(CSimFault::MakeException(0x21));
    Open("4700HL");
    // The text given as the last argument appears neither in the error nor in the box; both come
    // from the exception code 21H.
    EXPECT_EQ(m_link.WriteRegisters("01", "0201000102" "0258", "ignored"), 0);
    EXPECT_EQ(g_strCommError, "资料写入错误！");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "资料写入错误！");
    EXPECT_EQ(m_boxes[0].type, UINT(MB_ICONSTOP | MB_OK));
}

// The station is written as two hex digits, so drive 10 is addressed as "0A". The body asks for 2
// registers from 0201H and announces 4 data bytes, 0258 and FFFF; the word FFFFH shows that a full
// 16-bit value passes unchanged.
TEST_F(ModbusLinkTest, WriteReachesTheDrive)
{
    CSimDrive& drive = AddDrive(10, ESimSeries::KR4600);
    drive.SetParameter("Sn", 2, 15);  // the free V/F curve lets Cn-02 to Cn-08 be written
    Open("4600KR");
    EXPECT_EQ(m_link.WriteRegisters("0A", "0201000204" "0258FFFF", ""), 1);
    EXPECT_EQ(LastRequest(), "0A 10 02 01 00 02 04 02 58 FF FF 8F FC");
    EXPECT_EQ(drive.Register(0x0201), 0x0258);
    EXPECT_EQ(drive.Register(0x0202), 0xFFFF);
    EXPECT_TRUE(m_boxes.empty());
}

// Which activities show the box of a failed read or write; a read under "读参数..." also
// empties every value text of the store.
TEST_F(ModbusLinkTest, FailureBoxesAndBlankingByActivity)
{
    struct Case {
        const char* szActivity;
        bool bWrite;
        bool bBox;
        bool bBlanked;
    };
    // Reads stay quiet under the two monitor activities, writes under those two and also under
    // "写入所有变频器...". Emptying the store belongs to a read under "读参数..."; a write under the same
    // activity leaves it alone.
    const Case cases[] = {
        {"", false, true, false},
        {"读参数...", false, true, true},
        {"单机监控...", false, false, false},
        {"多机监控...", false, false, false},
        {"写入所有变频器...", false, true, false},
        {"变频器与默认值比较...", false, true, false},
        {"", true, true, false},
        {"读参数...", true, true, false},
        {"单机监控...", true, false, false},
        {"多机监控...", true, false, false},
        {"写入所有变频器...", true, false, false},
    };
    AddDrive(1, ESimSeries::KR4600);
    Open("4600KR");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szActivity) + (c.bWrite ? " write" : " read"));
        // The texts are filled afresh for each case, because a case that blanks them would
        // otherwise leave empty ones for the next.
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int i = 0; i < GroupSize(g); ++i)
                g_paramStore.Values(g)[i] = "7";
        m_boxes.clear();
        g_strCommError.clear();
        g_strActivity = c.szActivity;
        // A silent drive gives the same error text in each case, so the differences come from the
        // activity and the kind of operation alone.
        m_bus.Station(1)->InjectFault(CSimFault::MakeSilence());
        const int bDone = c.bWrite ? m_link.WriteRegisters("01", "0201000102" "0005", "")
                                   : m_link.ReadRegisters("01", "02010001", 0, "Cn", 1);
        EXPECT_EQ(bDone, 0);
        EXPECT_EQ(g_strCommError, "发送命令错误！");
        EXPECT_EQ(m_boxes.size(), c.bBox ? 1u : 0u);
        int nEmpty = 0, nAll = 0;
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int i = 0; i < GroupSize(g); ++i, ++nAll)
                nEmpty += g_paramStore.Values(g)[i].empty();
        // 289 is the sum of the group sizes, so a change to any one group's size has to be
        // followed here. Blanking is all or nothing: 289 empty texts or none.
        EXPECT_EQ(nAll, 289);
        EXPECT_EQ(nEmpty, c.bBlanked ? 289 : 0);
    }
}

// A port that will not take the bytes: its own box at once, then the register operation's.
TEST_F(ModbusLinkTest, FailedPortWriteShowsBothBoxesAndDoesNotWait)
{
    // The link is never opened in this test, so the port write itself fails. With nothing sent
    // there is no wait, and the clock must not move.
    g_strSeries = "4600KR";
    const std::uint64_t nStart = NowMs();
    EXPECT_EQ(m_link.ReadRegisters("01", "01010001", 0, "Sn", 1), 0);
    EXPECT_EQ(NowMs(), nStart);
    EXPECT_EQ(g_strCommError, "写入端口错误！");
    // The order matters: the port reports first, from inside the transaction, and the read adds
    // its own box once it knows that the transaction failed.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, "端口写入错误:\n");
    EXPECT_EQ(m_boxes[0].type, UINT(MB_OK));
    EXPECT_EQ(m_boxes[1].text, "写入端口错误！");
    EXPECT_EQ(m_boxes[1].type, UINT(MB_ICONSTOP | MB_OK));

    // Under a monitor only the port's box remains.
    m_boxes.clear();
    // The activity silences the operation's box, not the port's, so one box is left of the two.
    g_strActivity = "单机监控...";
    EXPECT_EQ(m_link.WriteRegisters("01", "0201000102" "0005", ""), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "端口写入错误:\n");
}

// Only station 3 exists on the bus, so the probe of station 4 meets silence. The preset
// g_strCommError shows that neither result of a probe touches it.
TEST_F(ModbusLinkTest, ProbeAnswersAndSilence)
{
    AddDrive(3, ESimSeries::VT4600);
    Open("4600VT");
    g_strCommError = "before";
    EXPECT_EQ(m_link.ProbeStation("03"), 1);
    EXPECT_EQ(m_link.ProbeStation("04"), 0);
    EXPECT_EQ(m_link.m_strLastError, "发送命令错误！");
    // A probe shows nothing and leaves the register operations' error alone.
    EXPECT_EQ(g_strCommError, "before");
    EXPECT_TRUE(m_boxes.empty());
    // A later success does not clear the reason of the last failure.
    EXPECT_EQ(m_link.ProbeStation("03"), 1);
    EXPECT_EQ(m_link.m_strLastError, "发送命令错误！");

    // A reply cut short by the wait fails its check.
    m_bus.Station(3)->InjectFault(CSimFault::MakeLateBytes(4, 400000));
    // Four of the echo's 8 bytes arrive within the wait, which falls in the class of 1 to 4 bytes.
    EXPECT_EQ(m_link.ProbeStation("03"), 0);
    EXPECT_EQ(m_link.m_strLastError, "Uncertain Error!");
}

// Any well-formed exception counts as a failed probe, even though it proves that a drive is there.
// Code 02 gives the 4600DN text for a wrong register number, not the address text that 4600KR
// would give.
TEST_F(ModbusLinkTest, ProbeOfA4600DNDriveReadsOneRegister)
{
    AddDrive(1, ESimSeries::DN4600);
    Open("4600DN");
    EXPECT_EQ(m_link.ProbeStation("01"), 1);
    EXPECT_EQ(LastRequest(), "01 03 00 01 00 01 D5 CA");
    // A drive that refuses the register is no answer.
    m_bus.Station(1)->InjectFault(CSimFault::MakeException(0x02));
    EXPECT_EQ(m_link.ProbeStation("01"), 0);
    EXPECT_EQ(m_link.m_strLastError, "寄存器号错误！");
}
