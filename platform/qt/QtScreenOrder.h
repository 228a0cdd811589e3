#pragma once
// Where input and drawing stand in the window system's order of events. Each input event carries
// the X server's time at which the user gave it; what the program drew reaches the screen when
// the server takes the drawing, and a property the program changes on a window of its own right
// after it comes back as an event stamped with the server's time of that change (a mark). Input
// stamped before a mark was given while the screen still showed what was there before: however
// late the program hears of either. On a native Wayland display the compositor tells when the
// drawing was presented (QtWaylandShown.h). Without either (the offscreen screen of tests), the
// program's clock stands for that order.
#include <QEvent>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/core/ScreenOrder.h"

struct xcb_connection_t;
class CQtWaylandShown;

class CQtScreenOrder : public CScreenOrder {
public:
    CQtScreenOrder();
    ~CQtScreenOrder() override;
    CQtScreenOrder(const CQtScreenOrder&) = delete;
    CQtScreenOrder& operator=(const CQtScreenOrder&) = delete;

    // The input Qt delivers now: the messages it makes carry its place in the order.
    void Stamp(const QEvent* pEvent);
    // While held input is given on, or input given under a box: the time the program received it
    // (0: now) and, where known here, the input's own stamp (0: the one Qt's event carries).
    void BeginGiving(std::uint64_t nReceived, std::uint64_t nStamp = 0);
    void EndGiving();
    // What a message the screen posts now carries: when the program received its input (0: now),
    // and the input's place in the window system's order (0: none known).
    std::uint64_t InputTime() const { return m_nGivingTime; }
    std::uint64_t InputOrder() const { return m_nInputOrder; }

    // A mark coming back from the window system; true when pXcbEvent was one.
    bool TakeMark(const void* pXcbEvent);

    ShownMark MarkShown() override;
    BOOL GivenAfter(const MSG& msg, ShownMark mark) override;

private:
    // The server's 32-bit millisecond time as a place in the order (never 0).
    std::uint64_t Extend(std::uint32_t nServerTime);

    struct Mark {
        ShownMark nId = 0;
        BOOL bBack = FALSE;
        std::uint64_t nOrder = 0;  // the server's time of the change
        std::uint64_t nClock = 0;  // when the program heard of it
    };
    xcb_connection_t* m_pConnection = nullptr;
    std::uint32_t m_window = 0;  // a window of the program's own that only carries the marks
    std::uint32_t m_atom = 0;
    std::deque<Mark> m_marks;  // the latest, oldest first
    ShownMark m_nNextMark = 1;
    std::uint64_t m_nLastOrder = 0;
    std::uint64_t m_nInputOrder = 0;
    std::uint64_t m_nGivingTime = 0;
    int m_nGiving = 0;
    CScreenOrder* m_pPrevious = nullptr;
    std::unique_ptr<CQtWaylandShown> m_pWayland;
};
