#pragma once
// The facts that choose a parameter's rows in the tables and its value kind on the wire: the
// series, the model and the value texts of Sn-01, Sn-13, Sn-61 and Cn-34. The tables, the
// decoder, the encoder and the validator all take this one context; CurrentDriveContext makes it
// from the open document. Every comparison with its texts is exact.
#include <string>

#include "state/DriveIdentity.h"

struct DriveContext {
    DriveSeries nSeries = SERIES_NONE;
    std::string strModel;  // catalogue model code, "" when unknown
    std::string strSn01;   // capacity code value
    std::string strSn13;   // 4600DN: the control mode ("00", "01", "10", "11")
    std::string strSn61;   // 4600KR: the load flag
    std::string strCn34;   // 4600KR: read by the Sn-01 default

    // The model is one of the larger 4700HL models (IsLargeHLModel).
    bool IsLargeModel() const;
};

// The open document's context: g_strSeries, g_strModel and the store's value texts.
DriveContext CurrentDriveContext();

// True for the 4700HL models whose motor constants On-20 to On-23 count in ten-thousandths and
// On-24 in thousandths (the larger models); false for the others and for any other code. The On
// table, the decoder and the encoder take this one list, so that entry, table and drive agree.
bool IsLargeHLModel(const std::string& strModel);
