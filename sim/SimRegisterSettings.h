#pragma once
// Register words given as text, for the drive simulator program and the tools that start it with
// drives holding a whole parameter set.
//
// A setting reads N:REG=WORD[,WORD...]: N is a station on the bus, REG a register of the
// station's series in hexadecimal ("0101" or "0101H") or one of its parameters ("Sn-01",
// "Pn-27"), and each WORD one to four hexadecimal digits; the words go to REG and the registers
// after it. Nothing is set unless every register is one the drive has.
#include <string>

class CSimBus;

// false, with a message that names what is wrong, when the setting is refused.
bool SimApplyRegisterSetting(CSimBus& bus, const std::string& setting, std::string& error);
// A file of settings, one a line; blank lines and lines that start with '#' are skipped. The
// message of a refused line names the file and the line; nothing after it is set.
bool SimLoadRegisterFile(CSimBus& bus, const std::string& path, std::string& error);
