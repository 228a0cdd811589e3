#pragma once
// The rules every parameter write to a drive follows: where a parameter lives and the request
// body that writes it, the enter command that confirms written parameters, the Drive mode that
// the status word shows and in which a drive takes no parameters, the parameter that holds the
// drive's own station address, and the 4600DN control mode a write is encoded with. The cell edits
// of the pages, the write jobs and the monitors all take them from here.
#include <string>
#include <vector>

#include "state/DriveContext.h"
#include "platform/core/Types.h"

// ---- Registers and write bodies

// The register of a parameter (ParameterId::Register): 4600KR Sn-61 013DH, 4600DN Sn-13 010CH,
// 4600VT Pn-27 011CH, Cn-27 021AH; -1 when the series has no such group.
int GetParameterRegister(DriveSeries nSeries, ParameterGroup nGroup, int nNumber);

// The body of a write of words to consecutive registers from nRegister, as WriteRegisters sends
// it after the station and the function: register, register count, byte count, the words
// ("%04X%04X%02X" and each word's four hexadecimal digits).
std::string RegisterWriteBody(int nRegister, const std::vector<std::string>& words);
// The one-register write of a parameter's word (4600KR Sn-05 with 001E: "0105000102001E"); empty
// when the series has no such group.
std::string ParameterWriteBody(DriveSeries nSeries, ParameterId id, const std::string& strWord);

// ---- The enter command

// The word 0000 to register 0900H ("09000001020000"), for 4600VT to 0400H ("04000001020000").
std::string EnterCommandBody(DriveSeries nSeries);
// "0900H", 4600VT "0400H": the key that goes along with the write (the link does not use it).
const char* EnterCommandKey(DriveSeries nSeries);
// Sends the enter command to the station ("%02X"): 1 done, 0 failed after the link's own box.
int SendEnterCommand(const std::string& strStation, DriveSeries nSeries);
// Whether a parameter write of the group is confirmed with the enter command: always, except that
// 4600KR An and Bn, which read no status of their own, are confirmed only while the status word
// as last read shows program mode (so not at all before any status was read).
int IsEnterCommandDue(DriveSeries nSeries, ParameterGroup nGroup);

// ---- Drive mode

// Reads the drive's status word into g_szStatusWord (4600KR "00200001" with the key "0020H",
// 4600VT "00100001" with "0010H"): 1 read, 0 failed after the link's own box (and 0, reading
// nothing, for a series without a Drive mode).
int ReadDriveStatus(const std::string& strStation, DriveSeries nSeries);
// Whether g_szStatusWord as it stands shows Drive mode: 4600KR bit 4 (character 11) not '0',
// 4600VT bit 8 (character 7) not '1'. A status never read shows Drive mode; 4600DN and 4700HL
// have no Drive mode.
int IsDriveModeStatus(DriveSeries nSeries);
// The same for a status word kept as its bit text (a short or empty text shows Drive mode).
int IsDriveModeStatus(DriveSeries nSeries, const std::string& strStatusWord);

enum DriveModeState {
    DRIVE_MODE_UNKNOWN = -1,  // the status read failed (the link has shown why)
    DRIVE_MODE_OFF = 0,       // program mode, or a series without a Drive mode (nothing read)
    DRIVE_MODE_ON = 1,
};
// Reads the status word of the station once and decides on that read alone: a failed read is no
// answer, however the status word stood before.
DriveModeState IsDriveModeActive(const std::string& strStation, DriveSeries nSeries);

// The groups a drive does not take in Drive mode: 4600KR Sn and Cn, 4600VT Pn.
int IsRefusedInDriveMode(DriveSeries nSeries, ParameterGroup nGroup);
// The refusal's message: 32891 (Sn), 32893 (Cn), 32983 (Pn); 0 for a group that is not refused.
UINT DriveModeRefusalString(DriveSeries nSeries, ParameterGroup nGroup);

// ---- The drive's own station address

// 4600KR Sn-36, 4700HL Sn-23, 4600VT Pn-69; no group for 4600DN, which has none.
ParameterId StationAddressParameter(DriveSeries nSeries);
int IsStationAddressParameter(DriveSeries nSeries, ParameterId id);

// ---- The 4600DN control mode

// The document's control mode: the Sn-13 value text in the store ("00", "01", "10", "11").
std::string DNControlMode();
// The context a single parameter write is encoded with: the open document's, for the series given.
// A 4600DN value is encoded by the document's own control mode, the one its page checked it by:
// a mode forced for the write would send a word of another kind (13.50 mH as 13).
DriveContext ParameterWriteContext(DriveSeries nSeries);
