/*
 * Reads one station or a range of stations from text. The digits are parsed first and the limits
 * checked afterwards, so malformed text fails with an empty fault, while numbers out of range or
 * order are explained. first and last are written only on success.
 */
#include "sim/SimStationRange.h"

namespace {
constexpr long kHighestStation = 247;

// Digits only, no sign or blank; nine at most, so that any such text has a value to report.
bool ParseDigits(const std::string& text, long& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}
}  // namespace

bool SimParseStations(const std::string& text, int& first, int& last, std::string& fault)
{
    fault.clear();
    const size_t dash = text.find('-');
    long nFirst = 0, nLast = 0;
    if (dash == std::string::npos) {
        if (!ParseDigits(text, nFirst))
            return false;
        nLast = nFirst;
    } else if (!ParseDigits(text.substr(0, dash), nFirst) || !ParseDigits(text.substr(dash + 1), nLast)) {
        // A second dash fails here too: "1-2-3" leaves "2-3" after the first dash, which is not
        // all digits.
        return false;
    }
    for (long station : {nFirst, nLast}) {
        if (station < 1 || station > kHighestStation) {
            fault = "station " + std::to_string(station) + " is outside 1 to 247";
            return false;
        }
    }
    if (nFirst > nLast) {
        fault = "the range " + text + " is reversed; give the lower station first";
        return false;
    }
    first = int(nFirst);
    last = int(nLast);
    return true;
}
