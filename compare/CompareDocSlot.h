#pragma once
// A document slot of the document comparisons: one parameter document chosen with its browse
// button, held as its path, title, series text, model code and value texts, and what the two
// comparisons share about walking the slots' values.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"
#include "platform/core/Types.h"

class CCompareDocSlot {
public:
    std::string m_strPath;    // full path (OS encoding), shown in the slot's path box
    std::string m_strTitle;   // file name without folder and extension (GBK): the title row's text
    std::string m_strSeries;  // line 3 of the file, whatever it holds
    std::string m_strModel;   // line 4 of the file, whatever it holds
    // Value texts by group, element i for store index i (Sn-01 is Sn's 0, Pn-00 Pn's 0). A pick
    // fills the groups its series text names and leaves the others as an earlier pick left them.
    std::string m_strValues[GROUP_COUNT][MAX_GROUP_SIZE];

    // "" outside the group.
    const std::string& Value(ParameterGroup nGroup, int nIndex) const;
};

enum BrowseResult {
    BROWSE_CANCELLED = 0,  // the file dialog was cancelled: nothing changed
    BROWSE_WRONG_FORMAT,   // the extension is none of the four (upper case): refused, nothing changed
    BROWSE_OPEN_FAILED,    // the file could not be opened (missing, held, no access): nothing changed
    BROWSE_READ,           // the slot holds the document now
};

// The browse button of a slot: asks for a parameter document (".VT2", ".KR2", ".DN2" or ".HL3",
// exactly so) and reads it into the slot. A refusal says why in a box. Missing lines read as "";
// a series text other than "4600VT" reads Sn, Cn, An, Bn and On, "4600VT" Pn. The file is held
// exclusively for the read and closed again.
BrowseResult BrowseCompareDocument(CCompareDocSlot& slot);

// The groups a comparison walks for a series text: Pn for "4600VT", Sn to On for any other text,
// each over its full store length.
std::vector<ParameterGroup> ComparedGroups(const std::string& strSeries);
// Pn-76 and Pn-77 (last fault and software version) can never be set and are never compared.
bool IsComparedIndex(ParameterGroup nGroup, int nIndex);

class CDataExchange;
// A slot's path in its read-only box, as a text of the screen (a path is in the OS encoding).
void DDX_SlotPath(CDataExchange* pDX, UINT nIDC, const std::string& strPath);

// The open document renewed when there is one, else a new document through the one template;
// its pages then show the compare records.
void RenewCompareDocument();
