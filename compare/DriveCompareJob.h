#pragma once
// The drive comparison's read: every group of the series from the chosen station, as the read job
// reads them, left in the parameter store for the pages of a new document of kind 1, which list
// the parameters that differ from the factory defaults. It runs to its end inside one timer
// message of the main window, whose CMainFrame::ReadDriveForCompare forwards here.
class CDriveCompareJob {
public:
    // From the main window's m_strCompareStationHex, whatever groups the read dialogs last chose:
    // the model detection, then each group of the series by its read plan (4600VT's Pn-76 keeps
    // what the drive sent). At the first failed request it stops with no document (a failed group
    // also forgets the model). The toolbar is restored on every exit; online editing stays off.
    static void ReadDriveForCompare();
};
