#pragma once
// The register words the panels of the multi-station monitor write: a parameter value by the one
// encoder and value-format table, as the single-station monitor writes it (EncodeMonitorValue),
// and the command, output and (4600KR) input terminal words that the panels' buttons edit, sent
// back whole as their 16-character bit texts.
#include <string>

#include "monitor/MonitorValueEncoder.h"

// 4600KR's input terminal word, which the panels write besides the command and output words.
inline constexpr const char* KR_INPUT_TERMINAL_KEY = "002CH";

// strKey is a group ("Sn" ... "Pn"; nIndex the position in the group's values: n-1 for Sn-n,
// Cn-n, An-n, Bn-n, On-n, and n for Pn-n) or a register key of ctx's series: 4600KR "0000H",
// "002CH", "0007H"; 4600DN and 4700HL "0001H", "0009H"; 4600VT "0001H", "0003H". A register's
// text gives its word from its first 16 characters ('0'/'1' only); a shorter text gives none.
// The word is four upper-case hexadecimal digits, and only when the text is of the kind's form and
// its value fits a 16-bit word (negative values as two's complement, decimals scaled exactly);
// otherwise the result has no word and nothing may be written. For a parameter value ctx is the
// context the panel's texts of the group were built for (PanelDescriptorContext): it chooses the
// 4700HL On-20 to On-24 and the 4600DN Cn-32 kinds.
//
// CMultiMonitorDlg::EncodeParameterValue(text, index, key) forwards here and returns strWord
// (empty when there is no word).
ParameterEncoding EncodePanelParameterValue(const std::string& strText, int nIndex, const std::string& strKey,
                                            const DriveContext& ctx);
