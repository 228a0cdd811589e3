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
    {IDS_CANNOT_OPEN_DOCUMENT, "无法打开文档！"},
    {IDS_CANNOT_SAVE_DOCUMENT, "无法保存文档！"},
    {IDS_PORT_WRITE_ERROR, "端口写入错误:\n"},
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
