#pragma once
// Whether the user can have seen a window on a native Wayland display: the compositor showed a
// frame of the surface the window has now. Qt takes a window's surface down when it hides it and
// makes a new one when it shows it again (a box mapped anew), and the compositor shows nothing of
// the new one until it shows a frame of it, however long ago the last surface was shown. Once
// shown, a surface stays so while it lives: Qt calls a window unexposed whenever the compositor
// is slow to answer its own frame questions, while the window is on the screen all along.
// Fed, for one window, what the program hears of its surfaces, in the order it hears it; the
// compositor's word comes behind the input Qt read before it.
class CQtWaylandPresented {
public:
    // Qt made the window a surface (it shows the window): nothing of it has been shown.
    void Created();
    // Qt took the surface down (it hid the window): a question asked of it is answered never.
    void Destroyed();
    // Whether to ask of the next frame Qt commits: the surface lives, nothing of it was shown,
    // and nothing asked of it waits for an answer.
    bool Wanted() const { return m_bSurface && !m_bShown && !m_bAsked; }
    // Asked of the surface the window has now; the compositor's word carries the returned number.
    unsigned Asked();
    // Nothing could be asked of the surface: it counts as shown.
    void CannotAsk();
    // The compositor's word that a frame of surface nSurface was shown, as the input before it has
    // been handed out. A word of a surface taken down since is no word of the new one.
    void Shown(unsigned nSurface);
    // Whether a frame of the surface the window has now was shown.
    bool Presented() const { return m_bSurface && m_bShown; }

private:
    unsigned m_nSurface = 0;  // the surface the window has now, or had last
    bool m_bSurface = false;
    bool m_bShown = false;
    bool m_bAsked = false;
};
