#pragma once
// Images by resource id: the screen draws the artwork, the windows only carry the id.
#include "platform/core/Messages.h"

inline HBITMAP BitmapFromResource(UINT nResourceId)
{
    return reinterpret_cast<HBITMAP>(std::uintptr_t(nResourceId));
}

inline UINT BitmapResourceId(HBITMAP hBitmap)
{
    return UINT(reinterpret_cast<std::uintptr_t>(hBitmap));
}

class CBitmap {
public:
    BOOL LoadBitmap(UINT nResourceId)
    {
        m_hObject = BitmapFromResource(nResourceId);
        return nResourceId != 0;
    }
    BOOL DeleteObject()
    {
        BOOL had = m_hObject != nullptr;
        m_hObject = nullptr;
        return had;
    }
    HBITMAP GetSafeHandle() const { return m_hObject; }
    operator HBITMAP() const { return m_hObject; }

    HBITMAP m_hObject = nullptr;
};
