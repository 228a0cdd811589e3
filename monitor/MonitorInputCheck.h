#pragma once
// The check of a value the user typed for a parameter in the single-station monitor, before it is
// written. It is the pages' check (pages/ParameterValidator.h, with their messages, in a plain box
// without an icon) on the monitor's own tables, followed by the one thing a write needs besides:
// an entry that the parameter's value kind cannot turn into a word is refused as well, so that
// nothing is written that the drive would read as another value.
#include <string>

#include "monitor/MonitorParameterTables.h"
#include "monitor/MonitorValueEncoder.h"

struct MonitorParameterEntry {
    ParameterInputCheck check;   // the verdict and, for a refusal, its message
    ParameterEncoding encoding;  // the word to write, when accepted and there is one
};

// The entry for parameter nNumber of the group strGroup ("Sn", 5 is Sn-05; "Pn", 0 is Pn-00) of
// ctx's series. The range test follows the row of the tables (an empty range tests nothing); the
// entry must then have a word of the parameter's kind: an empty entry, a text of another form or
// a value the word cannot hold is refused with the message of its kind. A group the series does
// not have is accepted without a word: there is nothing to write.
// style words the range refusals (the pages' wording unless a caller has its own).
MonitorParameterEntry CheckMonitorParameterEntry(const CMonitorParameterTables& tables, const DriveContext& ctx,
                                                 int nNumber, const std::string& strGroup,
                                                 const std::string& strEntry,
                                                 const ValidationStyle& style = PageValidationStyle());

// The same check with its message shown; 1 accepted, 0 refused.
int ValidateMonitorParameterEntry(const CMonitorParameterTables& tables, const DriveContext& ctx, int nNumber,
                                  const std::string& strGroup, const std::string& strEntry);
