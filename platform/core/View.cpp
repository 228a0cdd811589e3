/*
 * Ties a view to its document and frame, and builds form views from dialog templates. Creation
 * joins the document before the window is made; PostNcDestroy undoes the ties and hands the object
 * over for deletion. A form view scales the template's units to pixels by its font, makes the
 * controls, and looks after their focus and the frame's size.
 */
#include "platform/core/View.h"

#include <algorithm>

#include "platform/core/Dialog.h"
#include "platform/core/Document.h"

CFrameWnd* CView::GetParentFrame() const
{
    // Climbs the whole parent chain, so the nearest frame is found even with other windows
    // between.
    for (CWnd* p = GetParent(); p; p = p->GetParent()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(p))
            return pFrame;
    }
    return nullptr;
}

BOOL CView::Create(CWnd* pParent, UINT nID, CCreateContext* pContext)
{
    CRect area;
    if (pParent)
        pParent->GetClientRect(&area);
    // Joined before the window exists, so a failed CreateEx has to take the view out again.
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    if (!CreateEx(pParent, nID, "", WS_CHILD | WS_VISIBLE, area)) {
        if (m_pDocument)
            m_pDocument->RemoveView(this);
        return FALSE;
    }
    return TRUE;
}

void CView::OnInitialUpdate() {}

BOOL CView::OnOwnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // Names the base class on purpose: a virtual call would come back through CView::OnCmdMsg and
    // recurse without end.
    return CWnd::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    if (OnOwnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CView::PostNcDestroy()
{
    if (CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pParent)) {
        // The frame would otherwise keep a pointer to a view about to be deleted.
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr);
    }
    // The document hears of it now; the object itself goes at the next quiet moment (a handler
    // of it may still be on the stack).
    if (CDocument* pDoc = m_pDocument)
        pDoc->RemoveView(this);
    std::vector<std::unique_ptr<CWnd>> self;
    // The view takes ownership of itself here, so it must have been made with new and have no
    // other owner.
    self.emplace_back(this);
    DeferDelete(std::move(self));
}

// ---- Form view

void CFormView::MapDialogRect(CRect* pRect) const
{
    // With base units of 8 by 16, template point (10, 20) becomes pixel (20, 40). The font fields
    // must be set before, as Create does.
    CSize base = GetDialogBaseUnits(m_strFontName, m_nFontSize);
    pRect->left = pRect->left * base.cx / 4;
    pRect->right = pRect->right * base.cx / 4;
    pRect->top = pRect->top * base.cy / 8;
    pRect->bottom = pRect->bottom * base.cy / 8;
}

BOOL CFormView::Create(CWnd* pParent, UINT nID, CCreateContext* pContext)
{
    const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
    if (!t)
        return FALSE;
    m_strFontName = t->fontName ? t->fontName : "";
    m_nFontSize = t->fontSize;
    CRect form(0, 0, t->cx, t->cy);
    MapDialogRect(&form);
    m_sizeForm = form.Size();
    if (!CView::Create(pParent, nID, pContext))
        return FALSE;
    for (const DialogControl& c : t->controls) {
        std::unique_ptr<CWnd> pControl = MakeTemplateControl(c);
        CRect r(c.x, c.y, c.x + c.cx, c.y + c.cy);
        MapDialogRect(&r);
        // The template's own WS_VISIBLE is dropped; bHidden alone decides whether the control
        // shows.
        DWORD style = (c.style & ~WS_VISIBLE) | WS_CHILD | (c.bHidden ? 0u : DWORD(WS_VISIBLE));
        // A control that cannot be created is freed at the end of the turn, and the form goes on
        // without it.
        if (pControl->CreateEx(this, c.id, c.text ? c.text : "", style, r))
            AdoptChild(std::move(pControl));
    }
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

void CFormView::SaveFocusControl()
{
    CWnd* pFocus = CWnd::GetFocus();
    // Focus outside the form leaves the earlier note as it was.
    if (pFocus && IsChild(pFocus))
        m_hWndFocus = pFocus->GetSafeHwnd();
}

void CFormView::OnSetFocus(CWnd*)
{
    CWnd* pCtl = CWnd::FromHandle(m_hWndFocus);
    // The noted control may since have been destroyed, hidden or disabled; then the first usable
    // tab stop in child order takes the focus.
    if (!pCtl || !IsChild(pCtl) || !pCtl->IsWindowVisible() || !pCtl->IsWindowEnabled()) {
        pCtl = nullptr;
        for (CWnd* c : m_children) {
            if ((c->GetStyle() & WS_TABSTOP) && c->IsWindowVisible() && c->IsWindowEnabled()) {
                pCtl = c;
                break;
            }
        }
    }
    // A form without a control that can take it keeps the focus itself.
    if (pCtl)
        pCtl->SetFocus();
}

void CFormView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    CRect frame;
    pFrame->GetClientRect(&frame);
    CRect view;
    GetClientRect(&view);
    // The frame's size around the view, made to hold the form.
    int extraX = frame.Width() - view.Width();
    int extraY = frame.Height() - view.Height();
    int cx = m_sizeForm.cx + extraX;
    int cy = m_sizeForm.cy + extraY;
    // Width and height are capped separately: where the form needs 320 by 230 and the frame has
    // 500 by 180, the result is 320 by 180.
    if (bShrinkOnly) {
        cx = std::min(cx, frame.Width());
        cy = std::min(cy, frame.Height());
    }
    pFrame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}
