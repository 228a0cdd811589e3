/*
 * Runs print jobs and the preview through the view's print steps. FilePrint lets the view prepare
 * a CPrintInfo, records each page into one CDC, and hands the pages to the printer backend only
 * when all are drawn. DoPrintPreview prepares the same way but leaves the drawing to CPreviewWnd,
 * and may start a print afterwards. Once OnBeginPrinting has been called, OnEndPrinting follows,
 * also when the job stops early.
 */
#include "platform/gdi/PrintJob.h"

#include <algorithm>
#include <vector>

#include "platform/core/Document.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/View.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/gdi/PrintInfo.h"

namespace {
void SetDevice(CPrintInfo* pInfo, const PrinterDevice& device)
{
    pInfo->m_device = device;
    pInfo->m_bHasDevice = TRUE;
    // Tenths of a millimetre with y pointing up, so the bottom is negative: a 210 x 297 mm area
    // gives (0, 0, 2100, -2970).
    pInfo->m_rectDraw = CRect(0, 0, device.nHorzSizeMM * 10, -device.nVertSizeMM * 10);
}

// The pages a job puts out: the dialog's range within 1 to the last page; an empty job, or one
// whose length was never set, is page 1.
std::vector<UINT> JobPages(const CPrintInfo& info)
{
    const UINT nFirst = std::max<UINT>(1, info.GetMinPage());
    const UINT nLast = info.GetLastJobPage();
    UINT nFrom = nFirst, nTo = nLast;
    if (info.m_bPageRange) {
        nFrom = std::max(nFirst, info.m_nFromPage);
        nTo = std::min(nLast, info.m_nToPage);
    }
    std::vector<UINT> pages;
    // The second test ends the loop if n wraps round to 0. A range past the end yields no pages:
    // with last page 3, a range of 5 to 8 becomes 5 to 3, and FilePrint then returns FALSE.
    for (UINT n = nFrom; n <= nTo && n >= nFrom; ++n)
        pages.push_back(n);
    return pages;
}

void ShowCommandFailure()
{
    AfxMessageBox("命令失败。", MB_OK | MB_ICONERROR);
}

UINT g_nPrintedJobs = 0;
}  // namespace

std::string PrintFailureText(const PrinterDevice& device, const std::string& strReason)
{
    std::string text = "打印未能完成。\n\n" + DescribePrinter(device);
    if (!strReason.empty())
        text += "\n" + strReason;
    return text;
}

UINT GetPrintedJobCount()
{
    return g_nPrintedJobs;
}

BOOL DoPreparePrinting(CView* pView, CPrintInfo* pInfo)
{
    (void)pView;
    if (!pInfo)
        return FALSE;
    PrinterDevice device;
    if (!GetDefaultPrinter(&device))
        return FALSE;
    // The preview and a direct print take the default destination without asking.
    if (!pInfo->m_bPreview && !pInfo->m_bDirect) {
        CPrintDialog dlg(device, pInfo->GetMinPage(), pInfo->GetMaxPage(), AfxGetMainWnd());
        if (dlg.DoModal() != IDOK)
            return FALSE;
        pInfo->m_bPageRange = dlg.PrintRange();
        pInfo->m_nFromPage = dlg.GetFromPage();
        pInfo->m_nToPage = dlg.GetToPage();
        // The destination chosen there is this job's, and where the next ones start.
        device = dlg.GetDevice();
        SetChosenPrinter(&device);
    }
    SetDevice(pInfo, device);
    return TRUE;
}

BOOL FilePrint(CView* pView, BOOL bDirect)
{
    if (!pView)
        return FALSE;
    CPrintInfo info;
    info.m_bDirect = bDirect;
    if (!pView->OnPreparePrinting(&info))
        return FALSE;
    // A view that prepares without DoPreparePrinting may leave the device unset; the default one
    // steps in.
    if (!info.m_bHasDevice) {
        PrinterDevice device;
        if (!GetDefaultPrinter(&device))
            return FALSE;
        SetDevice(&info, device);
    }
    CDC dc(info.m_device);
    pView->OnBeginPrinting(&dc, &info);
    for (UINT nPage : JobPages(info)) {
        info.m_nCurPage = nPage;
        pView->OnPrepareDC(&dc, &info);
        // Tested before StartPage, so the refused page leaves no record, while the pages drawn
        // before it are still printed.
        if (!info.m_bContinuePrinting)
            break;
        dc.StartPage();
        pView->OnPrint(&dc, &info);
        dc.EndPage();
    }
    // Called before the pages go to the backend, so the view can clean up even if printing then
    // fails.
    pView->OnEndPrinting(&dc, &info);
    if (dc.GetPages().empty())
        return FALSE;
    CPrinterBackend* pBackend = GetPrinterBackend();
    const std::string strDocName = pView->GetDocument() ? pView->GetDocument()->GetTitle() : std::string();
    std::string strReason;
    if (!pBackend || !pBackend->PrintPages(info.m_device, strDocName, dc.GetPages(), &strReason)) {
        AfxMessageBox(PrintFailureText(info.m_device, strReason), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // Only jobs the backend reported as done are counted.
    ++g_nPrintedJobs;
    return TRUE;
}

BOOL DoPrintPreview(UINT nIDToolbar, CView* pView)
{
    if (!pView)
        return FALSE;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    // The toolbar template is looked up first, so the view prepares nothing when the preview
    // cannot open.
    BOOL bReady = FindDialogTemplate(nIDToolbar) != nullptr && pView->OnPreparePrinting(&info);
    if (bReady && !info.m_bHasDevice) {
        PrinterDevice device;
        bReady = GetDefaultPrinter(&device);
        if (bReady)
            SetDevice(&info, device);
    }
    if (!bReady) {
        ShowCommandFailure();
        return FALSE;
    }
    // The preview's pages are drawn on the printer's attributes (sizes, text metrics).
    CDC dc(info.m_device);
    pView->OnBeginPrinting(&dc, &info);
    BOOL bPrint = FALSE;
    {
        // The inner scope destroys the window before OnEndPrinting, as it draws with the view and
        // info for as long as it lives.
        CPreviewWnd wnd(nIDToolbar, pView, &info, info.m_device);
        wnd.DoModal();
        bPrint = wnd.PrintChosen();
    }
    pView->OnEndPrinting(&dc, &info);
    // As the preview's print button issues the print command: the view's own handler, if any.
    if (bPrint && !pView->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr))
        FilePrint(pView, FALSE);
    // TRUE means the preview was shown, whatever became of a print started from it.
    return TRUE;
}
