// Parameter lists of series 4600VT: the Pn parameters with names, codes, ranges, factory defaults
// and values. For now each page shows the frame of the list.
#include "platform/core/Resources.h"
#include "print/ListPage.h"
#include "print/PrintedLists.h"
#include "res/Resource.h"

void CPrintedLists::PrintParamsVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    CListPage page(*this, pDC, pInfo);
    page.PrintPageHeader(LoadStringResource(IDS_PRINT_PARAMS));
    page.PrintTitleBlock(page.GetCurrentPage());
    page.SelectCellFont();
}

void CPrintedLists::PrintParamsVT(CDC* pDC, CPrintInfo* pInfo)
{
    CListPage page(*this, pDC, pInfo);
    page.PrintPageHeader(LoadStringResource(IDS_PRINT_PARAMS));
    page.SelectCellFont();
}
