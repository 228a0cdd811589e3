#include "pages/ParameterTable.h"

// Bn: acceleration times, analog gains and biases, monitor selections and PID, then the run pattern
// times (4600KR) or the PID sleep and pump functions (4700HL). 4600VT has no Bn group.

namespace {

const ParameterRow s_kr[] = {
    {"加速时间 1", "0.0 - 6000.0 s", "10.0"},  // Bn-01
    {"减速时间 1", "0.0 - 6000.0 s", "10.0"},  // Bn-02
    {"加速时间 2", "0.0 - 6000.0 s", "10.0"},  // Bn-03
    {"减速时间 2", "0.0 - 6000.0 s", "10.0"},  // Bn-04
    {"类比频率指令增益(电压)", "0.0 - 1000.0% ", "100.0"},  // Bn-05
    {"类比频率指令偏压(电压)", "-100.0% - 100.0% ", "0.0"},  // Bn-06
    {"类比频率指令增益(电流)", "0.0 - 1000.0% ", "100.0"},  // Bn-07
    {"类比频率指令偏压(电流)", "-100.0% - 100.0% ", "0.0"},  // Bn-08
    {"多机能类比输入增益", "0.0 - 1000.0% ", "100.0"},  // Bn-09
    {"多机能类比输入偏压", "-100.0% - 100.0% ", "0.0"},  // Bn-10
    {"自动转矩提升增益", "0.0 - 2.0 ", "0.5"},  // Bn-11
    {"监控设定 1", "01 - 18 ", "1"},  // Bn-12
    {"监控设定 2", "01 - 18 ", "2"},  // Bn-13
    {"多机能类比输出AO1增益", "0.01 - 2.55 ", "1.00"},  // Bn-14
    {"多机能类比输出AO2增益", "0.01 - 2.55 ", "1.00"},  // Bn-15
    {"PID检测值增益", "0.01 - 10.00 ", "1.00"},  // Bn-16
    {"PID比例增益", "0.01 - 10.00 ", "1.00"},  // Bn-17
    {"PID积分时间设定", "0.00 - 100.00 s", "10.00"},  // Bn-18
    {"PID微分时间设定", "0.00 - 1.00 s", "0.00"},  // Bn-19
    {"PID偏压调整", "0 - 109% ", "0"},  // Bn-20
    {"自动运转模式第一段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-21
    {"自动运转模式第二段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-22
    {"自动运转模式第三段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-23
    {"自动运转模式第四段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-24
    {"自动运转模式第五段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-25
    {"自动运转模式第六段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-26
    {"自动运转模式第七段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-27
    {"自动运转模式第八段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-28
    {"自动运转模式第九段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-29
    {"自动运转模式第十段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-30
    {"自动运转模式第十一段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-31
    {"自动运转模式第十二段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-32
    {"自动运转模式第十三段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-33
    {"自动运转模式第十四段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-34
    {"自动运转模式第十五段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-35
    {"自动运转模式第十六段时间", "0.0 - 6000.0 s", "0.0"},  // Bn-36
    {"计时机能ON延迟时间", "0.0 - 6000.0 s", "0.0"},  // Bn-37
    {"计时机能OFF延迟时间", "0.0 - 6000.0 s", "0.0"},  // Bn-38
    {"省能源增益系数", "50 - 150% ", "100"},  // Bn-39
};

// Bn-08 as it stands in every control mode but "01" (see s_dnBlocks).
const ParameterRow s_dn[] = {
    {"加速时间 1", "0.0 - 6000.0 s", "10.0"},  // Bn-01
    {"减速时间 1", "0.0 - 6000.0 s", "10.0"},  // Bn-02
    {"加速时间 2", "0.0 - 6000.0 s", "10.0"},  // Bn-03
    {"减速时间 2", "0.0 - 6000.0 s", "10.0"},  // Bn-04
    {"类比频率指令增益", "0.0 - 1000.0% ", "100.0"},  // Bn-05
    {"类比频率指令偏压", "-100.0% - 100.0% ", "0.0"},  // Bn-06
    {"转矩补偿增益", "0.0 - 2.0 ", "1.0"},  // Bn-07
    {"马达额定滑差", "0 - 9.9% ", "0.0"},  // Bn-08
    {"省能源增益", "0 - 200% ", "80"},  // Bn-09
    {"电源投入后之显示内容", "1 - 3 ", "1"},  // Bn-10
    {"多机能类比输出AO1增益", "0.01 - 2.55 ", "1.00"},  // Bn-11
    {"多机能类比输出AO2增益", "0.01 - 2.55 ", "1.00"},  // Bn-12
    {"PID检测值增益", "0.01 - 10.00 ", "1.00"},  // Bn-13
    {"PID比例增益", "0.0 - 10.0 ", "1.0"},  // Bn-14
    {"PID积分时间", "0.0 - 100.0 s", "10.0"},  // Bn-15
    {"PID微分时间", "0.00 - 1.00 s", "0.00"},  // Bn-16
    {"PID偏压调整", "0 - 109% ", "0"},  // Bn-17
};

const ParameterRow s_hl[] = {
    {"加速时间 1", "0.0 - 6000.0 s", "10.0"},  // Bn-01
    {"减速时间 1", "0.0 - 6000.0 s", "10.0"},  // Bn-02
    {"加速时间 2", "0.0 - 6000.0 s", "10.0"},  // Bn-03
    {"减速时间 2", "0.0 - 6000.0 s", "10.0"},  // Bn-04
    {"类比频率指令增益", "0.0 - 1000.0% ", "100.0"},  // Bn-05
    {"类比频率指令偏压", "-100.0% - 100.0% ", "0.0"},  // Bn-06
    {"转矩补偿增益", "0.0 - 2.0 ", "1.0"},  // Bn-07
    {"多机能类比输出AO1偏压", "-25.0% - +25.0% ", "0.0"},  // Bn-08
    {"多机能类比输出AO2偏压", "-25.0% - +25.0% ", "0.0"},  // Bn-09
    {"电源投入后之显示内容", "1 - 4 ", "1"},  // Bn-10
    {"多机能类比输出AO1增益", "0.01 - 2.55 ", "1.00"},  // Bn-11
    {"多机能类比输出AO2增益", "0.01 - 2.55 ", "1.00"},  // Bn-12
    {"PID检测值增益", "0.01 - 10.00 ", "1.00"},  // Bn-13
    {"PID比例增益", "0.0 - 10.0 ", "1.0"},  // Bn-14
    {"PID积分时间", "0.0 - 100.0 s", "10.0"},  // Bn-15
    {"PID微分时间", "0.00 - 1.00 s", "0.00"},  // Bn-16
    {"PID偏压调整", "0 - 109% ", "0"},  // Bn-17
    {"PID sleep功能动作频率", "0.00 - 180.00 Hz", "0.00"},  // Bn-18
    {"PID sleep/Wake-up动作延迟时间", "0.0 - 255.5 s", "0.0"},  // Bn-19
    {"PID Wake-Up功能动作频率", "0.00 - 180.00 Hz", "60.00"},  // Bn-20
    {"PID检出值显示偏压", "-9.999 - +9.999 ", "0.000"},  // Bn-21
    {"PID检出值显示增益", "0.000 - 9.999 ", "0.000"},  // Bn-22
    {"上限频率持续时间", "1 - 600.0 s", "300.0"},  // Bn-23
    {"下限频率持续时间", "1 - 600.0 s", "300.0"},  // Bn-24
    {"电磁开关切换时间", "0.10 - 2.00 s", "1.00"},  // Bn-25
    {"pump切换容许偏差", "0.0 - 20.0% ", "0.0"},  // Bn-26
};

// 4600DN Bn-08, the rated motor slip: in control mode "01" it is set in Hz, with a factory value
// per model; a model the list does not know keeps "0.0".
struct SlipDefault {
    const char* pszModel;
    const char* pszDefault;
};

const SlipDefault s_dnSlipDefaults[] = {
    {"QXWDLPZER500UW", "2.9"},
    {"QXWDLPZE0001UW", "2.5"},
    {"QXWDLPZE0002UW", "2.6"},
    {"QXWDLPZE0003UW", "2.9"},
    {"QXWDLPZE0005UW", "3.3"},
    {"QXWDLPZE7R50UW", "1.5"},
    {"QXWDLPZE0010UW", "1.3"},
    {"QXWDLPZE0015UW", "1.7"},
    {"QXWDLPZE0020UW", "1.6"},
    {"QXWDLPZE0025UW", "1.7"},
    {"QXWDLPZE0030UW", "1.7"},
    {"QXWDLPZE0040UW", "1.8"},
    {"QXWDLPZE0050UW", "1.3"},
    {"QXWDLPZE0060UW", "1.6"},
    {"QXWDLPZE0075UW", "1.5"},
    {"QXWDLPZE0100UW", "1.4"},
    {"QXWDLPZER500YR", "2.7"},
    {"QXWDLPZE0001YR", "2.6"},
    {"QXWDLPZE0002YR", "2.5"},
    {"QXWDLPZE0003YR", "3.0"},
    {"QXWDLPZE0005YR", "3.2"},
    {"QXWDLPZE7R50YR", "1.5"},
    {"QXWDLPZE0010YR", "1.3"},
    {"QXWDLPZE0015YR", "1.7"},
    {"QXWDLPZE0020YR", "1.6"},
    {"QXWDLPZE0025YR", "1.7"},
    {"QXWDLPZE0030YR", "1.7"},
    {"QXWDLPZE0040YR", "1.8"},
    {"QXWDLPZE0050YR", "1.3"},
    {"QXWDLPZE0060YR", "1.6"},
    {"QXWDLPZE0075YR", "1.5"},
    {"QXWDLPZE0100YR", "1.4"},
    {"QXWDLPZE0125YR", "1.4"},
    {"QXWDLPZE0150YR", "1.4"},
    {"QXWDLPZE0175YR", "1.4"},
    {"QXWDLPZE0215YR", "1.3"},
    {"QXWDLPZE0250YR", "1.3"},
    {"QXWDLPZE0300YR", "1.2"},
    {"QXWDLPZE0400YR", "1.2"},
};

const std::vector<ModelBlock>& DnBlocks()
{
    static const std::vector<ModelBlock> s_blocks = [] {
        std::vector<ModelBlock> blocks;
        blocks.push_back(AnyModel({Variant(When(CK_SN13, "01"), {SetRangeDefault(8, "0.0 - 20.0 Hz", "0.0")})}));
        for (const SlipDefault& slip : s_dnSlipDefaults)
            blocks.push_back(Block(slip.pszModel, {}, {Variant(When(CK_SN13, "01"), {SetDefault(8, slip.pszDefault)})}));
        return blocks;
    }();
    return s_blocks;
}

} // namespace

void BuildBnDescriptors(const DriveContext& ctx, std::vector<ParameterDescriptor>& rows)
{
    switch (ctx.nSeries) {
    case SERIES_4600KR:
        AppendParameterRows(s_kr, rows);
        break;
    case SERIES_4600DN:
        AppendParameterRows(s_dn, rows);
        ApplyModelDefaults(GROUP_BN, DnBlocks(), ctx, rows);
        break;
    case SERIES_4700HL:
        AppendParameterRows(s_hl, rows);
        break;
    default:
        break;
    }
}
