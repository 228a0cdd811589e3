#include "monitor/multi/PanelInputCheck.h"

namespace {
const ValidationStyle kPanelStyle = {
    " can only be between %d and %d",
    " can only be between -%d and %d",
    {" can only be between %.1f and %.1f", " can only be between %.2f and %.2f",
     " can only be between %.3f and %.3f"},
    " can only be between %s and %s",
};
}  // namespace

const ValidationStyle& PanelValidationStyle()
{
    return kPanelStyle;
}

MonitorParameterEntry ValidatePanelParameterInput(const PanelDescriptorBlock* pBlock, int nNumber,
                                                  const std::string& strGroup, const std::string& strEntry,
                                                  const DriveContext& ctx)
{
    // A panel without a block of its own reads as one whose texts were never built.
    static const PanelDescriptorBlock s_empty;
    return CheckMonitorParameterEntry(pBlock ? *pBlock : s_empty, ctx, nNumber, strGroup, strEntry, kPanelStyle);
}
