#pragma once
// The requests that read one parameter group of a drive, per series, group and (4600DN) control
// mode, in the order they go out: runs of parameters read in blocks of up to eight registers, the
// last block taking the rest, and the "----" markers written between them for parameters that
// are not available. The read job and the drive-compare read follow the same plans.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"

// The value text of a parameter that is not available.
inline constexpr char NOT_AVAILABLE[] = "----";

struct ReadRun {
    int nFirst;   // store index of the first parameter
    int nCount;   // parameters of the run
    int nBlock;   // most registers a request carries; 0: no request, the run is marked "----"
};

struct GroupReadPlan {
    int nMax;                   // the progress bar runs from 0 to this
    std::vector<ReadRun> runs;  // in order
};

// One request of a plan: nCount registers from the parameter of store index nFirst; or, with
// nCount 0, the marker "----" written into element nFirst.
struct ReadRequest {
    int nFirst;
    int nCount;

    bool IsMarker() const { return nCount == 0; }
    bool operator==(const ReadRequest&) const = default;
};

// The plan of a group, or null when there is none: a group the series lacks (4600VT has Pn
// alone), or a 4600DN group other than Sn whose mode text strDNMode (Sn-13: "00", "01", "10",
// "11") is none of the four. strDNMode is looked at for 4600DN alone.
const GroupReadPlan* FindGroupReadPlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string& strDNMode);

// The plan's runs as single requests and markers, in order.
std::vector<ReadRequest> ExpandReadPlan(const GroupReadPlan& plan);

// The body of a read request ("%04X%04X": first register, count) of a series and group.
std::string ReadRequestBody(DriveSeries nSeries, ParameterGroup nGroup, const ReadRequest& request);
