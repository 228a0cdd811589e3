#pragma once
// The read job: a drive's whole parameter set into the parameter store, made the open parameter
// document. It runs to its end inside one timer message of the main window, whose
// CMainFrame::ReadDriveParams and ReadDriveParamsVT forward here. It reads from the station in
// g_strDocStation: first the capacity parameters (DetectDriveModel), then each chosen group by its
// plan (GroupReadPlans.h), each group in a progress window of its own. At the first failed request
// it stops: no document is made, the store stays blank (the link blanked it) and the main window's
// m_bReadFailed is set. The toolbar greyed by the read command is restored on every exit.
#include <string>

#include "state/DriveIdentity.h"
#include "platform/core/Types.h"

class CReadJob {
public:
    // Series 4600KR, 4600DN and 4700HL: the groups MainFrameState().m_bGroupSn ... chose (On,
    // 4700HL only, when m_bGroupOn is exactly 1). The new document is titled "Untitled".
    static void ReadDriveParams();
    // Series 4600VT: the group Pn, whatever is chosen; the document's title stays the template's.
    static void ReadDriveParamsVT();

    // One group of g_strSeries from the station by its plan (4600DN: the plan of the control mode
    // the store's Sn-13 holds now), shown in its progress window, which is gone again when this
    // returns; the plan's markers are written as it goes. 1 when every request succeeded; 0 at the
    // first failed one, after which nothing more is sent.
    static int ReadGroup(const std::string& strStation, ParameterGroup nGroup);

private:
    // The end of a failed read: the flag and the toolbar.
    static void EndFailed();
    // The end of a good read: the toolbar, a parameter document of the store (a new one, or the
    // open one renewed), online editing allowed, the activity of a read document.
    static void EndDone(BOOL bUntitled);
};
