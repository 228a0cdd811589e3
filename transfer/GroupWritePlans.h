#pragma once
// The frames that write one parameter group of a drive, per series and group, in the order they
// go out, and the words they carry. A frame writes up to eight consecutive registers of one group;
// its body is the first register, the count, the byte count and one word per register
// (RegisterWriteBody). A group may first read the drive's V/F curve: the curve's own points are
// then written only when the curve is the free one (15).
//
// Every word a station is sent is made before its first frame goes out (EncodeGroupWords): a
// value text its kind cannot hold in a word stops the station there, so that no frame ever carries
// anything but four hexadecimal digits.
#include <string>
#include <vector>

#include "app/state/DriveContext.h"
#include "pages/ParameterEncoder.h"

struct WriteFrame {
    int nFirst;         // store index of the first parameter
    int nCount;         // registers, 1 to 8
    int bShown = 1;     // the progress bar steps to nFirst before it; 0: the bar is left alone

    bool operator==(const WriteFrame&) const = default;
};

struct GroupWritePlan {
    int nMax;  // the progress bar runs from 0 to this
    // The read of the drive's V/F curve (into g_nVFCurve) before the group's frames, or null.
    const char* pszCurveRequest;
    const char* pszCurveKey;
    std::vector<WriteFrame> frames;           // no curve read, or the free curve (15)
    std::vector<WriteFrame> framesFixedCurve;  // any other curve
};

// The V/F curve whose points a drive takes from its parameters.
inline constexpr int FREE_VF_CURVE = 15;

// The plan of a group, or null when the series writes no such group. strDNMode, the 4600DN
// control mode text that keys that series' plans, is looked at for 4600DN alone.
const GroupWritePlan* FindGroupWritePlan(DriveSeries nSeries, ParameterGroup nGroup, const std::string& strDNMode);

// The frames of the plan for the curve read (any curve when the plan reads none).
const std::vector<WriteFrame>& WritePlanFrames(const GroupWritePlan& plan, int nVFCurve);

// The word a frame carries for a value text: the encoder's word; "0000" for an empty text, and
// for "----" (not available) in every kind but the hexadecimal texts, which hold no such value.
ParameterEncoding EncodeFrameWord(const std::string& strText, int nIndex, ParameterGroup nGroup,
                                  const DriveContext& context);

// The words of every parameter the plan's frames may carry (under either curve), from the store,
// by store index; the other elements stay empty.
struct GroupWords {
    std::vector<std::string> words;
    ParameterId refused;          // the first parameter without a word; GROUP_NONE when all have one
    ParameterEncoding encoding;   // the refused parameter's verdict

    int IsComplete() const { return refused.nGroup == GROUP_NONE; }
};
GroupWords EncodeGroupWords(const GroupWritePlan& plan, ParameterGroup nGroup, const DriveContext& context);

// The body of a frame of the group, its words taken from words (EncodeGroupWords).
std::string WriteFrameBody(DriveSeries nSeries, ParameterGroup nGroup, const WriteFrame& frame,
                           const std::vector<std::string>& words);
