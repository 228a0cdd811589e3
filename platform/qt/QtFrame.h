#pragma once
// The screen's parts of a frame that tests look at.
class CQtScreen;
class CWnd;
class QMenuBar;

// The menu bar of a top-level frame's window (nullptr when pFrame is none).
QMenuBar* MenuBarOf(CQtScreen& screen, CWnd* pFrame);
