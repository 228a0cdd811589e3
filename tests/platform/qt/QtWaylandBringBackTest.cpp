// A box the user cannot see comes back when he acts on the program, on a native Wayland display:
// the compositor takes the keyboard from the box to a window it blocks, or the user clicks a
// blocked window that has the keyboard. Nothing else brings it back; once the compositor answered
// the request, only a box it gave no keyboard is mapped anew.
#include <gtest/gtest.h>

#include "platform/qt/wayland/QtWaylandBringBack.h"

namespace {
struct BringBackCase {
    const char* pszWhat;
    CQtWaylandBringBack::Seen seen;
    bool bBack;
};

// The window the box blocks is "blocked"; the other program's is "another".
const BringBackCase kCases[] = {
    {"the compositor minimised the box: the keyboard went from it to the blocked window",
     {true, true, true, false, false, false}, true},
    {"the user clicked the blocked window, which has the keyboard", {true, false, false, true, true, true}, true},
    {"the user clicked the blocked window, which the compositor gave the keyboard then",
     {true, true, true, true, true, true}, true},
    {"the keyboard came to the blocked window from another program's", {true, true, false, false, false, false}, false},
    {"the keyboard went from the box to another program's window", {false, true, true, false, false, false}, false},
    {"a click on another window of the program's than the one with the keyboard", {true, false, false, true, false, true},
     false},
    {"a click on the blocked window, given before the box came", {true, false, false, true, true, false}, false},
    {"nothing since", {true, false, false, false, false, false}, false},
};

TEST(QtWaylandBringBackTest, ABoxComesBackOnlyWhenTheUserActsOnAWindowItBlocks)
{
    for (const BringBackCase& c : kCases)
        EXPECT_EQ(CQtWaylandBringBack::BringsBack(c.seen), c.bBack) << c.pszWhat;
}

TEST(QtWaylandBringBackTest, OnlyABoxTheCompositorGaveNoKeyboardIsMappedAnew)
{
    EXPECT_TRUE(CQtWaylandBringBack::MapsAnew(true, false)) << "left under or minimised";
    EXPECT_FALSE(CQtWaylandBringBack::MapsAnew(true, true)) << "the compositor brought it forward";
    EXPECT_FALSE(CQtWaylandBringBack::MapsAnew(false, false)) << "gone meanwhile";
}
}  // namespace
