#pragma once
// Parameter value texts back into register words: four upper-case hexadecimal digits, by the same
// value-format table as the decoding. A text whose value has no word of its kind is not encoded,
// so that the caller can refuse it before anything is sent.
#include <string>

#include "comm/ValueFormat.h"

enum EncodeResult {
    ENCODE_OK,
    ENCODE_NO_GROUP,      // the key is no parameter group of the series: nothing to write
    ENCODE_EMPTY,         // the text is empty
    ENCODE_BAD_TEXT,      // not a number, a bit text or a hex text as the kind needs
    ENCODE_OUT_OF_RANGE,  // a number the kind cannot hold in a 16-bit word
};

struct ParameterEncoding {
    int nResult = ENCODE_NO_GROUP;
    std::string strWord;  // four upper-case hex digits when nResult is ENCODE_OK, else empty
    ValueKind kind = VK_NONE;
    // The smallest and largest value texts of the kind, for the refusal of a value out of range.
    std::string strLowest;
    std::string strHighest;

    int IsEncoded() const { return nResult == ENCODE_OK; }
};

// The kind a parameter is written with: the reading kind but for the few parameters whose texts
// are written differently (the digit kinds and 4600VT Pn-77 go as plain integers).
ValueKind ParameterEncodeFormat(const DriveContext& context, ParameterId id);

// The word of a value text of the given kind.
ParameterEncoding EncodeValueText(const std::string& strText, ValueKind kind);

// The word of a parameter's value text. nIndex is the position in the group's value array
// (ParameterId::FromIndex); strKey is the group ("Sn", "Cn", "An", "Bn", "On", "Pn").
ParameterEncoding EncodeParameterValue(const std::string& strText, int nIndex, const std::string& strKey,
                                       const DriveContext& context);
