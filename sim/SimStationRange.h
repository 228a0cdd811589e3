#pragma once
// The stations of a drive as the simulator and the tools around it read them on their command
// lines: "N" for one, "FIRST-LAST" for each station of a range (as in 1-31:4600KR:...), in decimal
// digits only, every station a Modbus slave address from 1 to 247.
#include <string>

// true with the range (first == last for one station). false otherwise: fault then says what is
// wrong with numbers that make no stations (a station outside 1 to 247, a reversed range), and
// is empty for a text that is not one or two numbers.
bool SimParseStations(const std::string& text, int& first, int& last, std::string& fault);
