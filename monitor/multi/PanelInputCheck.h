#pragma once
// The check of a value typed on a panel of the multi-station monitor, before it is written. It is
// the single-station monitor's check (monitor/MonitorInputCheck.h: the pages' tests on the
// range and default texts, then the refusal of an entry the parameter's kind has no word for) on
// the panel's own descriptor texts, with the panels' English wording of the range refusals.
// Nothing is shown here: the dialog shows the message of a refusal in a plain box with OK and no
// icon (ShowParameterInputCheck), and writes nothing then.
#include <string>

#include "monitor/multi/PanelDescriptors.h"
#include "monitor/MonitorInputCheck.h"

// " can only be between %d and %d" and its forms. The negative integer form shows the lower
// bound's magnitude and 0 ("-99 and 0"); the signed form the lower bound without its '%' and the
// upper bound as written ("-100.0 and 100.0", "-9.999 and +9.999").
const ValidationStyle& PanelValidationStyle();

// The verdict on strEntry for parameter nNumber of the group strGroup ("Sn", 5 is Sn-05; "Pn", 0
// is Pn-00), with the texts of the panel's block pBlock (PanelDescriptorsOf; null for a panel
// outside 1 to 4, whose texts read as empty). ctx.nSeries chooses the groups looked up (4600VT
// "Pn" alone, the others "Sn" to "On"); any other group or number has empty texts. An empty range
// text tests nothing; the entry must still have a word of the parameter's kind, which the result
// carries (encoding) when accepted. ctx is also the context of that word: pass the one the group's
// texts were built for (PanelDescriptorContext), so that the decimals allowed and written agree.
// check.strMessage is the exact text of the box: the code text followed by the message, or
// "输入值与" + code + "格式不符！" for a text outside a value list.
//
// CMultiMonitorDlg::ValidateParameterInput(N, group, entry, k) forwards here with
// PanelDescriptorsOf(m_panelDescriptors, k) and shows check with ShowParameterInputCheck;
// CMultiMonitorDlg::TextToFloat is TextToFloat of comm/TextHelpers.h, which the check uses.
MonitorParameterEntry ValidatePanelParameterInput(const PanelDescriptorBlock* pBlock, int nNumber,
                                                  const std::string& strGroup, const std::string& strEntry,
                                                  const DriveContext& ctx);
