/*
 * Turns register settings given as text into words in a simulated drive. A setting is taken apart
 * from left to right: station, register or parameter, then the word list. The target registers are
 * checked before the first is written, so a refused setting changes nothing. The file loader
 * passes each trimmed line through the same function and stops at the first refusal, with the
 * lines before it already applied. The drives must be on the bus beforehand.
 */
#include "sim/SimRegisterSettings.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

#include "sim/SimBus.h"
#include "sim/SimRegisterMap.h"

namespace {
// Leading zeros count towards maxDigits, which also keeps the sum far from overflow. In base 16
// "1F" gives 1, then 1 * 16 + 15 = 31. After a failure value may hold a partial sum.
bool ParseDigits(const std::string& text, int base, size_t maxDigits, long& value)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (char c : text) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                        ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                        : -1;
        if (digit < 0)
            return false;
        value = value * base + digit;
    }
    return true;
}

std::string Hex4(long address)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04lXH", address);
    return text;
}
}  // namespace

bool SimApplyRegisterSetting(CSimBus& bus, const std::string& setting, std::string& error)
{
    const std::string quoted = "\"" + setting + "\"";
    size_t colon = setting.find(':');
    size_t equals = setting.find('=');
    long station = 0;
    // An equals sign before the colon must be refused here, because the length equals - colon - 1
    // used for the register text would wrap round.
    if (colon == std::string::npos || equals == std::string::npos || equals < colon ||
        !ParseDigits(setting.substr(0, colon), 10, 3, station)) {
        error = "bad register setting " + quoted + " (N:REG=WORD[,WORD...])";
        return false;
    }
    CSimDrive* drive = bus.Station(int(station));
    if (!drive) {
        error = "no drive at station " + std::to_string(station) + " for " + quoted;
        return false;
    }
    const std::string series = SimSeriesName(drive->Series());
    std::string where = setting.substr(colon + 1, equals - colon - 1);
    long address = -1;
    // A dash in third place marks a parameter: "Sn-01" splits into "Sn" and 1. A bare "Sn-" is too
    // short, goes to the hexadecimal branch and is refused there.
    if (where.size() > 3 && where[2] == '-') {
        long number = 0;
        std::string group = where.substr(0, 2);
        if (!ParseDigits(where.substr(3), 10, 3, number) || !SimHasParameter(drive->Series(), group, int(number))) {
            error = where + " is no parameter of a " + series + " drive (" + quoted + ")";
            return false;
        }
        address = SimParameterRegister(drive->Series(), group, int(number));
    } else {
        std::string digits = where;
        if (!digits.empty() && (digits.back() == 'H' || digits.back() == 'h'))
            digits.pop_back();
        if (!ParseDigits(digits, 16, 4, address)) {
            error = "bad register \"" + where + "\" in " + quoted + " (hexadecimal, as 0101 or 0101H, or a parameter, as Sn-01)";
            return false;
        }
    }
    std::vector<std::uint16_t> words;
    const std::string list = setting.substr(equals + 1);
    size_t start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        // A trailing comma leaves an empty last text, which ParseDigits refuses, as it does an
        // empty list.
        std::string text = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long word = 0;
        if (!ParseDigits(text, 16, 4, word)) {
            error = "bad word \"" + text + "\" in " + quoted + " (one to four hexadecimal digits)";
            return false;
        }
        words.push_back(std::uint16_t(word));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        long at = address + long(i);
        // The limit is tested before the cast, which would wrap 10000H to register 0.
        if (at > 0xFFFF || !drive->HasRegister(std::uint16_t(at))) {
            error = "register " + Hex4(at) + " of " + quoted + " is none of a " + series + " drive";
            return false;
        }
    }
    for (size_t i = 0; i < words.size(); ++i)
        drive->SetRegister(std::uint16_t(address + long(i)), words[i]);
    error.clear();
    return true;
}

bool SimLoadRegisterFile(CSimBus& bus, const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // getline leaves the carriage return of a CRLF line ending in place.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        size_t last = line.find_last_not_of(" \t");
        if (!SimApplyRegisterSetting(bus, line.substr(first, last - first + 1), error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    // The loop ends on a read error as well as at the end of the file; only bad() tells them
    // apart.
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}
