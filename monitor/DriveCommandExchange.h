#pragma once
// One drive command's exchange with a station, as both monitors make it: the command or output
// register read with a count of one into its emptied bit text, so that only the word this read
// stored may be edited and written back (never an earlier one of this drive or of another), the
// text checked to be a whole word, and the edited texts written back one after the other. Neither
// function shows anything: a failure leaves its reason in g_strCommError for the caller's box.
#include <string>
#include <vector>

#include "state/DriveIdentity.h"

// Reads register nRegister (the series' command or output register, DriveCommandWord) of the
// station into strBits. 1 with strBits the 16 characters of the word; 0 with the reason in
// g_strCommError: the link's for a failed read, 32960 for a read that stored no whole word.
int ReadDriveCommandRegister(const std::string& strStation, DriveSeries nSeries, int nRegister,
                             std::string& strBits);

// Writes the bit texts to register nRegister of the station in order, each as one register. 1 all
// written; 0 at the first that failed, the later ones not sent, with the reason in
// g_strCommError: the link's, or 32960 for a text that is no whole word (nothing sent for it).
int WriteDriveCommandRegister(const std::string& strStation, int nRegister, const std::vector<std::string>& texts);
