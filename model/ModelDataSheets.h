#pragma once
// The data sheets the model selection shows: the ratings of every model of the catalogue, one
// sheet per catalogue entry and in catalogue order, so the sheet of model combo item i is
// entry i of the series' catalogue list. For display only: nothing of a sheet reaches a
// document or a drive.
#include <string>

#include "state/DriveIdentity.h"

struct ModelDataSheet {
    std::string strModel;         // the catalogue's model code
    std::string strMotor;         // maximum applicable motor ("0.75 KW", "0.5 HP")
    std::string strCurrent;       // rated output current ("4.8 A")
    std::string strCapacity;      // rated output capacity ("2 KVA")
    std::string strInVoltage;     // input voltage
    std::string strInFrequency;   // input frequency
    std::string strOutVoltage;    // output voltage
    std::string strOutFrequency;  // output frequency
    // The last line: the minimum base-block time, or for 4600VT the allowed momentary power-loss
    // time ("0.5 S").
    std::string strLastLine;
};

// How many sheets the series has (0 for an unknown series).
int GetModelDataSheetCount(DriveSeries nSeries);
// The sheet of entry nIndex of the series' catalogue list: 1 and the sheet, or 0 and sheet left
// as it was when there is no such entry.
int GetModelDataSheet(DriveSeries nSeries, int nIndex, ModelDataSheet& sheet);
