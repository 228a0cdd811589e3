#pragma once
// The frequency set-point as the word the drive takes: 4600KR (register 0001H) and 4600VT
// (0002H) as a share of the maximum frequency, f / fmax x 30000; 4600DN and 4700HL (0002H) in
// hundredths of a hertz, f x 100. Both are worked out from the decimal digits of the texts, so
// that the drive gets the frequency typed (50.01 Hz of 60.0 Hz is 25005, 0.29 Hz is 29), and are
// cut to whole units, never rounded. A set-point without a 16-bit word is refused before anything
// is sent.
#include <string>

#include "state/DriveIdentity.h"

enum FrequencyCommandResult {
    FREQUENCY_OK,
    FREQUENCY_EMPTY,        // nothing entered
    FREQUENCY_NOT_NUMERIC,  // not digits with at most one point, the point not first
    FREQUENCY_NO_WORD,      // above what the word holds, or no positive maximum frequency to share
    FREQUENCY_NO_SERIES,    // none of the four series
};

struct FrequencyCommand {
    int nResult = FREQUENCY_NO_SERIES;
    int nRegister = -1;    // 0001H for 4600KR, 0002H for the others
    std::string strKey;    // "0001H" / "0002H"
    std::string strWord;   // four upper-case hexadecimal digits when nResult is FREQUENCY_OK
    std::string strBody;   // the write: register, "0001", "02" and the word

    bool IsReady() const { return nResult == FREQUENCY_OK; }
};

// strEntry is the frequency as typed, strMaxFreq the maximum output frequency text read from the
// drive (4600KR and 4600VT only).
FrequencyCommand EncodeFrequencyCommand(DriveSeries nSeries, const std::string& strEntry,
                                        const std::string& strMaxFreq);
