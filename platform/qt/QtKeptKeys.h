#pragma once
// Keys kept for the window that is to take them (QtX11Input.h): those the server gave a window that
// a new box blocks, and those it gave no window at all. A key typed while no window had the
// keyboard is the user's only for a while, and only until another program takes the keyboard; it
// keeps the modifiers held as it was typed, followed here from the display's raw keys, which tell
// none.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CQtKeptKeys {
public:
    // A key as the X server sends it (a core key event).
    using NativeKey = std::array<char, 32>;
    // A key that changes the modifiers: while it is held, or (bLocks: Caps Lock, Num Lock) from
    // one press to the next.
    struct ModifierKey {
        std::uint8_t nKeycode;
        std::uint16_t nMask;
        bool bLocks;
    };
    // How long a key typed while no window had the keyboard waits for a window to take it. A
    // window manager gives the keyboard on a second or two after a window went (weston's once the
    // window faded out); a key older than that the user no longer expects to act, and one left from
    // before he turned elsewhere (an Enter) would press whatever button has the focus then.
    static constexpr std::uint64_t kNoWindowMicros = 5000000;

    // The display's keys are followed from now: the modifiers held, as the server tells, and the
    // keys that change them.
    void BeginTracking(std::uint16_t nHeld, std::vector<ModifierKey> modifierKeys);
    // A key of the display pressed or released: the modifiers held as it was typed, before its own
    // change (as a core key event reports them).
    std::uint16_t Track(bool bPress, std::uint8_t nKeycode);

    // Kept behind the others: for a window that a box blocks (nTypedMicros 0), or typed while no
    // window had the keyboard, at nTypedMicros of the real clock.
    void Keep(const NativeKey& key, std::uint64_t nTypedMicros = 0);
    // Kept for a window that a box blocks, at place n from the front.
    void KeepAt(std::size_t n, const NativeKey& key);
    // The server gave a window of the program a key that was kept as typed for no window (its raw
    // key came first, when the focus was about to go): the window has it, once. False when none
    // was kept.
    bool ForgetTypedForNoWindow(const NativeKey& key);
    // Another program took the keyboard: keys typed while no window had it are not for this one.
    void ForgetTypedForNoWindow();
    // The keys to give now, in order, but for those typed while no window had the keyboard more
    // than kNoWindowMicros ago; nothing is kept after.
    std::vector<NativeKey> Take(std::uint64_t nNowMicros);
    bool Empty() const { return m_keys.empty(); }
    bool HasTypedForNoWindow() const;
    void Clear() { m_keys.clear(); }

private:
    struct Kept {
        NativeKey key;
        std::uint64_t nTypedMicros;
    };
    std::deque<Kept> m_keys;
    std::uint16_t m_nHeld = 0;        // the modifiers held now
    std::uint16_t m_nHeldBefore = 0;  // of those, held (or locked) by keys pressed before the watch began
    std::vector<std::uint8_t> m_heldKeys;  // the modifier keys pressed since, not released
    std::vector<ModifierKey> m_modifierKeys;
};
