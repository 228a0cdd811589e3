#include "platform/qt/wayland/QtWaylandStateAsks.h"

#include <utility>

namespace {
// The states in which the compositor decides the window's size.
constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;
}  // namespace

void CQtWaylandStateAsks::Mapped(Qt::WindowStates states)
{
    m_applied = {};
    m_inFlight.reset();
    m_dropped.reset();
    m_bCompositorSized = false;
    Asked(states);
}

void CQtWaylandStateAsks::Asked(Qt::WindowStates states)
{
    const Qt::WindowStates sized = states & kSized;
    m_bLate = false;
    if (sized != m_applied) {
        // Qt sends it.
        m_inFlight = sized;
        m_dropped.reset();
    } else if (states & Qt::WindowMinimized) {
        // A minimise, in the state the window has: it asks nothing of the size.
    } else if (m_inFlight && *m_inFlight != sized) {
        m_dropped = sized;
    } else {
        m_dropped.reset();
    }
}

std::optional<Qt::WindowStates> CQtWaylandStateAsks::Reported(Qt::WindowStates states, bool bConfigured)
{
    const Qt::WindowStates sized = states & kSized;
    if (!bConfigured) {
        // Qt's word on a minimise asked: the compositor still sizes the window as it last
        // configured it, and configures it anew.
        if (sized)
            m_bCompositorSized = true;
        return std::nullopt;
    }
    m_applied = sized;
    m_bCompositorSized = bool(sized);
    if (m_inFlight && *m_inFlight == sized)
        m_inFlight.reset();
    if (!m_dropped)
        return std::nullopt;
    if (m_inFlight) {
        // Configured before the compositor heard the request on its way (the state asked since
        // agrees): wait for its answer. Any other state is the compositor's own.
        if (sized != *m_dropped) {
            m_inFlight.reset();
            m_dropped.reset();
        }
        return std::nullopt;
    }
    // The compositor answered the request before: what was asked since goes now.
    const Qt::WindowStates again = *std::exchange(m_dropped, std::nullopt);
    if (again == sized)
        return std::nullopt;
    m_inFlight = again;
    m_bLate = false;
    return again;
}
