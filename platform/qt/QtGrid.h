#pragma once
// The grid kit's windows on the screen.
#include <QFont>

#include "platform/core/Wnd.h"
#include "platform/core/LogFont.h"

// A grid's font record as a Qt font, on top of base (whose faces stand in for missing glyphs).
QFont FontOf(const LOGFONT& lf, const QFont& base);
// Whether typed double-byte characters go to pWnd whole (as the input method's characters).
BOOL TakesWholeCharacters(const CWnd* pWnd);
