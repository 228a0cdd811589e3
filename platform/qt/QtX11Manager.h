#pragma once
// Whether a window manager runs on the program's X display. Where none does, nobody frames,
// places or maximises the program's windows: the program gives them their places itself.

// True on an X display whose screen a window manager manages; false elsewhere (no X display, or
// one where no window manager runs).
bool X11WindowManagerRuns();
