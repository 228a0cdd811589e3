#pragma once
// The monitor's value texts as register words. A parameter value is written exactly as the pages
// write it: the one encoder (pages/ParameterEncoder.h) by the parameter's true number, so that a
// value is scaled by the same kind the drive displays it with. The monitor adds the one thing the
// pages never write: the command and output words its buttons edit (DriveCommandWord), sent as
// their 16-character bit texts.
#include <string>

#include "pages/ParameterEncoder.h"

// strKey is a group ("Sn" ... "Pn"; nIndex the position in the group's value texts, Pn-n at n)
// or a register key of the series' command or output word ("0000H" ...; nIndex unused). The
// result carries a word only when it is exactly four hexadecimal digits: a value its kind cannot
// hold, a text of the wrong form, a bit text that is not a whole word, or a key the series does not
// have is refused, and nothing may be written then.
ParameterEncoding EncodeMonitorValue(const std::string& strText, int nIndex, const std::string& strKey,
                                     const DriveContext& context);
