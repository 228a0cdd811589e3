/*
 * Checks the string table as a whole: listed ids are distinct and load some text, and an unlisted
 * id loads as empty.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "res/ProgramResources.h"
#include "res/Resource.h"

TEST(StringTable, IdsAreUniqueAndEveryEntryLoads)
{
    auto ids = GetStringResourceIds();
    auto sorted = ids;
    // Sorting puts equal ids side by side for adjacent_find.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an id is used twice";
    for (UINT id : ids)
        EXPECT_FALSE(LoadStringResource(id).empty()) << id;
    EXPECT_EQ(LoadStringResource(IDS_CANNOT_OPEN_DOCUMENT), "无法打开文档！");
    EXPECT_EQ(LoadStringResource(1), "");
}
