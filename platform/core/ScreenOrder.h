#pragma once
// What the user could see when he gave an input. The screen tells it by the window system's own
// order of events: where each input stands in it (MSG::order) and where what the program drew
// reached the screen (a mark), whenever the program hears of either. Without a screen, the clock
// stands for that order: input is stamped when it is queued, a mark when it is made.
#include "platform/core/Messages.h"

class CWnd;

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
