#pragma once
// The monitors' function lists: the parameter codes a monitor offers, per series, and the reader
// that turns a chosen code back into its parameter. Both monitors read these; where the panels of
// the multi-station monitor offer more than the single-station monitor, the difference is named.
#include <string>

#include "platform/core/ComboBox.h"
#include "state/DriveIdentity.h"

// Which monitor's list: the panels' 4600VT list starts at Pn-00, the single-station monitor's
// at Pn-01; the other series offer the same codes in both.
enum MonitorListOwner { LIST_SINGLE_MONITOR, LIST_MONITOR_PANEL };

// Appends the codes of the series to the list, in the order of their groups (an unknown series
// appends nothing); 4600DN offers the parameters of control mode "00".
void FillMonitorParamList(CComboBox& combo, DriveSeries nSeries, MonitorListOwner nOwner);
// The number of codes FillMonitorParamList appends.
int MonitorParamListCount(DriveSeries nSeries, MonitorListOwner nOwner);

// The parameter a list entry names: the first of the series' groups found in it, numbered by the
// entry's last two characters (Sn-05 is 5, Pn-00 is 0); no group when none is found.
ParameterId ChosenParameter(DriveSeries nSeries, const std::string& strEntry);
