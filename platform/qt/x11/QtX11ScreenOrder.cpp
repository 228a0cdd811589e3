#include "platform/qt/x11/QtX11ScreenOrder.h"

#include <xcb/xcb.h>

#include "platform/core/Clock.h"
#include "platform/qt/x11/QtX11Server.h"

namespace {
// Marks kept for the panels that ask: far more than can be in question at once.
constexpr size_t kKeptMarks = 256;
constexpr char kMarkProperty[] = "PARVITUNE_SHOWN";
}  // namespace

std::unique_ptr<CQtScreenOrder> CQtX11ScreenOrder::Make(CQtX11Server& x11)
{
    xcb_connection_t* pConnection = x11.Connection();
    if (!pConnection)
        return nullptr;
    const std::uint32_t root = x11.Root();
    const std::uint32_t atom = x11.Atom(kMarkProperty);
    if (!atom || !root)
        return nullptr;
    return std::unique_ptr<CQtScreenOrder>(new CQtX11ScreenOrder(x11, root, atom));
}

CQtX11ScreenOrder::CQtX11ScreenOrder(CQtX11Server& x11, std::uint32_t root, std::uint32_t atom)
    : CQtScreenOrder(TRUE), m_x11(x11), m_atom(atom)
{
    xcb_connection_t* pConnection = x11.Connection();
    m_window = xcb_generate_id(pConnection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(pConnection, XCB_COPY_FROM_PARENT, m_window, root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(pConnection);
}

CQtX11ScreenOrder::~CQtX11ScreenOrder()
{
    if (xcb_connection_t* pConnection = m_x11.Connection()) {
        xcb_destroy_window(pConnection, m_window);
        xcb_flush(pConnection);
    }
}

ShownMark CQtX11ScreenOrder::MarkShown(HWND)
{
    // What the windows show now is drawn and sent to the server first: the server takes requests
    // in the order they were sent, so the change below is stamped once the drawing is on the
    // screen, whichever window holds it.
    SendDrawing();
    const ShownMark nId = m_nNextMark++;
    const std::uint32_t value = std::uint32_t(nId);
    if (xcb_connection_t* pConnection = m_x11.Connection()) {
        xcb_change_property(pConnection, XCB_PROP_MODE_REPLACE, m_window, m_atom, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(pConnection);
    }
    m_marks.push_back(Mark{nId});
    if (m_marks.size() > kKeptMarks)
        m_marks.pop_front();
    return nId;
}

bool CQtX11ScreenOrder::TakeMark(const void* pXcbEvent)
{
    const auto* pEvent = static_cast<const xcb_property_notify_event_t*>(pXcbEvent);
    if ((pEvent->response_type & 0x7F) != XCB_PROPERTY_NOTIFY || pEvent->window != m_window || pEvent->atom != m_atom)
        return false;
    // The changes come back in the order they were made.
    for (Mark& mark : m_marks) {
        if (!mark.bBack) {
            mark.bBack = TRUE;
            mark.nOrder = Extend(pEvent->time);
            mark.nClock = GetClock().NowMicros();
            break;
        }
    }
    return true;
}

BOOL CQtX11ScreenOrder::GivenAfter(const MSG& msg, ShownMark mark)
{
    for (const Mark& m : m_marks) {
        if (m.nId != mark)
            continue;
        // Not back yet: whatever input the program has was given before it.
        if (!m.bBack)
            return PlaceClick(MomentAt(std::int64_t(msg.time)), std::nullopt) == ClickPlace::Seen;
        // The server's times of the click and of the change, each a whole millisecond; input the
        // server did not stamp, by when the program received it and heard of the change.
        if (msg.order)
            return PlaceClick(MomentInMillisecond(std::int64_t(msg.order)), MomentInMillisecond(std::int64_t(m.nOrder))) ==
                   ClickPlace::Seen;
        return PlaceClick(MomentAt(std::int64_t(msg.time)), MomentAt(std::int64_t(m.nClock))) == ClickPlace::Seen;
    }
    return TRUE;  // long past
}
