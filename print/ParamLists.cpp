// Parameter lists of series 4600KR, 4600DN and 4700HL: the chosen groups one after the other,
// each with names, codes, ranges, factory defaults and values. For now each page shows the frame
// of the list.
#include "platform/core/Resources.h"
#include "print/ListPage.h"
#include "print/PrintedLists.h"
#include "res/Resource.h"

namespace {
void PrintParamsFrame(CPrintedLists& lists, CDC* pDC, CPrintInfo* pInfo, int bTitle)
{
    CListPage page(lists, pDC, pInfo);
    page.PrintFrame(LoadStringResource(IDS_PRINT_PARAMS), bTitle);
}
}  // namespace

void CPrintedLists::PrintParamsKRWithTitle(CDC* pDC, CPrintInfo* pInfo) { PrintParamsFrame(*this, pDC, pInfo, 1); }
void CPrintedLists::PrintParamsKR(CDC* pDC, CPrintInfo* pInfo) { PrintParamsFrame(*this, pDC, pInfo, 0); }
void CPrintedLists::PrintParamsDNWithTitle(CDC* pDC, CPrintInfo* pInfo) { PrintParamsFrame(*this, pDC, pInfo, 1); }
void CPrintedLists::PrintParamsDN(CDC* pDC, CPrintInfo* pInfo) { PrintParamsFrame(*this, pDC, pInfo, 0); }
void CPrintedLists::PrintParamsHLWithTitle(CDC* pDC, CPrintInfo* pInfo) { PrintParamsFrame(*this, pDC, pInfo, 1); }
void CPrintedLists::PrintParamsHL(CDC* pDC, CPrintInfo* pInfo) { PrintParamsFrame(*this, pDC, pInfo, 0); }
