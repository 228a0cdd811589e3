// Whether a click on a change the screen shows counts as aimed at it: by the click's moment against
// the moment the change reached the screen, as each window system tells them (the program's clock
// where none does, the X server's milliseconds, a Wayland compositor's input stamp against its
// presentation time), and only once the change was on the screen for a quarter of a second.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ScreenOrder.h"

namespace {
const char* NameOf(ClickPlace place)
{
    switch (place) {
    case ClickPlace::Before:
        return "before";
    case ClickPlace::TooSoon:
        return "too soon";
    case ClickPlace::Seen:
        return "seen";
    }
    return "?";
}

struct PlaceCase {
    std::string what;
    ScreenMoment click;
    std::optional<ScreenMoment> shown;
    ClickPlace expected;
};

// An X server's change and a click after it, each stamped in 32 bits of milliseconds and extended
// in the order the program hears of them, the server's time extended last at nLast.
PlaceCase OnX(const std::string& what, std::uint64_t nLast, std::uint32_t nShownStamp, std::uint32_t nClickStamp,
              ClickPlace expected)
{
    const std::uint64_t nShown = ExtendStamp(nLast, nShownStamp);
    const std::uint64_t nClick = ExtendStamp(nShown, nClickStamp);
    return {"X: " + what, MomentInMillisecond(std::int64_t(nClick)), MomentInMillisecond(std::int64_t(nShown)), expected};
}

// A compositor's presentation at 1000.000123456 s of its clock, and a click stamped in the whole
// millisecond nMs of that clock.
PlaceCase OnWayland(const std::string& what, std::int64_t nMs, ClickPlace expected)
{
    return {"Wayland: " + what, MomentInMillisecond(nMs), MomentAt(1000000123), expected};
}

// The program's clock (no window system tells the order): a click received nAfterMicros after the
// drawing was sent.
PlaceCase OnClock(const std::string& what, std::int64_t nAfterMicros, ClickPlace expected)
{
    const std::int64_t nDrawn = 77000000;
    return {"the program's clock: " + what, MomentAt(nDrawn + nAfterMicros), MomentAt(nDrawn), expected};
}
}  // namespace

TEST(ScreenOrderTest, AClickCountsForAChangeOnlyAQuarterOfASecondAfterItReachedTheScreen)
{
    const std::uint64_t kFirst = 0;  // no time extended yet
    const std::uint64_t kLate = (std::uint64_t(418) << 32) + 0xFFFFFF00u;
    const std::vector<PlaceCase> cases = {
        OnClock("a click before the drawing", -1, ClickPlace::Before),
        OnClock("a click as the drawing went", 0, ClickPlace::TooSoon),
        OnClock("a click 0.1 s after", 100000, ClickPlace::TooSoon),
        OnClock("a click a microsecond short of 250 ms after", 249999, ClickPlace::TooSoon),
        OnClock("a click 250 ms after", 250000, ClickPlace::Seen),
        OnClock("a click 1 s after", 1000000, ClickPlace::Seen),
        OnX("a click a millisecond before", kFirst, 5000, 4999, ClickPlace::Before),
        OnX("a click in the change's millisecond", kFirst, 5000, 5000, ClickPlace::TooSoon),
        OnX("a click 0.1 s after", kFirst, 5000, 5100, ClickPlace::TooSoon),
        // The two milliseconds may lie 249.001 ms apart.
        OnX("a click 250 ms after", kFirst, 5000, 5250, ClickPlace::TooSoon),
        OnX("a click 251 ms after", kFirst, 5000, 5251, ClickPlace::Seen),
        OnX("a click 2 s after", kFirst, 5000, 7000, ClickPlace::Seen),
        // The server's time wraps between the change and the click (after 49.7 days, in the 419th
        // round here), or the click was given before the wrap and the change after it.
        OnX("a click 0.2 s after, across the wrap", kLate, 0xFFFFFF80u, 0x48u, ClickPlace::TooSoon),
        OnX("a click 0.3 s after, across the wrap", kLate, 0xFFFFFF80u, 0xACu, ClickPlace::Seen),
        OnX("a click 0.1 s before, across the wrap", kLate, 0x20u, 0xFFFFFFBCu, ClickPlace::Before),
        OnWayland("a click a millisecond before", 999999, ClickPlace::Before),
        OnWayland("a click in the presentation's millisecond", 1000000, ClickPlace::TooSoon),
        OnWayland("a click 0.1 s after", 1000100, ClickPlace::TooSoon),
        OnWayland("a click stamped 250 ms after the presentation's millisecond", 1000250, ClickPlace::TooSoon),
        OnWayland("a click 251 ms after", 1000251, ClickPlace::Seen),
        OnWayland("a click 1 s after", 1001000, ClickPlace::Seen),
        // Not told yet: the window system tells in order with the input, so this click came first.
        {"a click 5 s after the drawing went, before the word that it was shown", MomentAt(82000000), std::nullopt,
         ClickPlace::Before},
    };
    for (const PlaceCase& c : cases)
        EXPECT_STREQ(NameOf(PlaceClick(c.click, c.shown)), NameOf(c.expected)) << c.what;
}
