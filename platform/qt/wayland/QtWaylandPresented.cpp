/*
 * Each new surface clears the flags and raises the number, which tells late answers apart.
 */
#include "platform/qt/wayland/QtWaylandPresented.h"

void CQtWaylandPresented::Created()
{
    ++m_nSurface;
    m_bSurface = true;
    m_bShown = false;
    m_bAsked = false;
}

void CQtWaylandPresented::Destroyed()
{
    m_bSurface = false;
    m_bShown = false;
    m_bAsked = false;
}

unsigned CQtWaylandPresented::Asked()
{
    m_bAsked = m_bSurface;
    return m_nSurface;
}

void CQtWaylandPresented::CannotAsk()
{
    m_bShown = m_bSurface;
}

void CQtWaylandPresented::Shown(unsigned nSurface)
{
    // After a second Created the number is 2, so a word carrying 1 changes nothing.
    if (m_bSurface && nSurface == m_nSurface)
        m_bShown = true;
}
