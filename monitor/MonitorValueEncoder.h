#pragma once
// The monitor's value texts as register words. A parameter value is written exactly as the pages
// write it: by the one encoder (pages/ParameterEncoder.h), with the kind of the one value-format
// table for the parameter's true number, so that the drive reads back the value typed.
//
// How the monitor's own kinds meet the table's: an integer is VK_INT (4600VT: VK_SINT, the drive's
// signed word, so that a negative entry such as Pn-43 -5 is FFFB); a decimal with d places is
// VK_DECd, moved in the text and never through a binary fraction; the signed kind with one place
// is VK_SDEC1 (the long times of Bn read as VK_DEC1 but still write a negative text as its signed
// word); 4700HL Bn-21, a decimal with three places that runs below zero, is VK_SDEC3; bit texts
// are VK_BITS2/VK_BITS4 and hexadecimal texts VK_HEX2. The larger 4700HL models that count On-20
// to On-24 in finer units are the one list IsLargeHLModel, which the monitor's tables follow too.
//
// The monitor adds what the pages never write: the command and output words its buttons edit
// (DriveCommandWord), sent as their 16-character bit texts.
#include <string>

#include "pages/ParameterEncoder.h"

// strKey is a group ("Sn" ... "Pn"; nIndex the position in the group's value texts, Pn-n at n)
// or a register key of the series' command or output word ("0000H" ...; nIndex unused). The
// result carries a word only when it is exactly four hexadecimal digits: a value its kind cannot
// hold, a text of the wrong form, a bit text that is not a whole word, or a key the series does not
// have is refused, and nothing may be written then.
ParameterEncoding EncodeMonitorValue(const std::string& strText, int nIndex, const std::string& strKey,
                                     const DriveContext& context);

// The word of a register read whole as its 16-character bit text (the first 16 characters of a
// longer text); a shorter text is part of no word and is refused.
ParameterEncoding EncodeRegisterWordText(const std::string& strText);
