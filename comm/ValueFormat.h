#pragma once
// Value kinds and the value-format table: how a 16-bit register word becomes the display text in
// which the system holds every drive value, by series, group and parameter, and for the monitor
// registers. The encoder (pages/ParameterEncoder.h) follows the same table the other way.
#include <string>

#include "state/DriveContext.h"

enum ValueKind {
    VK_INT,     // the word in decimal
    VK_DEC1,    // word / 10 with one decimal
    VK_DEC2,    // word / 100 with two decimals
    VK_DEC3,    // word / 1000 with three decimals
    VK_DEC4,    // word / 10000 with four decimals
    VK_SDEC1,   // signed 16-bit, one decimal
    VK_SDEC3,   // signed 16-bit, three decimals
    VK_SINT,    // signed 16-bit integer
    VK_HEX2,    // the low byte as two upper-case hex digits
    VK_BITS2,   // the low 2 bits, most significant first
    VK_BITS4,   // the low 4 bits
    VK_BITS16,  // all 16 bits
    VK_DIG2,    // decimal with leading zeros, last 2 characters
    VK_DIG3,    // last 3 characters
    VK_DIG4,    // last 4 characters
    VK_NONE,    // the empty text
};

// The kind of a parameter when it is read from the drive. Besides the series and the parameter the
// table looks at the context's model (IsLargeModel) and Sn-13 (the 4600DN control mode).
ValueKind ParameterValueFormat(const DriveContext& context, ParameterId id);

// Number of decimals of a decimal kind, 0 for the others.
int ValueKindDecimals(ValueKind kind);

// The text of a word of the given kind.
std::string FormatValueWord(ValueKind kind, unsigned nWord);

// A register word as its display text. For a group key ("Sn" ... "Pn") nIndex is the position in
// the group's value array (ParameterId::FromIndex); for a monitor register key ("0020H" ...) it
// is the format index of the status block, whose speeds scale with strMaxFreq, the maximum
// frequency text of the monitor slot being decoded. Changes nothing.
std::string FormatRegisterValue(unsigned nWord, int nIndex, const std::string& strKey, const DriveContext& context,
                                const std::string& strMaxFreq = "");
