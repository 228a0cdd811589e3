#pragma once
// A window's state on a native Wayland display, between what the program asks and what the
// compositor configures. The compositor decides the state; the program asks, and every state it
// asks reaches the compositor, however slow the display. Qt sends a maximise or full screen asked
// only where it differs from the state of the last configure Qt applied: asked while the
// compositor is yet to answer an earlier request (a restore given as a maximise is on its way),
// the state goes nowhere, and the compositor then configures the earlier one. Such an ask is
// asked again once the compositor answered the earlier request, and only then: a state the
// compositor configured of its own (its key, a kiosk's rule) is never fought.
// While the compositor sizes the window (maximised, full screen) or is yet to configure a state
// the program asked, a size the program asks for waits (a compositor ends a program whose
// maximised window commits another size than it configured: weston), at most a while where
// the compositor answers nothing.
// Fed, for one window, the program's asks and Qt's reports of the state, in order; the states are
// the ones that bind the window's size (maximised, full screen).
#include <QtCore/qnamespace.h>
#include <optional>

class CQtWaylandStateAsks {
public:
    // Qt maps the window anew, asking the states it has (a new top-level: nothing configured yet).
    void Mapped(Qt::WindowStates states);
    // The program asks Qt for states.
    void Asked(Qt::WindowStates states);
    // Qt's report of the window's states: bConfigured, a configure's; else Qt's own word on a
    // minimise asked, which the compositor heard nothing of but the minimise. The states to ask
    // again now (none: nothing); the report is then of a state the window is to leave.
    std::optional<Qt::WindowStates> Reported(Qt::WindowStates states, bool bConfigured);
    // The compositor was given a while to answer the last ask and did not.
    void AnswerLate() { m_bLate = true; }
    // Whether a size the program asks for now waits.
    bool SizeWaits() const { return m_bCompositorSized || ((m_inFlight || m_dropped) && !m_bLate); }

private:
    Qt::WindowStates m_applied;                 // as Qt applied the last configure
    std::optional<Qt::WindowStates> m_inFlight;  // the last request Qt sent, not yet configured
    std::optional<Qt::WindowStates> m_dropped;   // asked while it was on its way: Qt sent nothing
    bool m_bCompositorSized = false;
    bool m_bLate = false;
};
