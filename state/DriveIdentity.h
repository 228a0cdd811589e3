#pragma once
// The identities every subsystem shares: the four drive series, the six parameter groups and a
// parameter of a group. This is the one place that lists them, with what belongs to each: a
// series' text, document extensions and groups; a group's key, register page, store size and
// first code number. Texts ("4600KR", "Sn") become these ids where they come in (files, the
// link's keys, the string interfaces) and turn back into texts where they go out.
#include <string>

enum DriveSeries {
    SERIES_NONE = -1,
    SERIES_4600KR = 0,
    SERIES_4600VT,
    SERIES_4600DN,
    SERIES_4700HL,
    SERIES_COUNT
};

// The groups in the order the store and the tables index them.
enum ParameterGroup { GROUP_NONE = -1, GROUP_SN = 0, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN, GROUP_COUNT };

namespace drive_identity {
struct GroupFacts {
    const char* pszKey;  // "Sn" ...
    int nPage;           // the high byte of the group's registers
    int nSize;           // parameters the store holds: the largest table of any series
    int nFirstNumber;    // code number of the group's first parameter: Pn-00, every other one 01
};
inline constexpr GroupFacts kGroups[GROUP_COUNT] = {
    {"Sn", 0x01, 67, 1}, {"Cn", 0x02, 63, 1}, {"An", 0x04, 17, 1},
    {"Bn", 0x05, 39, 1}, {"On", 0x03, 24, 1}, {"Pn", 0x01, 79, 0},
};
inline constexpr int kMaxGroupSize = 79;
}  // namespace drive_identity

// ---- Series

// Exact text comparison: "4600kr" or "4600KR " is no series.
DriveSeries SeriesFromText(const std::string& strSeries);
// "4600KR", "4600VT", "4600DN", "4700HL"; "" for SERIES_NONE.
const char* SeriesText(DriveSeries nSeries);
// 1 for "4600KR", "4600VT", "4600DN" and "4700HL" (exact text), else 0.
int IsKnownSeries(const std::string& strSeries);
// The file extension of a parameter document ("KR2", "VT2", "DN2", "HL3") and of a compare
// document ("mkr", "mvt", "mdn", "mhl"); "" for SERIES_NONE.
const char* ParameterDocumentExtension(DriveSeries nSeries);
const char* CompareDocumentExtension(DriveSeries nSeries);
// 4600VT has Pn alone; 4600KR and 4600DN have Sn, Cn, An, Bn; 4700HL has On as well.
bool SeriesHasGroup(DriveSeries nSeries, ParameterGroup nGroup);

// ---- Parameter groups

constexpr bool IsGroup(int nGroup)
{
    return nGroup >= 0 && nGroup < GROUP_COUNT;
}
// "Sn", "Cn", "An", "Bn", "On", "Pn"; "" for no group.
constexpr const char* GroupKey(int nGroup)
{
    return IsGroup(nGroup) ? drive_identity::kGroups[nGroup].pszKey : "";
}
// The group of a key (exact text); GROUP_NONE for any other text.
ParameterGroup GroupFromKey(const std::string& strKey);
// Register page (high byte): Sn 01, Cn 02, On 03, An 04, Bn 05, Pn 01; -1 for no group.
constexpr int GroupRegisterPage(int nGroup)
{
    return IsGroup(nGroup) ? drive_identity::kGroups[nGroup].nPage : -1;
}
// Parameters the store holds of the group: 67, 63, 17, 39, 24, 79; 0 for no group.
constexpr int GroupSize(int nGroup)
{
    return IsGroup(nGroup) ? drive_identity::kGroups[nGroup].nSize : 0;
}
inline constexpr int MAX_GROUP_SIZE = drive_identity::kMaxGroupSize;
// Code number of the group's first parameter: 0 for Pn (Pn-00), 1 for the others.
constexpr int GroupFirstNumber(int nGroup)
{
    return IsGroup(nGroup) ? drive_identity::kGroups[nGroup].nFirstNumber : 1;
}

// ---- One parameter

// A parameter by group and code number (Sn-05 is {GROUP_SN, 5}, Pn-00 is {GROUP_PN, 0}). Its
// store index is its place in the group's value texts (from 0), its grid row the page row that
// shows it (from 1, below the header row): Sn-05 is index 4 and row 5, Pn-00 index 0 and row 1.
struct ParameterId {
    ParameterGroup nGroup = GROUP_NONE;
    int nNumber = 0;

    static ParameterId FromIndex(ParameterGroup nGroup, int nIndex);
    static ParameterId FromRow(ParameterGroup nGroup, int nRow);

    int Index() const;
    int Row() const { return Index() + 1; }
    // A group, and an index the store holds.
    bool IsInStore() const;
    // The register of the parameter on a drive of the series, or -1 when the series has no such
    // group: page byte, then the index, counted from 1 for Sn and Pn (Sn-01 at 0101H, Pn-00 at
    // 0101H) but from 0 for 4600DN's Sn and for the other groups (4600DN Sn-01 at 0100H, Cn-01
    // at 0200H).
    int Register(DriveSeries nSeries) const;
    // "Sn-05", "Pn-00": the key, '-', the number with at least two digits.
    std::string Code() const;

    bool operator==(const ParameterId&) const = default;
};
