#include "platform/qt/QtScreenOrder.h"

#include <QCoreApplication>
#include <QInputEvent>

#include "platform/core/Clock.h"

std::unique_ptr<CQtScreenOrder> CQtScreenOrder::MakeUnstamped()
{
    return std::unique_ptr<CQtScreenOrder>(new CQtScreenOrder(FALSE));
}

CQtScreenOrder::CQtScreenOrder(BOOL bStamped) : m_bStamped(bStamped)
{
    m_pPrevious = SetScreenOrder(this);
}

CQtScreenOrder::~CQtScreenOrder()
{
    SetScreenOrder(m_pPrevious);
}

std::uint64_t CQtScreenOrder::Extend(std::uint32_t nServerTime)
{
    m_nLastOrder = ExtendStamp(m_nLastOrder, nServerTime);
    return m_nLastOrder;
}

void CQtScreenOrder::Stamp(const QEvent* pEvent)
{
    if (!m_bStamped || !pEvent->isInputEvent())
        return;
    const auto nTime = static_cast<const QInputEvent*>(pEvent)->timestamp();
    if (nTime) {
        m_nInputOrder = Extend(std::uint32_t(nTime));
        Stamped(std::uint32_t(nTime));
    }
}

void CQtScreenOrder::BeginGiving(std::uint64_t nReceived, std::uint64_t nStamp)
{
    // Input given on as part of held input (a button that a box came up over meanwhile) was
    // received when the held input was.
    if (m_nGiving++ == 0 || nReceived)
        m_nGivingTime = nReceived;
    if (m_bStamped && nStamp)
        m_nInputOrder = Extend(std::uint32_t(nStamp));
}

void CQtScreenOrder::EndGiving()
{
    if (m_nGiving > 0 && --m_nGiving == 0)
        m_nGivingTime = 0;
}

void CQtScreenOrder::SendDrawing()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

bool CQtScreenOrder::TakeMark(const void*)
{
    return false;
}

ShownMark CQtScreenOrder::MarkShown(HWND)
{
    SendDrawing();
    return GetClock().NowMicros();
}

BOOL CQtScreenOrder::GivenAfter(const MSG& msg, ShownMark mark)
{
    // Input is stamped when it is received, a mark when it is made.
    return PlaceClick(MomentAt(std::int64_t(msg.time)), MomentAt(std::int64_t(mark))) == ClickPlace::Seen;
}
