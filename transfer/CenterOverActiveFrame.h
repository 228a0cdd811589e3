#pragma once
// Places a top-level window over the middle of the main window's active frame window (the
// document window when there is one, else the main window), its size unchanged. Nothing moves
// while there is no main window.
class CWnd;

void CenterOverActiveFrame(CWnd* pWnd);
