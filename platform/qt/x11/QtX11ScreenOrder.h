#pragma once
// The X server's order of events. Each input event carries the server's time at which the user
// gave it; what the program drew reaches the screen when the server takes the drawing, and a
// property the program changes on a window of its own right after it comes back as an event
// stamped with the server's time of that change (a mark).
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/qt/QtScreenOrder.h"

class CQtX11Server;

class CQtX11ScreenOrder : public CQtScreenOrder {
public:
    // Where Qt runs on an X display (nullptr elsewhere).
    static std::unique_ptr<CQtScreenOrder> Make(CQtX11Server& x11);
    ~CQtX11ScreenOrder() override;

    bool TakeMark(const void* pXcbEvent) override;
    ShownMark MarkShown(HWND hWnd) override;
    BOOL GivenAfter(const MSG& msg, ShownMark mark) override;

private:
    CQtX11ScreenOrder(CQtX11Server& x11, std::uint32_t root, std::uint32_t atom);

    struct Mark {
        ShownMark nId = 0;
        BOOL bBack = FALSE;
        std::uint64_t nOrder = 0;  // the server's time of the change
        std::uint64_t nClock = 0;  // when the program heard of it
    };
    CQtX11Server& m_x11;  // the connection the marks go over
    std::uint32_t m_window = 0;  // a window of the program's own that only carries the marks
    std::uint32_t m_atom = 0;
    std::deque<Mark> m_marks;  // the latest, oldest first
    ShownMark m_nNextMark = 1;
};
