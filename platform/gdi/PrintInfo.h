#pragma once
// What a print job or the preview tells the view's print steps: the page being drawn, the job's
// pages, the print dialog's choice and the device.
#include "platform/core/Rect.h"
#include "platform/gdi/Printer.h"

class CPrintInfo {
public:
    CPrintInfo() = default;

    // The job's pages: first 1, last as OnBeginPrinting says (0 or below the first: an empty job,
    // which shows and prints page 1 alone).
    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The last page the job shows and prints: the last page set, or the first page alone when
    // the job has none or its length was never set (as a view that counts no pages prints one).
    UINT GetLastJobPage() const
    {
        const UINT nFirst = m_nMinPage < 1 ? 1 : m_nMinPage;
        return m_nMaxPage < nFirst || m_nMaxPage == UNKNOWN_LAST_PAGE ? nFirst : m_nMaxPage;
    }
    static constexpr UINT UNKNOWN_LAST_PAGE = 0xFFFF;
    // The pages chosen in the print dialog (all: first to last).
    UINT GetFromPage() const { return m_bPageRange ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_bPageRange ? m_nToPage : m_nMaxPage; }

    UINT m_nCurPage = 1;             // the page to draw
    BOOL m_bPreview = FALSE;         // the preview asks, not a print job
    BOOL m_bDirect = FALSE;          // print without the print dialog
    BOOL m_bContinuePrinting = TRUE; // OnPrepareDC may clear it to end the job early
    CRect m_rectDraw;                // the printable area in logical units of MM_LOMETRIC
    // The print dialog's answer.
    BOOL m_bPageRange = FALSE;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;
    PrinterDevice m_device;          // the destination (set by DoPreparePrinting)
    BOOL m_bHasDevice = FALSE;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = UNKNOWN_LAST_PAGE;
};
