#pragma once
// One cell of a grid: what it shows and how.
#include <string>

#include "platform/core/Types.h"
#include "platform/core/LogFont.h"

// A colour that means "the grid's own colour for this kind of cell".
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// Text drawing flags of a cell's format.
enum : UINT {
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010,
    DT_SINGLELINE = 0x0020,
    DT_NOPREFIX = 0x0800,
};

// Cell state bits.
enum : UINT {
    GVIS_FOCUSED = 0x0001,
    GVIS_SELECTED = 0x0002,
    GVIS_DROPHILITED = 0x0004,
    GVIS_READONLY = 0x0008,
    GVIS_FIXED = 0x0010,
    GVIS_MODIFIED = 0x0020,
};

class CGridCell {
public:
    std::string m_strText;
    UINT m_nState = 0;
    UINT m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    int m_nImage = -1;
    LPARAM m_lParam = 0;
    COLORREF m_crBkClr = CLR_DEFAULT;
    COLORREF m_crFgClr = CLR_DEFAULT;
    // Without a font of its own the cell is drawn in the grid's font.
    bool m_bHasFont = false;
    LOGFONT m_lfFont;
};
