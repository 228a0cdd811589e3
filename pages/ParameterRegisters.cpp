/*
 * Turns parameter writes into hexadecimal request bodies and decides, by series and group, whether
 * a write is refused or has to be confirmed. One table describes the status bit per series and
 * serves both the request that reads the status and the test of its text. ReadDriveStatus and
 * IsDriveModeStatus are linked only by g_szStatusWord, so the one-argument test and
 * IsEnterCommandDue answer from the last read, while IsDriveModeActive reads first and then tests.
 */
#include "pages/ParameterRegisters.h"

#include <cstdio>

#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "res/Resource.h"

namespace {
// The status bit of Drive mode: its character in the bit text and the character it shows in
// program mode.
struct DriveModeBit {
    DriveSeries nSeries;
    const char* pszRequest;
    const char* pszKey;
    int nCharacter;
    char cProgramMode;
};

// Characters count from the left with bit 15 first, so bit b stands at character 15 - b: bit 4 at
// 11, bit 8 at 7. A series without an entry is treated as having no Drive mode.
const DriveModeBit kDriveModeBits[] = {
    {SERIES_4600KR, "00200001", "0020H", 11, '0'},  // bit 4 set in Drive mode
    {SERIES_4600VT, "00100001", "0010H", 7, '1'},   // bit 8 set in program mode
};

const DriveModeBit* FindDriveModeBit(DriveSeries nSeries)
{
    for (const DriveModeBit& bit : kDriveModeBits)
        if (bit.nSeries == nSeries)
            return &bit;
    return nullptr;
}

std::string FormatHex(const char* pszFormat, unsigned nValue)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}
}  // namespace

int GetParameterRegister(DriveSeries nSeries, ParameterGroup nGroup, int nNumber)
{
    return ParameterId{nGroup, nNumber}.Register(nSeries);
}

std::string RegisterWriteBody(int nRegister, const std::vector<std::string>& words)
{
    // The byte count has two digits, which holds up to 127 words (254, FE); 128 words would need
    // three and shift all that follows.
    std::string strBody = FormatHex("%04X", unsigned(nRegister)) + FormatHex("%04X", unsigned(words.size())) +
                          FormatHex("%02X", unsigned(2 * words.size()));
    for (const std::string& strWord : words)
        strBody += strWord;
    return strBody;
}

std::string ParameterWriteBody(DriveSeries nSeries, ParameterId id, const std::string& strWord)
{
    const int nRegister = id.Register(nSeries);
    // Register -1 has to stop here, since as unsigned it would be formatted as FFFFFFFF.
    return nRegister < 0 ? std::string() : RegisterWriteBody(nRegister, {strWord});
}

std::string EnterCommandBody(DriveSeries nSeries)
{
    return RegisterWriteBody(nSeries == SERIES_4600VT ? 0x0400 : 0x0900, {"0000"});
}

const char* EnterCommandKey(DriveSeries nSeries)
{
    return nSeries == SERIES_4600VT ? "0400H" : "0900H";
}

int SendEnterCommand(const std::string& strStation, DriveSeries nSeries)
{
    return g_modbusLink.WriteRegisters(strStation, EnterCommandBody(nSeries), EnterCommandKey(nSeries));
}

int IsEnterCommandDue(DriveSeries nSeries, ParameterGroup nGroup)
{
    if (nSeries == SERIES_4600KR && (nGroup == GROUP_AN || nGroup == GROUP_BN))
        return !IsDriveModeStatus(nSeries);
    return 1;
}

int ReadDriveStatus(const std::string& strStation, DriveSeries nSeries)
{
    const DriveModeBit* pBit = FindDriveModeBit(nSeries);
    return pBit ? g_modbusLink.ReadRegisters(strStation, pBit->pszRequest, 0, pBit->pszKey, 1) : 0;
}

int IsDriveModeStatus(DriveSeries nSeries)
{
    return IsDriveModeStatus(nSeries, std::string(g_szStatusWord));
}

int IsDriveModeStatus(DriveSeries nSeries, const std::string& strStatusWord)
{
    // The length is tested before the character is read. For 4600KR "0000000000010000" has '1' at
    // character 11, so Drive mode; for 4600VT "0000000100000000" has '1' at character 7, so
    // program mode.
    const DriveModeBit* pBit = FindDriveModeBit(nSeries);
    // A status never read is an empty text: Drive mode.
    return pBit && (size_t(pBit->nCharacter) >= strStatusWord.size() ||
                    strStatusWord[size_t(pBit->nCharacter)] != pBit->cProgramMode);
}

DriveModeState IsDriveModeActive(const std::string& strStation, DriveSeries nSeries)
{
    // ReadDriveStatus returns 0 for such a series too, which would be taken for a failed read
    // below.
    if (!FindDriveModeBit(nSeries))
        return DRIVE_MODE_OFF;
    if (!ReadDriveStatus(strStation, nSeries))
        return DRIVE_MODE_UNKNOWN;
    return IsDriveModeStatus(nSeries) ? DRIVE_MODE_ON : DRIVE_MODE_OFF;
}

int IsRefusedInDriveMode(DriveSeries nSeries, ParameterGroup nGroup)
{
    // Derived from the message, so a group is refused exactly when there is a text to show for it.
    return DriveModeRefusalString(nSeries, nGroup) != 0;
}

UINT DriveModeRefusalString(DriveSeries nSeries, ParameterGroup nGroup)
{
    if (nSeries == SERIES_4600KR && nGroup == GROUP_SN)
        return IDS_DRIVE_MODE_SN;
    if (nSeries == SERIES_4600KR && nGroup == GROUP_CN)
        return IDS_DRIVE_MODE_CN;
    if (nSeries == SERIES_4600VT && nGroup == GROUP_PN)
        return IDS_DRIVE_MODE_PN;
    return 0;
}

ParameterId StationAddressParameter(DriveSeries nSeries)
{
    switch (nSeries) {
    case SERIES_4600KR:
        return {GROUP_SN, 36};
    case SERIES_4700HL:
        return {GROUP_SN, 23};
    case SERIES_4600VT:
        return {GROUP_PN, 69};
    default:
        return {};
    }
}

int IsStationAddressParameter(DriveSeries nSeries, ParameterId id)
{
    const ParameterId address = StationAddressParameter(nSeries);
    // Without the group test an empty id would match the empty answer of a series that has no
    // address parameter.
    return address.nGroup != GROUP_NONE && id == address;
}

std::string DNControlMode()
{
    return g_strSnValues.GetAt(ParameterId{GROUP_SN, 13}.Index());
}

DriveContext ParameterWriteContext(DriveSeries nSeries)
{
    DriveContext context = CurrentDriveContext();
    context.nSeries = nSeries;
    return context;
}
