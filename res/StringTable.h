#pragma once
// The string table: ids to GBK texts.
#include <string>
#include <vector>

#include "platform/core/Types.h"

// The text of id, or an empty string when the table has none.
std::string LoadStringResource(UINT id);

// Every id in the table, in table order (for checks that ids are unique).
std::vector<UINT> GetStringResourceIds();
