#include "res/StringTable.h"

#include <algorithm>
#include <iterator>

#include "res/Resource.h"

namespace {
struct StringEntry {
    UINT id;
    const char* text;
};

// Kept in ascending id order.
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
};
}  // namespace

std::string LoadStringResource(UINT id)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const StringEntry& e, UINT key) { return e.id < key; });
    if (it == std::end(kStrings) || it->id != id)
        return {};
    return it->text;
}
