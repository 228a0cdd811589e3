/*
 * Drives the preview's page and zoom: button clicks and the page keys end in ShowPage or SetZoom,
 * which keep the value in range, and Redraw then has the view record the page into a new CDC whose
 * record m_page shows. The view learns the page number from the caller's CPrintInfo, so the view
 * and that object must outlive the window. Previews chain through g_pCurrent and m_pPrevious, so
 * nested ones must be destroyed in reverse order of creation.
 */
#include "platform/gdi/PreviewWnd.h"

#include <algorithm>

#include "platform/core/FrameworkIds.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/View.h"

namespace {
CPreviewWnd* g_pCurrent = nullptr;
}  // namespace

CPreviewWnd::CPreviewWnd(UINT nIDToolbar, CView* pView, CPrintInfo* pInfo, const PrinterDevice& device)
    : CDialog(nIDToolbar, AfxGetMainWnd()), m_pView(pView), m_pInfo(pInfo), m_device(device)
{
    m_page.m_device = device;
    m_pPrevious = g_pCurrent;
    g_pCurrent = this;
}

CPreviewWnd::~CPreviewWnd()
{
    // The window goes while m_page and m_pDC still exist; members are destroyed only after this
    // body.
    if (m_hWnd)
        DestroyWindow();
    g_pCurrent = m_pPrevious;
}

CPreviewWnd* CPreviewWnd::Current()
{
    return g_pCurrent;
}

UINT CPreviewWnd::GetLastPage() const
{
    return m_pInfo->GetLastJobPage();
}

BOOL CPreviewWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // The client area still has the template's size here, so its height is the toolbar's. Read
    // after MoveWindow, it would be the whole window's and leave the page no room.
    m_nToolbarHeight = client.Height();
    m_page.CreateEx(this, 0, "", WS_CHILD | WS_VISIBLE, CRect(0, m_nToolbarHeight, client.Width(), m_nToolbarHeight));
    // Over the whole main window, as the preview takes the main window's place.
    CRect rect;
    if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->GetSafeHwnd())
        pMain->GetWindowRect(&rect);
    if (rect.Width() < 400 || rect.Height() < 300)
        rect = CRect(0, 0, 800, 700);
    MoveWindow(rect);
    // With 5 pages, a current page of 9 becomes 5 and one of 0 becomes 1.
    m_nPage = std::max<UINT>(1, std::min(m_pInfo->m_nCurPage, GetLastPage()));
    UpdateButtons();
    return TRUE;
}

void CPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutPage();
}

void CPreviewWnd::LayoutPage()
{
    // Until OnInitDialog has created the page window there is nothing to place.
    if (!m_page.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_page.MoveWindow(0, m_nToolbarHeight, client.Width(), std::max(0, client.Height() - m_nToolbarHeight));
}

BOOL CPreviewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    if (nCode == BN_CLICKED) {
        switch (nID) {
        case AFX_ID_PREVIEW_NEXT:
            if (m_nPage < GetLastPage())
                ShowPage(m_nPage + 1);
            return TRUE;
        case AFX_ID_PREVIEW_PREV:
            if (m_nPage > 1)
                ShowPage(m_nPage - 1);
            return TRUE;
        case AFX_ID_PREVIEW_ZOOMIN:
            SetZoom(m_nZoom + 1);
            return TRUE;
        case AFX_ID_PREVIEW_ZOOMOUT:
            SetZoom(m_nZoom - 1);
            return TRUE;
        case AFX_ID_PREVIEW_PRINT:
            m_bPrint = TRUE;
            EndDialog(IDOK);
            return TRUE;
        case AFX_ID_PREVIEW_CLOSE:
            EndDialog(IDCANCEL);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CPreviewWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_NEXT || pMsg->wParam == VK_PRIOR)) {
        if (pMsg->wParam == VK_NEXT && m_nPage < GetLastPage())
            ShowPage(m_nPage + 1);
        else if (pMsg->wParam == VK_PRIOR && m_nPage > 1)
            ShowPage(m_nPage - 1);
        // The key is consumed at the first and last page too, so the focused control does not get
        // it.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CPreviewWnd::OnPaint()
{
    Redraw();
}

void CPreviewWnd::ShowPage(UINT nPage)
{
    m_nPage = std::max<UINT>(1, std::min(nPage, GetLastPage()));
    Redraw();
    UpdateButtons();
}

void CPreviewWnd::SetZoom(int nZoom)
{
    // With three levels the range is 0 to 2: zooming in at 2 asks for 3, gets 2 and returns
    // without a redraw.
    const int nNew = std::clamp(nZoom, 0, int(ZOOM_LEVELS) - 1);
    if (nNew == m_nZoom)
        return;
    m_nZoom = nNew;
    m_page.m_nZoom = nNew;
    Redraw();
    UpdateButtons();
}

void CPreviewWnd::Redraw()
{
    auto pDC = std::make_unique<CDC>(m_device);
    m_pInfo->m_nCurPage = m_nPage;
    m_pView->OnPrepareDC(pDC.get(), m_pInfo);
    pDC->StartPage();
    m_pView->OnPrint(pDC.get(), m_pInfo);
    pDC->EndPage();
    ++m_nPaints;
    // The page window lets go of the old record before it goes.
    m_page.m_pPage = pDC->GetCurrentPage();
    // Moving the pointer leaves the CDC at its address, so the record m_pPage points to stays
    // valid until the next Redraw.
    m_pDC = std::move(pDC);
    if (m_page.GetSafeHwnd())
        m_page.Invalidate();
}

void CPreviewWnd::UpdateButtons()
{
    auto enable = [this](UINT nID, BOOL bEnable) {
        // A toolbar template may lack some of these buttons.
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bEnable);
    };
    enable(AFX_ID_PREVIEW_NEXT, m_nPage < GetLastPage());
    enable(AFX_ID_PREVIEW_PREV, m_nPage > 1);
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoom < ZOOM_LEVELS - 1);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoom > 0);
}
