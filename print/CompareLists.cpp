// Compare lists: the compare rows of a drive with the defaults (kind 1), of two documents
// (kind 2) and of documents with the defaults (kind 3), continued from page to page; one renderer
// per kind shared by 4600KR, 4600DN and 4700HL, and one per kind for 4600VT. For now each page
// shows the frame of the list under the comparison's title.
#include "platform/core/Resources.h"
#include "print/ListPage.h"
#include "print/PrintedLists.h"
#include "res/Resource.h"

namespace {
void PrintCompareFrame(CPrintedLists& lists, CDC* pDC, CPrintInfo* pInfo, UINT nTitle, int bTitle)
{
    CListPage page(lists, pDC, pInfo);
    page.PrintPageHeader(LoadStringResource(nTitle));
    if (bTitle)
        page.PrintTitleBlock(page.GetCurrentPage());
    page.SelectCellFont();
}
}  // namespace

void CPrintedLists::PrintDriveCompareWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DRIVE, 1);
}
void CPrintedLists::PrintDriveCompare(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DRIVE, 0);
}
void CPrintedLists::PrintDocCompareWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DOCS, 1);
}
void CPrintedLists::PrintDocCompare(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DOCS, 0);
}
void CPrintedLists::PrintDefaultCompareWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DEFAULTS, 1);
}
void CPrintedLists::PrintDefaultCompare(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DEFAULTS, 0);
}
void CPrintedLists::PrintDriveCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DRIVE, 1);
}
void CPrintedLists::PrintDriveCompareVT(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DRIVE, 0);
}
void CPrintedLists::PrintDocCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DOCS, 1);
}
void CPrintedLists::PrintDocCompareVT(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DOCS, 0);
}
void CPrintedLists::PrintDefaultCompareVTWithTitle(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DEFAULTS, 1);
}
void CPrintedLists::PrintDefaultCompareVT(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCompareFrame(*this, pDC, pInfo, ID_COMPARE_DEFAULTS, 0);
}
