// Keys kept for the window that takes the keyboard next: each with the modifiers it was typed
// with, those typed while no window had the keyboard only for a while and only until another
// program took it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/QtKeptKeys.h"

namespace {
// An X keymap's modifier keys: Shift (both), Lock (Caps Lock), Control, Mod2 (Num Lock).
constexpr std::uint8_t kShiftL = 50, kShiftR = 62, kCaps = 66, kCtrl = 37, kNum = 77, kO = 32;
constexpr std::uint16_t kShift = 1, kLock = 2, kControl = 4, kMod2 = 16;

std::vector<CQtKeptKeys::ModifierKey> Keymap()
{
    return {{kShiftL, kShift, false}, {kShiftR, kShift, false}, {kCaps, kLock, true}, {kCtrl, kControl, false},
            {kNum, kMod2, true}};
}

CQtKeptKeys::NativeKey Key(char tag)
{
    CQtKeptKeys::NativeKey key{};
    key[1] = tag;
    return key;
}

std::string Tags(const std::vector<CQtKeptKeys::NativeKey>& keys)
{
    std::string tags;
    for (const auto& key : keys)
        tags += key[1];
    return tags;
}

TEST(QtKeptKeysTest, EachKeyHasTheModifiersHeldAsItWasTyped)
{
    struct Step {
        bool bPress;
        std::uint8_t nKeycode;
        std::uint16_t nTyped;  // as a core key event reports it: before the key's own change
    };
    struct Case {
        const char* name;
        std::uint16_t nHeldAtStart;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // Ctrl released before the program took the O: the O was typed with it.
        {"ctrl+o", 0, {{true, kCtrl, 0}, {true, kO, kControl}, {false, kCtrl, kControl}, {false, kO, 0}}},
        // One Shift let go while the other is held: still shifted.
        {"both shifts",
         0,
         {{true, kShiftL, 0}, {true, kShiftR, kShift}, {false, kShiftL, kShift}, {true, kO, kShift},
          {false, kShiftR, kShift}, {true, kO, 0}}},
        // Held when the watch began, released during it.
        {"held before", kControl, {{true, kO, kControl}, {false, kCtrl, kControl}, {true, kO, 0}}},
        // Caps Lock and Num Lock lock from one press to the next, not while held.
        {"locks",
         kMod2,
         {{true, kCaps, kMod2}, {false, kCaps, kMod2 | kLock}, {true, kO, kMod2 | kLock}, {true, kNum, kMod2 | kLock},
          {false, kNum, kLock}, {true, kCaps, kLock}, {true, kO, 0}}},
    };
    for (const Case& c : cases) {
        CQtKeptKeys keys;
        keys.BeginTracking(c.nHeldAtStart, Keymap());
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(keys.Track(c.steps[i].bPress, c.steps[i].nKeycode), c.steps[i].nTyped) << c.name << ", step " << i;
    }
}

TEST(QtKeptKeysTest, KeysTypedForNoWindowExpireAndGoWhenAnotherProgramTakesTheKeyboard)
{
    constexpr std::uint64_t kSecond = 1000000;
    CQtKeptKeys keys;
    keys.Keep(Key('b'));                 // for a window a box blocks: no limit
    keys.Keep(Key('o'), 1 * kSecond);    // typed while no window had the keyboard
    keys.Keep(Key('n'), 3 * kSecond);
    keys.KeepAt(0, Key('a'));
    // Taken when the old one is older than the limit, the new one just at it.
    EXPECT_EQ(Tags(keys.Take(3 * kSecond + CQtKeptKeys::kNoWindowMicros)), "abn");
    EXPECT_TRUE(keys.Empty());
    // Taken at once they all go, in order.
    keys.Keep(Key('o'), 1 * kSecond);
    keys.Keep(Key('b'));
    EXPECT_EQ(Tags(keys.Take(1 * kSecond + 1)), "ob");
    // Another program took the keyboard: what was typed for no window is not for this program.
    keys.Keep(Key('o'), 1 * kSecond);
    keys.Keep(Key('b'));
    keys.Keep(Key('n'), 1 * kSecond);
    EXPECT_TRUE(keys.HasTypedForNoWindow());
    keys.ForgetTypedForNoWindow();
    EXPECT_FALSE(keys.HasTypedForNoWindow());
    EXPECT_EQ(Tags(keys.Take(1 * kSecond + 1)), "b");
}

// A key typed as the focus went: its raw key was kept for no window, then the server gave the
// window its own. The window has it once; another key, or the same key's other half, stays.
TEST(QtKeptKeysTest, AKeyTheServerGaveAWindowIsNotKeptAsWell)
{
    auto core = [](char kind, std::uint8_t nKeycode, std::uint32_t nTime) {
        CQtKeptKeys::NativeKey key{};
        key[0] = kind;
        key[1] = char(nKeycode);
        key[4] = char(nTime & 0xFF);
        key[5] = char(nTime >> 8);
        return key;
    };
    constexpr char kPress = 2, kRelease = 3;
    CQtKeptKeys keys;
    keys.Keep(core(kPress, kO, 500));                 // for a window a box blocks
    keys.Keep(core(kRelease, kO, 500), 1000000);      // typed for no window
    keys.Keep(core(kPress, kO, 700), 1000000);
    EXPECT_FALSE(keys.ForgetTypedForNoWindow(core(kRelease, kO, 501)));
    EXPECT_FALSE(keys.ForgetTypedForNoWindow(core(kRelease, kShiftL, 500)));
    EXPECT_FALSE(keys.ForgetTypedForNoWindow(core(kPress, kO, 500)));  // kept for a box's window
    EXPECT_TRUE(keys.ForgetTypedForNoWindow(core(kRelease, kO, 500)));
    EXPECT_FALSE(keys.ForgetTypedForNoWindow(core(kRelease, kO, 500)));  // once
    const auto left = keys.Take(1000001);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0][0], kPress);
    EXPECT_EQ(left[1][4], char(700 & 0xFF));
}
}  // namespace
