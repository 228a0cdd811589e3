#pragma once
// The texts and icons of the message boxes the test driver has shown, in order.
#include <string>
#include <vector>

#include "platform/test/TestDriver.h"

inline std::vector<std::string> ShownBoxTexts(const CTestDriver& driver)
{
    std::vector<std::string> texts;
    for (const auto& box : driver.Boxes())
        texts.push_back(box.text);
    return texts;
}

inline std::vector<UINT> ShownBoxIcons(const CTestDriver& driver)
{
    std::vector<UINT> icons;
    for (const auto& box : driver.Boxes())
        icons.push_back(box.icon);
    return icons;
}
