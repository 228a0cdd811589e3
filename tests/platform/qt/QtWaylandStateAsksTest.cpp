// A window's state on a native Wayland display: every state the program asks reaches the
// compositor, whatever the display's delay, and nothing fights a state the compositor configured
// of its own; a size the program asks waits while the compositor sizes the window or is yet to
// configure a state asked of it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/qt/wayland/QtWaylandStateAsks.h"

namespace {
// One window's story, a word a step: M mapped, A the program asks, a the program asks a minimise
// in that state, C Qt reports a configure, q Qt reports its own word on a minimise, each followed by
// the state (- normal, + maximised, f full screen); L the compositor was given its while.
struct AsksCase {
    const char* pszWhat;
    const char* pszStory;
    const char* pszAskedAgain;  // the states asked again, in order
    bool bSizeWaits;            // after it all
};

const AsksCase kCases[] = {
    {"started maximised, restored before the first configure came", "M+ A- C+", "-", true},
    {"... and the compositor gives it back", "M+ A- C+ C-", "-", false},
    {"maximised by its button, restored once it showed so", "M- C- A+ C+ A- C-", "", false},
    {"maximised and restored while the maximise is on its way", "M- C- A+ A- C+ C-", "-", false},
    {"... a configure of the old state before the answer", "M- C- A+ A- C- C+", "-", true},
    {"restored, maximised again while the restore is on its way", "M- C+ A- A+ C- C+", "+", true},
    {"the compositor maximises it of its own", "M- C- C+", "", true},
    {"... and gives it back of its own", "M- C- C+ C-", "", false},
    {"the compositor's own full screen while an ask waits is not fought", "M- C- A+ A- Cf C-", "", false},
    {"a maximise the compositor does not answer: the size goes after a while", "M- C- A+ C- L", "", false},
    {"... but not before", "M- C- A+ C-", "", true},
    {"minimised while a maximise is on its way: the maximise stands", "M- C- A+ a- C+", "", true},
    {"Qt's own word on a minimise of a maximised window: the size still waits", "M- C+ a+ q+", "", true},
    {"... a word of no state: the compositor holds it maximised still", "M- C+ a- q-", "", true},
    {"... the compositor gives the minimised window back normal", "M- C+ a- q- C-", "", false},
    {"mapped anew: nothing is left of the last map's asks", "M- C- A+ A- M- C-", "", false},
};

Qt::WindowStates StateOf(char c)
{
    return c == '+' ? Qt::WindowMaximized : c == 'f' ? Qt::WindowFullScreen : Qt::WindowNoState;
}

char NameOf(Qt::WindowStates states)
{
    return states & Qt::WindowFullScreen ? 'f' : states & Qt::WindowMaximized ? '+' : '-';
}

void PrintTo(const AsksCase& c, std::ostream* pOut)
{
    *pOut << c.pszWhat << " (" << c.pszStory << ")";
}

class QtWaylandStateAsksTest : public ::testing::TestWithParam<AsksCase> {};

TEST_P(QtWaylandStateAsksTest, EveryStateAskedReachesTheCompositorAndNoneOfItsOwnIsFought)
{
    const AsksCase& c = GetParam();
    CQtWaylandStateAsks asks;
    std::string again;
    std::istringstream story(c.pszStory);
    for (std::string word; story >> word;) {
        const Qt::WindowStates states = word.size() > 1 ? StateOf(word[1]) : Qt::WindowNoState;
        switch (word[0]) {
        case 'M':
            asks.Mapped(states);
            break;
        case 'A':
            asks.Asked(states);
            break;
        case 'a':
            asks.Asked(states | Qt::WindowMinimized);
            break;
        case 'C':
        case 'q':
            if (const auto asked = asks.Reported(states, word[0] == 'C'))
                again += NameOf(*asked);
            break;
        case 'L':
            asks.AnswerLate();
            break;
        default:
            FAIL() << "no such step: " << word;
        }
    }
    EXPECT_EQ(again, c.pszAskedAgain);
    EXPECT_EQ(asks.SizeWaits(), c.bSizeWaits);
}

INSTANTIATE_TEST_SUITE_P(, QtWaylandStateAsksTest, ::testing::ValuesIn(kCases));
}  // namespace
