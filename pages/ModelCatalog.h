#pragma once
// The one list of drive models the program knows, per series in the order the model selection
// shows them, with the capacity code each model's drive holds (Sn-01, or Pn-27 on 4600VT).
// Everything that turns a drive's capacity code into a model code, or a model into its capacity
// code, asks here: the pages' defaults, model detection after a read, and the monitors.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"

class ModelCatalog {
public:
    // The series' model codes in catalogue order (empty for an unknown series).
    static std::vector<std::string> GetModels(DriveSeries nSeries);
    // Position of strModel in the series' list, or -1 (exact, whole-text comparison).
    static int FindModel(DriveSeries nSeries, const std::string& strModel);

    // Capacity code of a model for the current Sn-61 and Cn-34 value texts (these matter for
    // 4600KR only, where a model run with the load flag set reports the next smaller code).
    // "" when the model is not one of the series.
    static std::string GetCapacityCode(DriveSeries nSeries, const std::string& strModel,
                                       const std::string& strSn61 = "", const std::string& strCn34 = "");

    // Model of a drive from its capacity code (and, for 4600KR, its Sn-61 text). Returns 1 and sets
    // strModel on a match; returns 0 and leaves strModel as it was otherwise. A 4600DN drive never
    // identifies its model.
    static int IdentifyModel(DriveSeries nSeries, const std::string& strCapacity,
                             const std::string& strSn61, std::string& strModel);
};
