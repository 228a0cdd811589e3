#pragma once
// The model of a connected drive, from its capacity parameters: 4600KR Sn-01 and the load-duty
// flag Sn-61, 4700HL Sn-01, 4600VT Pn-27; a 4600DN drive tells nothing of its model. The texts
// read are looked up in the model catalogue (ModelCatalog::IdentifyModel), the one table that
// maps capacity codes to model codes. Used by every job that reads or writes a drive.
#include <string>

// Reads the capacity parameters of g_strSeries from the station ("%02X"), one register each, into
// the parameter store (4600KR Sn-01 then Sn-61). 1 when every read succeeded (4600DN: nothing to
// read); 0 at the first failed read, after which nothing more is sent (the link has shown why and,
// under the read activity, blanked the store).
int ReadCapacityParameters(const std::string& strStation);

// The model whose capacity texts the store holds: 1 with strModel set; 0 with strModel unchanged
// when no model of the series has them (always for 4600DN).
int MatchDriveModel(std::string& strModel);

// Both for the station: a match becomes g_strModel; a capacity code that names no model leaves
// g_strModel as it was and is no failure. 0 only when a read failed (g_strModel unchanged).
int DetectDriveModel(const std::string& strStation);
