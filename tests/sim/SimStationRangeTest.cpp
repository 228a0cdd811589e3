#include <gtest/gtest.h>

#include <string>

#include "sim/SimStationRange.h"

// The stations of the simulator's and the tools' command lines: one or a range, each 1 to 247;
// numbers that make no stations say why, anything else is no stations at all.
TEST(SimStationRange, OneStationOrARange)
{
    struct Row {
        const char* text;
        bool taken;
        int first, last;
        const char* fault;
    };
    const Row kRows[] = {
        {"5", true, 5, 5, ""},
        {"05", true, 5, 5, ""},
        {"1-31", true, 1, 31, ""},
        {"7-7", true, 7, 7, ""},
        {"247", true, 247, 247, ""},
        {"0", false, 0, 0, "station 0 is outside 1 to 247"},
        {"248", false, 0, 0, "station 248 is outside 1 to 247"},
        {"1-1000", false, 0, 0, "station 1000 is outside 1 to 247"},
        {"999999999", false, 0, 0, "station 999999999 is outside 1 to 247"},
        {"5-3", false, 0, 0, "the range 5-3 is reversed; give the lower station first"},
        {"", false, 0, 0, ""},
        {"x", false, 0, 0, ""},
        {"+5", false, 0, 0, ""},
        {" 5", false, 0, 0, ""},
        {"1-", false, 0, 0, ""},
        {"-3", false, 0, 0, ""},
        {"1-2-3", false, 0, 0, ""},
        {"1234567890", false, 0, 0, ""},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.text);
        int first = 0, last = 0;
        std::string fault = "before";
        EXPECT_EQ(SimParseStations(row.text, first, last, fault), row.taken);
        EXPECT_EQ(fault, row.fault);
        if (row.taken) {
            EXPECT_EQ(first, row.first);
            EXPECT_EQ(last, row.last);
        }
    }
}
