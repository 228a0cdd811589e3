/*
 * Shows a text or a bitmap, swaps the bitmap by call or by message, and reports clicks to the
 * parent if its style asks for them.
 */
#include "platform/core/Static.h"

BOOL CStatic::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateEx(pParent, nID, text, style | WS_CHILD, rect);
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    HBITMAP previous = m_hBitmap;
    // Neither bitmap is deleted here; setting the same handle again notifies nobody.
    if (hBitmap != m_hBitmap) {
        m_hBitmap = hBitmap;
        Notify(WndChange::Image);
    }
    return previous;
}

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == STM_SETIMAGE)
        return LRESULT(SetBitmap(reinterpret_cast<HBITMAP>(lParam)));
    if (message == STM_GETIMAGE)
        return LRESULT(m_hBitmap);
    return CWnd::WindowProc(message, wParam, lParam);
}

HBRUSH CStatic::CtlColor(CCtlColorDC*, UINT)
{
    return nullptr;
}

void CStatic::OnLButtonUp(UINT, CPoint)
{
    if (m_dwStyle & SS_NOTIFY)
        NotifyParent(STN_CLICKED);
}

void CStatic::TakeStateFrom(CWnd& other)
{
    CWnd::TakeStateFrom(other);
    // Copies the handle, not the picture: both statics then name the same bitmap.
    if (auto* p = dynamic_cast<CStatic*>(&other))
        m_hBitmap = p->m_hBitmap;
}
