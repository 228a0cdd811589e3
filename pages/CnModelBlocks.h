#pragma once
// The Cn model blocks: what each catalogue model of 4600KR, 4600DN and 4700HL writes over the
// base Cn rows (ranges and defaults), with the variants chosen by Sn-01 and Sn-61 (4600KR) or by
// the control mode Sn-13 (4600DN), and the 4600DN control-mode "01" rows of Cn-32 and Cn-33.
#include <vector>

#include "pages/ParameterTable.h"

// In the order they apply; empty for a series without Cn.
const std::vector<ModelBlock>& GetCnModelBlocks(DriveSeries nSeries);
