#include "platform/qt/QtScreenOrder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputEvent>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/core/Clock.h"
#include "platform/qt/QtWaylandShown.h"

namespace {
// Marks kept for the panels that ask: far more than can be in question at once.
constexpr size_t kKeptMarks = 256;
constexpr char kMarkProperty[] = "PARVITUNE_SHOWN";
}  // namespace

CQtScreenOrder::CQtScreenOrder()
{
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    if (pConnection) {
        xcb_intern_atom_reply_t* pAtom = xcb_intern_atom_reply(
            pConnection, xcb_intern_atom(pConnection, 0, std::uint16_t(std::strlen(kMarkProperty)), kMarkProperty),
            nullptr);
        const xcb_screen_t* pScreen = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data;
        if (pAtom && pScreen) {
            m_pConnection = pConnection;
            m_atom = pAtom->atom;
            m_window = xcb_generate_id(pConnection);
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_create_window(pConnection, XCB_COPY_FROM_PARENT, m_window, pScreen->root, -1, -1, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
            xcb_flush(pConnection);
        }
        std::free(pAtom);
    } else if (CQtWaylandShown::OnWayland()) {
        m_pWayland = std::make_unique<CQtWaylandShown>();
    }
    m_pPrevious = SetScreenOrder(this);
}

CQtScreenOrder::~CQtScreenOrder()
{
    SetScreenOrder(m_pPrevious);
    if (m_pConnection) {
        xcb_destroy_window(m_pConnection, m_window);
        xcb_flush(m_pConnection);
    }
}

std::uint64_t CQtScreenOrder::Extend(std::uint32_t nServerTime)
{
    // The server's time wraps after 49 days; whatever is compared lies within days of the last.
    if (!m_nLastOrder)
        m_nLastOrder = (std::uint64_t(1) << 32) + nServerTime;
    else
        m_nLastOrder += std::int64_t(std::int32_t(nServerTime - std::uint32_t(m_nLastOrder)));
    return m_nLastOrder;
}

void CQtScreenOrder::Stamp(const QEvent* pEvent)
{
    if ((!m_pConnection && !m_pWayland) || !pEvent->isInputEvent())
        return;
    const auto nTime = static_cast<const QInputEvent*>(pEvent)->timestamp();
    if (!nTime)
        return;
    m_nInputOrder = Extend(std::uint32_t(nTime));
    // The compositor's input (Qt's own events, made in the program, carry none or the program's).
    const QEvent::Type type = pEvent->type();
    if (m_pWayland && !m_nGiving && pEvent->spontaneous() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress ||
         type == QEvent::KeyRelease))
        m_pWayland->TakeInputStamp(std::uint32_t(nTime));
}

void CQtScreenOrder::BeginGiving(std::uint64_t nReceived, std::uint64_t nStamp)
{
    ++m_nGiving;
    m_nGivingTime = nReceived;
    if ((m_pConnection || m_pWayland) && nStamp)
        m_nInputOrder = Extend(std::uint32_t(nStamp));
}

void CQtScreenOrder::EndGiving()
{
    if (m_nGiving > 0 && --m_nGiving == 0)
        m_nGivingTime = 0;
}

ShownMark CQtScreenOrder::MarkShown()
{
    // What the windows show now is drawn and sent to the window system first: the server takes
    // requests in the order they were sent, so the change below is stamped once the drawing is on
    // the screen; a compositor is asked about what the surfaces hold once it is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (m_pWayland) {
        const ShownMark nId = m_nNextMark++;
        m_pWayland->MarkShown(nId);
        return nId;
    }
    if (!m_pConnection)
        return GetClock().NowMicros();
    const ShownMark nId = m_nNextMark++;
    const std::uint32_t value = std::uint32_t(nId);
    xcb_change_property(m_pConnection, XCB_PROP_MODE_REPLACE, m_window, m_atom, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(m_pConnection);
    m_marks.push_back(Mark{nId});
    if (m_marks.size() > kKeptMarks)
        m_marks.pop_front();
    return nId;
}

bool CQtScreenOrder::TakeMark(const void* pXcbEvent)
{
    const auto* pEvent = static_cast<const xcb_property_notify_event_t*>(pXcbEvent);
    if (!m_pConnection || (pEvent->response_type & 0x7F) != XCB_PROPERTY_NOTIFY || pEvent->window != m_window ||
        pEvent->atom != m_atom)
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

BOOL CQtScreenOrder::GivenAfter(const MSG& msg, ShownMark mark)
{
    if (m_pWayland)
        return m_pWayland->GivenAfter(msg, mark);
    if (!m_pConnection)
        return msg.time >= mark;
    for (const Mark& m : m_marks) {
        if (m.nId != mark)
            continue;
        // Not back yet: whatever input the program has was given before it.
        if (!m.bBack)
            return FALSE;
        // Input of the same millisecond as the change may have come first.
        if (msg.order)
            return msg.order > m.nOrder;
        return msg.time >= m.nClock;
    }
    return TRUE;  // long past
}
