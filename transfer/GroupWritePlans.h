#pragma once
// The frames that write one parameter group of a drive, per series and group, in the order they
// go out (block write frames, BlockWrite.h). A group may first read the drive's V/F curve: the
// curve's own points are then written only when the curve is the free one (15).
#include <string>
#include <vector>

#include "transfer/BlockWrite.h"

struct WriteFrame {
    int nFirst;      // store index of the first parameter
    int nCount;      // registers, 1 to 8
    int bShown = 1;  // the progress bar steps to nFirst before it; 0: the bar is left alone

    bool operator==(const WriteFrame&) const = default;
};

struct GroupWritePlan {
    int nMax;  // the progress bar runs from 0 to this
    // The read of the drive's V/F curve (into g_nVFCurve) before the group's frames, or null.
    const char* pszCurveRequest;
    const char* pszCurveKey;
    std::vector<WriteFrame> frames;            // no curve read, or the free curve
    std::vector<WriteFrame> framesFixedCurve;  // any other curve
};

// The V/F curve whose points a drive takes from its parameters.
inline constexpr int FREE_VF_CURVE = 15;

// The plan of a group, or null when the series writes no such group. strDNMode, the 4600DN
// control mode text that keys that series' plans, is looked at for 4600DN alone: a text other
// than "00", "01", "10" and "11" gives Sn, Cn and An plans without frames, and no Bn plan.
const GroupWritePlan* FindGroupWritePlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string& strDNMode);

// The plans of the write to every station: those above, except that a 4600DN drive in control
// mode "01" gets Sn-01 alone (0100H) before the frames of its Sn plan.
const GroupWritePlan* FindWriteAllPlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string& strDNMode);

// Whether the curve read makes the plan's frames those of a fixed curve (never when the plan reads
// no curve).
int IsFixedCurvePlan(const GroupWritePlan& plan, int nVFCurve);

// The bodies of a group's frames from the store (BuildBlockWrites): 1 when every word was made;
// 0 after the box naming the first parameter without one.
int BuildGroupWrites(const std::vector<WriteFrame>& frames, ParameterGroup nGroup, const DriveContext& context,
                     std::vector<std::string>& bodies);
