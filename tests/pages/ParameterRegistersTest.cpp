/*
 * Pins how a parameter of a drive series becomes a register address and a Modbus write body, when
 * the Enter command has to follow a write, and when Drive mode forbids one. The first tests call
 * the functions directly; where a result depends on document globals such as g_szStatusWord, the
 * test sets them before the call and resets them at its end, because they outlive it. The last
 * three tests run over a link to a simulated drive and compare the request frames sent, the
 * message boxes shown and the state the drive ends in.
 */
#include <gtest/gtest.h>

#include <string>

#include "comm/MonitorValues.h"
#include "pages/ParameterRegisters.h"
#include "res/Resource.h"
#include "tests/pages/DriveLineFixture.h"

TEST(ParameterRegisters, RegisterOfEveryGroupAndSeries)
{
    struct Case {
        DriveSeries nSeries;
        ParameterGroup nGroup;
        int nNumber;
        int nRegister;
    };
    // The high byte of a register stands for the group, the low byte for the place in it, but the
    // places do not start alike. Sn-61 of 4600KR is 0x0100 + 61 = 0x013D, Sn-13 of 4600DN is
    // 0x0100 + 12 = 0x010C, and Pn-27 of 4600VT is 0x0100 + 28 = 0x011C, because Pn starts at
    // number 0 and register 0x0101.
    const Case cases[] = {
        {SERIES_4600KR, GROUP_SN, 61, 0x013D}, {SERIES_4700HL, GROUP_SN, 1, 0x0101},
        {SERIES_4600DN, GROUP_SN, 13, 0x010C}, {SERIES_4600DN, GROUP_SN, 1, 0x0100},
        {SERIES_4600VT, GROUP_PN, 27, 0x011C}, {SERIES_4600VT, GROUP_PN, 0, 0x0101},
        {SERIES_4600VT, GROUP_PN, 78, 0x014F}, {SERIES_4600KR, GROUP_CN, 27, 0x021A},
        {SERIES_4700HL, GROUP_CN, 31, 0x021E}, {SERIES_4700HL, GROUP_ON, 1, 0x0300},
        {SERIES_4600DN, GROUP_AN, 1, 0x0400},  {SERIES_4600KR, GROUP_BN, 1, 0x0500},
        // No such group in the series.
        {SERIES_4600KR, GROUP_ON, 1, -1},      {SERIES_4600VT, GROUP_SN, 1, -1},
        {SERIES_4600DN, GROUP_PN, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetParameterRegister(c.nSeries, c.nGroup, c.nNumber), c.nRegister)
            << SeriesText(c.nSeries) << ' ' << ParameterId{c.nGroup, c.nNumber}.Code();
}

TEST(ParameterRegisters, WriteBodies)
{
    // A body is register, register count, byte count and data in hexadecimal: 0105, 0001, 02,
    // 001E.
    EXPECT_EQ(ParameterWriteBody(SERIES_4600KR, {GROUP_SN, 5}, "001E"), "0105000102001E");
    EXPECT_EQ(ParameterWriteBody(SERIES_4600DN, {GROUP_SN, 5}, "0005"), "01040001020005");
    EXPECT_EQ(ParameterWriteBody(SERIES_4600VT, {GROUP_PN, 69}, "0002"), "01460001020002");
    EXPECT_EQ(ParameterWriteBody(SERIES_4700HL, {GROUP_ON, 7}, "0014"), "03060001020014");
    // A group the series lacks has no register, so the body is empty instead of naming a wrong
    // address.
    EXPECT_EQ(ParameterWriteBody(SERIES_4600KR, {GROUP_ON, 7}, "0014"), "");
    // A block: eight registers, sixteen bytes.
    EXPECT_EQ(RegisterWriteBody(0x0101, {"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008"}),
              "0101000810" "00010002000300040005000600070008");
    // Enter is itself a write of 0000 to one register. 4600VT has it at 0x0400, which on 4600DN is
    // An-01, so the series passed must be that of the drive.
    EXPECT_EQ(EnterCommandBody(SERIES_4600KR), "09000001020000");
    EXPECT_EQ(EnterCommandBody(SERIES_4600DN), "09000001020000");
    EXPECT_EQ(EnterCommandBody(SERIES_4700HL), "09000001020000");
    EXPECT_EQ(EnterCommandBody(SERIES_4600VT), "04000001020000");
    EXPECT_STREQ(EnterCommandKey(SERIES_4600KR), "0900H");
    EXPECT_STREQ(EnterCommandKey(SERIES_4600VT), "0400H");
}

TEST(ParameterRegisters, DriveModeByTheStatusWordAsItStands)
{
    struct Case {
        DriveSeries nSeries;
        const char* pszStatus;
        int bDriveMode;
    };
    // The leftmost character is bit 15. The two series read their bit in opposite senses: set
    // means Drive mode on 4600KR, clear means Drive mode on 4600VT. A status never read counts as
    // Drive mode on both.
    const Case cases[] = {
        {SERIES_4600KR, "", 1},  // never read
        {SERIES_4600KR, "0000000000000000", 0},
        {SERIES_4600KR, "0000000000010000", 1},  // bit 4
        {SERIES_4600KR, "1111111111101111", 0},
        {SERIES_4600VT, "", 1},
        {SERIES_4600VT, "0000000100000000", 0},  // bit 8: program mode
        {SERIES_4600VT, "1111111011111111", 1},
        {SERIES_4600DN, "", 0},
        {SERIES_4700HL, "0000000000010000", 0},
    };
    for (const Case& c : cases) {
        SetBitText(g_szStatusWord, c.pszStatus);
        EXPECT_EQ(IsDriveModeStatus(c.nSeries), c.bDriveMode) << SeriesText(c.nSeries) << " \"" << c.pszStatus << '"';
    }
    ResetMonitorValuesStartState();
}

TEST(ParameterRegisters, EnterCommandOfKRAnAndBnFollowsTheLastStatus)
{
    ResetMonitorValuesStartState();
    // An empty status counts as Drive mode on 4600KR, so Enter for An is held back until a read
    // shows otherwise; Sn is due even then.
    EXPECT_EQ(IsEnterCommandDue(SERIES_4600KR, GROUP_AN), 0);  // no status read yet
    EXPECT_EQ(IsEnterCommandDue(SERIES_4600KR, GROUP_SN), 1);
    EXPECT_EQ(IsEnterCommandDue(SERIES_4600DN, GROUP_AN), 1);
    SetBitText(g_szStatusWord, "0000000000000000");
    EXPECT_EQ(IsEnterCommandDue(SERIES_4600KR, GROUP_AN), 1);
    EXPECT_EQ(IsEnterCommandDue(SERIES_4600KR, GROUP_BN), 1);
    SetBitText(g_szStatusWord, "0000000000010000");
    EXPECT_EQ(IsEnterCommandDue(SERIES_4600KR, GROUP_BN), 0);
    ResetMonitorValuesStartState();
}

TEST(ParameterRegisters, RefusalsInDriveModeAndTheStationAddress)
{
    EXPECT_EQ(DriveModeRefusalString(SERIES_4600KR, GROUP_SN), UINT(IDS_DRIVE_MODE_SN));
    EXPECT_EQ(DriveModeRefusalString(SERIES_4600KR, GROUP_CN), UINT(IDS_DRIVE_MODE_CN));
    EXPECT_EQ(DriveModeRefusalString(SERIES_4600VT, GROUP_PN), UINT(IDS_DRIVE_MODE_PN));
    // An and Bn of 4600KR can be written in Drive mode, where Sn and Cn have a refusal text; it is
    // their Enter command that is left out.
    for (ParameterGroup nGroup : {GROUP_AN, GROUP_BN})
        EXPECT_EQ(IsRefusedInDriveMode(SERIES_4600KR, nGroup), 0);
    for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON}) {
        EXPECT_EQ(IsRefusedInDriveMode(SERIES_4600DN, nGroup), 0);
        EXPECT_EQ(IsRefusedInDriveMode(SERIES_4700HL, nGroup), 0);
    }

    EXPECT_EQ(IsStationAddressParameter(SERIES_4600KR, {GROUP_SN, 36}), 1);
    EXPECT_EQ(IsStationAddressParameter(SERIES_4700HL, {GROUP_SN, 23}), 1);
    // Row 70 of Pn is number 69, as Pn numbers start at zero; the pair {GROUP_PN, 70} below is
    // therefore another parameter.
    EXPECT_EQ(IsStationAddressParameter(SERIES_4600VT, ParameterId::FromRow(GROUP_PN, 70)), 1);
    EXPECT_EQ(IsStationAddressParameter(SERIES_4600KR, {GROUP_SN, 23}), 0);
    EXPECT_EQ(IsStationAddressParameter(SERIES_4700HL, {GROUP_SN, 36}), 0);
    EXPECT_EQ(IsStationAddressParameter(SERIES_4600VT, {GROUP_PN, 70}), 0);
    for (int n = 1; n <= 29; ++n)
        EXPECT_EQ(IsStationAddressParameter(SERIES_4600DN, {GROUP_SN, n}), 0) << n;
    EXPECT_EQ(StationAddressParameter(SERIES_4600DN).nGroup, GROUP_NONE);
}

