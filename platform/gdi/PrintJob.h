#pragma once
// The print job and the print preview of a view, in the framework's order (View.h):
//   prepare: the view's OnPreparePrinting, which calls DoPreparePrinting (the print dialog:
//            destination, all pages or a range; in the preview and a direct print, no dialog);
//   begin:   OnBeginPrinting, which sets the last page;
//   pages:   OnPrepareDC and OnPrint for each page, m_nCurPage set (the preview asks again for
//            the page it shows at every paint, in whatever order the user goes);
//   end:     OnEndPrinting.
// Only pages 1 to the last are ever asked for; a job whose last page is below 1 shows and prints
// page 1 alone.
#include <string>

#include "platform/core/Types.h"
#include "platform/gdi/Printer.h"

class CView;
class CPrintInfo;

// The print dialog of a job. TRUE with pInfo's device and range set; FALSE when there is no
// default printer or the user cancelled. In the preview and a direct print it only takes the
// default printer.
BOOL DoPreparePrinting(CView* pView, CPrintInfo* pInfo);

// The framework's print commands (ID_FILE_PRINT with the dialog, ID_FILE_PRINT_DIRECT without):
// runs the job and puts its pages out on the destination. With no default printer nothing is
// opened and nothing said (the caller has its own message); a failed output shows
// PrintFailureText. TRUE when pages went out.
BOOL FilePrint(CView* pView, BOOL bDirect = FALSE);
// The message of an output that failed: "打印未能完成。", then the destination (the file's path or
// the printer's name) and, where the system gave one, its reason, each on a line of its own.
std::string PrintFailureText(const PrinterDevice& device, const std::string& strReason);
// The jobs of this run whose pages went out (a start that prints a file and ends tells by it
// whether it did).
UINT GetPrintedJobCount();

// The print preview: a window modal over the main window with the toolbar of dialog template
// nIDToolbar (its buttons AFX_ID_PREVIEW_*), one page at a time. Returns when it is closed (its
// print button then runs FilePrint). FALSE when it could not start (OnPreparePrinting refused,
// no default printer): the framework's command-failure message has been shown.
BOOL DoPrintPreview(UINT nIDToolbar, CView* pView);
