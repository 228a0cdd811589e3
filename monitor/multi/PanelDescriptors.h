#pragma once
// The descriptor texts of the multi-station monitor's panels: for every parameter of the
// monitored series a range, a factory default and a code, from which a panel checks an entry
// before it writes it. Each panel keeps its own block: the Sn, An and Bn groups follow the open
// document's context when the monitor opens; the Cn, On and Pn groups follow the panel's own drive,
// rebuilt right before a value of that group is set on it.
#include "monitor/single/MonitorParameterTables.h"

// One panel's texts: the single-station monitor's tables serve the panels too.
using PanelDescriptorBlock = CMonitorParameterTables;

// Each builder writes its group's rows of the series for ctx into elements 0 to N-1 of the block
// and leaves the elements behind them as they are.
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
