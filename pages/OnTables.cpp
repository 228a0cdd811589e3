#include "pages/ParameterTable.h"

// On: 4700HL only. Control words, anti-hunting, the on-delay compensation, the energy-saving filter
// and the motor constants. The six "未使用" slots have no value and stay read-only.

namespace {

// The model-dependent cells (defaults of On-08, On-09, On-17 to On-24, ranges of On-19 to On-24)
// are empty here and stay empty for a model the tables below do not list.
const ParameterRow s_hl[] = {
    {"控制参数 1", "0000 - 1111 ", "0000"},  // On-01
    {"控制参数 2", "0000 - 1111 ", "0000"},  // On-02
    {"控制参数 3", "0000 - 1111 ", "0000"},  // On-03
    {"未使用", "--------", "----"},  // On-04
    {"未使用", "--------", "----"},  // On-05
    {"未使用", "--------", "----"},  // On-06
    {"振荡防止增益", "0.01 - 2.55 ", "0.10"},  // On-07
    {"振荡防止限制", "0 - 100% ", ""},  // On-08
    {"有效电流检出滤波时间常数", "1 - 100 ", ""},  // On-09
    {"未使用", "--------", "----"},  // On-10
    {"ON-DELAY 时间", "11 - 160 ", "11"},  // On-11
    {"ON-DELAY 补正值", "0 - 160 ", "14"},  // On-12
    {"未使用", "--------", "----"},  // On-13
    {"未使用", "--------", "----"},  // On-14
    {"省能源电力检出滤波切换幅度", "0 - 100% ", "10"},  // On-15
    {"省能源电力检出滤波时间常数", "1 - 255 ", "20"},  // On-16
    {"马达线间电阻", "0.000 - 65.535 ", ""},  // On-17
    {"转矩补偿铁损", "0 - 65536 W", ""},  // On-18
    {"转矩补偿限制", "", ""},  // On-19
    {"马达一次电阻 R1", "", ""},  // On-20
    {"一次换算二次电阻 R2", "", ""},  // On-21
    {"一次，二次漏感总和 L", "", ""},  // On-22
    {"铁损阻抗 Rm", "", ""},  // On-23
    {"继磁电感 Lm", "", ""},  // On-24
};

// What a model group sets: A and B are the UW models, C and D the YR ones; A and C (the smaller
// models) count the motor constants in thousandths (On-24 in hundredths), B and D (the larger
// ones, IsLargeHLModel) in ten-thousandths (On-24 in thousandths).
enum OnModelGroup { ON_GROUP_A, ON_GROUP_B, ON_GROUP_C, ON_GROUP_D };

struct OnGroupTexts {
    const char* pszOn08Default;
    const char* pszOn09Default;
    const char* apszDefaults19To24[6];
    const char* apszRanges19To24[6];
};

const OnGroupTexts s_groups[] = {
    // group A
    {"30", "5", {"50", "0.000", "0.000", "0.000", "0.000", "0.00"}, {"0 - 50 V", "0.000 - 65.535 ", "0.0000 - 65.535 ", "0.0000 - 65.535 mH", "0.0000 - 65.535 ", "0.000 - 655.35 mH"}},
    // group B
    {"30", "5", {"50", "0.0000", "0.0000", "0.0000", "0.0000", "0.000"}, {"0 - 50 V", "0.0000 - 6.5535 ", "0.0000 - 6.5535 ", "0.0000 - 6.5535 mH", "0.0000 - 6.5535 ", "0.000 - 65.535 mH"}},
    // group C
    {"30", "5", {"100", "0.000", "0.000", "0.000", "0.000", "0.00"}, {"0 - 100 V", "0.0000 - 65.535 ", "0.0000 - 65.535 ", "0.0000 - 65.535 mH", "0.0000 - 65.535 ", "0.000 - 655.35 mH"}},
    // group D
    {"30", "5", {"100", "0.0000", "0.0000", "0.0000", "0.0000", "0.000"}, {"0 - 100 V", "0.0000 - 6.5535 ", "0.0000 - 6.5535 ", "0.0000 - 6.5535 mH", "0.0000 - 6.5535 ", "0.000 - 65.535 mH"}},
};

struct OnModel {
    const char* pszModel;
    const char* pszOn17Default;  // line resistance
    const char* pszOn18Default;  // iron loss
};

// Catalogue order.
const OnModel s_models[] = {
    {"QXWHLPZE0005UW", "0.684", "208"},
    {"QXWHLPZE7R50UW", "0.444", "252"},
    {"QXWHLPZE0010UW", "0.288", "285"},
    {"QXWHLPZE0015UW", "0.159", "370"},
    {"QXWHLPZE0020UW", "0.109", "471"},
    {"QXWHLPZE0025UW", "0.077", "425"},
    {"QXWHLPZE0030UW", "0.060", "582"},
    {"QXWHLPZE0040UW", "0.041", "536"},
    {"QXWHLPZE0050UW", "0.033", "641"},
    {"QXWHLPZE0060UW", "0.028", "737"},
    {"QXWHLPZE0075UW", "0.019", "790"},
    {"QXWHLPZE0100UW", "0.007", "1800"},
    {"QXWHLPZE0125UW", "0.005", "2100"},
    {"QXWHLPZE0005YR", "2.735", "208"},
    {"QXWHLPZE7R50YR", "1.776", "252"},
    {"QXWHLPZE0010YR", "1.151", "285"},
    {"QXWHLPZE0015YR", "0.634", "370"},
    {"QXWHLPZE0020YR", "0.436", "471"},
    {"QXWHLPZE0025YR", "0.308", "425"},
    {"QXWHLPZE0030YR", "0.239", "582"},
    {"QXWHLPZE0040YR", "0.164", "536"},
    {"QXWHLPZE0050YR", "0.133", "641"},
    {"QXWHLPZE0060YR", "0.110", "737"},
    {"QXWHLPZE0075YR", "0.074", "790"},
    {"QXWHLPZE0100YR", "0.027", "1800"},
    {"QXWHLPZE0125YR", "0.036", "2900"},
    {"QXWHLPZE0150YR", "0.023", "2500"},
    {"QXWHLPZE0175YR", "0.020", "2600"},
    {"QXWHLPZE0215YR", "0.022", "2500"},
    {"QXWHLPZE0250YR", "0.014", "2600"},
    {"QXWHLPZE0300YR", "0.012", "2800"},
    {"QXWHLPZE0350YR", "0.010", "2400"},
    {"QXWHLPZE0400YR", "0.009", "3200"},
    {"QXWHLPZE0500YR", "0.007", "3600"},
};

// The model code ends in its voltage class, "UW" or "YR".
OnModelGroup GroupOf(const std::string& strModel)
{
    const bool bYR = strModel.size() >= 2 && strModel.compare(strModel.size() - 2, 2, "YR") == 0;
    const bool bLarge = IsLargeHLModel(strModel);
    return bYR ? (bLarge ? ON_GROUP_D : ON_GROUP_C) : (bLarge ? ON_GROUP_B : ON_GROUP_A);
}

const std::vector<ModelBlock>& HlBlocks()
{
    static const std::vector<ModelBlock> s_blocks = [] {
        std::vector<ModelBlock> blocks;
        for (const OnModel& model : s_models) {
            const OnGroupTexts& group = s_groups[GroupOf(model.pszModel)];
            std::vector<ParameterWrite> writes = {
                SetDefault(8, group.pszOn08Default),
                SetDefault(9, group.pszOn09Default),
                SetDefault(17, model.pszOn17Default),
                SetDefault(18, model.pszOn18Default),
            };
            for (int i = 0; i < 6; ++i)
                writes.push_back(SetRangeDefault(19 + i, group.apszRanges19To24[i], group.apszDefaults19To24[i]));
            blocks.push_back(Block(model.pszModel, writes));
        }
        return blocks;
    }();
    return s_blocks;
}

} // namespace

void BuildOnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows)
{
    if (ctx.nSeries != SERIES_4700HL)
        return;
    AppendParameterRows(s_hl, rows);
    ApplyModelDefaults(GROUP_ON, HlBlocks(), ctx, rows);
}
