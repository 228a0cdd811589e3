#pragma once
// The four drive series the simulated drives can be.
#include <string>

enum class ESimSeries { KR4600, VT4600, DN4600, HL4700 };

// "4600KR", "4600VT", "4600DN" or "4700HL"; false for anything else.
bool ParseSimSeries(const std::string& text, ESimSeries& series);
const char* SimSeriesName(ESimSeries series);
