#pragma once
// The write job of series 4600KR, 4600DN and 4700HL: the open document's parameters to each
// station of the write dialog's list, in list order. It runs to its end inside one timer message
// of the main window, whose CMainFrame::WriteDriveParams forwards here. Each station gets the work
// of its series (FindStationWork); the first station that fails a check or a transfer ends the
// job, and the stations before it stay written. The job's boxes run the program's messages: a
// document that closes or is replaced under one ends the job there, as the end of the list does,
// and nothing more goes out or is said. Every exit empties the main window's station arrays and
// restores the toolbar greyed by the write command. The job shows no summary and leaves the
// document's flags and windows alone. A session's end lets the station under way finish and
// starts no other: the program ends between two stations.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"
#include "transfer/GroupWritePlans.h"

class CWriteJob {
public:
    // The list MainFrameState().m_strWriteStations, the groups m_bGroupSn ... m_bGroupOn.
    static void WriteDriveParams();

    // The stations of the list that the job under way has not written whole, in list order (none
    // while no job runs): between two stations those not begun, within one that one first.
    static const std::vector<unsigned>& UnfinishedStations();
    // A station's work is under way (the first of UnfinishedStations).
    static int IsInStation();

    // The work of one station (m_strCurrentStation is its address): 1 done, the job goes on with
    // the next station; 0 the job ends here (the user has been told why).
    using StationWork = int (*)(unsigned nStation);
    // The station loop of the write jobs (this one and the 4600VT job): the list expanded (a list
    // beyond the station range refused), each station in list order made m_strCurrentStation and
    // given pfnWork (null: nothing) until a work returns 0 or the document the job started with
    // has gone; then every exit's clean-up.
    static void WriteStations(StationWork pfnWork);
    // The work of the series' stations; null for a series whose stations get none.
    static StationWork FindStationWork(DriveSeries nSeries);

    // ---- The pieces of a station's work

    // The station is in the connected list; else the stop box "站别 NN 未连接，请检查！".
    static int CheckConnected(unsigned nStation);
    // The document's station-address parameter names the station; else "站别号不同！无法写入！".
    // Nothing is read: a document goes only to the drive whose address it holds.
    static int CheckStationAddress(DriveSeries nSeries, unsigned nStation);
    // Reads the drive's capacity parameters into the document (the frames write them back) and
    // compares the model they name with the document's; else "机种不同！无法写入！". A drive
    // that fails the check (a read, or the model) leaves the document its own capacity texts (a
    // document that went under the failed read's box, nothing).
    static int CheckDriveModel(const std::string& strStation);
    // The groups of the series whose flag (by ParameterGroup) is set, in the order they are written.
    static std::vector<ParameterGroup> ChosenGroups(DriveSeries nSeries, const int (&bChosen)[GROUP_COUNT]);
    // The frames of the groups the station will be sent, by the plans pfnFindPlan gives, every
    // word made before the first frame goes out; else a box naming the first parameter without a
    // word.
    struct GroupBodies {
        std::vector<std::string> free;        // the plan's frames (no curve read, or the free curve)
        std::vector<std::string> fixedCurve;  // its frames for any other curve
    };
    using PlanFinder = const GroupWritePlan* (*)(DriveSeries, ParameterGroup, const std::string&);
    static int BuildStationWrites(DriveSeries nSeries, const std::vector<ParameterGroup>& groups,
                                  GroupBodies (&bodies)[GROUP_COUNT], PlanFinder pfnFindPlan = &FindGroupWritePlan);
    // The read of the drive's V/F curve that the plan asks for (into g_nVFCurve): 1 with bFixed
    // telling whether the frames are those of a fixed curve (0 for a plan without the read); 0
    // when the read failed, after the link's own box.
    static int ReadGroupCurve(const std::string& strStation, const GroupWritePlan& plan, int& bFixed);
    // One group in its progress window: the curve read its plan asks for, then its frames. 1 when
    // everything went through; 0 at the first failure (after the link's own box), the window gone.
    static int WriteGroup(const std::string& strStation, DriveSeries nSeries, ParameterGroup nGroup,
                          const GroupBodies& bodies);
    // The groups chosen in the write dialog that the series has, every word made first, each in
    // its window, then the enter command (alone when no group is chosen). 1 when all went through.
    static int WriteGroupsAndEnter(const std::string& strStation, DriveSeries nSeries);

    // The station work of each series.
    static int WriteStation4600KR(unsigned nStation);
    static int WriteStation4600DN(unsigned nStation);
    static int WriteStation4700HL(unsigned nStation);

private:
    // Every exit: the station arrays emptied, the toolbar back.
    static void End();
};
