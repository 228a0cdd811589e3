#pragma once
// The mirrors of each family of windows. Each maker returns nullptr for a window not of its
// family; CQtMirror::Make asks them in turn.
#include <memory>

class CQtMirror;
class CQtScreen;
class CWnd;

std::unique_ptr<CQtMirror> MakeGridMirror(CQtScreen& screen, CWnd* pWnd);       // QtGrid.cpp
std::unique_ptr<CQtMirror> MakeFrameMirror(CQtScreen& screen, CWnd* pWnd);      // QtFrame.cpp
std::unique_ptr<CQtMirror> MakeButtonMirror(CQtScreen& screen, CWnd* pWnd);
std::unique_ptr<CQtMirror> MakeEditMirror(CQtScreen& screen, CWnd* pWnd);
std::unique_ptr<CQtMirror> MakeStaticMirror(CQtScreen& screen, CWnd* pWnd);
std::unique_ptr<CQtMirror> MakeListItemsMirror(CQtScreen& screen, CWnd* pWnd);  // list and combo boxes
std::unique_ptr<CQtMirror> MakeProgressMirror(CQtScreen& screen, CWnd* pWnd);
std::unique_ptr<CQtMirror> MakeScrollBarMirror(CQtScreen& screen, CWnd* pWnd);
std::unique_ptr<CQtMirror> MakeTabMirror(CQtScreen& screen, CWnd* pWnd);
std::unique_ptr<CQtMirror> MakePreviewMirror(CQtScreen& screen, CWnd* pWnd);    // QtPrint.cpp
// Dialogs, the document area, views and other plain windows: never nullptr, so asked last.
std::unique_ptr<CQtMirror> MakeWindowMirror(CQtScreen& screen, CWnd* pWnd);
