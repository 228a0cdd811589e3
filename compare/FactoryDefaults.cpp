/*
 * Builds the default texts for document comparisons from the shared parameter table, a fixed set
 * of overrides and one 4600DN row that is looked up a second time under another control mode.
 */
#include "compare/FactoryDefaults.h"

namespace {
ParameterOverrideSet MakeOverrides()
{
    ParameterOverrideSet set;
    set.pszName = "documents compared with the factory defaults";
    set.overrides.push_back(Override(SERIES_4600DN, GROUP_SN, 2, nullptr, nullptr, "01"));
    set.overrides.push_back(Override(SERIES_4600DN, GROUP_BN, 8, nullptr, nullptr, "0.0"));
    set.overrides.push_back(Override(SERIES_4700HL, GROUP_CN, 41, nullptr, nullptr, "100"));
    return set;
}

// 4600DN Cn-31 follows the model alone, as it stands for control mode "00".
const ParameterId kDNModeFreeRow{GROUP_CN, 31};
const char kDNModeFreeControlMode[] = "00";
}  // namespace

const ParameterOverrideSet& CompareDefaultsOverrides()
{
    // Built on the first call and kept, so the pointers passed below stay valid.
    static const ParameterOverrideSet s_overrides = MakeOverrides();
    return s_overrides;
}

std::vector<std::string> GetCompareDefaultTexts(const DriveContext& ctx, ParameterGroup nGroup)
{
    std::vector<std::string> texts = GetDefaultTexts(ctx, nGroup, &CompareDefaultsOverrides());
    if (ctx.nSeries == SERIES_4600DN && nGroup == kDNModeFreeRow.nGroup) {
        // A copy carries the changed mode, so ctx and the other rows keep the document's own
        // Sn-13.
        DriveContext mode = ctx;
        mode.strSn13 = kDNModeFreeControlMode;
        const std::size_t nIndex = static_cast<std::size_t>(kDNModeFreeRow.Index());
        // Cn-31 sits at index 30; a shorter list is returned as it is.
        if (nIndex < texts.size())
            texts[nIndex] =
                GetParameterDescriptor(mode, nGroup, kDNModeFreeRow.Row(), &CompareDefaultsOverrides()).strDefault;
    }
    return texts;
}
