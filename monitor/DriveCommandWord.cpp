#include "monitor/DriveCommandWord.h"

#include <cstdio>

namespace {
constexpr int kNone = -1;

// Per series (4600KR, 4600VT, 4600DN, 4700HL, in DriveSeries order).
const int kCommandRegister[SERIES_COUNT] = {0x0000, 0x0001, 0x0001, 0x0001};
const int kOutputRegister[SERIES_COUNT] = {0x0007, 0x0003, 0x0009, 0x0009};

enum WhichWord { COMMAND_WORD, OUTPUT_WORD, NO_WORD };

struct CommandRow {
    WhichWord nWord[SERIES_COUNT];  // KR, VT, DN, HL
    int nBit[SERIES_COUNT];
    BitEdit nEdit;
};

// In DriveCommand order. The terminal bits S3 to S8 share the command word with the fault reset:
// 4600DN and 4700HL reset with bit 3 (also S4), 4600VT with bit 5 (also S6).
const CommandRow kCommands[] = {
    /* run     */ {{COMMAND_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 0, 0, 0}, BIT_SET},
    /* stop    */ {{COMMAND_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 0, 0, 0}, BIT_CLEAR},
    /* forward */ {{COMMAND_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {1, 1, 1, 1}, BIT_CLEAR},
    /* reverse */ {{COMMAND_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {1, 1, 1, 1}, BIT_SET},
    /* DRV     */ {{COMMAND_WORD, OUTPUT_WORD, NO_WORD, NO_WORD}, {8, 3, 0, 0}, BIT_SET},
    /* PRG     */ {{COMMAND_WORD, OUTPUT_WORD, NO_WORD, NO_WORD}, {9, 2, 0, 0}, BIT_SET},
    /* S3      */ {{NO_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 2, 2, 2}, BIT_INVERT},
    /* S4      */ {{NO_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 3, 3, 3}, BIT_INVERT},
    /* S5      */ {{NO_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 4, 4, 4}, BIT_INVERT},
    /* S6      */ {{NO_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 5, 5, 5}, BIT_INVERT},
    /* S7      */ {{NO_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 6, 6, 6}, BIT_INVERT},
    /* S8      */ {{NO_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {0, 7, 7, 7}, BIT_INVERT},
    /* RA      */ {{OUTPUT_WORD, OUTPUT_WORD, OUTPUT_WORD, OUTPUT_WORD}, {0, 0, 0, 0}, BIT_INVERT},
    /* DO1     */ {{OUTPUT_WORD, OUTPUT_WORD, OUTPUT_WORD, OUTPUT_WORD}, {1, 1, 1, 1}, BIT_INVERT},
    /* DO2     */ {{OUTPUT_WORD, NO_WORD, OUTPUT_WORD, OUTPUT_WORD}, {2, 0, 2, 2}, BIT_INVERT},
    /* reset   */ {{COMMAND_WORD, COMMAND_WORD, COMMAND_WORD, COMMAND_WORD}, {3, 5, 3, 3}, BIT_SET},
};
static_assert(sizeof kCommands / sizeof kCommands[0] == DRIVE_FAULT_RESET + 1);

bool IsSeries(DriveSeries nSeries)
{
    return nSeries >= 0 && nSeries < SERIES_COUNT;
}

std::string Hex4(int nValue)
{
    char sz[8];
    std::snprintf(sz, sizeof sz, "%04X", static_cast<unsigned>(nValue) & 0xFFFFu);
    return sz;
}
}  // namespace

int DriveCommandWord::CommandRegister(DriveSeries nSeries)
{
    return IsSeries(nSeries) ? kCommandRegister[nSeries] : kNone;
}

int DriveCommandWord::OutputRegister(DriveSeries nSeries)
{
    return IsSeries(nSeries) ? kOutputRegister[nSeries] : kNone;
}

bool DriveCommandWord::IsRegisterKey(DriveSeries nSeries, const std::string& strKey)
{
    return IsSeries(nSeries) &&
           (strKey == RegisterKey(CommandRegister(nSeries)) || strKey == RegisterKey(OutputRegister(nSeries)));
}

DriveCommandBit DriveCommandWord::GetCommand(DriveSeries nSeries, DriveCommand nCommand)
{
    DriveCommandBit command;
    if (!IsSeries(nSeries) || nCommand < DRIVE_RUN || nCommand > DRIVE_FAULT_RESET)
        return command;
    const CommandRow& row = kCommands[nCommand];
    switch (row.nWord[nSeries]) {
    case COMMAND_WORD: command.nRegister = CommandRegister(nSeries); break;
    case OUTPUT_WORD: command.nRegister = OutputRegister(nSeries); break;
    case NO_WORD: return command;
    }
    command.nBit = row.nBit[nSeries];
    command.nEdit = row.nEdit;
    return command;
}

std::string DriveCommandWord::RegisterKey(int nRegister)
{
    return Hex4(nRegister) + "H";
}

std::string DriveCommandWord::ReadRequest(int nRegister)
{
    return Hex4(nRegister) + "0001";
}

std::string DriveCommandWord::WriteBody(int nRegister, const std::string& strWord)
{
    return Hex4(nRegister) + "000102" + strWord;
}

bool DriveCommandWord::IsWholeWord(const std::string& strBits)
{
    if (strBits.size() != 16)
        return false;
    for (char c : strBits)
        if (c != '0' && c != '1')
            return false;
    return true;
}

std::string DriveCommandWord::EditBit(const std::string& strBits, int nBit, BitEdit nEdit)
{
    if (!IsWholeWord(strBits) || nBit < 0 || nBit > 15)
        return {};
    std::string strEdited = strBits;
    char& c = strEdited[static_cast<std::size_t>(15 - nBit)];
    switch (nEdit) {
    case BIT_SET: c = '1'; break;
    case BIT_CLEAR: c = '0'; break;
    case BIT_INVERT: c = c == '0' ? '1' : '0'; break;
    }
    return strEdited;
}

std::vector<std::string> DriveCommandWord::RunSequenceTexts(const std::string& strBits, bool bShownStopped)
{
    std::vector<std::string> texts;
    if (!IsWholeWord(strBits))
        return texts;
    // A drive shown running whose word holds the run bit was told to run and does: a write of the
    // bit low would stop it. Shown running without the bit (a stop not yet polled, a drive coasting
    // down or run from elsewhere), the bit is raised all the same.
    if (strBits[15] == '1') {
        if (!bShownStopped)
            return texts;
        texts.push_back(EditBit(strBits, 0, BIT_CLEAR));
    }
    texts.push_back(EditBit(strBits, 0, BIT_SET));
    return texts;
}
