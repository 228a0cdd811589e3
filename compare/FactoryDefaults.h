#pragma once
// The factory defaults a document comparison measures documents against: the defaults of the one
// parameter source for the series and model, with the comparison's own deliberate differences
// named beside it. Rows that follow other parameters (4600KR Sn-01, Sn-02, Cn-34 ...; 4600DN's
// control-mode rows) are keyed by the texts the context carries: the comparison hands it the
// lead document's own Sn-01, Sn-13, Sn-61 and Cn-34, never what the parameter store holds.
#include <string>
#include <vector>

#include "pages/ParameterTable.h"

// 4600DN Sn-02 "01" and Bn-08 "0.0" whatever the control mode; 4700HL Cn-41 "100" for every model.
const ParameterOverrideSet& CompareDefaultsOverrides();

// The defaults of the group for ctx, element i for store index i; empty for a group the series
// lacks. Besides the overrides, 4600DN Cn-31 is the model's text of control mode "00" whatever
// ctx's Sn-13 holds.
std::vector<std::string> GetCompareDefaultTexts(const DriveContext& ctx, ParameterGroup nGroup);
