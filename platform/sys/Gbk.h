#pragma once
// Conversion between the program's GBK texts and UTF-8 (screen, file names, diagnostics).
#include <string>
#include <string_view>

// Bytes that are not valid in the source encoding become '?'.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
