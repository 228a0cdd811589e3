// Whether a window on a native Wayland display counts as seen: a frame of the surface it has now
// was shown. A window mapped anew has a new surface, which counts only once a frame of it was
// shown, whatever was shown of the old one; once shown, it stays so while it lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/wayland/QtWaylandPresented.h"

namespace {
// What the program hears of one window, in its order, one letter a step: C Qt made a surface
// (shows the window), D Qt took it down (hides it), A a question asked, X nothing could be asked,
// 1-9 the compositor's word to the 1st-9th question asked (as the input before it has been handed
// out).
struct PresentedCase {
    const char* pszWhat;
    const char* pszHeard;
    bool bPresented;  // after it all
    bool bWanted;     // whether a question is to be asked at the next drawing
};

const PresentedCase kCases[] = {
    {"a surface never drawn", "C", false, true},
    {"asked, no word yet", "CA", false, false},
    {"its frame shown", "CA1", true, false},
    {"nothing could be asked", "CX", true, false},
    {"hidden after it was shown", "CA1D", false, false},
    {"shown, then mapped anew: a new surface, nothing of it shown", "CA1DC", false, true},
    {"mapped anew, its new frame asked", "CA1DCA", false, false},
    {"mapped anew, its new frame shown", "CA1DCA2", true, false},
    {"the old surface's word handed out after it was mapped anew", "CADCA1", false, false},
    {"the old surface's word, then the new one's", "CADCA12", true, false},
    {"the word of a surface taken down, handed out while the window is hidden", "CAD1", false, false},
    {"shown stays shown at later drawings", "CA1A", true, false},
};

void PrintTo(const PresentedCase& c, std::ostream* pOut)
{
    *pOut << c.pszWhat << " (" << c.pszHeard << ")";
}

class QtWaylandPresentedTest : public ::testing::TestWithParam<PresentedCase> {};

TEST_P(QtWaylandPresentedTest, AWindowIsPresentedOnceAFrameOfItsSurfaceWasShown)
{
    const PresentedCase& c = GetParam();
    CQtWaylandPresented presented;
    std::vector<unsigned> asked;
    for (const char* p = c.pszHeard; *p; ++p) {
        switch (*p) {
        case 'C':
            presented.Created();
            break;
        case 'D':
            presented.Destroyed();
            break;
        case 'A':
            asked.push_back(presented.Asked());
            break;
        case 'X':
            presented.CannotAsk();
            break;
        default:
            ASSERT_LT(size_t(*p - '1'), asked.size()) << "no such question";
            presented.Shown(asked[size_t(*p - '1')]);
            break;
        }
    }
    EXPECT_EQ(presented.Presented(), c.bPresented);
    EXPECT_EQ(presented.Wanted(), c.bWanted);
}

INSTANTIATE_TEST_SUITE_P(, QtWaylandPresentedTest, ::testing::ValuesIn(kCases));
}  // namespace