TEST(ParameterRegisters, WritesOf4600DNAreEncodedInTheDocumentsControlMode)
{
    ResetProcessState();
    g_strSeries = "4600DN";
    // The stored values are indexed from zero, so 12 is Sn-13.
    g_strSnValues.SetAt(12, "10");
    EXPECT_EQ(DNControlMode(), "10");
    EXPECT_EQ(ParameterWriteContext(SERIES_4600DN).strSn13, "10");
    g_strSeries = "4600KR";
    EXPECT_EQ(ParameterWriteContext(SERIES_4600KR).strSn13, "10");
    ResetProcessState();
}

// googletest takes the suite name from the fixture class and does not let TEST and TEST_F share
// one, so the tests on the line need a name apart from ParameterRegisters.
class ParameterRegistersOnLine : public DriveLineFixture {};

TEST_F(ParameterRegistersOnLine, EnterCommandConfirmsWhatWasWritten)
{
    CSimDrive& drive = OpenDocument(ESimSeries::VT4600, "4600VT", "QXWVLRZER500UW");
    ASSERT_EQ(g_modbusLink.WriteRegisters("01", ParameterWriteBody(SERIES_4600VT, {GROUP_PN, 0}, "0002"), "Pn"), 1);
    // Pn-00 lives at 0x0101. The write alone leaves it unconfirmed; the simulated drive confirms
    // it once Enter arrives.
    EXPECT_FALSE(drive.Control().IsConfirmed(0x0101));
    EXPECT_EQ(SendEnterCommand("01", SERIES_4600VT), 1);
    EXPECT_TRUE(drive.Control().IsConfirmed(0x0101));
    EXPECT_EQ(TakeRequests(), FrameTexts({"011001010001020002", "011004000001020000"}));
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ParameterRegistersOnLine, DriveModeIsDecidedOnTheStatusJustRead)
{
    CSimDrive& drive = OpenDocument(ESimSeries::KR4600, "4600KR", "QXWKLPZC0002UW");
    EXPECT_EQ(IsDriveModeActive("01", SERIES_4600KR), DRIVE_MODE_OFF);
    drive.Control().SetDriveMode(true);
    EXPECT_EQ(IsDriveModeActive("01", SERIES_4600KR), DRIVE_MODE_ON);
    // Each question reads the status again: station 01, function 03, register 0x0020, one
    // register. An answer kept from the first read would miss the change of mode in between.
    EXPECT_EQ(TakeRequests(), FrameTexts({"010300200001", "010300200001"}));

    // A failed read is no answer, though the last status read showed program mode.
    drive.Control().SetDriveMode(false);
    ASSERT_EQ(IsDriveModeActive("01", SERIES_4600KR), DRIVE_MODE_OFF);
    drive.InjectFault(CSimFault::MakeSilence());
    EXPECT_EQ(IsDriveModeActive("01", SERIES_4600KR), DRIVE_MODE_UNKNOWN);
    EXPECT_EQ(TakeBoxes(), (std::vector<ShownBox>{{g_strCommError, LINK_ERROR}}));
    // Empties the record of the reads above, or the check at the end that nothing was sent would
    // find them.
    TakeRequests();

    // The series without a Drive mode read nothing.
    EXPECT_EQ(IsDriveModeActive("01", SERIES_4600DN), DRIVE_MODE_OFF);
    EXPECT_EQ(IsDriveModeActive("01", SERIES_4700HL), DRIVE_MODE_OFF);
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(ParameterRegistersOnLine, DriveModeOf4600VTIsProgramModeBitClear)
{
    CSimDrive& drive = OpenDocument(ESimSeries::VT4600, "4600VT", "QXWVLRZER500UW");
    EXPECT_EQ(IsDriveModeActive("01", SERIES_4600VT), DRIVE_MODE_OFF);
    drive.Control().SetDriveMode(true);
    EXPECT_EQ(IsDriveModeActive("01", SERIES_4600VT), DRIVE_MODE_ON);
    // 4600VT is asked at register 0x0010, not at 0x0020 as 4600KR is.
    EXPECT_EQ(TakeRequests(), FrameTexts({"010300100001", "010300100001"}));
}
