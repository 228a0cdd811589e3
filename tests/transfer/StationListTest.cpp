// The station-list syntax: cutting at commas, ranges, empty items, and the two-digit limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/StationList.h"

namespace {
struct ListCase {
    const char* list;
    int result;
    std::vector<unsigned> stations;
    std::vector<unsigned> commas;
};

const ListCase kCases[] = {
    {"1,3,5-12", 1, {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 3}},
    // A comma in the first character separates nothing: ",3" is one item without digits.
    {",3,5", 1, {0, 5}, {2}},
    {"-3", 1, {0, 1, 2, 3}, {}},
    {"8-5", 1, {}, {}},
    {"1,3,", 1, {1, 3, 0}, {1, 3}},
    {"1,,3", 1, {1, 0, 3}, {1, 2}},
    {"12,3", 1, {12, 3}, {2}},
    {"99", 1, {99}, {}},
    {" 7x", 1, {7}, {}},
    {"3-3,3", 1, {3, 3}, {3}},
    {"95-", 1, {}, {}},
    {"2--4", 1, {}, {}},
    {"5-200", 0, {}, {}},
    {"100", 0, {}, {}},
    {"200-5", 0, {}, {}},
    {"1,3,100", 0, {}, {}},
    // Far beyond what a number can hold: refused, not converted.
    {"1-4000000000", 0, {}, {}},
    {"99999999999999999999999", 0, {}, {}},
};

TEST(StationList, ExpandsItemByItemAndRefusesStationsAboveNinetyNine)
{
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.list);
        std::vector<unsigned> commas = {77};
        std::vector<unsigned> stations = {77};
        EXPECT_EQ(ExpandStationList(c.list, commas, stations), c.result);
        EXPECT_EQ(stations, c.stations);
        EXPECT_EQ(commas, c.commas);
    }
}

TEST(StationList, ARefusedItemAppendsNothing)
{
    std::vector<unsigned> stations = {4};
    EXPECT_EQ(AddStationToken(stations, "90-100"), 0);
    EXPECT_EQ(AddStationToken(stations, "0-99"), 1);
    EXPECT_EQ(stations.size(), 101u);
    EXPECT_EQ(stations.front(), 4u);
    EXPECT_EQ(stations.back(), 99u);
}

TEST(StationList, ConnectedItemsAreTwoDigitsAndABlank)
{
    EXPECT_EQ(StationItem(5), "05 ");
    EXPECT_EQ(StationItem(99), "99 ");
    EXPECT_EQ(StationAddress(31), "1F");
    EXPECT_EQ(StationAddress(0), "00");
    // Found only as a whole item, never across two.
    EXPECT_TRUE(IsStationListed("12 03 ", 3));
    EXPECT_TRUE(IsStationListed("12 03 ", 12));
    EXPECT_FALSE(IsStationListed("10 50 ", 5));
    EXPECT_FALSE(IsStationListed("01 23 ", 12));
    EXPECT_FALSE(IsStationListed("", 0));
}
}  // namespace

namespace {
// A station leaves the connected list as a whole item; the others keep their order.
TEST(StationList, RemoveStationItemTakesOutOneWholeItem)
{
    struct Case {
        const char* list;
        unsigned station;
        int removed;
        const char* left;
    };
    const Case kCases[] = {
        {"01 05 12 ", 5, 1, "01 12 "},
        {"05 ", 5, 1, ""},
        {"12 03 ", 12, 1, "03 "},
        {"10 50 ", 5, 0, "10 50 "},   // "05" only across two items
        {"01 23 ", 12, 0, "01 23 "},
        {"03 07", 7, 1, "03 "},       // a last item without its blank
        {"", 1, 0, ""},
    };
    for (const Case& c : kCases) {
        std::string strList = c.list;
        EXPECT_EQ(RemoveStationItem(strList, c.station), c.removed) << c.list << " " << c.station;
        EXPECT_EQ(strList, c.left) << c.list << " " << c.station;
    }
}
}  // namespace
