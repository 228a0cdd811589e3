/*
 * Converts between three forms of station: lists typed by the user, the connected list of fixed
 * three-character items, and hexadecimal frame addresses. ExpandStationList cuts a typed list and
 * hands each item to AddStationToken, while StationListText goes the other way. The connected-list
 * functions step by whole items, so they rely on every item having the same width.
 */
#include "transfer/StationList.h"

#include <cstdio>
#include <string>

#include "comm/TextHelpers.h"

int AddStationToken(std::vector<unsigned>& arrStations, const std::string& strItem)
{
    const size_t p = strItem.find('-');
    if (p == std::string::npos) {
        const int n = TextToInt(strItem);
        if (n > int(MAX_LIST_STATION))
            return 0;
        // A sign is only ever '+' here: a '-' would have made the item a range.
        arrStations.push_back(unsigned(n));
        return 1;
    }
    // The text before the first '-' holds no sign, so a cannot be negative. In "1--5" b becomes
    // -5, and the loop below adds nothing.
    const int a = p >= 1 ? TextToInt(strItem.substr(0, p)) : 0;
    const int b = TextToInt(strItem.substr(p + 1));
    if (a > int(MAX_LIST_STATION) || b > int(MAX_LIST_STATION))
        return 0;
    for (int n = a; n <= b; ++n)
        arrStations.push_back(unsigned(n));
    return 1;
}

std::string StationListText(const std::vector<unsigned>& arrStations)
{
    std::string strList;
    for (size_t i = 0; i < arrStations.size();) {
        size_t j = i;
        // Stretches j to the end of a run of consecutive stations: 6, 7, 8, 10, 3 gives "6-8",
        // then "10", then "3".
        while (j + 1 < arrStations.size() && arrStations[j + 1] == arrStations[j] + 1)
            ++j;
        strList += (strList.empty() ? "" : ",") + std::to_string(arrStations[i]);
        if (j > i)
            strList += "-" + std::to_string(arrStations[j]);
        i = j + 1;
    }
    return strList;
}

int ExpandStationList(const std::string& strList, std::vector<unsigned>& arrCommaPos,
                      std::vector<unsigned>& arrStations)
{
    arrCommaPos.clear();
    arrStations.clear();
    // Starts at 1, so a comma in first place stays part of the first item: ",5,7" is cut into ",5"
    // and "7".
    for (size_t i = 1; i < strList.size(); ++i) {
        if (strList[i] == ',')
            arrCommaPos.push_back(unsigned(i));
    }
    size_t start = 0;
    // One pass more than there are commas, for the item after the last one. An empty list thus
    // still gives one empty item, which is station 0.
    for (size_t k = 0; k <= arrCommaPos.size(); ++k) {
        const size_t end = k < arrCommaPos.size() ? arrCommaPos[k] : strList.size();
        if (!AddStationToken(arrStations, strList.substr(start, end - start))) {
            arrCommaPos.clear();
            arrStations.clear();
            return 0;
        }
        start = end + 1;
    }
    return 1;
}

std::string StationItem(unsigned nStation)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02u ", nStation);
    return sz;
}

std::string StationAddress(unsigned nStation)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02X", nStation);
    return sz;
}

int IsStationListed(const std::string& strList, unsigned nStation)
{
    // Item by item: "%02d" text found only where an item starts.
    const std::string strItem = StationItem(nStation);
    // Steps 3 characters for a two-digit station, so "05 12 " is compared at 0 and 3 only.
    // Comparing just the two digits also finds a last item without its blank.
    for (size_t i = 0; i + 2 <= strList.size(); i += strItem.size()) {
        if (strList.compare(i, 2, strItem, 0, 2) == 0)
            return 1;
    }
    return 0;
}

int RemoveStationItem(std::string& strList, unsigned nStation)
{
    // The same item-by-item search as IsStationListed, so that only a whole item goes.
    const std::string strItem = StationItem(nStation);
    for (size_t i = 0; i + 2 <= strList.size(); i += strItem.size()) {
        if (strList.compare(i, 2, strItem, 0, 2) == 0) {
            strList.erase(i, strItem.size());
            return 1;
        }
    }
    return 0;
}

std::vector<std::string> ConnectedStationItems(const std::string& strList)
{
    std::vector<std::string> items;
    for (size_t i = 0; i + 3 <= strList.size(); i += 3) {
        std::string strItem = strList.substr(i, 3);
        // For a piece of blanks alone, find_last_not_of gives npos; adding 1 wraps to 0 and the
        // whole piece is erased, leaving an empty item.
        strItem.erase(strItem.find_last_not_of(' ') + 1);
        items.push_back(strItem);
    }
    return items;
}

std::string StationAddressOfItem(const std::string& strItem)
{
    // The items are two digits; a longer text saturates rather than overflow.
    const int n = TextToInt(strItem);
    return StationAddress(n < 0 ? 0u : unsigned(n));
}
