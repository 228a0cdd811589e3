#include "app/HyperLink.h"

#include "platform/core/Cursor.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/ShellOpen.h"
#include "res/Resource.h"

namespace {
// A link holds the mouse capture while the pointer is on it.
BOOL g_bLinkCapture = FALSE;
}  // namespace

BOOL IsLinkCaptureHeld()
{
    return g_bLinkCapture;
}

void ResetHyperLinkStartState()
{
    g_bLinkCapture = FALSE;
}

void CHyperLink::SetLink(const std::string& strLink, COLORREF crNormal, COLORREF crVisited, COLORREF crHover,
                         BOOL bUnderline)
{
    m_strLink = strLink;
    m_crNormal = crNormal;
    m_crVisited = crVisited;
    m_crHover = crHover;
    m_bUnderline = bUnderline;
}

void CHyperLink::PreSubclassWindow()
{
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CHyperLink::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect rect;
    GetClientRect(&rect);
    if (rect.PtInRect(point)) {
        m_bHover = TRUE;
        if (!g_bLinkCapture) {
            // Held so that the move off the link arrives here too.
            SetCapture();
            g_bLinkCapture = TRUE;
            Invalidate();
        }
    } else {
        m_bHover = FALSE;
        if (g_bLinkCapture) {
            ReleaseCapture();
            g_bLinkCapture = FALSE;
            Invalidate();
        }
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CHyperLink::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (ShellOpen(m_strLink) <= 32)
        AfxMessageBox("提供的超级链接或者制定的文件无法执行", MB_OK);
    m_bVisited = TRUE;
    Invalidate();
    CStatic::OnLButtonDown(nFlags, point);
}

BOOL CHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(CursorFromResource(IDC_LINK_CURSOR));
    return TRUE;
}

void CHyperLink::OnDestroy()
{
    // A link that goes while the pointer is on it (the box closed by a key) must not leave the
    // next one believing the capture is held.
    if (GetCapture() == this) {
        ReleaseCapture();
        g_bLinkCapture = FALSE;
    }
    CStatic::OnDestroy();
}

HBRUSH CHyperLink::CtlColor(CCtlColorDC* pDC, UINT)
{
    ModifyStyle(0, SS_NOTIFY);
    const DWORD kind = GetStyle() & 0x1F;
    if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT)
        return nullptr;
    pDC->SetTextUnderline(m_bUnderline);
    pDC->SetTextColor(m_bVisited ? m_crVisited : m_bHover ? m_crHover : m_crNormal);
    pDC->SetBkMode(TRANSPARENT);
    // The null brush: the dialog's ground shows through.
    return nullptr;
}
