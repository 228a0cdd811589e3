#pragma once
// The four drive series the simulated drives can be.
#include <string>

enum class ESimSeries { KR4600, VT4600, DN4600, HL4700 };

// "4600KR", "4600VT", "4600DN" or "4700HL"; false for anything else.
bool ParseSimSeries(const std::string& text, ESimSeries& series);
const char* SimSeriesName(ESimSeries series);

// Of four things given in the order 4600KR, 4600VT, 4600DN, 4700HL, the one of the series.
template <typename T>
const T& SimOfSeries(ESimSeries series, const T& kr, const T& vt, const T& dn, const T& hl)
{
    switch (series) {
    case ESimSeries::KR4600: return kr;
    case ESimSeries::DN4600: return dn;
    case ESimSeries::HL4700: return hl;
    case ESimSeries::VT4600: break;
    }
    return vt;
}
