/*
 * Keeps a single due time, which a focus loss can only postpone and each look uses up.
 */
#include "platform/qt/x11/QtX11LookTimes.h"

void CQtX11LookTimes::Watch(std::int64_t nNowMs)
{
    m_nLooks = 0;
    m_nDueMs = nNowMs + kFirstLookMs;
}

void CQtX11LookTimes::FocusOut(std::int64_t nNowMs)
{
    if (m_nDueMs >= 0 && m_nDueMs < nNowMs + kFirstLookMs)
        m_nDueMs = nNowMs + kFirstLookMs;
}

void CQtX11LookTimes::Looked(std::int64_t nNowMs, bool bAgain)
{
    m_nDueMs = -1;
    // Waits after looks run 300, 600, 1200, 2400 ms; the fifth look schedules none.
    if (bAgain && ++m_nLooks < kLooks)
        m_nDueMs = nNowMs + (std::int64_t(kFirstLookMs) << m_nLooks);
}
