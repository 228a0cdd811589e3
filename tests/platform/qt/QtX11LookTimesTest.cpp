// When the program looks for the keyboard after a watch began under an X window manager, as a
// function of what it is told meanwhile: focus-outs of its windows, one of them taking the
// keyboard, another program's window found with it. Each look is made when due.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/x11/QtX11LookTimes.h"

namespace {
enum class Told {
    Watch,     // the program asked for a window, or the window with the keyboard went
    FocusOut,  // a window of the program lost the keyboard
    Keyboard,  // a window of the program has the keyboard
    Other,     // from now on a look finds another program's window with the keyboard
};

struct SEvent {
    std::int64_t nAtMs;
    Told told;
};

struct SLookCase {
    std::string what;
    std::vector<SEvent> events;  // in the order of their times
    std::vector<std::int64_t> looks;
};

void PrintTo(const SLookCase& c, std::ostream* pOut)
{
    *pOut << c.what;
}

class QtX11LookTimesTest : public ::testing::TestWithParam<SLookCase> {};

TEST_P(QtX11LookTimesTest, LooksComeWhenDue)
{
    const SLookCase& c = GetParam();
    CQtX11LookTimes times;
    std::vector<std::int64_t> looks;
    bool bOther = false;
    auto lookUntil = [&](std::int64_t nMs) {
        while (times.DueMs() >= 0 && times.DueMs() < nMs) {
            const std::int64_t nDue = times.DueMs();
            looks.push_back(nDue);
            times.Looked(nDue, !bOther);
        }
    };
    for (const SEvent& e : c.events) {
        lookUntil(e.nAtMs);
        switch (e.told) {
        case Told::Watch:
            times.Watch(e.nAtMs);
            break;
        case Told::FocusOut:
            times.FocusOut(e.nAtMs);
            break;
        case Told::Keyboard:
            times.Stop();
            break;
        case Told::Other:
            bOther = true;
            break;
        }
    }
    lookUntil(INT64_MAX);
    EXPECT_EQ(looks, c.looks);
}

const SLookCase kLookCases[] = {
    {"each look twice as long after the one before, five in all", {{0, Told::Watch}}, {150, 450, 1050, 2250, 4650}},
    {"a focus-out puts the first look after Qt's wait", {{0, Told::Watch}, {100, Told::FocusOut}}, {250, 550, 1150, 2350, 4750}},
    {"a focus-out just after the watch", {{0, Told::Watch}, {10, Told::FocusOut}}, {160, 460, 1060, 2260, 4660}},
    {"a focus-out just before a later look puts it after Qt's wait",
     {{0, Told::Watch}, {400, Told::FocusOut}},
     {150, 550, 1150, 2350, 4750}},
    {"a focus-out long before the next look leaves it", {{0, Told::Watch}, {200, Told::FocusOut}}, {150, 450, 1050, 2250, 4650}},
    {"focus-outs one after another", {{0, Told::Watch}, {100, Told::FocusOut}, {200, Told::FocusOut}}, {350, 650, 1250, 2450, 4850}},
    {"a focus-out with no look due starts none", {{100, Told::FocusOut}}, {}},
    {"a focus-out after the last look starts none", {{0, Told::Watch}, {5000, Told::FocusOut}}, {150, 450, 1050, 2250, 4650}},
    {"a window of the program takes the keyboard before the first look", {{0, Told::Watch}, {100, Told::Keyboard}}, {}},
    {"a window of the program takes the keyboard after the first look", {{0, Told::Watch}, {200, Told::Keyboard}}, {150}},
    {"a focus-out after the program took the keyboard starts none",
     {{0, Told::Watch}, {200, Told::Keyboard}, {300, Told::FocusOut}},
     {150}},
    {"a watch anew starts the looks over", {{0, Told::Watch}, {1000, Told::Watch}}, {150, 450, 1150, 1450, 2050, 3250, 5650}},
    {"another program's window found with the keyboard ends the looks", {{0, Told::Watch}, {300, Told::Other}}, {150, 450}},
};
INSTANTIATE_TEST_SUITE_P(, QtX11LookTimesTest, ::testing::ValuesIn(kLookCases));
}  // namespace
