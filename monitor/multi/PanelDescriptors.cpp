#include "monitor/multi/PanelDescriptors.h"

void BuildKRSnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_SN); }
void BuildKRCnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_CN); }
void BuildKRAnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_AN); }
void BuildKRBnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_BN); }
void BuildDNSnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_SN); }
void BuildDNCnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_CN); }
void BuildDNAnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_AN); }
void BuildDNBnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_BN); }
void BuildHLSnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_SN); }
void BuildHLCnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_CN); }
void BuildHLAnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_AN); }
void BuildHLBnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_BN); }
void BuildHLOnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_ON); }
void BuildVTPnTable(PanelDescriptorBlock& block, const DriveContext& ctx) { block.BuildGroup(ctx, GROUP_PN); }
