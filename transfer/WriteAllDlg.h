#pragma once
// The modeless window that writes the open document to every connected station from 1 to 31, one
// station per step of its two timers, in ascending order. The write dialog that opens it hands it
// the groups and the activity text to put back. Each connected station gets the checks and the
// frames of the station-list write of its series, except that: nothing is shown per group (the
// caption names the station, the bar counts the stations); the document's station address is not
// compared with the station, and the drive's own number goes in its place, so that every drive
// keeps its address; a 4600KR drive in Drive mode is written An and Bn only, without a word;
// 4600VT has no Drive-mode test; a 4600DN drive in control mode "01" gets Sn-01 alone first. A
// station that is not connected is named in the caption and passed by; one that fails is reported
// and left as far as it got, and the walk goes on with the next one.
//
// The walk ends after station 31, on Cancel (at the next step; given while a station is written,
// once that station is whole, the window saying meanwhile that the walk is ending), or at the
// next step after its document was closed or replaced; each end puts back the toolbar, and the first two the activity
// text (the third leaves none of the document that is gone). The
// window goes then, and the object stays held until it is replaced or the main window goes.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"
#include "platform/core/Button.h"
#include "platform/core/ProgressCtrl.h"
#include "transfer/StationStepDlg.h"

class CWriteAllDlg : public CStationStepDlg {
public:
    explicit CWriteAllDlg(CWnd* pParentWnd = nullptr);

    // The window of a write-to-all dialog held in g_pWriteAllDlg or g_pWriteAllVTDlg exists.
    static int IsWalkRunning();
    // The activity text a new walk is to put back in place of pHeld, the one it replaces: that of
    // a walk still going (which has not put it back yet), else the current one.
    static std::string ActivityToKeep(const CWriteAllDlg* pHeld);

    // The connected stations the walk has still to write whole, in order (none once it is
    // cancelled or ending, but the station under way): between two steps those not begun, within
    // a step its station first. A session's end ends the program between two steps.
    std::vector<unsigned> UnfinishedStations() const;
    // A step's station is being written (the first of UnfinishedStations).
    int IsInStation() const { return m_nInStation != 0; }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // One step: the end of the walk, a cancel, or the work of station m_nCurrent.
    void WriteNextStation();
    // The groups to write, by ParameterGroup (4600VT writes its Pn group whatever they say).
    void SetGroups(const int (&bGroups)[GROUP_COUNT]);

    std::string m_strSavedActivity;  // put back into g_strActivity when the walk ends
    int m_nFirst = 0;                // 1
    int m_nLast = 0;                 // 31
    int m_nCurrent = 0;              // the station the next step handles
    int m_bCancelled = 0;
    int m_bGroupSn = 0;
    int m_bGroupCn = 0;
    int m_bGroupAn = 0;
    int m_bGroupBn = 0;
    int m_bGroupOn = 0;
    CButton m_btnCancel;
    CProgressCtrl m_ctlProgress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void StepStation() override;

private:
    // The checks and frames of one connected station; it ends at its first failure.
    void WriteStation(unsigned nStation);
    // The end of the walk: the saved activity back while its document is open.
    void PutBackActivity();
    // Between a station's requests: a Cancel the user gave meanwhile is taken as the walk's end.
    void NoteEnding();
    // The station under way goes on to its end; the window shows that the walk ends after it.
    void BeginEnding();

    int m_nInStation = 0;  // the station being written (0: none)
    int m_bEnding = 0;     // cancelled while a station was written: the walk ends after it

    int m_nDocument = 0;  // g_nDocumentSerial of the document the walk writes
};
