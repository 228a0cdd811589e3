#include "transfer/StationList.h"

#include <cctype>
#include <cstdio>

namespace {
// The C decimal conversion of text, stopping as soon as the value is past MAX_LIST_STATION so
// that no length of digits can overflow. A sign is taken as the conversion takes it.
long ItemNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        bNegative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > long(MAX_LIST_STATION))
            break;
    }
    return bNegative ? -value : value;
}
}  // namespace

int AddStationToken(std::vector<unsigned>& arrStations, const std::string& strItem)
{
    const size_t p = strItem.find('-');
    if (p == std::string::npos) {
        const long n = ItemNumber(strItem);
        if (n > long(MAX_LIST_STATION))
            return 0;
        // A sign is only ever '+' here: a '-' would have made the item a range.
        arrStations.push_back(unsigned(n));
        return 1;
    }
    const long a = p >= 1 ? ItemNumber(strItem.substr(0, p)) : 0;
    const long b = ItemNumber(strItem.substr(p + 1));
    if (a > long(MAX_LIST_STATION) || b > long(MAX_LIST_STATION))
        return 0;
    for (long n = a; n <= b; ++n)
        arrStations.push_back(unsigned(n));
    return 1;
}

int ExpandStationList(const std::string& strList, std::vector<unsigned>& arrCommaPos,
                      std::vector<unsigned>& arrStations)
{
    arrCommaPos.clear();
    arrStations.clear();
    for (size_t i = 1; i < strList.size(); ++i) {
        if (strList[i] == ',')
            arrCommaPos.push_back(unsigned(i));
    }
    size_t start = 0;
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
    for (size_t i = 0; i + 2 <= strList.size(); i += strItem.size()) {
        if (strList.compare(i, 2, strItem, 0, 2) == 0)
            return 1;
    }
    return 0;
}

std::vector<std::string> ConnectedStationItems(const std::string& strList)
{
    std::vector<std::string> items;
    for (size_t i = 0; i + 3 <= strList.size(); i += 3) {
        std::string strItem = strList.substr(i, 3);
        strItem.erase(strItem.find_last_not_of(' ') + 1);
        items.push_back(strItem);
    }
    return items;
}

std::string StationAddressOfItem(const std::string& strItem)
{
    // The items are two digits; a longer text stops past the largest station rather than overflow.
    const long n = ItemNumber(strItem);
    return StationAddress(n < 0 ? 0u : unsigned(n));
}
