#pragma once
// The two holding registers through which the monitor commands a drive, the command word and the
// output word, and which bit of which one each command button sets, clears or inverts. A command
// reads its register, edits the bit in a copy of the 16-character bit text that the read stored
// (character i is bit 15-i) and writes the whole word back. The fault reset and the panels of the
// multi-station monitor use the same layout.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"

enum DriveCommand {
    DRIVE_RUN,        // command word bit 0, set by the run sequence (RunSequenceTexts)
    DRIVE_STOP,       // command word bit 0, cleared
    DRIVE_FORWARD,    // command word bit 1, cleared
    DRIVE_REVERSE,    // command word bit 1, set
    DRIVE_DRV,        // drive mode: 4600KR command word bit 8, 4600VT output word bit 3, set
    DRIVE_PRG,        // program mode: 4600KR command word bit 9, 4600VT output word bit 2, set
    DRIVE_INPUT_S3,   // input terminals S3 to S8: command word bits 2 to 7, inverted (not 4600KR)
    DRIVE_INPUT_S4,
    DRIVE_INPUT_S5,
    DRIVE_INPUT_S6,
    DRIVE_INPUT_S7,
    DRIVE_INPUT_S8,
    DRIVE_RELAY_RA,   // output word bit 0, inverted
    DRIVE_OUTPUT_DO1, // output word bit 1, inverted
    DRIVE_OUTPUT_DO2, // output word bit 2, inverted (not 4600VT)
    DRIVE_FAULT_RESET,// command word bit 3 (4600VT bit 5), set
};

enum BitEdit { BIT_SET, BIT_CLEAR, BIT_INVERT };

// What a command does on a series; nRegister -1 when it has no register there (the button then
// only restarts the polling).
struct DriveCommandBit {
    int nRegister = -1;
    int nBit = 0;
    BitEdit nEdit = BIT_SET;

    bool HasRegister() const { return nRegister >= 0; }
};

class DriveCommandWord {
public:
    // 4600KR 0000H, the others 0001H; -1 for no series.
    static int CommandRegister(DriveSeries nSeries);
    // 4600KR 0007H, 4600DN and 4700HL 0009H, 4600VT 0003H; -1 for no series.
    static int OutputRegister(DriveSeries nSeries);
    // The command or output register of the series whose key this is ("0000H" ...).
    static bool IsRegisterKey(DriveSeries nSeries, const std::string& strKey);

    static DriveCommandBit GetCommand(DriveSeries nSeries, DriveCommand nCommand);

    // Texts of a one-register exchange: the key "0007H", the read request "00070001" and the write
    // body "0007000102" followed by the four hexadecimal digits of the word.
    static std::string RegisterKey(int nRegister);
    static std::string ReadRequest(int nRegister);
    static std::string WriteBody(int nRegister, const std::string& strWord);

    // 16 characters, each '0' or '1': a word as a read stores it.
    static bool IsWholeWord(const std::string& strBits);

    // A copy of the bit text with bit nBit edited. Only a whole word can be edited: a text that is
    // not 16 characters '0' and '1' (such as one never read) gives the empty text, which no
    // encoder turns into a word.
    static std::string EditBit(const std::string& strBits, int nBit, BitEdit nEdit);

    // The texts the run button writes, in order, for the command word as read: the word with the
    // run bit set, preceded, while the drive is shown stopped, by the word with it cleared when
    // the drive still holds it set (so that the drive sees the bit rise). Nothing while the drive
    // is shown running and its word holds the run bit. Empty also for a text EditBit refuses.
    static std::vector<std::string> RunSequenceTexts(const std::string& strBits, bool bShownStopped);
};
