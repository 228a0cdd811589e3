#pragma once
// The drives' fault texts: which bit of which status word (and, in the first 4600KR word, which
// code) stands for which fault, and the rule that picks one text when several are set. The status
// polls ask here once they have found a drive in fault; 4700HL also asks whether its fault word
// names a fault at all. Pure data and one lookup: nothing is read here.
#include <string>

#include "state/DriveIdentity.h"

class DriveFaultTexts {
public:
    // The words are 16-character bit texts, most significant bit first (character i is bit 15-i),
    // as the status read stores them: W0 the status word, W1 and W2 the fault words. The words
    // are looked at in the order W0 (4600KR only, by the code of its top four bits), W1, W2
    // (4700HL W1 alone); an empty word ends the search, and within a word the highest listed bit
    // wins. A later word's text replaces an earlier one. Returns 1 and sets strText when a text
    // is found; returns 0 and leaves strText as it was otherwise.
    static int Select(DriveSeries nSeries, const std::string& strW0, const std::string& strW1,
                      const std::string& strW2, std::string& strText);
};
