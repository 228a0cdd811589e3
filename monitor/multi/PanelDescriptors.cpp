#include "monitor/multi/PanelDescriptors.h"

#include "comm/MonitorValues.h"

namespace {
ParameterOverrideSet MakeOverrides()
{
    ParameterOverrideSet set;
    set.pszName = "multi-station panels: bounds of the small 4700HL UW motor constants, and the 4700HL "
                  "Sn-01 default while no model is known";
    // The panels write the small models' motor constants as the single-station monitor does.
    set.overrides = MonitorTableOverrides().overrides;
    // A panel opened before any model is known offers the smallest 4700HL model's capacity code.
    set.overrides.push_back(Override(SERIES_4700HL, GROUP_SN, 1, When(CK_MODEL, ""), nullptr, nullptr, "04"));
    return set;
}

// The texts of the context a builder reads.
enum ContextRead : unsigned {
    READ_NOTHING = 0,
    READ_MODEL = 1u << 0,
    READ_SN01 = 1u << 1,
    READ_SN13 = 1u << 2,
    READ_SN61 = 1u << 3,
    READ_CN34 = 1u << 4,
};

// One call of the one source for the series and group, with only the texts the group's rows
// follow taken from ctx: a panel's rows never depend on anything its builder does not name.
void BuildPanelGroup(PanelDescriptorBlock& block, const DriveContext& ctx, DriveSeries nSeries,
                     ParameterGroup nGroup, unsigned nReads)
{
    DriveContext named;
    named.nSeries = nSeries;
    if (nReads & READ_MODEL)
        named.strModel = ctx.strModel;
    if (nReads & READ_SN01)
        named.strSn01 = ctx.strSn01;
    if (nReads & READ_SN13)
        named.strSn13 = ctx.strSn13;
    if (nReads & READ_SN61)
        named.strSn61 = ctx.strSn61;
    if (nReads & READ_CN34)
        named.strCn34 = ctx.strCn34;
    block.BuildGroup(named, nGroup, PanelDescriptorOverrides());
}

std::string PanelText(MonitorSlotFamily nFamily, int nPanel)
{
    const std::string* pText = nPanel >= 1 && nPanel <= PANEL_COUNT ? MonitorSlotText(nFamily, nPanel) : nullptr;
    return pText ? *pText : std::string();
}
}  // namespace

const ParameterOverrideSet& PanelDescriptorOverrides()
{
    static const ParameterOverrideSet s_overrides = MakeOverrides();
    return s_overrides;
}

void BuildKRSnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600KR, GROUP_SN, READ_MODEL | READ_SN61 | READ_CN34);
}

void BuildKRCnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600KR, GROUP_CN, READ_MODEL | READ_SN01 | READ_SN61);
}

void BuildKRAnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600KR, GROUP_AN, READ_NOTHING);
}

void BuildKRBnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600KR, GROUP_BN, READ_NOTHING);
}

void BuildDNSnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600DN, GROUP_SN, READ_MODEL | READ_SN13);
}

void BuildDNCnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600DN, GROUP_CN, READ_MODEL | READ_SN13);
}

void BuildDNAnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600DN, GROUP_AN, READ_NOTHING);
}

void BuildDNBnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600DN, GROUP_BN, READ_MODEL | READ_SN13);
}

void BuildHLSnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4700HL, GROUP_SN, READ_MODEL);
}

void BuildHLCnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4700HL, GROUP_CN, READ_MODEL);
}

void BuildHLAnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4700HL, GROUP_AN, READ_NOTHING);
}

void BuildHLBnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4700HL, GROUP_BN, READ_NOTHING);
}

void BuildHLOnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4700HL, GROUP_ON, READ_MODEL);
}

void BuildVTPnTable(PanelDescriptorBlock& block, const DriveContext& ctx)
{
    BuildPanelGroup(block, ctx, SERIES_4600VT, GROUP_PN, READ_MODEL);
}

DriveContext PanelDescriptorContext(ParameterGroup nGroup, int nPanel, const std::string& strPanelModel)
{
    DriveContext ctx = CurrentDriveContext();
    // A 4600DN panel's control mode stands for Sn-13 in every group it chooses rows of.
    ctx.strSn13 = PanelText(MSF_DN_CONTROL_MODE, nPanel);
    if (nGroup == GROUP_CN || nGroup == GROUP_ON || nGroup == GROUP_PN) {
        ctx.strModel = strPanelModel;
        ctx.strSn01 = PanelText(MSF_KR_CAPACITY, nPanel);
        ctx.strSn61 = PanelText(MSF_KR_LOAD_DUTY, nPanel);
        ctx.strCn34.clear();
    }
    return ctx;
}
