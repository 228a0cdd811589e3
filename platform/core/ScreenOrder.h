#pragma once
// What the user could see when he gave an input. The screen tells it by the window system's own
// order of events: where each input stands in it (MSG::order) and where what the program drew
// reached the screen (a mark), whenever the program hears of either. Without a screen, the clock
// stands for that order: input is stamped when it is queued, a mark when it is made.
#include <cstdint>
#include <optional>

#include "platform/core/Messages.h"

class CWnd;

// A click on what changed on the screen counts as aimed at the change only this long after the
// change reached the screen: nobody reads a new caption and acts on it sooner, so a click given
// earlier was aimed at what the screen showed before.
constexpr std::int64_t kSeenMicros = 250000;

// A moment as one clock tells it: the first and the last microsecond of that clock it may have
// been (a stamp of whole milliseconds names a span of them).
struct ScreenMoment {
    std::int64_t nFirst = 0;
    std::int64_t nLast = 0;
};
ScreenMoment MomentAt(std::int64_t nMicros);
ScreenMoment MomentInMillisecond(std::int64_t nMs);

// Where a click stands against the moment a change reached the screen.
enum class ClickPlace {
    Before,   // given while the screen still showed what was there before
    TooSoon,  // given about as the change reached the screen, or too soon after it to be aimed at it
    Seen,     // given once the user could have seen the change
};
// The click and the change's moment read in one clock; shown empty while the window system has not
// told that the change reached the screen: it tells in order with the input it delivers, so a click
// delivered before that word was given before the change.
ClickPlace PlaceClick(const ScreenMoment& click, const std::optional<ScreenMoment>& shown);

// A window system's time of 32 bits of milliseconds, which wraps after 49 days, as milliseconds that
// go on from nLast, the time it extended last (0: none yet; never 0 itself): whatever is compared
// lies within days of the last.
std::uint64_t ExtendStamp(std::uint64_t nLast, std::uint32_t nStamp);

// A mark of what the windows showed at a moment; 0 stands for a moment before any input.
using ShownMark = std::uint64_t;

class CScreenOrder {
public:
    virtual ~CScreenOrder() = default;
    // Sends what the windows show now to the screen and marks the moment what hWnd's window shows
    // is there. Only that window counts: another one the screen need not show (minimised, covered)
    // never holds the mark back.
    virtual ShownMark MarkShown(HWND hWnd) = 0;
    // Whether msg was given after what the mark stands for had reached the screen; FALSE while
    // that is not known yet.
    virtual BOOL GivenAfter(const MSG& msg, ShownMark mark) = 0;
};
// Installs order (nullptr: the clock's); returns the previous one (nullptr for the clock's).
CScreenOrder* SetScreenOrder(CScreenOrder* order);

ShownMark MarkShown(const CWnd& wnd);
BOOL GivenAfterShown(const MSG& msg, ShownMark mark);
