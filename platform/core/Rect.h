/*
 * Plain integer value types for pixel geometry, where a rectangle stores its edges as given and
 * derives size, centre and hit tests from them without reordering.
 */
#pragma once
// Points, sizes and rectangles in pixels.
#include "platform/core/Types.h"

struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int px, int py) : x(px), y(py) {}
    bool operator==(const CPoint&) const = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    CSize() = default;
    CSize(int w, int h) : cx(w), cy(h) {}
    bool operator==(const CSize&) const = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    // Division truncates toward zero, so edges 0 and 5 give 2, and -3 and 0 give -1.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Inverted edges give a negative extent and count as empty too.
    BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Right and bottom are exclusive: a span from 0 to 10 holds 9 but not 10.
    BOOL PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    bool operator==(const CRect&) const = default;
};
