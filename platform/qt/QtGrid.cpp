#include "platform/qt/QtMirror.h"
#include "platform/qt/QtScreen.h"

std::unique_ptr<CQtMirror> MakeGridMirror(CQtScreen&, CWnd*)
{
    return nullptr;
}
