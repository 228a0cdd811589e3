#include "res/StringTable.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "res/Resource.h"

namespace {
struct StringEntry {
    UINT id;
    const char* text;
};

// Any order: the lookup sorts a copy once. Add new strings at the end of their subsystem's run.
const StringEntry kStrings[] = {
    {IDS_ACTIVITY_COMPARE_DOCS, "文档与文档比较..."},
    {IDS_ACTIVITY_COMPARE_DEFAULTS, "文档与默认值比较..."},
    {IDS_ACTIVITY_COMPARE_DRIVE, "变频器与默认值比较..."},
    {IDS_ACTIVITY_OPEN_DOCUMENT, "打开文档..."},
    {IDS_ACTIVITY_SINGLE_MONITOR, "单机监控..."},
    {IDS_ACTIVITY_MULTI_MONITOR, "多机监控..."},
    {IDS_ACTIVITY_NEW_DOCUMENT, "创建新文档..."},
    {IDS_ACTIVITY_READ_FROM_DRIVE, "变频器读出数据"},
    {IDS_ACTIVITY_WRITE_ALL, "写入所有变频器..."},
    {IDS_CANNOT_OPEN_DOCUMENT, "无法打开文档！"},
    {IDS_CANNOT_SAVE_DOCUMENT, "无法保存文档！"},
    {IDS_ACTIVITY_READ_PARAMS, "读参数..."},
    {IDS_VALUE_EMPTY, "设定值不能为空！"},
    {IDS_VALUE_FORMAT_BEFORE_CODE, "输入值与"},
    {IDS_VALUE_FORMAT_AFTER_CODE, "格式不符！"},
    {IDS_VALUE_NOT_NUMBER, "设定值只能为数字"},
    {IDS_VALUE_NOT_FLOAT, "设定值不能为浮点数"},
    {IDS_VALUE_ONE_DECIMAL, "设定值只能有一位小数点"},
    {IDS_VALUE_TWO_DECIMALS, "设置值只能有两位小数点"},
    {IDS_VALUE_THREE_DECIMALS, "设定值只能有三位小数点"},
    {IDS_PORT_WRITE_ERROR, "端口写入错误:\n"},
    {IDS_KR_CRC_ERROR, "CRC 错误！"},
    {IDS_KR_FUNCTION_ERROR, "功能码错误！"},
    {IDS_KR_ADDRESS_ERROR, "资料位址错误！"},
    {IDS_KR_VALUE_ERROR, "资料数值错误！"},
    {IDS_KR_STORE_FAILED, "参数存储失败！"},
    {IDS_KR_STORE_BUSY, "参数存储忙碌！"},
    {IDS_TRANSFER_ERROR, "传输错误或资料格式错误！"},
    {IDS_DN_FUNCTION_ERROR, "功能码错误！"},
    {IDS_DN_REGISTER_ERROR, "寄存器号错误！"},
    {IDS_DN_COUNT_ERROR, "寄存器数量错误！"},
    {IDS_DN_SETTING_ERROR, "资料设定错误！"},
    {IDS_DN_WRITE_MODE_ERROR, "写入模式错误！"},
    {IDS_DN_CPU_POWER_DOWN, "变频器CPU掉电！"},
    {IDS_DN_DPRAM_FAULT1, "DP-RAM故障1！"},
    {IDS_DN_DPRAM_FAULT2, "DP-RAM故障2！"},
    {IDS_HL_CRC_ERROR, "CRC 错误！"},
    {IDS_HL_FUNCTION_ERROR, "功能码错误！"},
    {IDS_HL_ADDRESS_ERROR, "资料位址错误！"},
    {IDS_HL_COUNT_ERROR, "暂存器数量错误！"},
    {IDS_HL_WRITE_ERROR, "资料写入错误！"},
    {IDS_HL_VALUE_MISMATCH, "资料数值不符！"},
    {IDS_LINK_WRITE_ERROR, "写入端口错误！"},
    {IDS_LINK_NO_REPLY, "发送命令错误！"},
    {IDS_LINK_BAD_REPLY, "返回数据错误！"},
    {IDS_VT_FUNCTION_ERROR, "功能码错误！"},
    {IDS_VT_TEST_FUNCTION_ERROR, "测试功能码错误！"},
    {IDS_VT_LENGTH_ERROR, "暂存器或资料长度错误！"},
    {IDS_VT_ADDRESS_ERROR, "暂存器位址错误"},
    {IDS_VT_RANGE_ERROR, "资料超过范围！"},
};
}  // namespace

namespace {
const std::vector<StringEntry>& SortedStrings()
{
    static const std::vector<StringEntry> sorted = [] {
        std::vector<StringEntry> v(std::begin(kStrings), std::end(kStrings));
        std::stable_sort(v.begin(), v.end(), [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
        return v;
    }();
    return sorted;
}
}  // namespace

std::string LoadStringResource(UINT id)
{
    const auto& table = SortedStrings();
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const StringEntry& e, UINT key) { return e.id < key; });
    if (it == table.end() || it->id != id)
        return {};
    return it->text;
}

std::vector<UINT> GetStringResourceIds()
{
    std::vector<UINT> ids;
    for (const auto& e : kStrings)
        ids.push_back(e.id);
    return ids;
}
