#pragma once
// Where input and drawing stand in the window system's order of events. Input stamped before a
// mark was given while the screen still showed what was there before: however late the program
// hears of either. How the mark is learned depends on the window system: the X server stamps a
// change the program makes right after its drawing (QtX11ScreenOrder.h), a Wayland compositor tells
// when the drawing was presented (QtWaylandScreenOrder.h). Without either (the offscreen screen of
// tests), the program's clock stands for that order. What the screen's input code asks of the
// order (the stamps its messages carry) is the same on each and lives here.
#include <QEvent>
#include <cstdint>
#include <memory>

#include "platform/core/ScreenOrder.h"

class CQtScreenOrder : public CScreenOrder {
public:
    // The order where the window system tells none (the offscreen screen of tests), installed as
    // the layer's; the screen makes the window system's where there is one.
    static std::unique_ptr<CQtScreenOrder> MakeUnstamped();
    ~CQtScreenOrder() override;
    CQtScreenOrder(const CQtScreenOrder&) = delete;
    CQtScreenOrder& operator=(const CQtScreenOrder&) = delete;

    // The input Qt delivers now: the messages it makes carry its place in the order.
    void Stamp(const QEvent* pEvent);
    // While held input is given on, or input given under a box: the time the program received it
    // (0: now, or the time of the giving this one is part of) and, where known here, the input's
    // own stamp (0: the one Qt's event carries).
    void BeginGiving(std::uint64_t nReceived, std::uint64_t nStamp = 0);
    void EndGiving();
    // What a message the screen posts now carries: when the program received its input (0: now),
    // and the input's place in the window system's order (0: none known).
    std::uint64_t InputTime() const { return m_nGivingTime; }
    std::uint64_t InputOrder() const { return m_nInputOrder; }

    // A mark coming back from the X server; true when pXcbEvent was one.
    virtual bool TakeMark(const void* pXcbEvent);

    ShownMark MarkShown(HWND hWnd) override;
    BOOL GivenAfter(const MSG& msg, ShownMark mark) override;

protected:
    // Installs itself as the layer's order; with bStamped, input events carry a window system's
    // time that the messages carry on.
    explicit CQtScreenOrder(BOOL bStamped);
    // The window system's 32-bit millisecond time as a place in the order (never 0).
    std::uint64_t Extend(std::uint32_t nServerTime);
    // Draws what the windows show now and sends it to the window system.
    static void SendDrawing();
    // Each input Qt delivers now with a window system's time, as it comes.
    virtual void Stamped(std::uint32_t) {}

private:
    const BOOL m_bStamped;
    std::uint64_t m_nLastOrder = 0;
    std::uint64_t m_nInputOrder = 0;
    std::uint64_t m_nGivingTime = 0;
    int m_nGiving = 0;
    CScreenOrder* m_pPrevious = nullptr;
};
