#pragma once
// Station lists as the user types them ("1,3,5-12") and the connected-station list's items.
//
// A list is cut at every comma but one in its first character into items; an item is a number
// (a C decimal conversion: leading blanks, digits up to the first other character, none = 0) or a
// range a-b (an empty a is 0; b below a gives no station). An empty item is station 0. Stations
// above MAX_LIST_STATION are refused: the connected list and its readers hold two-digit items.
#include <string>
#include <vector>

inline constexpr unsigned MAX_LIST_STATION = 99;

// Appends the station or stations of one item to arrStations, in ascending order. 1 done
// (perhaps with nothing appended), 0 refused: the item names a station above MAX_LIST_STATION
// and nothing was appended.
int AddStationToken(std::vector<unsigned>& arrStations, const std::string& strItem);

// Records the separating commas' positions into arrCommaPos and the stations of every item, in
// list order, into arrStations (both emptied first). 1 done; 0 refused, with both arrays empty.
int ExpandStationList(const std::string& strList, std::vector<unsigned>& arrCommaPos,
                      std::vector<unsigned>& arrStations);

// The stations as a list the write dialog takes, in their order: a run of consecutive ascending
// stations as a range ("6-8,10,3").
std::string StationListText(const std::vector<unsigned>& arrStations);

// The station as its "%02d " item of the connected list (two decimal digits and a blank).
std::string StationItem(unsigned nStation);
// The station as "%02X", the address in frames.
std::string StationAddress(unsigned nStation);
// Whether a list of "%02d " items holds the station's item.
int IsStationListed(const std::string& strList, unsigned nStation);
// Takes the station's item out of the list, the other items keeping their order. 1 taken out,
// 0 not listed (the list unchanged).
int RemoveStationItem(std::string& strList, unsigned nStation);

// The items of the connected list as the station choices offer them: the list cut into
// three-character pieces (a shorter rest is dropped), each without its trailing blanks.
std::vector<std::string> ConnectedStationItems(const std::string& strList);
// The station a choice's text names (its decimal conversion; an empty text is station 0) as
// "%02X": "12" gives "0C".
std::string StationAddressOfItem(const std::string& strItem);
