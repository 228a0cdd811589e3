#pragma once
// The drive models of each series and the capacity code each model's drive holds: Sn-01 (4600KR
// with the load flag Sn-61 at 0), Pn-27 on 4600VT.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimSeries.h"

struct SimModel {
    const char* code;       // the 14-character model code
    std::uint16_t capacity; // the capacity register's word
};

// The series' models in catalogue order.
const std::vector<SimModel>& SimModels(ESimSeries series);
// The model of the series with that code (exact text); nullptr when there is none.
const SimModel* SimFindModel(ESimSeries series, const std::string& code);
// The voltage class of a model code: 400 for the "YR" models, else 200.
int SimVoltageClass(const std::string& code);
