#pragma once
// When the keyboard is next looked for after a watch began (QtX11Activation.h), on a clock of
// milliseconds. The first look comes kFirstLookMs after the watch began, each later one twice as
// long after the one before, kLooks in all: a window manager on a loaded machine may take a second
// to act on the window that went. Qt, told that a window of the program lost the keyboard, waits
// 100 ms for a focus-in before it names no window as having it; a look's request for a window
// comes back to that window, and Qt takes it for the keyboard, so Qt's word of none coming after
// that would take it away again (and close a menu a key typed meanwhile opened). So while a look
// is due, none comes sooner than kFirstLookMs after the last focus-out of the program's windows.
#include <cstdint>

class CQtX11LookTimes {
public:
    static constexpr int kFirstLookMs = 150;
    static constexpr int kLooks = 5;

    // A watch begins: the looks start over.
    void Watch(std::int64_t nNowMs);
    // A window of the program lost the keyboard (not by the pointer's place alone).
    void FocusOut(std::int64_t nNowMs);
    // The look due was made; bAgain: the keyboard is to be looked for again later.
    void Looked(std::int64_t nNowMs, bool bAgain);
    // A window of the program has the keyboard: no look is due.
    void Stop() { m_nDueMs = -1; }
    // When the next look is due (-1: none).
    std::int64_t DueMs() const { return m_nDueMs; }

private:
    std::int64_t m_nDueMs = -1;
    int m_nLooks = 0;  // since the watch began
};
