#pragma once
// The single-station monitor's parameter tables: range, factory default and code of every
// parameter of the monitored series, from which the monitor checks an entry before it writes it.
// They are built from the one source of parameter data (pages/ParameterTable.h) for the drive
// context of the monitor's start; where the monitor deliberately shows other texts than the pages,
// the difference is named in MonitorTableOverrides. The tables are built once when the monitor
// opens; a write that changes the drive's model sets a few model rows again (Refresh).
#include <array>
#include <string>
#include <vector>

#include "pages/ParameterTable.h"
#include "pages/ParameterValidator.h"

// What the monitor's tables show differently from the pages.
const ParameterOverrideSet& MonitorTableOverrides();

// The rows a parameter write sets again for the model then known, as the builder would set them.
enum MonitorTableRefresh {
    REFRESH_KR_CAPACITY,      // 4600KR Sn-01 or Sn-61 written: ranges of Cn-01, 03, 06, 08, 09, 39
    REFRESH_HL_CAPACITY,      // 4700HL Sn-01: ranges of Cn-01, 03, 06, 08, 09, 23, 24 and On-19 to On-24,
                              // defaults of On-08, On-09, On-17 to On-24
    REFRESH_VT_CAPACITY,      // 4600VT Pn-27: ranges of Pn-03, 06, 08, 26, 27
    REFRESH_DN_CAPACITY,      // 4600DN Sn-01: ranges of Cn-01, 03, 06, 08, 09, 23, 24, 33
    REFRESH_DN_CONTROL_MODE,  // 4600DN Sn-13: defaults of Cn-01, 03, 06, 08, 09, 23, 24, 25, 31, 32,
                              // 33, 37, 40, 41
};

class CMonitorParameterTables {
public:
    // Every text empty, with room for the largest group of any series.
    CMonitorParameterTables();

    // The groups of the context's series in the order Sn, Cn, An, Bn (4700HL also On; 4600VT Pn
    // alone). Another series builds nothing.
    void Build(const DriveContext& ctx);
    // One group: entries 0 to N-1 of its three arrays take the N rows the series has; the entries
    // beyond stay as they are. A group the series does not have changes nothing.
    void BuildGroup(const DriveContext& ctx, ParameterGroup nGroup);
    // The same with the named overrides of another consumer of these tables (the multi-station
    // panels) in place of the monitor's own.
    void BuildGroup(const DriveContext& ctx, ParameterGroup nGroup, const ParameterOverrideSet& overrides);
    // Sets the rows of the refresh to the texts the builder gives them for ctx; a refresh of
    // another series, or a model code the series does not know, leaves every row as it is.
    void Refresh(const DriveContext& ctx, MonitorTableRefresh nRefresh);

    // Element nIndex of a group's arrays (the parameter of store index nIndex: Sn-01 at 0,
    // Pn-00 at 0); the empty text outside them.
    const std::string& Range(ParameterGroup nGroup, int nIndex) const;
    const std::string& Default(ParameterGroup nGroup, int nIndex) const;
    const std::string& Code(ParameterGroup nGroup, int nIndex) const;

    // The texts the input check takes for parameter nNumber of the group named strGroup (Sn-05 is
    // "Sn", 5; Pn-00 is "Pn", 0): a series with Sn to Bn looks up "Sn", "Cn", "An", "Bn" and
    // "On", 4600VT "Pn" alone; any other group, series or number gives empty texts.
    ParameterInputRow InputRow(DriveSeries nSeries, const std::string& strGroup, int nNumber) const;

private:
    struct GroupTexts {
        std::vector<std::string> strRange;
        std::vector<std::string> strDefault;
        std::vector<std::string> strCode;
    };
    std::array<GroupTexts, GROUP_COUNT> m_groups;

    const std::string& At(std::vector<std::string> GroupTexts::*pTexts, ParameterGroup nGroup, int nIndex) const;
};
