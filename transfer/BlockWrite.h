#pragma once
// The block write frames of the write jobs: consecutive parameters of one group in one register
// write, each parameter's value text of the store encoded into its word. A station's words are all
// made before its first frame goes out, so that a value without a word stops the station with
// nothing of it sent, rather than half written or written with a word that means something else.
#include <span>
#include <string>
#include <vector>

#include "state/DriveContext.h"
#include "pages/ParameterEncoder.h"

// One frame: nCount parameters of the group from the one at index nFirst of its value texts.
struct BlockWrite {
    ParameterGroup nGroup;
    int nFirst;
    int nCount;
};

// The word a frame carries for a parameter's value text: the encoder's, except that an empty
// text, and "----" in every kind but the hexadecimal text, go as 0000 (blank and not-available
// parameters have always been written so).
ParameterEncoding EncodeFrameWord(const std::string& strText, ParameterId id, const DriveContext& context);

// The bodies of the frames, in order, from the store's value texts (4600VT Pn-00 to Pn-07:
// "0101000810" and eight words). 1 when every word was made; 0 after an exclamation box that
// names the first parameter whose text has no word, with bodies empty.
int BuildBlockWrites(std::span<const BlockWrite> blocks, const DriveContext& context,
                     std::vector<std::string>& bodies);
