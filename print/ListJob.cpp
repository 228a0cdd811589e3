// The steps of a print job on the printed lists: the pages counted before, one renderer per page,
// the compare lists' first rows reset after.
#include "state/DocumentState.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"
#include "print/PrintedLists.h"

void CPrintedLists::BeginListJob(CDC*, CPrintInfo* pInfo)
{
    const int nLastPage = CountJobPages(g_nDocKind, g_strSeries);
    // 0 pages: the job shows and prints its first page alone, the frame without rows.
    if (nLastPage >= 0 && pInfo)
        pInfo->SetMaxPage(UINT(nLastPage));
}

void CPrintedLists::PrintListPage(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(MM_LOMETRIC);
    m_nPageWidth = pDC->GetDeviceCaps(HORZSIZE) * 10;
    m_nPageHeight = pDC->GetDeviceCaps(VERTSIZE) * 10;
    if (Renderer pfnRender = ChooseRenderer(g_nDocKind, g_strSeries, m_bPrintTitle))
        (this->*pfnRender)(pDC, pInfo);
}

void CPrintedLists::EndListJob(CDC*, CPrintInfo*)
{
    for (int& nRow : m_nFirstRow)
        nRow = 0;
}
