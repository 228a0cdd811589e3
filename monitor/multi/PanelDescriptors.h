#pragma once
// The descriptor texts of the multi-station monitor's panels: for every parameter of the
// monitored series a range, a factory default and a code, from which a panel checks an entry
// before it writes it. Each panel keeps its own block: the Sn, An and Bn groups follow the open
// document's context when the monitor opens; the Cn, On and Pn groups follow the panel's own drive,
// rebuilt right before a value of that group is set on it.
//
// The texts come from the one source of parameter data (pages/ParameterTable.h) through the
// single-station monitor's tables; where the panels deliberately show something else, the
// difference is one of PanelDescriptorOverrides.
#include <cstddef>
#include <iterator>
#include <string>

#include "monitor/MonitorParameterTables.h"

// One panel's texts: the single-station monitor's tables serve the panels too.
using PanelDescriptorBlock = CMonitorParameterTables;

// The panels of the dialog, 1 to PANEL_COUNT.
inline constexpr int PANEL_COUNT = 4;

// What the panels show differently from the pages: the single-station monitor's bounds of the
// small 4700HL motor constants On-21 to On-24, and the 4700HL Sn-01 default "04" (the smallest
// model's capacity code) while no model is known.
const ParameterOverrideSet& PanelDescriptorOverrides();

// Each builder writes its group's rows of its series into elements 0 to N-1 of the block (N the
// series' count of the group) and leaves the elements behind them as they are. Of ctx it reads
// only what the group's rows follow, whatever else ctx holds:
//   BuildKRSnTable  model, Sn-61 and Cn-34 (the document's, when the monitor opens)
//   BuildKRCnTable  model, Sn-01 and Sn-61 (the panel's drive: its model, capacity and load duty)
//   BuildDNSnTable, BuildDNBnTable  model (the document's) and Sn-13 (the panel's control mode)
//   BuildDNCnTable  model (the panel's) and Sn-13 (the panel's control mode)
//   BuildHLSnTable  model (the document's)
//   BuildHLCnTable, BuildHLOnTable, BuildVTPnTable  model (the panel's drive)
//   BuildKRAnTable, BuildKRBnTable, BuildDNAnTable, BuildHLAnTable, BuildHLBnTable  nothing
// PanelDescriptorContext gives ctx as the dialog holds these texts.
void BuildKRSnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildKRCnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildKRAnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildKRBnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildDNSnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildDNCnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildDNAnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildDNBnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildHLSnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildHLCnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildHLAnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildHLBnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildHLOnTable(PanelDescriptorBlock& block, const DriveContext& ctx);
void BuildVTPnTable(PanelDescriptorBlock& block, const DriveContext& ctx);

// The context the builder of nGroup reads for panel nPanel, from where the dialog keeps it: the
// series g_strSeries; for Sn, An and Bn the document's model code g_strModel and the store's
// Sn-01, Sn-61 and Cn-34; for Cn, On and Pn the panel's model code strPanelModel and, for 4600KR
// Cn, the panel's capacity and load-duty texts (g_strKRCapacity<k>, g_strKRLoadDuty<k>) as Sn-01
// and Sn-61; for 4600DN the panel's control-mode text g_strDNControlMode<k> as Sn-13. A panel
// outside 1 to PANEL_COUNT has no texts of its own: they read as empty.
// The same context serves the check and the word of a value set on the panel
// (ValidatePanelParameterInput, EncodePanelParameterValue), so that the decimals the check
// allows are the ones the word carries.
DriveContext PanelDescriptorContext(ParameterGroup nGroup, int nPanel, const std::string& strPanelModel);

// The block of panel nPanel (1 to PANEL_COUNT) among the dialog's blocks (an array or std::array
// of PANEL_COUNT, element k-1 for panel k); null for any other panel, whose texts read as empty.
template <class Blocks>
const PanelDescriptorBlock* PanelDescriptorsOf(const Blocks& blocks, int nPanel)
{
    if (nPanel < 1 || nPanel > PANEL_COUNT || static_cast<std::size_t>(nPanel) > std::size(blocks))
        return nullptr;
    return &blocks[static_cast<std::size_t>(nPanel - 1)];
}
