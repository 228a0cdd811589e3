/*
 * Translates drive series to their names and back through one table, so both directions agree. The
 * match is exact, case included; an unknown name leaves series untouched, and a series without an
 * entry gives an empty string.
 */
#include "sim/SimSeries.h"

namespace {
struct SeriesName {
    ESimSeries series;
    const char* name;
};
const SeriesName kNames[] = {
    {ESimSeries::KR4600, "4600KR"},
    {ESimSeries::VT4600, "4600VT"},
    {ESimSeries::DN4600, "4600DN"},
    {ESimSeries::HL4700, "4700HL"},
};
}  // namespace

bool ParseSimSeries(const std::string& text, ESimSeries& series)
{
    for (const SeriesName& n : kNames) {
        if (text == n.name) {
            series = n.series;
            return true;
        }
    }
    return false;
}

const char* SimSeriesName(ESimSeries series)
{
    for (const SeriesName& n : kNames) {
        if (n.series == series)
            return n.name;
    }
    return "";
}
